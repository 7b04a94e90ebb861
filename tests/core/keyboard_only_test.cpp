// A user without a mouse: from the main window as it opens, the keys alone open every window of its
// two toolbars and every condition dialog of 罗盘缩水 (Tab until the button, then Enter), choose
// among options, and run every command of the menu bar.
#include "button_control/tavrel_cool_button.h"
#include "core/main_window_fixture.h"
#include "core/ui/main_window_commands.h"
#include "numbers/ui/red_kline_window.h"
#include "platform/ui/picture_box.h"

#include <QAccessible>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

class KeyboardOnly : public MainWindowTest {
protected:
    void SetUp() override
    {
        load();
        form->show();
        // As wide as the toolbars, as on a screen wider than the offscreen one: no button is
        // folded away behind a toolbar's extension arrow.
        int toolbars = 0;
        for (const QToolBar* bar : form->findChildren<QToolBar*>()) toolbars = std::max(toolbars, bar->sizeHint().width());
        form->resize(std::max(form->width(), toolbars + 20), form->height());
        activate(form.get());
    }

    // The window comes to the front, as the window system's own keys bring it.
    static void activate(QWidget* w)
    {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    static QWidget* focus() { return QApplication::focusWidget(); }

    // A key pressed where the keyboard sends it: to an open menu, else to the focus.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* to = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : focus();
        ASSERT_TRUE(to);
        QTest::keyClick(to, Qt::Key(key), modifiers);
        QApplication::processEvents();
    }

    static QMenu* openMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

    // The control a screen reader is told has the focus: the accessibility tree's focus, followed
    // down from the window.
    static QObject* accessibleFocus(QWidget* window)
    {
        QAccessibleInterface* at = QAccessible::queryAccessibleInterface(window);
        for (int depth = 0; at && depth < 50; ++depth) {
            QAccessibleInterface* next = at->focusChild();
            if (!next || next->object() == at->object()) break;
            at = next;
        }
        return at ? at->object() : nullptr;
    }

    // The menu bar's entries shown, left to right.
    std::vector<QAction*> barEntries() const
    {
        std::vector<QAction*> entries;
        for (QAction* a : form->menuBar()->actions())
            if (a->isVisible()) entries.push_back(a);
        return entries;
    }

    // Leaves the menu bar with Escape (once from the bar, twice from an open menu).
    void escapeFromTheBar()
    {
        for (int i = 0; i < 3 && (openMenu() || form->menuBar()->activeAction()); ++i) press(Qt::Key_Escape);
        EXPECT_FALSE(openMenu());
        EXPECT_EQ(form->menuBar()->activeAction(), nullptr);
    }

    // Presses Tab from the focus until it comes to `target`, at most `limit` times.
    static bool tabTo(QWidget* target, int limit = 500)
    {
        for (int i = 0; i < limit && focus() && focus() != target; ++i) QTest::keyClick(focus(), Qt::Key_Tab);
        return focus() == target;
    }

    // Tab until the hover button, then Enter: the window `name` is shown.
    void enterOn(QWidget* window, TavrelCoolButton* button, const QString& name)
    {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(button);
        activate(window);
        ASSERT_TRUE(tabTo(button)) << "Tab never comes to " << button->objectName().toStdString();
        QTest::keyClick(button, Qt::Key_Return);
        QWidget* opened = form->windows().find(name);
        ASSERT_TRUE(opened);
        EXPECT_TRUE(opened->isVisible());
    }
};

TEST_F(KeyboardOnly, EnterOnEachToolbarButtonOpensItsWindow)
{
    int opened = 0;
    for (const auto* commands : {&topToolbarCommands(), &bottomToolbarCommands()}) {
        for (const ToolbarCommand& c : *commands) {
            if (c.window.isEmpty() || !c.visible) continue;
            enterOn(form.get(), qobject_cast<TavrelCoolButton*>(form->commandButton(c.control)), c.window);
            if (QWidget* w = form->windows().find(c.window)) w->close();
            QTest::qWait(10);
            ++opened;
        }
    }
    EXPECT_EQ(opened, 29);
}

