#include "platform/ui/control_names.h"

#include "platform/ui/flex_grid.h"
#include "platform/ui/key_conventions.h"
#include "platform/ui/menu_entries.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/reading_order.h"
#include "platform/ui/shown_controls_only.h"
#include "platform/ui/up_down.h"
#include "platform/ui/virtual_grid.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLayout>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QTextDocumentFragment>
#include <algorithm>
#include <array>
#include <vector>

namespace xylp {

namespace {

// The name the rule gave a control, so that a later pass can tell it from a name of its own.
constexpr const char* kGiven = "xylpNameFromLabel";

// The longest text a label may have and still be a name.
constexpr qsizetype kLongestName = 24;

// The controls the rule names: those that show no caption of their own (text boxes, spin boxes,
// combo boxes, grids, lists, scrolled panes). Buttons, options, check boxes, tab strips and labels
// are named by their captions.
bool namedByLabel(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w);
}

// The windows whose controls the rule names (not menus, tips or a combo box's list).
bool isNamedWindow(const QWidget* w)
{
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

bool hasBuddyLabel(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    if (!parent) return false;
    const QList<QLabel*> labels = parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    return std::any_of(labels.begin(), labels.end(), [w](const QLabel* l) { return l->buddy() == w; });
}

// The frame a widget lies in: the group box, the page of a tab control or stack, or the window.
QWidget* frameOf(const QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (p->isWindow() || qobject_cast<QGroupBox*>(p) || qobject_cast<QStackedWidget*>(p->parentWidget())) return p;
    return nullptr;
}

// The title of the nearest group box around `w` that has one. A tab page's caption is the page's:
// it names no control on it.
QString frameCaption(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (const auto* box = qobject_cast<const QGroupBox*>(p))
            if (QString caption = withoutMnemonic(box->title()).simplified(); !caption.isEmpty()) return caption;
    return {};
}

// A label's text as read: rich text as its plain text, on one line; an option's or a check box's
// caption without its mnemonic mark.
QString labelText(const QWidget* label)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(label))
        return withoutMnemonic(button->text()).simplified();
    const auto* l = static_cast<const QLabel*>(label);
    QString text = l->text();
    const Qt::TextFormat format = l->textFormat();
    if (format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text)))
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    text = text.simplified();
    // A heading in brackets ("[过滤项目]") is read without them: they are its frame, not its words.
    if (text.size() > 2 && text.startsWith(u'[') && text.endsWith(u']') && text.indexOf(u'[', 1) < 0)
        text = text.mid(1, text.size() - 2).simplified();
    return text;
}

// The name of the one box after a row's check box: its caption, without a closing colon, and 条件
// ("AC值:" -> "AC值 条件").
QString conditionName(QString caption)
{
    while (caption.endsWith(u':') || caption.endsWith(u'：')) caption.chop(1);
    return caption + QStringLiteral(" 条件");
}

// A text that tells nothing alone: an arrow sign, a number or a list number ("1、", "2.", "2·"), a
// conjunction between two boxes ("[0] 和 [1]").
bool toldNothing(const QString& text)
{
    static const QRegularExpression nothing(QStringLiteral(
        "^(?:[\\x{2190}-\\x{21FF}\\x{25A0}-\\x{25FF}<>]+|[0-9]+[、.．:：·]?|和|与|或|及|至|到|从)$"));
    return nothing.match(text).hasMatch();
}

// What labels the controls beside it: a text label, and the caption of a check box (a row of a frame
// that starts with one). An option's caption names its option only, and a number of a pad is the
// pad's. A tab strip names nothing: its tabs are the captions of pages. A paragraph (a label that
// wraps its lines, or one longer than a name) is read as text, not as a name, and a text that tells
// nothing alone (an arrow, a number, a conjunction) is no name either.
bool isLabel(const QWidget* w)
{
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->pixmap().isNull() && !l->movie() && !l->wordWrap() && labelText(l).size() <= kLongestName &&
               !toldNothing(labelText(l));
    const auto* b = qobject_cast<const QAbstractButton*>(w);
    return b && b->isCheckable() && !b->text().isEmpty() && !isExclusiveOption(b) && !qobject_cast<const QRadioButton*>(b) &&
           numberPadOf(b).isEmpty();
}

