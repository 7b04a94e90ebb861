#include "core/main_window_fixture.h"
#include "reduction/ui/reduction_window.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

// In the program the trend buttons reach the chart windows through the window registry: those
// that are built open, the others rest.
TEST_F(MainWindowTest, ReductionTrendButtonsOpenTheBuiltChartWindows)
{
    load();
    auto* reduction = qobject_cast<Form33*>(form->windows().show(QStringLiteral("Form33")));
    ASSERT_TRUE(reduction);
    auto* ac = reduction->findChild<QPushButton*>(QStringLiteral("走势_10"));
    auto* sum = reduction->findChild<QPushButton*>(QStringLiteral("走势_0"));
    ASSERT_TRUE(ac && sum);
    EXPECT_FALSE(sum->isEnabled());
    ASSERT_TRUE(ac->isEnabled());
    QTest::mouseClick(ac, Qt::LeftButton);
    QWidget* chart = form->windows().find(QStringLiteral("Form6"));
    ASSERT_TRUE(chart);
    EXPECT_TRUE(chart->isVisible());
}

}  // namespace
}  // namespace xylp::test
