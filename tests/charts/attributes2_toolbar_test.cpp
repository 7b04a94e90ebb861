// The main window's buttons and the reduction window's trend buttons open the link, repeat and
// extremes windows, one instance each; the repeat window's close button shows the main window.
#include "charts/attributes2/ui/blue_residue_window.h"
#include "charts/attributes2/ui/category_window.h"
#include "charts/attributes2/ui/extremes_window.h"
#include "charts/attributes2/ui/link_window.h"
#include "charts/attributes2/ui/repeat_window.h"
#include "core/main_window_fixture.h"
#include "reduction/ui/reduction_window.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTest>

namespace xylp::test {
namespace {

// Each table row is opened by two routes, first the main window's command button and then the
// trend button of the reduction window. The window is closed between them, so the second route has
// to show it again by itself.
TEST_F(MainWindowTest, TheSecondFamilyButtonsOpenTheirWindows)
{
    load();
    const struct {
        const char* command;
        const char* trend;
        const char* window;
        const char* caption;
    } buttons[] = {{"连号分析", "走势_3", "Form16", "连号分析--第"},
                   {"间隔", "走势_2", "Form3", "间隔码分析--第"},
                   {"重号分析", "走势_1", "Form15", "重号分析--第"},
                   {"最值分析", "走势_12", "Form13", "跨度分析--第"}};
    // The trend buttons are children of the reduction window, so it is opened once, before the
    // loop, and stays open for all four rows.
    auto* reduction = qobject_cast<Form33*>(form->windows().show(QStringLiteral("Form33")));
    ASSERT_TRUE(reduction);
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.window);
        QAbstractButton* button = form->commandButton(QString::fromUtf8(b.command));
        ASSERT_TRUE(button && button->isEnabled());
        button->click();
        QWidget* w = form->windows().find(QString::fromUtf8(b.window));
        ASSERT_TRUE(w && w->isVisible());
        EXPECT_TRUE(w->windowTitle().startsWith(QString::fromUtf8(b.caption)));
        // A second click while the window is open must lead to the same pointer; a new instance
        // would differ here.
        button->click();
        EXPECT_EQ(form->windows().find(QString::fromUtf8(b.window)), w);
        // Without this close the window would still be visible from the first route, and the check
        // after the trend click would prove nothing.
        w->close();
        auto* trend = reduction->findChild<QPushButton*>(QString::fromUtf8(b.trend));
        ASSERT_TRUE(trend && trend->isEnabled());
        QTest::mouseClick(trend, Qt::LeftButton);
        w = form->windows().find(QString::fromUtf8(b.window));
        ASSERT_TRUE(w && w->isVisible());
    }
    // The lookups above compare names and titles only. The casts check that each name stands for a
    // window of the right class.
    EXPECT_TRUE(qobject_cast<Form16*>(form->windows().find(QStringLiteral("Form16"))));
    EXPECT_TRUE(qobject_cast<Form3*>(form->windows().find(QStringLiteral("Form3"))));
    EXPECT_TRUE(qobject_cast<Form13*>(form->windows().find(QStringLiteral("Form13"))));
    auto* repeat = qobject_cast<Form15*>(form->windows().find(QStringLiteral("Form15")));
    ASSERT_TRUE(repeat);
    QTest::mouseClick(repeat->findChild<QPushButton*>(QStringLiteral("close")), Qt::LeftButton);
    EXPECT_TRUE(form->isVisible());
}

// These two captions carry no draw number, so they are compared as a whole, where the test above
// compares only the start of the title.
TEST_F(MainWindowTest, TheCategoryAndBlueButtonsOpenTheirWindows)
{
    load();
    for (const auto& [command, window, caption] :
         {std::tuple{"TavrelCoolButton1", "Form30", "分类走势"}, std::tuple{"蓝球指标分析", "Form20", "蓝球分析"}}) {
        SCOPED_TRACE(window);
        QAbstractButton* button = form->commandButton(QString::fromUtf8(command));
        ASSERT_TRUE(button && button->isEnabled());
        button->click();
        QWidget* w = form->windows().find(QString::fromUtf8(window));
        ASSERT_TRUE(w && w->isVisible());
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(caption));
    }
    EXPECT_TRUE(qobject_cast<Form30*>(form->windows().find(QStringLiteral("Form30"))));
    EXPECT_TRUE(qobject_cast<Form20*>(form->windows().find(QStringLiteral("Form20"))));
}

}  // namespace
}  // namespace xylp::test
