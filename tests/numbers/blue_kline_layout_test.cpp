// 蓝球走势 on a history like the real one: the hit chart comes back on its own background after
// every view of the blue numbers, the overall omission view keeps clear of the hit chart's legend
// row, its row label "不出现" stands whole inside the chart, and the omission panel's legend stays
// readable over the spike values.
#include "number_history.h"
#include "numbers/ui/blue_kline_window.h"
#include "platform/ui/picture_box.h"
#include "support/kline_window_fixture.h"

#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace xylp {
namespace {

using test::Draw;

struct BlueKlineLayout : test::KlineWindowFixture<BlueKlineWindow> {
    // 400 draws with every blue number coming out in turn, as over a long history; blue 1 comes
    // out 57, 31 and 0 draws before the newest, so its omission panel has a spike of 25 near the
    // left of the chart below the highest one (30) at its right end.
    void open()
    {
        std::vector<Draw> draws = test::rotatingDraws(kDraws, {}, 9);
        for (int d = 1; d <= kDraws; ++d) draws[size_t(d - 1)].blue = 2 + (d * 7) % 15;  // 2..16
        for (int back : {57, 31, 0}) draws[size_t(kDraws - back - 1)].blue = 1;
        KlineWindowFixture::open(test::numberDrawLines(draws));
        QTest::qWait(20);
    }
    static constexpr int kDraws = 400;
};

TEST_F(BlueKlineLayout, HitChartDrawsOnItsOwnBackgroundAfterEveryView)
{
    open();
    const QColor black(0, 0, 0);
    ASSERT_EQ(window->Picture1->image().pixelColor(2, 2), black);
    QRadioButton* views[] = {window->Option1[1], window->Option1[2], window->lastDigitOption, window->differenceOption};
    for (QRadioButton* view : views) {
        SCOPED_TRACE(view->text().toStdString());
        view->click();
        // Back to the hit chart by its option and by a number command.
        window->Option1[0]->click();
        EXPECT_EQ(window->Picture1->BackColor(), rgb(0, 0, 0));
        EXPECT_EQ(window->Picture1->image().pixelColor(2, 2), black);
        view->click();
        QTest::keyClick(window->Picture1, Qt::Key_PageDown);
        EXPECT_EQ(window->Picture1->image().pixelColor(2, 2), black);
        QTest::keyClick(window->Picture1, Qt::Key_PageUp);
    }
}

TEST_F(BlueKlineLayout, OverallOmissionViewKeepsItsCurveBelowTheLegendRow)
{
    // A long history: omissions of fifty draws and more peak near the top of the view.
    state.settings = SettingsStore(folder.file(QStringLiteral("config")));
    test::loadDraws(state, folder, test::sampleDrawLines(3500));
    window = std::make_unique<BlueKlineWindow>(state);
    window->show();
    QTest::qWait(20);
    const QList<QLabel*> legend = {window->Label24, window->Label23, window->Label22};
    QRect row;
    for (QLabel* l : legend) {
        ASSERT_TRUE(l->isVisible());
        row |= l->geometry();
    }
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        window->Option1[1]->click();
        ASSERT_EQ(window->chart_mode(), 2);
        // The hit chart's averages are not this view's: the row is empty, and nothing of the view
        // (its bound, its points and their values) comes up into it.
        for (QLabel* l : legend) EXPECT_FALSE(l->isVisible()) << l->text().toStdString();
        const BlueViewPlan& plan = window->view_plan();
        ASSERT_GE(plan.max, 40);
        const PictureBox* chart = window->Picture1;
        for (const BlueViewPoint& p : plan.points)
            EXPECT_GT(chart->toPixel(p.x, p.y).y(), row.bottom()) << p.draw << " at " << p.y;
        for (const QLabel* l : chart->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!l->isVisible() || l->text().trimmed().isEmpty()) continue;
            // The bound stands where the hit chart put it, under the (now empty) row; the rest below.
            if (l != window->Label3) {
                EXPECT_FALSE(l->geometry().intersects(row)) << l->objectName().toStdString() << " " << l->text().toStdString();
            }
            if (l != window->Label3 && l->objectName().startsWith(QStringLiteral("Label"))) {
                EXPECT_FALSE(l->geometry().intersects(window->Label3->geometry()))
                    << l->objectName().toStdString() << " " << l->text().toStdString() << " meets the bound";
            }
        }
        // Back on the hit chart, the averages show again.
        window->Option1[0]->click();
        for (QLabel* l : legend) EXPECT_TRUE(l->isVisible()) << l->text().toStdString();
        window->down();
    }
}

TEST_F(BlueKlineLayout, RowLabelsStandWholeInsideTheHitChart)
{
    open();
    for (QLabel* label : {window->Label3, window->Label4}) {
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_TRUE(label->isVisible());
        EXPECT_TRUE(window->Picture1->rect().contains(label->geometry()))
            << label->x() << "," << label->y() << " " << label->width() << "x" << label->height() << " in "
            << window->Picture1->width() << "x" << window->Picture1->height();
    }
    EXPECT_EQ(window->Label4->text(), QStringLiteral("不出现"));
}

TEST_F(BlueKlineLayout, OmissionLegendIsNotCoveredBySpikeValues)
{
    open();
    PictureBox* panel = window->Picture2;
    const QList<QLabel*> legends = {window->Label21, window->Label2, window->Label5, window->Label6};
    EXPECT_EQ(window->Label2->text(), QStringLiteral("前一: 30.00"));
    EXPECT_EQ(window->Label6->text(), QStringLiteral("前二: 25.00"));
    // The spike values stand below the legend row, the highest (30) whole, none under a legend.
    bool highest = false;
    for (QLabel* value : panel->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (legends.contains(value) || !value->isVisible() || !value->objectName().startsWith(QStringLiteral("Label29"))) continue;
        highest = highest || value->text() == QStringLiteral("30");
        EXPECT_TRUE(panel->rect().contains(value->geometry())) << value->text().toStdString();
        for (QLabel* legend : legends) {
            EXPECT_FALSE(legend->geometry().intersects(value->geometry())) << (legend->text() + u' ' + value->text()).toStdString();
        }
    }
    EXPECT_TRUE(highest) << "the history's highest spike shows its value";
}

}  // namespace
}  // namespace xylp
