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
    // A button whose window is not built yet rests.
    for (int i = 0; i < 16; ++i) {
        const QString name = Form33::trendWindowName(i);
        auto* trend = reduction->findChild<QPushButton*>(QStringLiteral("走势_%1").arg(i));
        ASSERT_TRUE(trend);
        EXPECT_EQ(trend->isEnabled(), form->windows().isAvailable(name)) << i;
    }
    ASSERT_TRUE(ac->isEnabled());
    QTest::mouseClick(ac, Qt::LeftButton);
    QWidget* chart = form->windows().find(QStringLiteral("Form6"));
    ASSERT_TRUE(chart);
    EXPECT_TRUE(chart->isVisible());
    // The sum window is built: 走势(0) opens it.
    ASSERT_TRUE(sum->isEnabled());
    QTest::mouseClick(sum, Qt::LeftButton);
    QWidget* sums = form->windows().find(QStringLiteral("Form21"));
    ASSERT_TRUE(sums);
    EXPECT_TRUE(sums->isVisible());
}

}  // namespace
}  // namespace xylp::test
