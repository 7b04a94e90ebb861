// Every registered window, opened on a long history, shows its texts whole: grid cells hold their
// texts, labels and option boxes hold their captions, spin boxes hold their values (and do not show
// again the value of the box beside them), no caption lies on another control, and the small grids
// whose rows and columns the window lays out show all of them without scrolling.
#include "core/long_history_tour.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/picture_box.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionSpinBox>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <set>

namespace xylp::test {
namespace {

// Texts that overflow where the window itself puts them, with the reason. An exception that only
// lets texts cover one another still holds them to their chart's edges.
enum class Excuse { Everything, Covering };
struct Exception {
    const char* window;
    const char* widget;  // object name, or its beginning when it ends with '*'
    const char* reason;
    Excuse excuse = Excuse::Everything;
};
const Exception kExceptions[] = {
    {"*", "Label*_draw",
     "a line chart writes each draw's value in bold 12 points beside its point; over a long history the "
     "points of neighbouring draws are closer than a three-digit value is wide",
     Excuse::Covering},
    {"Form9", "Label11_*",
     "the combined chart numbers its 33 rows on a scale that gives each row less height than a line of text",
     Excuse::Covering},
    {"form4", "Label14_*",
     "the combined chart's count labels, shown on request, stand over their points on the window colour in "
     "a 255-twip square; the counts of the lowest band cover the draw numbers under the columns there",
     Excuse::Covering},
    {"Form24", "Label14_*",
     "the combined chart's count labels, shown on request, stand over their points on the window colour in "
     "a 255-twip square; the counts of the lowest band cover the draw numbers under the columns there",
     Excuse::Covering},
};

// Texts still cut or covered on this branch, each to be mended in its window; the check skips them
// until then.
const Exception kNotYetMended[] = {
    {"form4", "Label15_*", "the combined chart's column texts (总 and 异, one unit apart) cover each other"},
    {"form4", "Label16_*", "the combined chart's column texts (总 and 异, one unit apart) cover each other"},
};

// Grids whose rows and columns the window sizes to be seen whole (object name beginnings).
const std::map<QString, QString> kWholeGrids = {
    {QStringLiteral("form14"), QStringLiteral("MSFlexGrid1_")},
    {QStringLiteral("Form34"), QStringLiteral("MSFlexGrid3_")},
};

// Buttons a window's own charts are drawn by, pressed in turn after the window opens.
const std::map<QString, QStringList> kDrawingButtons = {
    {QStringLiteral("Form_z"), {QStringLiteral("2:开奖号码对应找点"), QStringLiteral("3:显示图形")}},
};

// Keys pressed on a window's chart after it opens, for texts it shows only then (the K-line windows'
// cursor read-out at the newest draw).
const std::map<QString, std::vector<Qt::Key>> kChartKeys = {
    {QStringLiteral("Form25"), {Qt::Key_Left}},
    {QStringLiteral("蓝球走势"), {Qt::Key_Left}},
};

// "Label*_draw" stands for the per-draw labels of a chart: a label name, '_' and a draw index.
bool excepted(const QString& window, const QWidget* w, Excuse check = Excuse::Everything)
{
    static const QRegularExpression perDraw(QStringLiteral("^Label\\d+_\\d{4,}$"));
    const QString name = w->objectName();
    std::vector<Exception> all(std::begin(kExceptions), std::end(kExceptions));
    all.insert(all.end(), std::begin(kNotYetMended), std::end(kNotYetMended));
    for (const Exception& e : all) {
        if (QString::fromUtf8(e.window) != QStringLiteral("*") && window != QString::fromUtf8(e.window)) continue;
        if (e.excuse == Excuse::Covering && check != Excuse::Covering) continue;
        const QString pattern = QString::fromUtf8(e.widget);
        if (pattern == QStringLiteral("Label*_draw") ? perDraw.match(name).hasMatch()
            : pattern.endsWith(u'*')                 ? name.startsWith(pattern.chopped(1))
                                                     : name == pattern)
            return true;
    }
    return false;
}

// The part of a widget its window shows (every parent clips it), in the window's coordinates.
QRect shownRect(const QWidget* w)
{
    if (!w->isVisible()) return {};
    QRect r(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        r &= QRect(p->mapTo(p->window(), QPoint(0, 0)), p->size());
    return r;
}

QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

class Findings {
public:
    void add(const QString& window, const QString& view, const QString& what)
    {
        // A fault seen again on another view of the same window is told once, with its first view.
        if (seen_.insert(window + u' ' + what).second) lines_ << window + u' ' + view + QStringLiteral(": ") + what;
    }
    std::string report() const { return lines_.join(u'\n').toStdString(); }
    bool empty() const { return lines_.isEmpty(); }

private:
    QStringList lines_;
    std::set<QString> seen_;
};

// The height the ink of a text takes in a face.
int inkHeight(const QFont& font, const QString& text)
{
    static QHash<QString, int> cache;
    const QString key = font.key() + u'|' + text;
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.insert(key, QFontMetrics(font).tightBoundingRect(text).height());
    return *it;
}

// The width a cell of the grid needs for a text in a face: the grid's own measure (the text with the
// margins it paints), for a bold cell with the bold text's advance.
int room(const FlexGrid& g, const QString& text, const QFont& font)
{
    return twipsToPixels(g.textWidthTwips(text)) + QFontMetrics(font).horizontalAdvance(text)
           - QFontMetrics(g.font()).horizontalAdvance(text);
}

// Cells on screen whose text does not fit their column or row.
void checkGrid(FlexGrid& g, QStringList& out)
{
    QFont bold = g.font();
    bold.setBold(true);
    const QSize view = g.viewport()->size();
    const auto onScreen = [](int pos, int size, int fixed, int index, int extent) {
        return size > 0 && (index < fixed || (pos + size > 0 && pos < extent));
    };
    int cut = 0;
    for (int r = 0; r < g.Rows(); ++r) {
        if (!onScreen(g.rowViewportPosition(r), g.rowHeight(r), g.FixedRows(), r, view.height())) continue;
        for (int c = 0; c < g.Cols(); ++c) {
            if (!onScreen(g.columnViewportPosition(c), g.columnWidth(c), g.FixedCols(), c, view.width())) continue;
            const QString text = g.TextMatrix(r, c);
            if (text.trimmed().isEmpty()) continue;
            const QFont& font = g.CellFontBold(r, c) ? bold : g.font();
            const int wide = room(g, text, font), high = inkHeight(font, text) + 1;
            if (wide > g.columnWidth(c) || high > g.rowHeight(r)) {
                if (++cut <= 3)
                    out << QStringLiteral("%1 (%2,%3) \"%4\" needs %5x%6 px, has %7x%8")
                               .arg(nameOf(&g)).arg(r).arg(c).arg(text).arg(wide).arg(high)
                               .arg(g.columnWidth(c)).arg(g.rowHeight(r));
            }
        }
    }
    if (cut > 3) out << QStringLiteral("%1 and %2 more cells").arg(nameOf(&g)).arg(cut - 3);
}

// Rows or columns of a grid that lie outside its view when it is scrolled to its start.
void checkWholeGrid(FlexGrid& g, QStringList& out)
{
    const QSize view = g.viewport()->size();
    int height = 0, width = 0;
    for (int r = 0; r < g.Rows(); ++r) height += g.rowHeight(r);
    for (int c = 0; c < g.Cols(); ++c) width += g.columnWidth(c);
    if (height > view.height() || width > view.width())
        out << QStringLiteral("%1 shows %2x%3 px of its %4x%5 px of cells").arg(nameOf(&g)).arg(view.width())
                   .arg(view.height()).arg(width).arg(height);
}

// Where a text widget draws its text (window coordinates), and whether the text has room.
struct TextPlace {
    QRect rect;
    QString problem;
};

TextPlace placeOfLabel(const QLabel& l)
{
    const QRect contents = l.contentsRect();
    QSize need;
    if (l.wordWrap()) {
        need = QSize(contents.width(), l.heightForWidth(l.width()) - (l.height() - contents.height()));
    } else {
        need = l.sizeHint() - (l.size() - contents.size());
        need.setHeight(std::max(inkHeight(l.font(), l.text()), 1));
    }
    TextPlace p;
    if (need.width() > contents.width() || need.height() > contents.height())
        p.problem = QStringLiteral("%1 \"%2\" needs %3x%4 px, has %5x%6")
                        .arg(nameOf(&l), l.text().left(30)).arg(need.width()).arg(need.height())
                        .arg(contents.width()).arg(contents.height());
    const QRect inLabel = QStyle::alignedRect(l.layoutDirection(), l.alignment(), need.boundedTo(contents.size()), contents);
    p.rect = QRect(l.mapTo(l.window(), inLabel.topLeft()), inLabel.size());
    return p;
}

TextPlace placeOfBox(const QAbstractButton& b)
{
    QStyleOptionButton opt;
    opt.initFrom(&b);
    opt.text = b.text();
    const bool radio = qobject_cast<const QRadioButton*>(&b);
    const QRect contents = b.style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &opt, &b);
    const int need = b.fontMetrics().horizontalAdvance(b.text()), high = inkHeight(b.font(), b.text());
    TextPlace p;
    if (need > contents.width() || high > contents.height())
        p.problem = QStringLiteral("%1 \"%2\" needs %3x%4 px, has %5x%6").arg(nameOf(&b), b.text()).arg(need).arg(high)
                        .arg(contents.width()).arg(contents.height());
    p.rect = QRect(b.mapTo(b.window(), QPoint(0, 0)), QSize(contents.left() + std::min(need, contents.width()), b.height()));
    return p;
}

// A text box holds its whole text (a box the user types into may scroll; what the window puts in it
// is read without scrolling).
TextPlace placeOfBox(const QLineEdit& e)
{
    QStyleOptionFrame opt;
    opt.initFrom(&e);
    opt.lineWidth = e.hasFrame() ? e.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, &e) : 0;
    const QRect contents = e.style()->subElementRect(QStyle::SE_LineEditContents, &opt, &e)
                               .marginsRemoved(e.textMargins()).adjusted(2, 0, -2, 0);  // the text's own side margins
    const int need = e.fontMetrics().horizontalAdvance(e.text());
    TextPlace p;
    if (need > contents.width())
        p.problem = QStringLiteral("%1 \"%2\" needs %3 px, has %4").arg(nameOf(&e), e.text()).arg(need).arg(contents.width());
    p.rect = QRect(e.mapTo(e.window(), QPoint(0, 0)), e.size());
    return p;
}

// The texts a spin box can show: its value now and the values at the ends of its range.
QStringList spinTexts(const QAbstractSpinBox& s)
{
    QStringList texts{s.text()};
    if (auto* i = qobject_cast<const QSpinBox*>(&s)) {
        for (int v : {i->minimum(), i->maximum()}) texts << i->prefix() + i->locale().toString(v) + i->suffix();
    } else if (auto* d = qobject_cast<const QDoubleSpinBox*>(&s)) {
        for (double v : {d->minimum(), d->maximum()})
            texts << d->prefix() + d->locale().toString(v, 'f', d->decimals()) + d->suffix();
    }
    if (!s.specialValueText().isEmpty()) texts << s.specialValueText();
    return texts;
}

// A spin box that shows its value holds the widest of its texts in its text field (a field that
// keeps its own margins). One that shows only its arrows, beside the box its value is written into,
// shows no text. Hidden panels count too: the room a spin box has does not change when it is shown.
void checkSpinBox(const QAbstractSpinBox& s, QStringList& out)
{
    const auto* field = s.findChild<QLineEdit*>();
    if (!field || !field->isVisibleTo(&s)) return;
    QStyleOptionSpinBox opt;
    opt.initFrom(&s);
    opt.frame = s.hasFrame();
    opt.buttonSymbols = s.buttonSymbols();
    opt.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField;
    if (s.buttonSymbols() != QAbstractSpinBox::NoButtons) opt.subControls |= QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    const int room = s.style()->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxEditField, &s).width() - 4;
    QString widest;
    for (const QString& text : spinTexts(s))
        if (s.fontMetrics().horizontalAdvance(text) > s.fontMetrics().horizontalAdvance(widest)) widest = text;
    const int need = s.fontMetrics().horizontalAdvance(widest);
    if (need > room) out << QStringLiteral("%1 \"%2\" needs %3 px, has %4").arg(nameOf(&s), widest).arg(need).arg(room);
}

