// The keyboard reaches every control of every window and dialog: from the focus a window opens
// with (its first control in reading order) Tab visits each enabled control that takes Tab on the
// page shown, one after another in reading order, leaves every grid, and comes round to the start;
// Shift+Tab walks the same way back.
#include "core/main_window_fixture.h"
#include "core/ui/window_registry.h"
#include "platform/ui/reading_order.h"
#include "reduction/ui/hologram_info_window.h"
#include "reduction/ui/hologram_window.h"

#include <QAbstractItemView>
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

// The controls Tab can stop at now: shown on the page shown, enabled, taking Tab.
std::set<QWidget*> tabStops(QWidget* window)
{
    std::set<QWidget*> stops;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->window() == window && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() &&
            w->isVisible() && w->isEnabled())
            stops.insert(w);
    return stops;
}

// The stops in the window's reading order.
std::vector<QWidget*> stopsInReadingOrder(QWidget* window)
{
    const std::set<QWidget*> stops = tabStops(window);
    std::vector<QWidget*> order;
    for (QWidget* w : readingOrder(window))
        if (stops.count(focusTarget(w)) && (order.empty() || order.back() != focusTarget(w))) order.push_back(focusTarget(w));
    return order;
}

// Presses the key up to `presses` times from the focus, and gives the controls it came to, the
// start first, ending where the walk came back to the start (or stopped moving).
std::vector<QWidget*> walk(Qt::KeyboardModifiers modifiers, size_t presses)
{
    std::vector<QWidget*> seen{QApplication::focusWidget()};
    for (size_t i = 0; i < presses && seen.back(); ++i) {
        QTest::keyClick(seen.back(), Qt::Key_Tab, modifiers);
        QWidget* now = QApplication::focusWidget();
        if (now == seen.back()) {
            ADD_FAILURE() << "Tab stays on " << describe(now).toStdString();
            break;
        }
        seen.push_back(now);
        if (now == seen.front()) break;
    }
    return seen;
}

void checkTabWalk(const QString& name, QWidget* window)
{
    SCOPED_TRACE(name.toStdString());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QApplication::processEvents();
    const std::vector<QWidget*> order = stopsInReadingOrder(window);
    if (order.empty()) return;
    const std::set<QWidget*> stops = tabStops(window);
    QWidget* start = QApplication::focusWidget();
    EXPECT_EQ(start, order.front()) << "opens with the focus on " << describe(start).toStdString() << " instead of "
                                    << describe(order.front()).toStdString();
    if (!start || !stops.count(start)) {
        order.front()->setFocus(Qt::OtherFocusReason);
        start = order.front();
    }
    const auto at = std::find(order.begin(), order.end(), start) - order.begin();

    // Tab: every stop once, in reading order from the start, then the start again.
    const std::vector<QWidget*> forth = walk(Qt::NoModifier, order.size() + 2);
    std::vector<QWidget*> expected;
    for (size_t i = 0; i <= order.size(); ++i) expected.push_back(order[(size_t(at) + i) % order.size()]);
    for (size_t i = 0; i < std::max(forth.size(), expected.size()); ++i) {
        QWidget* got = i < forth.size() ? forth[i] : nullptr;
        QWidget* wanted = i < expected.size() ? expected[i] : nullptr;
        if (got != wanted) {
            ADD_FAILURE() << "Tab " << i << " comes to " << describe(got).toStdString() << " instead of "
                          << describe(wanted).toStdString();
            break;
        }
    }
    for (QWidget* stop : stops)
        EXPECT_NE(std::find(forth.begin(), forth.end(), stop), forth.end()) << "never reached: " << describe(stop).toStdString();

    // Shift+Tab: the same way back.
    QApplication::processEvents();
    if (QApplication::focusWidget() != start) start->setFocus(Qt::OtherFocusReason);
    const std::vector<QWidget*> back = walk(Qt::ShiftModifier, order.size() + 2);
    const std::vector<QWidget*> reversed(expected.rbegin(), expected.rend());
    for (size_t i = 0; i < std::max(back.size(), reversed.size()); ++i) {
        QWidget* got = i < back.size() ? back[i] : nullptr;
        QWidget* wanted = i < reversed.size() ? reversed[i] : nullptr;
        if (got != wanted) {
            ADD_FAILURE() << "Shift+Tab " << i << " comes to " << describe(got).toStdString() << " instead of "
                          << describe(wanted).toStdString();
            break;
        }
    }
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

}  // namespace
}  // namespace xylp::test
