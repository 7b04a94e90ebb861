// The reduction window's trend button of the largest neighbour distance opens Form28 (the toolbar
// buttons of the zone windows are in tests/core/toolbar_windows_test.cpp).
#include "core/main_window_fixture.h"
#include "reduction/ui/reduction_window.h"

#include <QPushButton>
#include <QTest>

namespace xylp::test {
namespace {

TEST_F(MainWindowTest, TheLargestNeighbourDistanceTrendButtonOpensForm28)
{
    load();
    auto* reduction = qobject_cast<Form33*>(form->windows().show(QStringLiteral("Form33")));
    ASSERT_TRUE(reduction);
    auto* trend = reduction->findChild<QPushButton*>(QStringLiteral("走势_11"));
    ASSERT_TRUE(trend);
    ASSERT_TRUE(trend->isEnabled());
    QTest::mouseClick(trend, Qt::LeftButton);
    QWidget* chart = form->windows().find(QStringLiteral("Form28"));
    ASSERT_TRUE(chart);
    EXPECT_TRUE(chart->isVisible());
}

}  // namespace
}  // namespace xylp::test