TEST_F(KeyboardOnly, EveryConditionDialogOfTheReductionWindowOpensByKeys)
{
    enterOn(form.get(), qobject_cast<TavrelCoolButton*>(form->commandButton(QStringLiteral("罗盘组号"))),
            QStringLiteral("Form33"));
    QWidget* reduction = form->windows().find(QStringLiteral("Form33"));
    ASSERT_TRUE(reduction);
    const auto button = [reduction](const char* name) {
        return reduction->findChild<TavrelCoolButton*>(QString::fromUtf8(name));
    };
    // The banker dialog's button stands on the page shown at the start.
    enterOn(reduction, button("普通胆拖"), QStringLiteral("xzdm"));
    // The others on the page 高级过滤 of the condition tabs, chosen with the arrow keys.
    activate(reduction);
    auto* tabs = reduction->findChild<QTabBar*>(QStringLiteral("TabStrip3"));
    ASSERT_TRUE(tabs);
    ASSERT_TRUE(tabTo(tabs));
    while (tabs->currentIndex() < tabs->count() - 1 && tabs->tabText(tabs->currentIndex()) != QStringLiteral("高级过滤"))
        QTest::keyClick(tabs, Qt::Key_Right);
    ASSERT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("高级过滤"));
    const char* const dialogs[][2] = {{"分组过滤设定条件", "fzgl"}, {"Tav和值特征过滤", "hztz"},
                                      {"相生相克过滤设定条件", "xsgl"}, {"Tav_wsgl", "wsgl"},
                                      {"dw_g", "dwgl"}, {"Tav_hjgl", "hjgl"}};
    for (const auto& d : dialogs) enterOn(reduction, button(d[0]), QString::fromLatin1(d[1]));
}