// A grid's column headings, as its header row shows them.
QString headingsOf(const QTableView* grid)
{
    QStringList headings;
    const auto* flex = qobject_cast<const FlexGrid*>(grid);
    const auto* listing = qobject_cast<const VirtualGrid*>(grid);
    const QAbstractItemModel* model = grid->model();
    if (!model || (flex && flex->FixedRows() == 0) || (!flex && !listing && grid->horizontalHeader()->isHidden()))
        return {};
    for (int col = 0; col < model->columnCount(); ++col) {
        if (grid->isColumnHidden(col)) continue;
        const QString text = (flex      ? flex->TextMatrix(0, col)
                              : listing ? model->index(0, col).data().toString()
                                        : model->headerData(col, Qt::Horizontal).toString())
                                 .simplified();
        if (!text.isEmpty()) headings << text;
    }
    return headings.join(u' ');
}

// A box that edits a cell of a grid (drawn over the cell, inside the grid) is named by that cell: the
// heading of its row (the row's first cell) and of its column (the header row), as a sighted user
// reads the cell ("一等奖 中奖奖金(元)").
QString cellNameOf(const QWidget* control)
{
    const QWidget* viewport = control->parentWidget();
    const auto* grid = viewport ? qobject_cast<const QTableView*>(viewport->parentWidget()) : nullptr;
    if (!grid || grid->viewport() != viewport || !grid->model()) return {};
    const QModelIndex cell = grid->indexAt(control->geometry().center());
    if (!cell.isValid()) return {};
    const QAbstractItemModel* model = grid->model();
    const auto* flex = qobject_cast<const FlexGrid*>(grid);
    QStringList name;
    if (cell.column() > 0) name << model->index(cell.row(), 0).data().toString().simplified();
    if (flex && flex->FixedRows() > 0 && cell.row() >= flex->FixedRows())
        name << flex->TextMatrix(0, cell.column()).simplified();
    else if (!flex && !grid->horizontalHeader()->isHidden())
        name << model->headerData(cell.column(), Qt::Horizontal).toString().simplified();
    name.removeAll(QString());
    return name.join(u' ');
}

// The control that `focus` is part of: a spin box's or an editable combo box's text field belongs to
// its box.
QWidget* controlOf(QWidget* focus)
{
    QWidget* w = focus;
    while (w->parentWidget() && !w->isWindow() && w->parentWidget()->focusProxy() == w) w = w->parentWidget();
    return w;
}

struct Placed {
    const QWidget* widget;
    QRect place;  // in the frame's coordinates
    // A label's: the control or picture it is drawn in (a chart's values, a grid's parts), where it
    // labels only the controls inside that one.
    const QWidget* drawnIn = nullptr;
};

// Two places on one row: the middle of either lies within the height of the other.
bool onOneRow(const QRect& a, const QRect& b)
{
    const int am = a.center().y(), bm = b.center().y();
    return (am >= b.top() && am <= b.bottom()) || (bm >= a.top() && bm <= a.bottom());
}

bool overlapAcross(const QRect& a, const QRect& b) { return a.left() <= b.right() && b.left() <= a.right(); }

// A few pixels of overlap still count as beside or above.
constexpr int kSlack = 3;

// True when nothing between `w` and `frame` is hidden but what hides `other` too.
bool hiddenOnlyWith(const QWidget* w, const QWidget* other, const QWidget* frame)
{
    for (const QWidget* p = w; p && p != frame; p = p->parentWidget())
        if (p->isHidden() && p != other && !p->isAncestorOf(other)) return false;
    return true;
}

