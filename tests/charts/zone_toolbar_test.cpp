// The main window's toolbar buttons "区间", "冷温热", "号距", "蓝球八区间" and "红球11区间" open
// their windows, once each, and the reduction window's trend button of the largest neighbour distance opens Form28.
#include "charts/attributes1/ui/blue_zone_window.h"
#include "charts/attributes1/ui/cold_warm_hot_window.h"
#include "charts/attributes1/ui/neighbour_distance_window.h"
#include "charts/attributes1/ui/red_zone_window.h"
#include "charts/attributes1/ui/zone_window.h"
#include "core/main_window_fixture.h"
#include "reduction/ui/reduction_window.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTest>

namespace xylp::test {
namespace {

TEST_F(MainWindowTest, TheZoneButtonsOpenTheirWindowsOnce)
{
    load();
    const struct {
        const char* command;
        const char* window;
        const char* caption;
    } buttons[] = {
        {"区间分析", "Form9", "区间分析--第"},
        {"冷热分析", "Form23", "冷温热"},
        {"位差走势", "Form28", "号距走势--第"},
        {"蓝球六区间", "form14", "蓝球八区间"},
        {"红球11区间", "Form34", "双色球11区间红球走势图"},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.command);
        QAbstractButton* button = form->commandButton(QString::fromUtf8(b.command));
        ASSERT_TRUE(button);
        EXPECT_TRUE(button->isEnabled());
        button->click();
        QWidget* w = form->windows().find(QString::fromUtf8(b.window));
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->windowTitle().startsWith(QString::fromUtf8(b.caption)));
        button->click();
        EXPECT_EQ(form->windows().find(QString::fromUtf8(b.window)), w);
    }
    EXPECT_TRUE(qobject_cast<Form9*>(form->windows().find(QStringLiteral("Form9"))));
    EXPECT_TRUE(qobject_cast<Form23*>(form->windows().find(QStringLiteral("Form23"))));
    EXPECT_TRUE(qobject_cast<Form28*>(form->windows().find(QStringLiteral("Form28"))));
    EXPECT_TRUE(qobject_cast<form14*>(form->windows().find(QStringLiteral("form14"))));
    EXPECT_TRUE(qobject_cast<Form34*>(form->windows().find(QStringLiteral("Form34"))));
}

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