// Tab into an option group lands on its chosen option; the arrow keys choose as they move.
TEST_F(KeyboardOnly, TabIntoTheCombinationOptionsLandsOnTheChosenOne)
{
    QWidget* w = form->windows().show(QStringLiteral("Form8"));
    ASSERT_TRUE(w);
    activate(w);
    const auto option = [w](const char* name) { return w->findChild<QRadioButton*>(QString::fromUtf8(name)); };
    auto* list = w->findChild<QListWidget*>(QStringLiteral("List1"));
    ASSERT_TRUE(option("四码")->isChecked());
    ASSERT_EQ(focus(), list);
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_EQ(focus(), option("四码"));
    // 四码 is the last option: the next is 三码 above it.
    QTest::keyClick(focus(), Qt::Key_Up);
    EXPECT_EQ(focus(), option("三码"));
    EXPECT_TRUE(option("三码")->isChecked());
    // The group is one stop, both ways.
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(focus(), w->findChild<QPushButton*>(QStringLiteral("分析组合")));
    QTest::keyClick(focus(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focus(), option("三码"));
    QTest::keyClick(focus(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focus(), list);
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_EQ(focus(), option("三码"));
}

// F10 highlights the bar's first entry and opens no menu; Right moves the highlight, and Down on
// 统计分析 opens its menu on its first command, 组合分析, which Enter runs.
TEST_F(KeyboardOnly, F10HighlightsTheFirstEntryAndDownOpensItsMenuOnTheFirstCommand)
{
    const std::vector<QAction*> entries = barEntries();
    press(Qt::Key_F10);
    EXPECT_FALSE(openMenu());
    EXPECT_EQ(form->menuBar()->activeAction(), entries.front());
    EXPECT_EQ(focus(), form->menuBar());
    for (int i = 0; i < 5; ++i) press(Qt::Key_Right);
    EXPECT_FALSE(openMenu());
    ASSERT_TRUE(form->menuBar()->activeAction());
    EXPECT_EQ(form->menuBar()->activeAction()->text(), QStringLiteral("统计分析"));
    press(Qt::Key_Down);
    ASSERT_TRUE(openMenu());
    ASSERT_TRUE(openMenu()->activeAction());
    EXPECT_EQ(openMenu()->activeAction()->text(), QStringLiteral("组合分析"));
    press(Qt::Key_Return);
    QWidget* combination = form->windows().find(QStringLiteral("Form8"));
    ASSERT_TRUE(combination);
    EXPECT_TRUE(combination->isVisible());
    QWidget* fractal = form->windows().find(QStringLiteral("form32"));
    EXPECT_TRUE(!fractal || !fractal->isVisible());
}

// Every command of the menu bar, with keys alone: F10 enters the bar, Right moves over its entries
// (those without a menu too), Down opens a menu on its first command and moves in it, Enter runs
// the command. After
// each, and after Escape from each entry, the focus is back on the control that had it, and so
// is the focus a screen reader is told of.
TEST_F(KeyboardOnly, EveryMenuCommandRunsByKeys)
{
    QWidget* const start = focus();
    ASSERT_TRUE(start);
    const std::vector<QAction*> entries = barEntries();
    struct Command {
        size_t entry;
        QAction* action;
    };
    std::vector<Command> commands;
    QAction* quit = nullptr;
    for (size_t e = 0; e < entries.size(); ++e) {
        if (!entries[e]->menu()) {
            commands.push_back({e, entries[e]});
            continue;
        }
        for (QAction* a : entries[e]->menu()->actions()) {
            if (!a->isVisible()) continue;
            if (a->objectName() == QStringLiteral("quit")) quit = a;
            else commands.push_back({e, a});
        }
    }
    ASSERT_TRUE(quit);
    commands.push_back({0, quit});  // last: it ends the program
    EXPECT_EQ(commands.size(), 11u);

    for (size_t e = 0; e < entries.size(); ++e) {
        SCOPED_TRACE("Escape from " + entries[e]->text().toStdString());
        press(Qt::Key_F10);
        EXPECT_EQ(accessibleFocus(form.get()), form->menuBar());
        for (size_t i = 0; i < e; ++i) press(Qt::Key_Right);
        EXPECT_EQ(form->menuBar()->activeAction(), entries[e]);
        escapeFromTheBar();
        EXPECT_EQ(focus(), start);
        EXPECT_EQ(accessibleFocus(form.get()), start);
    }

    for (const Command& c : commands) {
        SCOPED_TRACE(c.action->text().toStdString());
        QSignalSpy ran(c.action, &QAction::triggered);
        press(Qt::Key_F10);
        for (size_t i = 0; i < c.entry; ++i) press(Qt::Key_Right);
        ASSERT_EQ(form->menuBar()->activeAction(), entries[c.entry]);
        if (c.action != entries[c.entry]) {
            EXPECT_FALSE(openMenu());
            press(Qt::Key_Down);
            ASSERT_TRUE(openMenu());
            for (int i = 0; i < 5 && openMenu()->activeAction() != c.action; ++i) press(Qt::Key_Down);
            ASSERT_EQ(openMenu()->activeAction(), c.action);
        }
        press(Qt::Key_Return);
        EXPECT_EQ(ran.count(), 1);
        EXPECT_FALSE(openMenu());
        if (c.action == quit) {
            EXPECT_FALSE(form->isVisible());
            EXPECT_EQ(ended, 1);
            break;
        }
        // A window the command opened shows; closed again, the main window has its focus back.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != form.get() && w->isVisible() && !w->inherits("QMenu")) w->close();
        activate(form.get());
        EXPECT_EQ(focus(), start);
        EXPECT_EQ(accessibleFocus(form.get()), start);
    }
}

// Alt alone enters the bar as F10 does: Right moves over an entry without a menu, Enter runs it;
// Enter on an entry with a menu opens the menu.
TEST_F(KeyboardOnly, AltAloneEntersTheMenuBar)
{
    QWidget* const start = focus();
    const std::vector<QAction*> entries = barEntries();
    ASSERT_GE(entries.size(), 3u);
    ASSERT_FALSE(entries[1]->menu());
    QSignalSpy ran(entries[2], &QAction::triggered);
    press(Qt::Key_Alt);
    EXPECT_EQ(form->menuBar()->activeAction(), entries[0]);
    press(Qt::Key_Right);
    EXPECT_EQ(form->menuBar()->activeAction(), entries[1]);
    press(Qt::Key_Right);
    EXPECT_EQ(form->menuBar()->activeAction(), entries[2]);
    press(Qt::Key_Return);
    EXPECT_EQ(ran.count(), 1);
    EXPECT_EQ(focus(), start);
    press(Qt::Key_Alt);
    press(Qt::Key_Left);
    EXPECT_EQ(form->menuBar()->activeAction(), entries.back());
    escapeFromTheBar();
    EXPECT_EQ(focus(), start);
    // Enter on an entry with a menu opens it, as Down does.
    const auto withMenu = std::find_if(entries.begin() + 1, entries.end(), [](QAction* a) { return a->menu(); });
    ASSERT_NE(withMenu, entries.end());
    press(Qt::Key_Alt);
    for (auto a = entries.begin(); a != withMenu; ++a) press(Qt::Key_Right);
    EXPECT_FALSE(openMenu());
    press(Qt::Key_Return);
    EXPECT_EQ(openMenu(), (*withMenu)->menu());
    escapeFromTheBar();
    EXPECT_EQ(focus(), start);
}

// The main window opens on its first control in reading order, the top toolbar's 数据管理, and
// shows the focus there.
TEST_F(KeyboardOnly, TheMainWindowOpensOnTheTopToolbarShowingTheFocus)
{
    QWidget* first = form->commandButton(topToolbarCommands().front().control);
    ASSERT_TRUE(first);
    EXPECT_EQ(topToolbarCommands().front().caption, QStringLiteral("数据管理"));
    EXPECT_EQ(focus(), first);
    const QImage focused = first->grab().toImage();
    form->Command13->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_NE(first->grab().toImage(), focused) << "the focus is not shown";
}

// 全息图 opens on its first control, the toolbar's 打开地图, and draws the focus mark there.
TEST_F(KeyboardOnly, TheHologramWindowOpensShowingTheFocusOnItsFirstTool)
{
    QWidget* w = form->windows().show(QStringLiteral("Form_z"));
    ASSERT_TRUE(w);
    activate(w);
    QWidget* first = focus();
    ASSERT_TRUE(first);
    auto* tool = qobject_cast<QToolButton*>(first);
    ASSERT_TRUE(tool);
    ASSERT_TRUE(tool->defaultAction());
    EXPECT_EQ(tool->defaultAction()->text(), QStringLiteral("打开地图"));
    const QImage focused = tool->grab().toImage();
    QTest::keyClick(tool, Qt::Key_Tab);
    ASSERT_NE(focus(), tool);
    EXPECT_NE(tool->grab().toImage(), focused) << "no focus mark is drawn";
}

// The red K-line window's chart, which takes the keyboard, shows the focus on its black picture: a
// light dotted frame on its rim, gone when the focus leaves.
TEST_F(KeyboardOnly, TheRedKlineChartShowsTheFocusOnItsBlackPicture)
{
    auto* w = qobject_cast<Form25*>(form->windows().show(QStringLiteral("Form25")));
    ASSERT_TRUE(w);
    activate(w);
    ASSERT_TRUE(tabTo(w->Picture1));
    const QImage focused = w->Picture1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QTest::keyClick(w->Picture1, Qt::Key_Tab);
    ASSERT_NE(focus(), w->Picture1);
    const QImage unfocused = w->Picture1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(focused.size(), unfocused.size());
    // Pixels of the rim that the focus turns from dark to light.
    int lit = 0, rim = 0;
    for (int y = 0; y < focused.height(); ++y)
        for (int x = 0; x < focused.width(); ++x) {
            if (x > 1 && y > 1 && x < focused.width() - 2 && y < focused.height() - 2) continue;
            ++rim;
            if (qGray(focused.pixel(x, y)) > 160 && qGray(unfocused.pixel(x, y)) < 96) ++lit;
        }
    EXPECT_GT(lit, rim / 8) << lit << " of the rim's " << rim << " pixels lit by the focus";
}

}  // namespace
}  // namespace xylp::test
