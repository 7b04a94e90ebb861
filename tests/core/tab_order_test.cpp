// The keyboard reaches every control of every window and dialog: from the focus a window opens
// with (its first control in reading order) Tab visits each enabled control that takes Tab on the
// page shown, one after another in reading order, leaves every grid, and comes round to the start;
// Shift+Tab walks the same way back; the same on every page of the window's tab strips. Every stop
// Tab comes to has a name a screen reader says.
#include "core/main_window_fixture.h"
#include "core/ui/window_registry.h"
#include "platform/ui/key_conventions.h"
#include "platform/ui/reading_order.h"
#include "reduction/ui/hologram_info_window.h"
#include "reduction/ui/hologram_window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QButtonGroup>
#include <QMainWindow>
#include <QTabBar>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

namespace xylp::test {
namespace {

QString describe(const QWidget* w)
{
    if (!w) return QStringLiteral("(nothing)");
    QString name = w->objectName();
    if (name.isEmpty())
        for (const QWidget* p = w->parentWidget(); p && name.isEmpty(); p = p->parentWidget())
            if (!p->objectName().isEmpty()) name = QStringLiteral("in ") + p->objectName();
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + name +
           QStringLiteral(" \"") + w->property("text").toString() + QLatin1Char('"');
}

// Where the focus lands on a control (a spin box's text field).
QWidget* focusTarget(QWidget* w)
{
    while (w->focusProxy()) w = w->focusProxy();
    return w;
}

bool takesTabNow(const QWidget* w, const QWidget* window)
{
    return w->window() == window && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() &&
           w->isVisible() && w->isEnabled();
}

// The controls Tab can stop at now: shown on the page shown, enabled, taking Tab. A tab bar's
// scroll arrows are the mouse's (the arrow keys move among its tabs).
std::set<QWidget*> tabStops(QWidget* window)
{
    std::set<QWidget*> stops;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (takesTabNow(w, window) && !qobject_cast<QTabBar*>(w->parentWidget())) stops.insert(w);
    return stops;
}

// The options of an exclusive group are one stop: Tab comes to the chosen one (or, with none chosen,
// to the one that takes Tab), the arrow keys move among them. So are the numbers of a number pad.
std::vector<QAbstractButton*> optionGroup(QWidget* w)
{
    auto* b = qobject_cast<QAbstractButton*>(w);
    if (b)
        if (const QList<QAbstractButton*> pad = numberPadOf(b); !pad.isEmpty()) return {pad.begin(), pad.end()};
    if (!b || !b->isCheckable()) return {};
    if (b->group() && b->group()->exclusive()) {
        const QList<QAbstractButton*> buttons = b->group()->buttons();
        return {buttons.begin(), buttons.end()};
    }
    std::vector<QAbstractButton*> group;
    if (b->autoExclusive() && b->parentWidget())
        for (QAbstractButton* o : b->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
            if (o->autoExclusive() && o->isCheckable() && !o->group()) group.push_back(o);
    return group;
}

// Two options of one exclusive group: the one stop Tab comes round to, though the window's code may
// have chosen another of them meanwhile (Tab itself chooses none: tab_changes_nothing_test.cpp).
bool sameGroup(QWidget* a, QWidget* b)
{
    const std::vector<QAbstractButton*> group = optionGroup(a);
    return a != b && std::find(group.begin(), group.end(), b) != group.end();
}

// Where the focus lands coming to the stop `w`: on an exclusive group's chosen option, on the
// number of a pad the focus last had there.
QWidget* landing(QWidget* w)
{
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && !numberPadOf(b).isEmpty())
        if (QAbstractButton* to = numberPadLanding(b)) return to;
    for (QAbstractButton* b : optionGroup(w))
        if (b->isChecked() && b->isVisible() && b->isEnabled()) return b;
    return w;
}

// The stop after (before) `from` in the window's reading order, among the controls that take Tab now;
// the other members of the stop `from` belongs to (its group, its pad) are passed over.
QWidget* nextInReadingOrder(QWidget* window, QWidget* from, bool forward)
{
    const std::vector<QAbstractButton*> own = optionGroup(from);
    std::vector<QWidget*> order;
    for (QWidget* w : readingOrder(window)) {
        QWidget* target = focusTarget(w);
        if (target != from && std::find(own.begin(), own.end(), target) != own.end()) continue;
        if (takesTabNow(target, window) || target == from) order.push_back(target);
    }
    const auto at = std::find(order.begin(), order.end(), from);
    if (at == order.end() || order.size() < 2) return nullptr;
    const auto n = std::ptrdiff_t(order.size()), i = at - order.begin();
    return landing(order[size_t(((i + (forward ? 1 : -1)) % n + n) % n)]);
}

// Presses the key from the focus until the focus comes back to where it started (at most
// `presses` times), and gives the controls it came to, the start first. Each press must come to
// the next control in reading order.
std::vector<QWidget*> walk(QWidget* window, bool forward, size_t presses)
{
    std::vector<QWidget*> seen{QApplication::focusWidget()};
    for (size_t i = 1; i <= presses && seen.back(); ++i) {
        QWidget* wanted = nextInReadingOrder(window, seen.back(), forward);
        QTest::keyClick(seen.back(), Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        QWidget* now = QApplication::focusWidget();
        if (now != wanted) {
            ADD_FAILURE() << (forward ? "Tab " : "Shift+Tab ") << i << " from " << describe(seen.back()).toStdString()
                          << " comes to " << describe(now).toStdString() << " instead of "
                          << describe(wanted).toStdString();
            break;
        }
        seen.push_back(now);
        if (now == seen.front() || sameGroup(now, seen.front())) break;
    }
    return seen;
}

// From the focus, Tab round every stop in reading order back to the start, then Shift+Tab the same
// way back.
void walkRound(QWidget* window)
{
    const std::set<QWidget*> stops = tabStops(window);
    // From an option that is not its group's chosen one (where a window's code put the focus), the
    // walk would come round to the chosen one: start there.
    if (QWidget* chosen = landing(QApplication::focusWidget()); chosen != QApplication::focusWidget())
        chosen->setFocus(Qt::OtherFocusReason);
    QWidget* start = QApplication::focusWidget();
    std::vector<QWidget*> forth = walk(window, true, stops.size() + 2);
    if (sameGroup(forth.back(), start)) start = forth.front() = forth.back();
    EXPECT_EQ(forth.back(), start) << "Tab does not come round to the start";
    for (QWidget* stop : stops) {
        const std::vector<QAbstractButton*> group = optionGroup(stop);
        const bool reached = std::find(forth.begin(), forth.end(), stop) != forth.end() ||
                             std::any_of(group.begin(), group.end(), [&forth](QAbstractButton* b) {
                                 return std::find(forth.begin(), forth.end(), b) != forth.end();
                             });
        EXPECT_TRUE(reached) << "never reached: " << describe(stop).toStdString();
    }

    const std::vector<QWidget*> back = walk(window, false, stops.size() + 2);
    const auto names = [](const std::vector<QWidget*>& ws) {
        QStringList out;
        for (const QWidget* w : ws) out << describe(w);
        return out.join(QStringLiteral(", ")).toStdString();
    };
    // (Should a window change what it shows as the walk passes, the walk back passes what it hid;
    // tab_changes_nothing_test.cpp holds every window to changing nothing.)
    std::vector<QWidget*> stillStops;
    for (QWidget* w : forth)
        if (w == start || takesTabNow(w, window)) stillStops.push_back(w);
    EXPECT_EQ(names(std::vector<QWidget*>(back.rbegin(), back.rend())), names(stillStops))
        << "Shift+Tab does not walk Tab's way back";
}

// Calls `walk` on every page of the window's tab strips (a tab control's, or a strip whose window
// shows a frame per tab) but the one shown, with the focus on the page's tab; the pages shown
// before are shown again after.
void onEveryOtherPage(QWidget* window, const std::function<void()>& walk)
{
    for (QTabBar* strip : window->findChildren<QTabBar*>()) {
        if (!strip->isVisible()) continue;
        const int shown = strip->currentIndex();
        for (int page = 0; page < strip->count(); ++page) {
            if (page == shown || !strip->isTabEnabled(page)) continue;
            SCOPED_TRACE(QStringLiteral("%1, page %2").arg(strip->objectName(), strip->tabText(page)).toStdString());
            strip->setCurrentIndex(page);
            strip->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            walk();
        }
        strip->setCurrentIndex(shown);
    }
}

void checkTabWalk(const QString& name, QWidget* window)
{
    SCOPED_TRACE(name.toStdString());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QApplication::processEvents();
    const std::set<QWidget*> stops = tabStops(window);
    if (stops.empty()) return;
    // Every window, the main window too, opens on its first control.
    QWidget* first = nullptr;
    for (QWidget* w : readingOrder(window))
        if (!first && stops.count(focusTarget(w))) first = landing(focusTarget(w));
    QWidget* start = QApplication::focusWidget();
    EXPECT_EQ(start, first) << "opens with the focus on " << describe(start).toStdString() << " instead of "
                            << describe(first).toStdString();
    if (!start || !stops.count(start)) first->setFocus(Qt::OtherFocusReason);
    walkRound(window);
    onEveryOtherPage(window, [window] { walkRound(window); });
}

class TabOrder : public MainWindowTest {};

TEST_F(TabOrder, TabVisitsEveryControlOfEveryWindowInReadingOrder)
{
    load();
    form->show();
    QTest::qWait(50);
    forEveryWindow([](const QString& name, QWidget* w) { checkTabWalk(name, w); });

    // The hologram's list of picked combinations, a window of its own.
    auto* hologram = qobject_cast<Form_z*>(form->windows().show(QStringLiteral("Form_z")));
    ASSERT_TRUE(hologram);
    hologram->info()->show();
    QTest::qWait(20);
    checkTabWalk(QStringLiteral("FrmInfo"), hologram->info());
}

// What a screen reader says a control is called.
QString accessibleName(QWidget* w)
{
    QAccessibleInterface* at = QAccessible::queryAccessibleInterface(w);
    return at ? at->text(QAccessible::Name).trimmed() : QString();
}

// Tab round the window from its focus, on every page of its tab strips: the controls the focus
// comes to that a screen reader could not name (a combo box named by its value is not named) are
// added to `nameless`, described.
void collectNamelessStops(QWidget* window, QStringList& nameless)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QApplication::processEvents();
    const std::set<QWidget*> stops = tabStops(window);
    if (stops.empty()) return;
    if (!stops.count(QApplication::focusWidget()))
        if (QWidget* first = firstInReadingOrder(window)) first->setFocus(Qt::OtherFocusReason);
    std::set<QWidget*> seen;
    const auto round = [&] {
        QWidget* start = QApplication::focusWidget();
        QWidget* at = start;
        for (size_t i = 0; at && i < stops.size() + 2; ++i) {
            const QString name = accessibleName(at);
            const auto* box = qobject_cast<QComboBox*>(at);
            if ((name.isEmpty() || (box && name == box->currentText())) && seen.insert(at).second)
                nameless << window->objectName() + QStringLiteral(": ") + describe(at) + QStringLiteral(" named \"") +
                                name + u'"';
            QTest::keyClick(at, Qt::Key_Tab);
            at = QApplication::focusWidget();
            if (at == start) break;
        }
    };
    round();
    onEveryOtherPage(window, round);
}

// Every control Tab stops at in every window has a name a screen reader says: its own, or the
// text of the label before it (at its left on its row, else above it; a grid's, its frame's
// caption). A combo box is named by its label and its value stays its chosen entry.
TEST_F(TabOrder, EveryFocusStopHasAName)
{
    load();
    form->show();
    QTest::qWait(50);
    QStringList nameless;
    forEveryWindow([&](const QString&, QWidget* w) {
        collectNamelessStops(w, nameless);
        for (QComboBox* box : w->findChildren<QComboBox*>()) {
            QAccessibleInterface* at = QAccessible::queryAccessibleInterface(box);
            ASSERT_TRUE(at);
            EXPECT_EQ(at->text(QAccessible::Value), box->currentText()) << describe(box).toStdString();
        }
    });
    auto* hologram = qobject_cast<Form_z*>(form->windows().show(QStringLiteral("Form_z")));
    ASSERT_TRUE(hologram);
    hologram->info()->show();
    QTest::qWait(20);
    collectNamelessStops(hologram->info(), nameless);
    EXPECT_TRUE(nameless.isEmpty()) << nameless.size() << " focus stops without a name:\n"
                                    << nameless.join(u'\n').toStdString();
}

}  // namespace
}  // namespace xylp::test
