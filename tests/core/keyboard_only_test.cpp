// A user without a mouse: from the main window as it opens, the keys alone open every window of its
// two toolbars and every condition dialog of 罗盘缩水 (Tab until the button, then Enter), choose
// among options and open the menus.
#include "button_control/tavrel_cool_button.h"
#include "core/main_window_fixture.h"
#include "core/ui/main_window_commands.h"

#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolBar>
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

TEST_F(KeyboardOnly, F10OpensTheFirstMenu)
{
    QTest::keyClick(focus(), Qt::Key_F10);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    QAction* first = nullptr;
    for (QAction* a : form->menuBar()->actions())
        if (!first && a->menu() && a->isVisible()) first = a;
    ASSERT_TRUE(first);
    EXPECT_EQ(menu, first->menu());
    QTest::keyClick(menu, Qt::Key_Escape);
}

}  // namespace
}  // namespace xylp::test
