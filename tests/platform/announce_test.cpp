// A result told by the control that has the focus, as a screen reader hears it: once, as a new name
// while the control has the keyboard, or with the focus event that brings the reader back to it when
// its window gets the keyboard back only later (a message box closed, the window manager gives the
// keyboard back); then the control's own name again once the focus has left it. The platform is told
// every new name at once, so that a reader that keeps names hears the new one with the focus.
#include "platform/ui/announce.h"
#include "support/accessibility_events.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <algorithm>

namespace xylp::test {
namespace {

QString heardName(QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); }

// The events that let a reader hear `text` (a new name of the control it is on, a focus event).
int tellings(const HeardEvents& heard, const QString& text)
{
    int n = 0;
    for (const HeardEvent& e : heard.spoken()) n += e.name.contains(text) || e.description.contains(text);
    return n;
}

TEST(AnnounceResult, IsHeardOnceFromTheFocusedControlAndLeavesWithTheFocus)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* run = new QPushButton(QStringLiteral("开始"));   // named by its caption
    auto* box = new QLineEdit;
    box->setAccessibleName(QStringLiteral("条件"));         // named by the window
    layout->addWidget(run);
    layout->addWidget(box);
    QWidget elsewhere;
    elsewhere.show();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    const struct {
        QWidget* control;
        const char* own;
        bool windowActive;  // false: the window gets the keyboard back after the result
    } cases[] = {
        {run, "开始", true},
        {run, "开始", false},
        {box, "条件", true},
        {box, "条件", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.own) + (c.windowActive ? " active" : " inactive"));
        c.control->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), c.control);
        if (!c.windowActive) {
            elsewhere.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
        }
        HeardEvents heard;
        for (const char* result : {"共产生: 12 注", "共产生: 7 注"}) {
            heard.clear();
            announceResult(&window, QString::fromUtf8(result));
            const QString told = QString::fromUtf8(c.own) + u' ' + QString::fromUtf8(result);
            EXPECT_EQ(heardName(c.control), told);  // a new result replaces the one before
            if (!c.windowActive) {
                // Told, but not heard while the reader is elsewhere.
                const std::vector<HeardEvent> named = heard.of(QAccessible::NameChanged, c.control);
                ASSERT_EQ(named.size(), 1u);
                EXPECT_EQ(named[0].name, told);
                EXPECT_TRUE(heard.spoken().empty());
                window.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
                ASSERT_EQ(QApplication::focusWidget(), c.control);
                const std::vector<HeardEvent> focused = heard.of(QAccessible::Focus, c.control);
                ASSERT_EQ(focused.size(), 1u);
                EXPECT_EQ(focused[0].name, told);
                elsewhere.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
            } else {
                const std::vector<HeardEvent> named = heard.of(QAccessible::NameChanged, c.control);
                ASSERT_EQ(named.size(), 1u);
                EXPECT_EQ(named[0].name, told);
            }
            EXPECT_EQ(tellings(heard, QString::fromUtf8(result)), 1);
        }
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // The focus moves on: the control that had it has its own name again, told after the focus
        // event of the control the focus went to.
        QWidget* next = c.control == run ? static_cast<QWidget*>(box) : run;
        heard.clear();
        next->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(heardName(c.control), QString::fromUtf8(c.own));
        const auto focusOnNext = std::find_if(heard.all().begin(), heard.all().end(), [next](const HeardEvent& e) {
            return e.type == QAccessible::Focus && e.object == next;
        });
        const auto renamed = std::find_if(heard.all().begin(), heard.all().end(), [&c](const HeardEvent& e) {
            return e.type == QAccessible::NameChanged && e.object == c.control;
        });
        ASSERT_NE(focusOnNext, heard.all().end()) << "the focus moved unheard";
        ASSERT_NE(renamed, heard.all().end()) << "the control's own name came back untold";
        EXPECT_LT(focusOnNext, renamed);
    }
}

// A control named by what it shows (a chart by its number) tells what a key changed besides (the
// draws shown) in the same new name, once; renamed again, the result goes with the old name; left,
// it has the name of its own it was given last, never an older one.
TEST(AnnounceResult, AControlNamedByWhatItShowsTellsAResultWithItsNewName)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* chart = new QLineEdit;
    auto* other = new QPushButton(QStringLiteral("开始"));
    chart->setAccessibleName(QStringLiteral("K线图 号码 7"));
    layout->addWidget(chart);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    chart->setFocus(Qt::TabFocusReason);
    const struct {
        const char* own;
        const char* result;
        const char* heard;  // the new name told, none when nothing changes
    } steps[] = {
        {"K线图 号码 7", "显示36期", "K线图 号码 7 显示36期"},
        {"K线图 号码 7", "", ""},
        {"K线图 号码 8", "显示38期", "K线图 号码 8 显示38期"},
        {"K线图 号码 9", "", "K线图 号码 9"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.own) + " " + s.result);
        HeardEvents heard;
        if (ownName(chart) != QString::fromUtf8(s.own) || *s.result)
            setOwnName(chart, QString::fromUtf8(s.own), QString::fromUtf8(s.result));
        EXPECT_EQ(ownName(chart), QString::fromUtf8(s.own));
        const std::vector<HeardEvent> spoken = heard.spoken();
        if (!*s.heard) {
            EXPECT_TRUE(spoken.empty());
            continue;
        }
        ASSERT_EQ(spoken.size(), 1u);
        EXPECT_EQ(spoken[0].name, QString::fromUtf8(s.heard));
    }
    other->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(heardName(chart), QStringLiteral("K线图 号码 9"));
}

// A command run from the menu bar ends while the window's focus is still on the bar (the window
// waits for the keyboard after a box the command opened): its result is heard from the control the
// focus settles on, as the focus comes to it, once; not from the bar, and not from a control that
// tells the result itself (a chart by its name).
TEST(AnnounceResult, AResultToldFromTheMenuBarIsHeardWhereTheFocusSettles)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* bar = new QMenuBar;
    bar->addAction(QStringLiteral("搜索"));
    auto* run = new QPushButton(QStringLiteral("开始"));
    auto* chart = new QLineEdit;
    chart->setAccessibleName(QStringLiteral("K线图 号码 7"));
    layout->setMenuBar(bar);
    layout->addWidget(run);
    layout->addWidget(chart);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QString result = QStringLiteral("K线图 号码 7");
    const struct {
        QWidget* settlesOn;
        const char* heard;
    } cases[] = {{run, "开始 K线图 号码 7"}, {chart, "K线图 号码 7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heard);
        bar->setFocus(Qt::MenuBarFocusReason);
        ASSERT_EQ(window.focusWidget(), bar);
        HeardEvents heard;
        announceResult(&window, result, chart);
        EXPECT_TRUE(heard.of(QAccessible::NameChanged).empty());
        c.settlesOn->setFocus(Qt::MenuBarFocusReason);
        QApplication::processEvents();
        const std::vector<HeardEvent> spoken = heard.spoken();
        ASSERT_EQ(spoken.size(), 1u);
        EXPECT_EQ(spoken[0].type, QAccessible::Focus);
        EXPECT_EQ(spoken[0].object, c.settlesOn);
        EXPECT_EQ(spoken[0].name, QString::fromUtf8(c.heard));
    }
}

}  // namespace
}  // namespace xylp::test
