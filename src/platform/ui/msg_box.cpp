#include "platform/ui/msg_box.h"

#include "platform/ui/modal_dialogs.h"
#include "platform/ui/window_placement.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <utility>

namespace xylp {

namespace {

QMessageBox::StandardButtons standardButtons(MsgBox::Buttons b)
{
    switch (b) {
    case MsgBox::Buttons::Ok: return QMessageBox::Ok;
    case MsgBox::Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgBox::Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgBox::Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon standardIcon(MsgBox::Icon i)
{
    switch (i) {
    case MsgBox::Icon::None: return QMessageBox::NoIcon;
    case MsgBox::Icon::Information: return QMessageBox::Information;
    case MsgBox::Icon::Warning: return QMessageBox::Warning;
    case MsgBox::Icon::Critical: return QMessageBox::Critical;
    case MsgBox::Icon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The answer when the box is closed without pressing a button.
MsgBox::Answer escapeAnswer(MsgBox::Buttons b)
{
    if (MsgBox::offers(b, MsgBox::Answer::Cancel))
        return MsgBox::Answer::Cancel;
    return b == MsgBox::Buttons::YesNo ? MsgBox::Answer::No : MsgBox::Answer::Ok;
}

QMessageBox::StandardButton standardButton(MsgBox::Answer a)
{
    switch (a) {
    case MsgBox::Answer::Ok: return QMessageBox::Ok;
    case MsgBox::Answer::Cancel: return QMessageBox::Cancel;
    case MsgBox::Answer::Yes: return QMessageBox::Yes;
    case MsgBox::Answer::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QString& defaultTitle()
{
    static QString title;
    return title;
}

// The width a box needs for its title to show whole in its title bar. The desktop's window manager
// draws the bar, in its own font and with its own buttons, so the box leaves room for the widest
// common bar: the whole set of buttons (the window menu, minimise, maximise and close) as Windows
// draws them, each 46 pixels wide, and the caption in the bold application font with a blank either
// side; and no less than the style lays such a bar out with Qt's own title-bar font.
int titleBarWidth(const QWidget& box, const QString& title)
{
    const QFontMetrics text(QApplication::font("QMdiSubWindowTitleBar"));
    QStyleOptionTitleBar bar;
    bar.initFrom(&box);
    bar.text = title;
    bar.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                        | Qt::WindowCloseButtonHint;
    bar.subControls = QStyle::SC_All;
    const int probe = 1000;
    bar.rect = QRect(0, 0, probe, box.style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, &box));
    const int label = box.style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, &box).width();
    const int styled = probe - label + text.horizontalAdvance(title) + 2 * text.horizontalAdvance(u' ');
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics caption(bold);
    const int managed = MsgBox::kTitleBarButtons * MsgBox::kTitleBarButtonWidth + caption.horizontalAdvance(title) +
                        2 * caption.horizontalAdvance(u' ');
    return std::max(styled, managed);
}

// A box is at least as wide as its title needs: a spacer across the box's layout holds it open,
// so the box still sizes itself to its text and buttons beyond that.
void holdTitleWidth(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    const QMargins margins = grid->contentsMargins();
    const int width = titleBarWidth(box, box.windowTitle()) - margins.left() - margins.right();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// ---- Paths broken only at their separators ----------------------------------------------------

bool isSeparator(QChar c) { return c == u'/' || c == u'\\'; }

// What ends a path named in a message: a blank (unless the path goes on after it), the quotes and
// brackets around it, the punctuation after it.
bool endsPath(QChar c)
{
    static const QString ends = QStringLiteral("“”\"‘’「」『』（），。；：！？、【】《》<>|*?,;");
    return c.isSpace() || c.category() == QChar::Other_Control || ends.contains(c);
}

// What a path may follow: the start, a blank, a quote or bracket, a colon.
bool beforePath(const QString& text, qsizetype i)
{
    static const QString before = QStringLiteral("“\"‘「『（(【《[：:");
    return i == 0 || text[i - 1].isSpace() || before.contains(text[i - 1]);
}

bool startsPath(const QString& text, qsizetype i)
{
    if (!beforePath(text, i)) return false;
    const qsizetype n = text.size();
    // A drive (Z:\...), a root or a network share (/..., \\server\...).
    if (i + 2 < n && text[i].isLetter() && text[i].unicode() < 128 && text[i + 1] == u':' && isSeparator(text[i + 2]))
        return true;
    if (i + 1 < n && isSeparator(text[i]) && !endsPath(text[i + 1])) return true;
    // A path within the folder, quoted (“temp\ssq_sj.msi”).
    if (i > 0 && (text[i - 1] == u'“' || text[i - 1] == u'"')) {
        qsizetype j = i;
        while (j < n && !endsPath(text[j])) ++j;
        const QString run = text.mid(i, j - i);
        return j < n && (text[j] == u'”' || text[j] == u'"') && (run.contains(u'/') || run.contains(u'\\'));
    }
    return false;
}

// Where the path that starts at i ends: at what ends a path, where a blank is not followed by more
// of it (a name with blanks goes on to a separator before the next end: "Program Files (x86)\...").
qsizetype pathEnd(const QString& text, qsizetype i)
{
    const qsizetype n = text.size();
    for (;;) {
        while (i < n && !endsPath(text[i])) ++i;
        if (i == n || text[i] != u' ') return i;
        qsizetype j = i + 1;
        while (j < n && (text[j] == u' ' || !endsPath(text[j])) && !isSeparator(text[j])) ++j;
        if (j == n || !isSeparator(text[j])) return i;
        i = j;
    }
}

// text with each path in it laid out whole between its separators: a line breaks inside a path
// only after a "/" or "\", never inside a name or between a drive and its root. Where the text's
// line breaking would break inside a name, an invisible word joiner (U+2060) holds the two sides
// together; after a separator where it would not break, an invisible zero-width space (U+200B) lets
// it. Everything outside paths breaks as before.
QString pathsBrokenAtSeparators(const QString& text)
{
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    const auto breaksAt = [&lines](qsizetype k) {
        lines.setPosition(k);
        return lines.isAtBoundary() && lines.boundaryReasons().testFlag(QTextBoundaryFinder::BreakOpportunity);
    };
    QString out;
    out.reserve(text.size() + text.size() / 4);
    for (qsizetype i = 0; i < text.size();) {
        if (!startsPath(text, i)) {
            out += text[i++];
            continue;
        }
        const qsizetype end = pathEnd(text, i);
        out += text[i];
        for (qsizetype k = i + 1; k < end; ++k) {
            if (isSeparator(text[k - 1])) {
                if (!breaksAt(k)) out += QChar(0x200B);
            } else if (breaksAt(k)) {
                out += QChar(0x2060);
            }
            out += text[k];
        }
        i = end;
    }
    return out;
}

// A box that copies its text (Ctrl+C, on Windows) copies it as given, without what was laid in to
// break its paths.
class CopyAsGiven : public QObject {
public:
    CopyAsGiven(QMessageBox* box, QString given) : QObject(box), given_(std::move(given))
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (copying_ || event->type() != QEvent::KeyPress || !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy))
            return false;
        auto* label = watched->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!label) return false;
        const QScopedValueRollback<bool> copying(copying_, true);
        const QString shown = label->text();
        label->setText(given_);
        QCoreApplication::sendEvent(watched, event);
        label->setText(shown);
        return true;
    }

private:
    QString given_;
    bool copying_ = false;
};

}  // namespace

void MsgBox::setDefaultTitle(const QString& title) { defaultTitle() = title; }

MsgBox::Answer MsgBox::firstAnswer(Buttons buttons)
{
    return buttons == Buttons::Ok || buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
}

bool MsgBox::offers(Buttons buttons, Answer answer)
{
    switch (buttons) {
    case Buttons::Ok: return answer == Answer::Ok;
    case Buttons::OkCancel: return answer == Answer::Ok || answer == Answer::Cancel;
    case Buttons::YesNo: return answer == Answer::Yes || answer == Answer::No;
    case Buttons::YesNoCancel: return answer != Answer::Ok;
    }
    return false;
}

namespace {

// Every box stays on the screen once answered until the code that asked is done (modal_dialogs.h).
using HeldBox = HeldDialog<QMessageBox>;

std::unique_ptr<HeldBox> newBox(QWidget* parent, const QString& text, MsgBox::Buttons buttons, MsgBox::Icon icon,
                                const QString& caption)
{
    auto box = std::make_unique<HeldBox>(standardIcon(icon), caption, pathsBrokenAtSeparators(text),
                                         standardButtons(buttons), parent);
    box->setEscapeButton(box->button(standardButton(escapeAnswer(buttons))));
    new CopyAsGiven(box.get(), text);
    holdTitleWidth(*box);
    placeWhenFirstShown(box.get(), parent ? parent->window() : nullptr);
    return box;
}

}  // namespace

std::unique_ptr<QMessageBox> MsgBox::makeBox(QWidget* parent, const QString& text, Buttons buttons, Icon icon,
                                             const QString& caption)
{
    return newBox(parent, text, buttons, icon, caption);
}

MsgBox::Answer MsgBox::show(QWidget* parent, const QString& text, Buttons buttons, Icon icon,
                            const QString& title)
{
    const QString caption = !title.isEmpty()          ? title
                            : !defaultTitle().isEmpty() ? defaultTitle()
                                                        : QGuiApplication::applicationDisplayName();
    if (Script::current())
        return Script::current()->take(Shown{text, caption, icon, buttons, firstAnswer(buttons)});
    if (noUserToAnswer()) {
        qWarning("MsgBox: unscripted message answered with its first button: %s", qPrintable(text));
        return firstAnswer(buttons);
    }

    std::unique_ptr<HeldBox> box = newBox(parent, text, buttons, icon, caption);
    {
        const ModalDialogScope open;
        box->runHeld();
    }
    const QMessageBox::StandardButton pressed = box->standardButton(box->clickedButton());
    letGo(std::move(box));
    switch (pressed) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return escapeAnswer(buttons);
    }
}

MsgBox::Script& MsgBox::Script::answer(Answer a)
{
    queue_.push_back(a);
    return *this;
}

QStringList MsgBox::Script::texts() const
{
    QStringList out;
    for (const Shown& s : shown_)
        out << s.text;
    return out;
}

MsgBox::Answer MsgBox::Script::take(const Shown& message)
{
    Shown record = message;
    if (!queue_.empty()) {
        const Answer queued = queue_.front();
        queue_.pop_front();
        if (offers(message.buttons, queued))
            record.answer = queued;
        else
            qWarning("MsgBox::Script: queued answer not offered by \"%s\"; first button used",
                     qPrintable(message.text));
    }
    shown_.push_back(record);
    return record.answer;
}

}  // namespace xylp
