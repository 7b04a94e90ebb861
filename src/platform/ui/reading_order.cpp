#include "platform/ui/reading_order.h"

#include "platform/ui/key_conventions.h"
#include "platform/ui/shown_controls_only.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QBoxLayout>
#include <QGridLayout>
#include <QSet>
#include <QApplication>
#include <QColorDialog>
#include <QErrorMessage>
#include <QEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QHash>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QStackedWidget>
#include <QTextEdit>
#include <QWidget>
#include <QWizard>
#include <algorithm>

namespace xylp {

namespace {

bool takesTab(const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus; }

// How many controls that take Tab lie below each widget of a window, in that window (a window
// inside it, a dialog parented to one of its controls, is not counted). Counted once per walk,
// from the leaves up, so that every widget is visited once however deep the frames nest.
class TabTakers {
public:
    explicit TabTakers(const QWidget* window) { count(window); }

    int below(const QWidget* w) const { return below_.value(w); }

private:
    int count(const QWidget* w)
    {
        int n = 0;
        for (const QObject* o : w->children()) {
            if (!o->isWidgetType()) continue;
            const auto* child = static_cast<const QWidget*>(o);
            if (child->isWindow()) continue;
            n += count(child) + (takesTab(child) ? 1 : 0);
        }
        if (n > 0) below_.insert(w, n);
        return n;
    }

    QHash<const QWidget*, int> below_;
};

// A control made of parts hands the focus to one of its own parts (a spin box's or an editable
// combo box's text field): it is one control when nothing else below it takes Tab, that is when
// every control below it is that part or lies inside it.
bool isCompoundControl(const QWidget* w, const TabTakers& takers)
{
    const QWidget* proxy = w->focusProxy();
    while (proxy && proxy->focusProxy()) proxy = proxy->focusProxy();
    if (!proxy || !w->isAncestorOf(proxy)) return false;
    return takers.below(w) == takers.below(proxy) + (takesTab(proxy) ? 1 : 0);
}

struct Unit {
    QWidget* widget;  // nullptr for a column or row of a layout
    QRect place;      // in the container's coordinates
    std::vector<Unit> parts;  // a layout's controls
};

// Reading order of the units of one container: rows from the top, a row holding the units whose
// tops lie less than half the height of the shorter of the two below the row's first unit's top;
// left to right within a row. Units at the same place keep their order among the container's children.
void sortForReading(std::vector<Unit>& units)
{
    std::stable_sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) { return a.place.top() < b.place.top(); });
    size_t rowStart = 0;
    while (rowStart < units.size()) {
        const QRect first = units[rowStart].place;
        size_t rowEnd = rowStart + 1;
        while (rowEnd < units.size()) {
            const QRect r = units[rowEnd].place;
            if (r.top() - first.top() >= std::max(1, std::min(first.height(), r.height()) / 2)) break;
            ++rowEnd;
        }
        std::stable_sort(units.begin() + long(rowStart), units.begin() + long(rowEnd),
                         [](const Unit& a, const Unit& b) { return a.place.left() < b.place.left(); });
        rowStart = rowEnd;
    }
}

bool isUnit(const QWidget* w, const TabTakers& takers)
{
    return !w->isWindow() && (takesTab(w) || takers.below(w) > 0);
}

// A column or a row a window lays out (a box or a grid inside its layout) is a frame of its own, as
// a group box is: the controls of a dialog's left column come before those of the column beside it.
bool isFrameLayout(const QLayout* layout)
{
    return qobject_cast<const QBoxLayout*>(layout) || qobject_cast<const QGridLayout*>(layout);
}

// The units of `layout`, in its order; `placed` collects the widgets it lays out.
std::vector<Unit> unitsOfLayout(QLayout* layout, const TabTakers& takers, QSet<const QWidget*>& placed)
{
    std::vector<Unit> units;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (!item) continue;
        if (QWidget* w = item->widget()) {
            placed.insert(w);
            if (isUnit(w, takers)) units.push_back({w, w->geometry(), {}});
        } else if (QLayout* inner = item->layout()) {
            std::vector<Unit> parts = unitsOfLayout(inner, takers, placed);
            if (parts.empty()) continue;
            if (isFrameLayout(inner)) units.push_back({nullptr, inner->geometry(), std::move(parts)});
            else units.insert(units.end(), std::make_move_iterator(parts.begin()), std::make_move_iterator(parts.end()));
        }
    }
    return units;
}

