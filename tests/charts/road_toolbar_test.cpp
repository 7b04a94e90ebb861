// The main window's "201(阵容)" and the reduction window's Com_012 open the one road window.
#include "charts/attributes2/ui/road_window.h"
#include "core/main_window_fixture.h"
#include "reduction/ui/reduction_window.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace xylp::test {
namespace {

// Both buttons must lead to the window registered as Form2 in the main window's collection: the
// first click opens it, and after a close the button of the reduction window has to bring it back.
TEST_F(MainWindowTest, TheRoadButtonsOpenOneRoadWindow)
{
    load();
    QAbstractButton* e201 = form->commandButton(QStringLiteral("e201"));
    ASSERT_TRUE(e201);
    ASSERT_TRUE(e201->isEnabled());
    e201->click();
    auto* w = qobject_cast<Form2*>(form->windows().find(QStringLiteral("Form2")));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("201走势分析--第")));
    // Without this close the last visibility check would pass even if Com_012 did nothing.
    w->close();
    auto* reduction = qobject_cast<Form33*>(form->windows().show(QStringLiteral("Form33")));
    ASSERT_TRUE(reduction);
    // Tab indexes count from 0, so this chooses the eighth tab before its button is looked up and
    // clicked.
    reduction->findChild<QTabBar*>(QStringLiteral("TabStrip3"))->setCurrentIndex(7);
    auto* trend = reduction->findChild<QPushButton*>(QStringLiteral("Com_012"));
    ASSERT_TRUE(trend && trend->isEnabled());
    QTest::mouseClick(trend, Qt::LeftButton);
    QWidget* again = form->windows().find(QStringLiteral("Form2"));
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->isVisible());
}

}  // namespace
}  // namespace xylp::test
