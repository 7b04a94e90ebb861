// The blue distribution window's engine: grid model, line chart and the tail-digit table.
#include "charts/distribution/blue_distribution.h"
#include "distribution_history.h"

#include <gtest/gtest.h>

namespace xylp::test {
namespace {

// Element i of the list becomes the blue of draw i + 1. The reds are sample values, made in the
// same number so that every draw is complete.
SharedState historyWithBlues(const std::vector<int>& b) { return historyOf(sampleReds(int(b.size())), b); }

TEST(BlueDistribution, GridColumns)
{
    // Grid row r is draw r + 1. The 9 and the 8 at the start lie on either side of the big and
    // small limit. Column 9 is hit in rows 0 and 4, so its miss count restarts and row 5 shows 1,
    // while column 1 is never hit and has reached 6 there.
    const SharedState s = historyWithBlues({9, 8, 10, 16, 9, 3});
    const auto rows = blueDistributionGrid(s);
    ASSERT_EQ(rows.size(), 6u);
    struct Case { int row, col; const char* text; Colour back, fore; };
    const Case cases[] = {
        {0, 0, "2010001", 0, 0},
        {0, 9, "9", kBlue, kWhite},
        {0, 17, "大", rgb(0, 255, 255), kBlack},
        {0, 18, "1", 0, rgb(200, 200, 200)},
        {1, 18, "小", rgb(255, 255, 0), kBlack},
        {1, 17, "1", 0, rgb(200, 200, 200)},
        {2, 20, "偶", rgb(200, 200, 0), kBlack},
        {2, 23, "●", 0, kRed},
        {3, 24, "●", 0, kBlue},
        {3, 21, "4", 0, rgb(200, 200, 200)},  // 1-4 not drawn since the first row
        {1, 9, "1", rgb(240, 230, 230), rgb(200, 200, 200)},  // a hit resets, the next miss shows 1
        {5, 9, "1", rgb(240, 230, 230), rgb(200, 200, 200)},
        {5, 1, "6", rgb(230, 230, 255), rgb(200, 200, 200)},
        {5, 5, "6", rgb(230, 255, 230), rgb(200, 200, 200)},
        {5, 14, "6", rgb(230, 240, 230), rgb(200, 200, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
        const GridCellFace& cell = rows[size_t(c.row)].cells[size_t(c.col)];
        EXPECT_EQ(cell.text, QString::fromUtf8(c.text));
        EXPECT_EQ(cell.back, c.back);
        EXPECT_EQ(cell.fore, c.fore);
    }
    EXPECT_TRUE(rows[2].cells[23].bold);
}

TEST(BlueDistribution, ChartWindowAtOpening)
{
    // The span is one less than the number of draws, at most 40 and not below 0: 41 draws give 40,
    // 40 draws give 39, no draws give 0.
    for (const auto& [draws, expected] : std::vector<std::pair<int, int>>{{60, 40}, {41, 40}, {40, 39}, {30, 29}, {0, 0}})
        EXPECT_EQ(blueChartWindow(historyOf(sampleReds(draws))), expected) << draws;
}

TEST(BlueDistribution, LineChart)
{
    SharedState s = historyWithBlues({1, 16, 16, 5, 7, 2});
    s.chart_window = 5;
    const BlueLineChart c = blueLineChart(s);
    const auto circles = c.plan.all<PlanCircle>();
    ASSERT_EQ(circles.size(), 5u);
    EXPECT_EQ(circles[0].y, 1);
    EXPECT_EQ(circles[1].y, 16);
    EXPECT_FALSE(circles[0].fill);
    std::vector<PlanLine> segments;
    for (const PlanLine& l : c.plan.all<PlanLine>())
        if (l.colour == kRed) segments.push_back(l);
    // Six draws are joined by five segments. Segment 1 runs from draw 2 to draw 3, both with blue
    // 16, so its ends have the same height.
    ASSERT_EQ(segments.size(), 5u);
    EXPECT_EQ(segments[1].y1, segments[1].y2);  // equal blues: a flat line
    ASSERT_EQ(c.labels.size(), 5u);
    EXPECT_EQ(c.labels.back().text, "2");
    EXPECT_EQ(c.labels.back().x, 24);
    // The label is placed 0.4 from its point: blue 2 gives 2.4.
    EXPECT_EQ(c.labels.back().y, 2.4);

    // The newest point and its label inside the picture at the opening span of 40.
    SharedState many = historyOf(sampleReds(200), sampleBlues(200));
    many.chart_window = 40;
    const BlueLineChart wide = blueLineChart(many);
    EXPECT_EQ(wide.plan.all<PlanLine>().back().x2, 200);
    EXPECT_LE(wide.labels.back().x + 2, wide.plan.right);
    // Only the last 101 draw indexes have labels.
    many.chart_window = 150;
    // A span of 150 reaches back to draw 50, yet the first label belongs to draw 200 - 100 = 100.
    EXPECT_EQ(blueLineChart(many).labels.front().draw, 100);
}

// Apart from the heat, the classes are taken from the tail digit, not from the blue: 14 has tail
// 4, so its remainder by 3 is 1 and it counts as small. The heat compares whole blues: row 14 is
// draw 15, and of draws 3 to 14 only draw 5 holds a 3; the 13 of draw 14 shares the tail but does
// not count.
TEST(BlueDistribution, TailDigitClasses)
{
    // 20 draws; the listed rows start at draw 1.
    std::vector<int> b = {10, 1, 14, 2, 3, 6, 7, 4, 5, 8, 9, 11, 12, 13, 3, 15, 3, 3, 9, 16};
    const SharedState s = historyWithBlues(b);
    const DiscTable t = blueTailTable(s);
    ASSERT_EQ(t.rows.size(), 20u);
    EXPECT_EQ(t.rows.front().draw, 1);
    struct Case { int row; QStringList classes; };
    const std::vector<Case> cases = {
        {0, {"0", "0", "偶", "小", "合", "冷", "小"}},
        {1, {"1", "1", "奇", "小", "合", "冷", "小"}},
        {2, {"1", "4", "偶", "小", "合", "冷", "中"}},
        {3, {"2", "2", "偶", "小", "质", "冷", "小"}},
        {5, {"0", "6", "偶", "大", "合", "冷", "中"}},
        {6, {"1", "7", "奇", "大", "质", "冷", "大"}},
        {8, {"2", "5", "奇", "大", "质", "冷", "中"}},
        {14, {"0", "3", "奇", "小", "质", "温", "中"}},  // 3 once in the 12 draws before
        {16, {"0", "3", "奇", "小", "质", "热", "中"}},  // twice
        {18, {"0", "9", "奇", "大", "合", "温", "大"}},
    };
    for (const Case& c : cases) EXPECT_EQ(classesOf(t, c.row), c.classes) << c.row;
    // A hot blue among the first 12 draws of the analysis window is still cold.
    const SharedState early = historyWithBlues({5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5});
    // Draw 12 has only 11 draws before it and stays cold although all of them hold a 5. Draw 13 is
    // the first with a full 12 behind it.
    EXPECT_EQ(blueHeat(early, 12), 0);
    EXPECT_EQ(blueHeat(early, 13), 2);
    // Seven joining lines below every row but the last.
    std::map<double, int> lines;
    // Line width 2 tells the joining lines from the others in the plan. They are grouped by their
    // starting height, so each group is one row: 20 rows give 19 groups, with one line per class
    // in each.
    for (const PlanLine& l : discTablePlan(t).all<PlanLine>())
        if (l.width == 2) ++lines[l.y1];
    EXPECT_EQ(lines.size(), 19u);
    for (const auto& [y, n] : lines) EXPECT_EQ(n, 7);
}

TEST(BlueDistribution, TailDigitTableOfTheLatestDraws)
{
    SharedState s = historyOf(sampleReds(300), sampleBlues(300));
    // The 13 latest draws: 3 once, 16 many times, no other blue below 10 but 8 twice.
    for (int d = 288; d <= 300; ++d) s.draw_table.set(7, d, 16, QStringLiteral("16"));
    // These must follow the loop, as they replace the 16 it wrote in draws 290, 295 and 299.
    s.draw_table.set(7, 290, 3, QStringLiteral("03"));
    s.draw_table.set(7, 295, 8, QStringLiteral("08"));
    s.draw_table.set(7, 299, 8, QStringLiteral("08"));
    const DiscTable t = blueTailTable(s);
    ASSERT_EQ(t.rows.size(), 124u);
    // The table lists the latest 124 draws: 300 - 124 + 1 = 177.
    EXPECT_EQ(t.rows.front().draw, 177);
    EXPECT_EQ(t.rows.front().valueText, blankText(s.blue(177)));
    std::map<double, QString> forecast;
    for (const PlanText& txt : t.extraTexts) forecast[txt.x] = txt.text;
    // The size is read before the subscripts below, since looking up a missing place in the map
    // would add it. Digit n stands at x = n + 8.5, so 3 is at 11.5 and the nine entries are the
    // digits 1 to 9.
    EXPECT_EQ(forecast.size(), 9u);
    EXPECT_EQ(forecast.count(8.5), 0u);  // nothing under 0
    EXPECT_EQ(forecast[11.5], "温");      // 3
    EXPECT_EQ(forecast[16.5], "热");      // 8
    EXPECT_EQ(forecast[9.5], "冷");       // 1
    EXPECT_EQ(t.layout.bottom, 131);
    EXPECT_EQ(t.columnCount(), 25);
}

}  // namespace
}  // namespace xylp::test