// True when `w` and `control` are shown together: on the same page, whether that page is shown now
// or not (a page not shown hides both), so the names are the same whether or not the page was ever
// shown, and a control on a page not shown is not named by what another page shows.
bool shownWith(const QWidget* w, const QWidget* control, const QWidget* frame)
{
    return hiddenOnlyWith(w, control, frame) && hiddenOnlyWith(control, w, frame);
}

// The labels and the controls of one frame, where they stand.
class Frame {
public:
    Frame(QWidget* frame, const std::vector<QWidget*>& controls) : frame_(frame)
    {
        for (const QWidget* c : controls)
            if (frameOf(c) == frame) controls_.push_back({c, placeOf(c)});
        for (const QWidget* l : frame->findChildren<QWidget*>())
            if (isLabel(l) && frameOf(l) == frame && !labelText(l).isEmpty())
                labels_.push_back({l, placeOf(l), drawingAround(l)});
        // A label just after a control (nearer to it than to what follows) is its unit; a label at
        // the left of a control, or of a display that shows a value ("号码: [12]"), names that one only.
        for (const Placed& c : controls_)
            if (const Placed* u = unitOf(c)) units_.push_back(u->widget);
        for (const Placed& c : controls_)
            if (const Placed* l = leftLabel(c)) besideOne_.push_back(l->widget);
        for (const QLCDNumber* d : frame->findChildren<QLCDNumber*>())
            if (frameOf(d) == frame)
                if (const Placed* l = leftLabel({d, placeOf(d)})) besideOne_.push_back(l->widget);
    }

    QString nameOf(const QWidget* control) const
    {
        if (QString cell = cellNameOf(control); !cell.isEmpty()) return cell;
        const Placed c{control, placeOf(control)};
        // The arrows that step the box beside them are named by what they step.
        if (qobject_cast<const UpDown*>(control))
            if (const Placed* box = steppedBox(c)) return nameKept(box->widget) + QStringLiteral(" 增减");
        const Placed* leftOne = leftLabel(c);
        const QString left = rowBoundName(textOf(leftOne), leftOne, c), above = textOf(aboveLabel(c)),
                      caption = frameCaption(control);
        const QString window = withoutMnemonic(control->window()->windowTitle()).simplified();
        const auto* grid = qobject_cast<const QTableView*>(control);
        for (const QString& s : grid ? std::array{caption, above, left, headingsOf(grid), window}
                                     : std::array{left, above, caption, QString(), window})
            if (!s.isEmpty()) return s;
        return {};
    }

private:
    QRect placeOf(const QWidget* w) const { return {w->mapTo(frame_, QPoint(0, 0)), w->size()}; }

    // The name `control` has: its own, else the one the rule gives it.
    QString nameKept(const QWidget* control) const
    {
        const QString own = control->accessibleName();
        return own.isEmpty() || own == control->property(kGiven).toString() ? nameOf(control) : own;
    }

    // The box just at the left of the arrows `c` on its row, that they step.
    const Placed* steppedBox(const Placed& c) const
    {
        const Placed* best = nullptr;
        for (const Placed& o : controls_)
            if (o.widget != c.widget && qobject_cast<const QLineEdit*>(o.widget) && shownWith(o.widget, c.widget, frame_) &&
                onOneRow(o.place, c.place) && o.place.right() <= c.place.left() + kSlack &&
                c.place.left() - o.place.right() <= 2 * kSlack && (!best || o.place.right() > best->place.right()))
                best = &o;
        return best;
    }

    static QString textOf(const Placed* label) { return label ? labelText(label->widget) : QString(); }

    // The name of a bound that a row's check box names: the caption with 条件 when it names one box,
    // and the lower and upper bound (or the first, second ... box) told apart when it names more,
    // left to right.
    QString rowBoundName(const QString& text, const Placed* label, const Placed& c) const
    {
        if (!label || !qobject_cast<const QAbstractButton*>(label->widget)) return text;
        std::vector<int> lefts;
        for (const Placed& o : controls_)
            if (namedByLabel(o.widget) && shownWith(o.widget, c.widget, frame_) && (o.widget == c.widget || leftLabel(o) == label))
                lefts.push_back(o.place.left());
        // The one box after a check box sets the condition the box turns on: named as the check box
        // is, it could not be told from it.
        if (lefts.size() == 1 && qobject_cast<const QCheckBox*>(label->widget)) return conditionName(text);
        std::sort(lefts.begin(), lefts.end());
        const auto at = std::find(lefts.begin(), lefts.end(), c.place.left()) - lefts.begin();
        return xylp::boundName(text, int(at), int(lefts.size()));
    }