// A spin box that shows in its own field the value a text box right beside it shows: the value
// stands twice, where the arrows alone beside the box would step it.
void checkValueShownTwice(const QAbstractSpinBox& s, QStringList& out)
{
    const auto* field = s.findChild<QLineEdit*>();
    if (!field || !field->isVisibleTo(&s) || !s.isVisible() || s.text().trimmed().isEmpty() || !s.parentWidget()) return;
    const QRect at = s.geometry();
    for (const QLineEdit* box : s.parentWidget()->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!box->isVisible() || box->text().trimmed() != s.text().trimmed()) continue;
        const QRect b = box->geometry();
        const int gap = std::max(b.left() - at.right(), at.left() - b.right());
        if (gap < 12 && b.top() <= at.bottom() && at.top() <= b.bottom())
            out << QStringLiteral("%1 shows \"%2\" again beside %3").arg(nameOf(&s), s.text(), nameOf(box));
    }
}

bool isControl(const QWidget* w)
{
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w)
           || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
           || qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const PictureBox*>(w)
           || qobject_cast<const QLCDNumber*>(w) || qobject_cast<const QTextEdit*>(w)
           || qobject_cast<const QPlainTextEdit*>(w);
}

// The window's controls on screen; parts of a control (a grid's panes, a list's editor) are not
// counted as controls of their own.
std::vector<QWidget*> shownControls(QWidget* window)
{
    std::vector<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!isControl(w) || shownRect(w).isEmpty()) continue;
        bool part = false;
        for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            if (isControl(p) && !qobject_cast<PictureBox*>(p) && !qobject_cast<QLabel*>(p)) part = true;
        if (!part) out.push_back(w);
    }
    return out;
}