void collect(QWidget* container, const TabTakers& takers, std::vector<QWidget*>& out);

void emitUnits(std::vector<Unit>& units, const TabTakers& takers, std::vector<QWidget*>& out)
{
    sortForReading(units);
    for (Unit& u : units) {
        QWidget* w = u.widget;
        if (!w) {
            emitUnits(u.parts, takers, out);
            continue;
        }
        if (takesTab(w) && isCompoundControl(w, takers)) {
            out.push_back(w);
            continue;
        }
        // A scroll area's controls, or an editor over a grid's cell, come after the area; a frame
        // or a tab control that only passes the focus on is not a stop. The parts of other
        // controls (a tab bar's scroll arrows) are theirs.
        if (takesTab(w) && !w->focusProxy()) {
            out.push_back(w);
            if (!qobject_cast<QAbstractScrollArea*>(w)) continue;
        }
        collect(w, takers, out);
    }
}

void collect(QWidget* container, const TabTakers& takers, std::vector<QWidget*>& out)
{
    std::vector<Unit> units;
    QSet<const QWidget*> placed;
    // The pages of a stack lie over each other: they go in the stack's order.
    if (auto* stack = qobject_cast<QStackedWidget*>(container)) {
        for (int i = 0; i < stack->count(); ++i)
            if (QWidget* page = stack->widget(i); page && isUnit(page, takers)) units.push_back({page, page->geometry(), {}});
        for (Unit& u : units) {
            std::vector<Unit> one;
            one.push_back(std::move(u));
            emitUnits(one, takers, out);
        }
        return;
    }
    if (isFrameLayout(container->layout())) units = unitsOfLayout(container->layout(), takers, placed);
    // Controls placed by hand, beside the layout or without one.
    for (QObject* o : container->children()) {
        if (!o->isWidgetType()) continue;
        auto* w = static_cast<QWidget*>(o);
        if (!placed.contains(w) && isUnit(w, takers)) units.push_back({w, w->geometry(), {}});
    }
    emitUnits(units, takers, out);
}

// Qt's standard dialogs order their controls and choose their focus themselves.
bool isStandardDialog(const QWidget* w)
{
    return qobject_cast<const QMessageBox*>(w) || qobject_cast<const QFileDialog*>(w) ||
           qobject_cast<const QInputDialog*>(w) || qobject_cast<const QProgressDialog*>(w) ||
           qobject_cast<const QColorDialog*>(w) || qobject_cast<const QFontDialog*>(w) ||
           qobject_cast<const QErrorMessage*>(w) || qobject_cast<const QWizard*>(w);
}

bool ordersItsChain(const QWidget* w)
{
    const Qt::WindowType type = w->windowType();
    return w->isWindow() && (type == Qt::Window || type == Qt::Dialog) && !isStandardDialog(w);
}

// A control that takes Tab for its own use: a text box the user types tabs into, a view whose Tab
// walks its items.
bool keepsTab(const QWidget* w)
{
    if (const auto* box = qobject_cast<const QTextEdit*>(w)) return !box->tabChangesFocus();
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(w)) return !box->tabChangesFocus();
    if (const auto* view = qobject_cast<const QAbstractItemView*>(w)) return view->tabKeyNavigation();
    return false;
}

// The control (as readingOrder gives it) that `focus` belongs to: itself, or the control of parts
// it is a part of.
std::ptrdiff_t placeIn(const std::vector<QWidget*>& order, const QWidget* focus)
{
    for (const QWidget* w = focus; w; w = w->parentWidget()) {
        const auto at = std::find(order.begin(), order.end(), w);
        if (at != order.end()) return at - order.begin();
        if (w->isWindow()) break;
    }
    return -1;
}