    static bool among(const std::vector<const QWidget*>& ws, const QWidget* w)
    {
        return std::find(ws.begin(), ws.end(), w) != ws.end();
    }

    // The outermost control or picture below the frame that `label` is drawn in (nullptr when it
    // stands in the frame itself or in a plain container).
    const QWidget* drawingAround(const QWidget* label) const
    {
        const QWidget* around = nullptr;
        for (const QWidget* p = label->parentWidget(); p && p != frame_; p = p->parentWidget())
            if ((p->focusPolicy() & Qt::TabFocus) || qobject_cast<const QAbstractScrollArea*>(p) ||
                qobject_cast<const PictureBox*>(p))
                around = p;
        return around;
    }

    // `label` stands with `control`: shown with it, and not drawn inside another control or picture.
    bool labels(const Placed& label, const Placed& control) const
    {
        return (!label.drawnIn || label.drawnIn->isAncestorOf(control.widget)) &&
               shownWith(label.widget, control.widget, frame_);
    }

    // Another control shown with `c` stands in `between`.
    bool controlWithin(const QRect& between, const Placed& c) const
    {
        return std::any_of(controls_.begin(), controls_.end(), [&](const Placed& o) {
            return o.widget != c.widget && shownWith(o.widget, c.widget, frame_) &&
                   between.intersects(o.place.adjusted(kSlack, kSlack, -kSlack, -kSlack));
        });
    }

    // A label on the control's first line: their middles within the height of the other, the top
    // line of a control taller than the label.
    static bool onItsRow(const Placed& label, const Placed& c)
    {
        QRect first = c.place;
        if (first.height() > 2 * label.place.height()) first.setHeight(2 * label.place.height());
        return onOneRow(label.place, first);
    }

    // The label just at the right of `c` on its row, when it is nearer to `c` than to the next
    // control of the row (a unit: "[10] 次").
    const Placed* unitOf(const Placed& c) const
    {
        const Placed* best = nullptr;
        for (const Placed& l : labels_)
            if (qobject_cast<const QLabel*>(l.widget) && labels(l, c) && l.place.left() >= c.place.right() - kSlack &&
                onItsRow(l, c) && (!best || l.place.left() < best->place.left()))
                best = &l;
        if (!best || controlWithin(QRect(QPoint(c.place.right() + 1, c.place.top()),
                                         QPoint(best->place.left() - 1, c.place.bottom())), c))
            return nullptr;
        const int before = best->place.left() - c.place.right();
        for (const Placed& o : controls_)
            if (o.widget != c.widget && shownWith(o.widget, c.widget, frame_) && o.place.left() >= best->place.right() - kSlack &&
                onOneRow(o.place, best->place) && o.place.left() - best->place.right() <= before)
                return nullptr;  // as near to the control after it: that one's label
        return best;
    }

    // The nearest label at the control's left on its row with no other control between (the bounds
    // after a row's check box are both named by its caption); not another control's unit.
    const Placed* leftLabel(const Placed& c) const
    {
        const Placed* best = nullptr;
        for (const Placed& l : labels_) {
            if (l.widget == c.widget || !labels(l, c) || among(units_, l.widget) ||
                l.place.right() > c.place.left() + kSlack || l.place.left() >= c.place.left() || !onItsRow(l, c))
                continue;
            if (!best || l.place.right() > best->place.right()) best = &l;
        }
        if (!best) return nullptr;
        const QRect between(QPoint(best->place.right() + 1, c.place.top()), QPoint(c.place.left() - 1, c.place.bottom()));
        if (!between.isValid()) return best;
        // A check box's caption names the boxes after it up to the first other kind of control.
        const bool boxesOnly = qobject_cast<const QAbstractButton*>(best->widget);
        const bool apart = std::any_of(controls_.begin(), controls_.end(), [&](const Placed& o) {
            return o.widget != c.widget && shownWith(o.widget, c.widget, frame_) &&
                   between.intersects(o.place.adjusted(kSlack, kSlack, -kSlack, -kSlack)) &&
                   !(boxesOnly && namedByLabel(o.widget));
        });
        return apart ? nullptr : best;
    }