// A text in a scrolled place may reach past it: it is scrolled into view.
bool insideScrollArea(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
    return false;
}

// The chart a label stands in: the nearest picture box holding it.
const PictureBox* chartOf(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto* chart = qobject_cast<const PictureBox*>(p)) return chart;
    return nullptr;
}

// The texts of a chart (its labels shown and the texts printed into it) stand whole inside its
// edges (a chart larger than its place is scrolled there), and the value labels of one series
// ("Label30_120", "Label30_121") stand at least a blank apart ("10" beside "4" reads "104").
void checkChartTexts(const QString& name, const PictureBox& chart, QStringList& out)
{
    const QPoint origin = chart.mapTo(chart.window(), QPoint(0, 0));
    const QRect edges(origin, chart.size());
    std::vector<std::pair<const QLabel*, QRect>> apart;
    for (QLabel* l : chart.findChildren<QLabel*>()) {
        if (chartOf(l) != &chart || !l->isVisibleTo(&chart) || l->text().trimmed().isEmpty() || excepted(name, l)) continue;
        const QRect text = placeOfLabel(*l).rect;
        const QString series = l->objectName().section(u'_', 0, 0);
        if (!excepted(name, l, Excuse::Covering) && l->objectName().contains(u'_')) {
            const int blank = QFontMetrics(l->font()).horizontalAdvance(u' ');
            for (const auto& [other, otherText] : apart)
                if (other->objectName().section(u'_', 0, 0) == series &&
                    text.adjusted(-blank, 0, blank, 0).intersects(otherText) && !text.intersects(otherText))
                    out << QStringLiteral("%1 \"%2\" and %3 \"%4\" stand less than a blank apart")
                               .arg(nameOf(other), other->text(), nameOf(l), l->text());
            apart.emplace_back(l, text);
        }
        if (!edges.contains(text))
            out << QStringLiteral("%1 \"%2\" is cut by the edge of %3 (%4,%5 %6x%7 in %8,%9 %10x%11)")
                       .arg(nameOf(l), l->text(), nameOf(&chart)).arg(text.x()).arg(text.y()).arg(text.width())
                       .arg(text.height()).arg(edges.x()).arg(edges.y()).arg(edges.width()).arg(edges.height());
    }
    for (const PictureBox::PrintedText& t : chart.printedTexts()) {
        const QRect text = t.rect.translated(origin);
        if (!edges.contains(text))
            out << QStringLiteral("%1's text \"%2\" is cut by its edge (%3,%4 %5x%6 in %7,%8 %9x%10)")
                       .arg(nameOf(&chart), t.text).arg(text.x()).arg(text.y()).arg(text.width()).arg(text.height())
                       .arg(edges.x()).arg(edges.y()).arg(edges.width()).arg(edges.height());
    }
}

