// The hover buttons of every window take the keyboard: the arrow buttons of the chart and K-line
// windows (◀ ▶ ▲ ▼, one draw more or less, the previous or next number) and the program's own hover
// buttons. In each window, on every page of its tab strips, every one shown and enabled is reached
// by Tab within one round from the window's first control, in reading order; it shows the focus;
// Space, Enter and the keypad's Enter on it raise its click (never a key of its window: the
// K-line's keypad Enter opens its number box from the chart, not from a focused button).
#include "button_control/tavrel_cool_button.h"
#include "core/main_window_fixture.h"
#include "platform/ui/reading_order.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace xylp::test {
namespace {

// A button whose face is an arrow: a tool button's drawn arrow, or an arrow sign alone as its text.
bool isArrowButton(const QAbstractButton* b)
{
    if (const auto* tool = qobject_cast<const QToolButton*>(b); tool && tool->arrowType() != Qt::NoArrow) return true;
    static const QString kArrows = QStringLiteral("◀▶▲▼◄►");
    const QString text = b->text().trimmed();
    return text.size() == 1 && kArrows.contains(text);
}

bool isHoverButton(const QAbstractButton* b) { return qobject_cast<const TavrelCoolButton*>(b) || isArrowButton(b); }

// The hover buttons of `window` a user can press now: shown on the page shown and enabled. A tab
// strip's scroll arrows are the mouse's (the arrow keys move among its tabs).
std::vector<QAbstractButton*> hoverButtonsShown(QWidget* window)
{
    std::vector<QAbstractButton*> found;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->window() == window && b->isVisible() && b->isEnabled() && isHoverButton(b) &&
            !qobject_cast<QTabBar*>(b->parentWidget()))
            found.push_back(b);
    return found;
}

QString describe(const QWidget* w)
{
    if (!w) return QStringLiteral("(nothing)");
    QString name = w->objectName();
    for (const QWidget* p = w->parentWidget(); p && name.isEmpty(); p = p->parentWidget()) name = p->objectName();
    return name + QStringLiteral(" \"") + w->accessibleName() + QStringLiteral("\"");
}

// The place of `w` (or of the control of parts it is a part of) in the reading order; -1 when none.
std::ptrdiff_t placeIn(const std::vector<QWidget*>& order, const QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        if (const auto at = std::find(order.begin(), order.end(), w); at != order.end()) return at - order.begin();
        if (w->isWindow()) break;
    }
    return -1;
}

QImage look(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Tab from the window's first control round to it again: each hover button shown is reached, and
// the controls come in reading order. Then on each: the focus shows, and Space and Enter click it.
void checkHoverButtons(QWidget* window)
{
    const std::vector<QAbstractButton*> hovers = hoverButtonsShown(window);
    if (hovers.empty()) return;
    const std::vector<QWidget*> order = readingOrder(window);
    QWidget* first = firstInReadingOrder(window);
    ASSERT_TRUE(first);
    first->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    std::vector<QWidget*> round{QApplication::focusWidget()};
    for (size_t i = 0; i < order.size() + 2; ++i) {
        QTest::keyClick(round.back(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now || now == round.front()) break;
        EXPECT_GT(placeIn(order, now), placeIn(order, round.back()))
            << "Tab from " << describe(round.back()).toStdString() << " comes to " << describe(now).toStdString()
            << " out of reading order";
        round.push_back(now);
    }
    for (QAbstractButton* b : hovers) {
        SCOPED_TRACE(describe(b).toStdString());
        EXPECT_TRUE(std::find(round.begin(), round.end(), b) != round.end()) << "Tab never reaches it";
        if (!b->isVisible() || !b->isEnabled()) continue;  // a click before made it no longer a stop
        QWidget* other = b == first ? round.back() : first;
        other->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const QImage unfocused = look(b);
        b->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        if (!b->hasFocus()) continue;  // reported above: it takes no focus
        EXPECT_TRUE(look(b) != unfocused) << "no focus is shown";
        // The program's own hover buttons open windows and dialogs: their keys are held in
        // tests/button_control/hover_button_keys_test.cpp. The arrows move a chart.
        if (!isArrowButton(b)) continue;
        struct Press {
            const char* what;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        };
        for (const Press& press : {Press{"Space", Qt::Key_Space, Qt::NoModifier},
                                   Press{"Enter", Qt::Key_Return, Qt::NoModifier},
                                   Press{"the keypad's Enter", Qt::Key_Enter, Qt::KeypadModifier}}) {
            b->setFocus(Qt::TabFocusReason);
            int clicks = 0;
            const auto counter = QObject::connect(b, &QAbstractButton::clicked, [&clicks] { ++clicks; });
            QTest::keyClick(b, press.key, press.modifiers);
            QApplication::processEvents();
            QObject::disconnect(counter);
            EXPECT_EQ(clicks, 1) << press.what;
        }
    }
}

class HoverButtonTab : public MainWindowTest {};

TEST_F(HoverButtonTab, EveryHoverButtonShownIsATabStopInReadingOrderThatClicksOnSpaceAndEnter)
{
    load();
    form->show();
    QTest::qWait(50);
    int checked = 0;
    forEveryWindow([&checked](const QString& name, QWidget* window) {
        SCOPED_TRACE(name.toStdString());
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QApplication::processEvents();
        checked += int(hoverButtonsShown(window).size());
        checkHoverButtons(window);
        for (QTabBar* strip : window->findChildren<QTabBar*>()) {
            if (!strip->isVisible()) continue;
            const int shown = strip->currentIndex();
            for (int page = 0; page < strip->count(); ++page) {
                if (page == shown || !strip->isTabEnabled(page)) continue;
                SCOPED_TRACE(QStringLiteral("page %1").arg(strip->tabText(page)).toStdString());
                strip->setCurrentIndex(page);
                QApplication::processEvents();
                checked += int(hoverButtonsShown(window).size());
                checkHoverButtons(window);
            }
            strip->setCurrentIndex(shown);
        }
    });
    EXPECT_GT(checked, 300) << "only " << checked << " hover buttons found";
}

}  // namespace
}  // namespace xylp::test