    // The nearest label above the control, across its width, with no control or other label between
    // them, that is neither the label at another control's left nor another control's unit.
    const Placed* aboveLabel(const Placed& c) const
    {
        const auto distance = [&c](const Placed& l) {
            return std::pair(c.place.top() - l.place.bottom(), std::abs(l.place.left() - c.place.left()));
        };
        const auto isAbove = [&c](const Placed& l) {
            return l.widget != c.widget && l.place.bottom() <= c.place.top() + kSlack && l.place.top() < c.place.top() &&
                   overlapAcross(l.place, c.place);
        };
        const Placed* best = nullptr;
        for (const Placed& l : labels_) {
            if (!isAbove(l) || !labels(l, c)) continue;
            if (!best || distance(l) < distance(*best)) best = &l;
        }
        if (!best || among(besideOne_, best->widget) || among(units_, best->widget)) return nullptr;
        const QRect between(QPoint(c.place.left(), best->place.bottom() + 1), QPoint(c.place.right(), c.place.top() - 1));
        return between.isValid() && controlWithin(between, c) ? nullptr : best;
    }

    QWidget* frame_;
    std::vector<Placed> controls_;
    std::vector<Placed> labels_;
    std::vector<const QWidget*> units_;
    std::vector<const QWidget*> besideOne_;
};

// Gives `control` the name the rule finds, unless it has one of its own.
void giveName(QWidget* control, const QString& name)
{
    const QString given = control->property(kGiven).toString();
    if ((!control->accessibleName().isEmpty() && control->accessibleName() != given) || hasBuddyLabel(control)) return;
    if (name != control->accessibleName()) control->setAccessibleName(name);
    control->setProperty(kGiven, name);
    // An editable combo box's text field is read with the box.
    if (auto* box = qobject_cast<QComboBox*>(control); box && box->lineEdit()) {
        QWidget* field = box->lineEdit();
        if (field->accessibleName().isEmpty() || field->accessibleName() == given) field->setAccessibleName(name);
    }
}

// A caption without the signs at its ends that point where a button leads ("开始组号>>", "<<上页",
// "添加=>"): a reader speaks them as symbols. A sign between words ("遗漏值>=10") is meant as read,
// and a caption of signs alone is left to the name its window gives it.
QString withoutEndSigns(const QString& caption)
{
    static const QRegularExpression signs(QStringLiteral(
        "^[<>=＜＞＝«»‹›≤≥\\x{2190}-\\x{21FF}\\x{25A0}-\\x{25FF}\\x{27F0}-\\x{27FF}\\s]+|"
        "[<>=＜＞＝«»‹›≤≥\\x{2190}-\\x{21FF}\\x{25A0}-\\x{25FF}\\x{27F0}-\\x{27FF}\\s]+$"));
    QString words = caption;
    words.remove(signs);
    return words.isEmpty() ? caption : words;
}

// A button, option or check box is named by its caption as read: without the blanks around it or
// doubled inside it ("区间一：1 12 23 "), which Qt would give the platform as they stand, and without
// the signs at its ends.
void nameByCaption(QAbstractButton* button)
{
    const QString given = button->property(kGiven).toString();
    if (!button->accessibleName().isEmpty() && button->accessibleName() != given) return;  // a name of its own
    const QString caption = withoutMnemonic(button->text());
    const QString read = withoutEndSigns(caption.simplified());
    const QString name = read == caption ? QString() : read;  // Qt reads a caption without blanks as it is
    if (name != button->accessibleName()) button->setAccessibleName(name);
    button->setProperty(kGiven, name);
}