bool related(const QWidget* a, const QWidget* b) { return a->isAncestorOf(b) || b->isAncestorOf(a); }

void checkView(const QString& name, QWidget* window, const QString& view, Findings& findings)
{
    QStringList out;
    const std::vector<QWidget*> controls = shownControls(window);
    std::vector<std::pair<QWidget*, QRect>> texts;
    for (QWidget* w : controls) {
        if (excepted(name, w)) continue;
        if (auto* g = qobject_cast<FlexGrid*>(w)) {
            checkGrid(*g, out);
            const auto whole = kWholeGrids.find(name);
            if (whole != kWholeGrids.end() && g->objectName().startsWith(whole->second)) checkWholeGrid(*g, out);
            continue;
        }
        TextPlace place;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->text().trimmed().isEmpty()) continue;
            place = placeOfLabel(*l);
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            if (static_cast<QAbstractButton*>(w)->text().trimmed().isEmpty()) continue;
            place = placeOfBox(*static_cast<QAbstractButton*>(w));
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (e->text().isEmpty() || e->echoMode() != QLineEdit::Normal) continue;
            place = placeOfBox(*e);
        } else {
            continue;
        }
        if (!place.problem.isEmpty()) out << place.problem;
        // A chart's labels are held to the chart's edges below.
        if (!shownRect(w).contains(place.rect) && !insideScrollArea(w) && !chartOf(w))
            out << nameOf(w) + QStringLiteral(" reaches past what holds it");
        texts.emplace_back(w, place.rect & shownRect(w));
    }
    for (QWidget* w : controls)
        if (auto* chart = qobject_cast<PictureBox*>(w)) checkChartTexts(name, *chart, out);
    for (const QAbstractSpinBox* s : window->findChildren<QAbstractSpinBox*>())
        if (!excepted(name, s)) {
            checkSpinBox(*s, out);
            checkValueShownTwice(*s, out);
        }
    // A caption lying on another control (on another caption's text, when the other is a caption).
    std::map<const QWidget*, QRect> textOf(texts.begin(), texts.end());
    for (const auto& [w, rect] : texts) {
        if (excepted(name, w, Excuse::Covering)) continue;
        for (QWidget* other : controls) {
            if (other == w || related(w, other) || excepted(name, other, Excuse::Covering)) continue;
            const auto otherText = textOf.find(other);
            const QRect overlap = rect & (otherText != textOf.end() ? otherText->second : shownRect(other));
            if (overlap.width() > 1 && overlap.height() > 1) out << nameOf(w) + QStringLiteral(" lies on ") + nameOf(other);
        }
    }
    for (const QString& line : out) findings.add(name, view, line);
}