bool canTakeTabNow(QWidget* w, QWidget* window)
{
    return w->isVisibleTo(window) && w->isEnabled() && takesTab(w);
}

// Where Tab into an exclusive group of options lands: on its chosen option (the group is one stop,
// standing where the option that takes Tab stands), or where it comes when none is chosen. Tab
// into a number pad lands where the pad says.
QWidget* landingIn(QWidget* stop, QWidget* window)
{
    auto* option = qobject_cast<QAbstractButton*>(stop);
    if (option && !numberPadOf(option).isEmpty()) {
        QWidget* landing = numberPadLanding(option);
        return landing ? landing : stop;
    }
    if (!option || !isExclusiveOption(option)) return stop;
    for (QAbstractButton* b : arrowKeyButtons(option))
        if (b->isChecked() && b->isVisibleTo(window) && b->isEnabled()) return b;
    return stop;
}

// The focused control is drawn as focused from the window's opening on, however the focus came to
// it: styles draw the focus frame of a button only in a window whose focus the keyboard moved.
void showFocusMarks(QWidget* window)
{
    if (!window->testAttribute(Qt::WA_KeyboardFocusChange)) {
        window->setAttribute(Qt::WA_KeyboardFocusChange);
        window->update();
    }
}

// Tab and Shift+Tab move the focus to the next or previous control in reading order, as the
// window stands when the key is pressed (pages switched, controls shown or moved).
bool moveFocus(QWidget* focus, bool forward)
{
    QWidget* window = focus->window();
    if (!ordersItsChain(window) || keepsTab(focus)) return false;
    const std::vector<QWidget*> order = readingOrder(window);
    const std::ptrdiff_t at = placeIn(order, focus);
    if (at < 0) return false;  // not a control of the window's own: Qt's walk
    // The options of the focus's own group, or the numbers of its pad, are one stop with it.
    QList<QAbstractButton*> ownGroup;
    if (auto* option = qobject_cast<QAbstractButton*>(focus)) {
        ownGroup = numberPadOf(option);
        if (ownGroup.isEmpty() && isExclusiveOption(option)) ownGroup = arrowKeyButtons(option);
    }
    const auto n = std::ptrdiff_t(order.size());
    for (std::ptrdiff_t step = 1; step < n; ++step) {
        QWidget* next = order[size_t(((at + (forward ? step : -step)) % n + n) % n)];
        if (!canTakeTabNow(next, window) || ownGroup.contains(qobject_cast<QAbstractButton*>(next))) continue;
        next = landingIn(next, window);
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        showFocusMarks(window);
        return true;
    }
    return true;  // the only control: the focus stays
}

constexpr const char* kOpened = "xylpReadingOrderOpened";

}  // namespace

std::vector<QWidget*> readingOrder(QWidget* window)
{
    std::vector<QWidget*> order;
    if (window) collect(window, TabTakers(window), order);
    return order;
}

QWidget* firstInReadingOrder(QWidget* window)
{
    for (QWidget* w : readingOrder(window))
        if (canTakeTabNow(w, window)) return landingIn(w, window);
    return nullptr;
}

void focusFirstWhenOpened(QObject* shown)
{
    auto* window = qobject_cast<QWidget*>(shown);
    if (!window || !ordersItsChain(window) || window->property(kOpened).toBool()) return;
    window->setProperty(kOpened, true);
    showFocusMarks(window);
    // A window whose code chose where its focus starts keeps that choice.
    if (!window->focusWidget())
        if (QWidget* first = firstInReadingOrder(window)) first->setFocus(Qt::OtherFocusReason);
}

bool tabInReadingOrder(QObject* receiver, QKeyEvent* key)
{
    if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    auto* w = qobject_cast<QWidget*>(receiver);
    if (!w || w != QApplication::focusWidget()) return false;
    const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
    if (!moveFocus(w, forward)) return false;
    key->accept();
    return true;
}

}  // namespace xylp