// A tab strip is heard by its chosen tab, a name that changes with each choice: the platform's
// accessibility is told of it (Qt tells it of a new selection only), so that a screen reader that
// keeps the strip's name hears the tab chosen, not the first one it heard.
void tellTabChanges(QWidget* window)
{
    static constexpr const char* kTold = "xylpTabNameTold";
    for (QTabBar* strip : window->findChildren<QTabBar*>()) {
        if (strip->property(kTold).toBool()) continue;
        strip->setProperty(kTold, true);
        QObject::connect(strip, &QTabBar::currentChanged, strip, [strip] {
            if (!strip->accessibleName().isEmpty()) return;  // a name of its own does not change
            QAccessibleEvent changed(strip, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&changed);
        });
    }
}

// Lays out the pages a window does not show yet (Qt lays out a page when it is first shown), so
// that their controls stand where they will be shown and are named by the labels beside them.
void layOutHiddenPages(QWidget* window)
{
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->layout() && !w->isVisible() && w->window() == window) w->layout()->activate();
}

class ControlNames : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && w->isWindow() && isNamedWindow(w)) {
            nameControlsByLabels(w);
            tellTabChanges(w);
        } else if (event->type() == QEvent::FocusIn && !w->isWindow() && isNamedWindow(w->window())) {
            QWidget* control = controlOf(w);
            if (namedByLabel(control)) giveName(control, labelNameOf(control));
            if (auto* button = qobject_cast<QAbstractButton*>(control)) nameByCaption(button);
        }
        return false;
    }
};

}  // namespace

QString withoutMnemonic(const QString& caption)
{
    QString s;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && ++i == caption.size()) break;
        s += caption[i];
    }
    return s;
}

QString boundName(const QString& caption, int index, int count)
{
    if (count < 2) return caption;
    if (count == 2) return caption + (index == 0 ? QStringLiteral(" 下限") : QStringLiteral(" 上限"));
    return caption + u' ' + QString::number(index + 1);
}

void nameBounds(QWidget* lower, QWidget* upper, const QString& caption)
{
    lower->setAccessibleName(boundName(caption, 0, 2));
    upper->setAccessibleName(boundName(caption, 1, 2));
}

void nameRun(QWidget* from, QWidget* to, const QString& caption)
{
    from->setAccessibleName(caption + QStringLiteral(" 从"));
    to->setAccessibleName(caption + QStringLiteral(" 到"));
}

void namePad(const QList<QAbstractButton*>& numbers, const QString& caption)
{
    for (QAbstractButton* number : numbers) number->setAccessibleName(caption + withoutMnemonic(number->text()).simplified());
}

void installControlNames(QApplication& app)
{
    // (Gone with the application that owns it: a program may make a second one after the first.)
    static QPointer<QObject> installed;
    if (installed && installed->parent() == &app) return;
    installed = new ControlNames(&app);
    app.installEventFilter(installed);
    installMenuEntryNames();
}

void nameControlsByLabels(QWidget* window)
{
    layOutHiddenPages(window);
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->window() == window) nameByCaption(button);
    const std::vector<QWidget*> controls = readingOrder(window);
    std::vector<std::pair<QWidget*, Frame>> frames;
    for (QWidget* c : controls) {
        QWidget* frame = frameOf(c);
        if (!frame || !namedByLabel(c)) continue;
        auto at = std::find_if(frames.begin(), frames.end(), [frame](const auto& f) { return f.first == frame; });
        if (at == frames.end()) at = frames.insert(frames.end(), {frame, Frame(frame, controls)});
        giveName(c, at->second.nameOf(c));
    }
}

QString labelNameOf(const QWidget* control)
{
    QWidget* frame = frameOf(control);
    if (!frame) return {};
    return Frame(frame, readingOrder(control->window())).nameOf(control);
}

}  // namespace xylp