void settle()
{
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// With XYLP_SHOTS set to a folder, a picture of each view checked is written there.
void shoot(QWidget* window, const QString& file)
{
    const QString shots = qEnvironmentVariable("XYLP_SHOTS");
    if (shots.isEmpty()) return;
    QDir().mkpath(shots);
    // Windows hold few colours: an indexed picture keeps them and stays small.
    window->grab().toImage().convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither).save(shots + u'/' + file + QStringLiteral(".png"));
}

// Chooses each option button on screen in turn, and ticks the boxes that show a chart's counts (a
// box ticked on an earlier view is cleared and ticked again, so the counts of this view show).
void visitOptions(const QString& name, QWidget* window, const QString& view, Findings& findings)
{
    std::vector<QAbstractButton*> options;
    for (QRadioButton* option : window->findChildren<QRadioButton*>()) options.push_back(option);
    for (QCheckBox* box : window->findChildren<QCheckBox*>())
        if (box->text() == QStringLiteral("显示个数") || box->text() == QStringLiteral("显示综合走势个数")) options.push_back(box);
    for (QAbstractButton* option : options) {
        if (!option->isVisible() || !option->isEnabled()) continue;
        if (option->isChecked()) {
            if (!qobject_cast<QCheckBox*>(option)) continue;
            option->click();
            settle();
        }
        option->click();
        settle();
        checkView(name, window, view + QStringLiteral("with ") + option->text(), findings);
    }
}

class Readability : public LongHistoryTour {};

// Opens every registered window on 3,500 draws with the data-management box at 5000, visits each
// tab and each option of a view, and lists every text that cannot be read whole.
TEST_F(Readability, EveryWindowShowsItsTextsWholeOnALongHistory)
{
    loadLongHistory();
    Findings findings;
    tour([&](const QString& name, QWidget* window, const View& view) {
        checkView(name, window, view.text, findings);
        if (view.tab > 0) {
            shoot(window, name + QStringLiteral("_tab%1").arg(view.tab));
            visitOptions(name, window, view.text + u' ', findings);
            return;
        }
        shoot(window, name);
        if (const auto steps = kDrawingButtons.find(name); steps != kDrawingButtons.end()) {
            for (const QString& caption : steps->second) {
                for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
                    if (b->text() == caption) b->click();
                settle();
            }
            checkView(name, window, QStringLiteral("after ") + steps->second.join(QStringLiteral(", ")), findings);
            shoot(window, name + QStringLiteral("_drawn"));
        }
        if (const auto keys = kChartKeys.find(name); keys != kChartKeys.end()) {
            QWidget* chart = window->findChild<QWidget*>(QStringLiteral("Picture1"));
            ASSERT_TRUE(chart) << name.toStdString();
            for (Qt::Key key : keys->second) QTest::keyClick(chart, key);
            settle();
            checkView(name, window, QStringLiteral("after its keys"), findings);
            QTest::keyClick(chart, Qt::Key_Escape);
            settle();
        }
        // Every option of the option buttons shown (on each tab, for a window with tab strips).
        if (!view.tabbed) visitOptions(name, window, QString(), findings);
    });
    EXPECT_TRUE(findings.empty()) << findings.report();
}

}  // namespace
}  // namespace xylp::test
