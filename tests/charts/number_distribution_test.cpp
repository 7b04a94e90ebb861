// The number distribution window's engine: the grid model and summary rows, the band forecast,
// the gaps of `zq_zs` and the chart plans.
#include "charts/distribution/band_forecast.h"
#include "charts/distribution/number_distribution.h"
#include "charts/distribution/position_charts.h"
#include "distribution_history.h"

#include <gtest/gtest.h>

namespace xylp::test {
namespace {

const Reds kHighFiller{23, 25, 27, 29, 31, 33};
const Reds kLowFiller{1, 3, 5, 7, 9, 11};

// A history of `n` filler draws with numbers put into chosen draws (1-based), each in its own
// place of the draw.
SharedState withNumbers(int n, const Reds& filler, const std::vector<std::pair<int, int>>& placed)
{
    std::vector<Reds> reds(size_t(n), filler);
    std::vector<int> used(size_t(n), 0);
    for (const auto& [draw, number] : placed) reds[size_t(draw - 1)][size_t(used[size_t(draw - 1)]++)] = number;
    return historyOf(reds);
}

TEST(NumberDistribution, MissCountsAndColdNumbers)
{
    // 23 draws: 4 last drawn 8 draws before the end, 6 nine draws before, 2 never.
    const SharedState s = withNumbers(23, kHighFiller, {{15, 4}, {14, 6}});
    const NumberDistribution g = numberDistribution(s, {1, 23});
    ASSERT_EQ(g.rows.size(), 23u);
    for (int r = 0; r < 23; ++r) EXPECT_EQ(g.rows[size_t(r)].count[2], r + 1);
    EXPECT_TRUE(g.rows[14].hit[4]);
    EXPECT_EQ(g.rows[14].count[4], 0);
    EXPECT_EQ(g.rows[15].count[4], 1);
    struct Case { int number, omission; bool cold; };
    for (const Case c : {Case{2, 23, true}, Case{4, 8, false}, Case{6, 9, true}, Case{23, 0, false}}) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(g.number_omission[size_t(c.number)], c.omission);
        EXPECT_EQ(std::count(g.cold.begin(), g.cold.end(), c.number), c.cold ? 1 : 0);
    }
    // The count of the last missed row stays when the number is drawn afterwards: 23 gave way to
    // 6 and 4 in draws 14 and 15 and was drawn ever since.
    EXPECT_EQ(g.last_miss_omission[23], 2);
    EXPECT_EQ(g.last_miss_omission[4], 8);
    EXPECT_EQ(g.last_miss_omission[6], 9);
}

TEST(NumberDistribution, NeighboursOverlapAndAttributes)
{
    const SharedState s = historyOf({{3, 9, 14, 21, 28, 30}, {1, 5, 12, 20, 27, 33}});
    const NumberDistribution g = numberDistribution(s, {1, 2});
    EXPECT_EQ(g.overlap, (std::vector<int>{1, 5, 12, 20, 27, 33}));
    EXPECT_EQ(g.edge, (std::vector<int>{2, 4, 6, 11, 13, 19, 21, 26, 28, 32}));
    EXPECT_EQ(g.rows[0].attributes, (std::array<QString, 5>{"105", "3:3", "2:2:2", "9", "27"}));
    EXPECT_EQ(g.rows[1].attributes[1], "4:2");
}

TEST(NumberDistribution, SlantProjection)
{
    struct Case {
        const char* name;
        Reds filler;
        std::vector<std::pair<int, int>> placed;  // (draw of 10, number)
        int spanLast;
        std::vector<int> marked;
    };
    const std::vector<Case> cases = {
        {"rising at the third-last draw", kHighFiller, {{8, 12}, {9, 13}}, 10, {15}},
        {"falling at the third-last draw", kHighFiller, {{8, 12}, {9, 11}}, 10, {9}},
        {"falling below 1 at the fifth-last draw", kHighFiller, {{6, 2}, {7, 1}}, 10, {}},
        {"rising above 33 at the fourth-last draw", kLowFiller, {{7, 30}, {8, 31}}, 10, {}},
        {"no link, whatever the draw three before holds", kLowFiller, {{7, 17}, {9, 20}}, 10, {}},
        {"the last draw of a span ending early links to the next", kHighFiller, {{9, 12}, {10, 13}}, 9, {13}},
        {"the last draw of the analysis window links nowhere", kHighFiller, {{10, 12}}, 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SharedState s = withNumbers(10, c.filler, c.placed);
        EXPECT_EQ(slantNumbers(s, {1, c.spanLast}), c.marked);
    }
}

TEST(NumberDistribution, SpansFromTheLists)
{
    SharedState s = historyOf(sampleReds(15));
    s.chart_window = distributionChartWindow(s);
    EXPECT_EQ(s.chart_window, 14);
    const DistributionLists lists = distributionLists(s);
    EXPECT_EQ(lists.items.size(), 15);
    EXPECT_EQ(lists.span.first, 1);
    EXPECT_EQ(lists.fromText, "2010001");
    EXPECT_EQ(lists.toText, "2010015");
    EXPECT_EQ(drawIndexOfNumber(s, "2010007"), 7);
    EXPECT_EQ(drawIndexOfNumber(s, "2010099"), std::nullopt);
    // A from-draw after the to-draw is an empty span: no rows, no summary, no counts.
    const NumberDistribution empty = numberDistribution(s, {9, 4});
    EXPECT_EQ(spanLengthText({9, 4}), "0期");
    EXPECT_TRUE(empty.rows.empty() && empty.slant.empty() && empty.edge.empty() && empty.cold.empty());
    const auto counts = frequencyCounts(s, {9, 4});
    EXPECT_EQ(std::count(counts.begin(), counts.end(), 0), 34);
}

TEST(NumberDistribution, GapsOfEachPosition)
{
    // 7 at position 1 of draws 1 and 5 and at position 2 of draw 9: the first draw is not looked at.
    const SharedState s = withNumbers(10, kHighFiller, {{1, 7}, {5, 7}, {9, 2}, {9, 7}});
    const PositionGaps g = PositionGaps::compute(s);
    EXPECT_EQ(g.at(1, 5), 4);
    EXPECT_EQ(g.at(2, 9), 3);
    EXPECT_EQ(g.at(1, 1), 0);
    EXPECT_EQ(g.at(7, 9), 0);
    EXPECT_EQ(g.at(1, 99), 0);
}

TEST(BandForecast, WorkedExamples)
{
    struct Case { int position; std::vector<int> values; Band band; };
    const std::vector<Case> cases = {
        {1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {6, 10}},
        {1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11}, {1, 6}},
        {3, {15, 15, 15, 15, 15, 15, 15, 15, 15, 14}, {14, 15}},
        {2, {12, 14, 10, 13, 11, 12, 14, 9, 10, 12}, {12, 14}},
        {4, {20, 22, 25, 21, 24, 23, 22, 26, 21, 28}, {23, 28}},
        {5, {20, 22, 25, 21, 24, 23, 22, 26, 21, 18}, {22, 26}},
        {6, {28, 30, 31, 29, 33, 32, 30, 31, 29, 27}, {30, 33}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        const auto bands = forecastBands(c.position, c.values);
        ASSERT_TRUE(bands.back());
        EXPECT_EQ(*bands.back(), c.band);
    }
}

TEST(BandForecast, FewDrawsAndAMeanOfZero)
{
    // Five draws: the sum of the five over 10 (15 / 10 rounds to 2), from those five values only.
    const SharedState five = historyOf({{1, 2, 3, 4, 5, 6}, {2, 3, 4, 5, 6, 7}, {3, 4, 5, 6, 7, 8},
                                        {4, 5, 6, 7, 8, 9}, {5, 6, 7, 8, 9, 10}});
    const PositionBands bands = PositionBands::compute(five);
    EXPECT_EQ(bands.firstDraw(), 1);
    EXPECT_EQ(bands.at(1, 5), (Band{1, 2}));  // 5 is 150 % above 2: a return expected
    EXPECT_EQ(bands.at(1, 6), std::nullopt);
    // Three draws summing to 3: the mean rounds to 0 and there is no band.
    const SharedState tiny = historyOf({{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}});
    EXPECT_EQ(PositionBands::compute(tiny).at(1, 3), std::nullopt);
    const PositionTrend t = positionTrendPlan(tiny, 1);
    EXPECT_FALSE(t.band);
}

// The x of every circle and segment end of a plan.
double rightmostPoint(const PicturePlan& plan)
{
    double x = -1;
    for (const PlanCircle& c : plan.all<PlanCircle>()) x = std::max(x, c.x);
    for (const PlanLine& l : plan.all<PlanLine>())
        if (l.width == 2 && l.x1 != l.x2) x = std::max(x, l.x2);
    return x;
}

TEST(PositionCharts, TrendSpanBandAndGuideLines)
{
    SharedState s = historyOf(sampleReds(499));
    // The ten values of position 3 sum to 179: guide lines at 17, 14 and 20, the band's mean 18.
    const int tens[10] = {17, 18, 19, 16, 18, 20, 17, 18, 19, 17};
    for (int i = 0; i < 10; ++i) s.draw_table.set(3, 490 + i, tens[i], QString());
    s.chart_window = 22;
    const PositionTrend t = positionTrendPlan(s, 3);
    EXPECT_EQ(rightmostPoint(t.plan), 110);
    EXPECT_EQ(t.bandX, 115);
    EXPECT_EQ(t.guide, 17);
    std::vector<double> guides;
    for (const PlanLine& l : t.plan.all<PlanLine>())
        if (l.colour == kBlue) guides.push_back(l.y1);
    EXPECT_EQ(guides, (std::vector<double>{17, 14, 20}));
    ASSERT_TRUE(t.band);
    EXPECT_TRUE(t.band->low == 18 || t.band->high == 18);
    EXPECT_EQ(t.plan.all<PlanCircle>().size(), 22u);
    // The countdown under the points ends with 0 under the newest.
    EXPECT_EQ(t.plan.all<PlanText>().back().text, "0");

    s.chart_window = 0;
    const PositionTrend none = positionTrendPlan(s, 3);
    EXPECT_TRUE(none.plan.all<PlanCircle>().empty());
    EXPECT_EQ(none.bandX, 5);
    EXPECT_EQ(guides.size(), 3u);

    // A long span widens the scale: the newest point and the band stay inside.
    s.chart_window = 35;
    const PositionTrend wide = positionTrendPlan(s, 3);
    EXPECT_EQ(wide.bandX, 180);
    EXPECT_GE(wide.plan.right, 5 * 36 + 9);
    EXPECT_EQ(overallTrendPlan(s).right, wide.plan.right);
    // A shared value beyond the draws is held to last_draw_index - 1.
    s.chart_window = 5000;
    EXPECT_EQ(positionTrendPlan(s, 3).plan.all<PlanCircle>().size(), 498u);
}

TEST(PositionCharts, OnlyTheFirstPositionFillsItsDiscs)
{
    SharedState s = historyOf(sampleReds(60));
    s.chart_window = 10;
    for (const PlanCircle& c : positionTrendPlan(s, 1).plan.all<PlanCircle>()) EXPECT_EQ(c.fill, paletteColour(1));
    for (int p = 2; p <= 6; ++p)
        for (const PlanCircle& c : positionTrendPlan(s, p).plan.all<PlanCircle>()) EXPECT_FALSE(c.fill);
    const PicturePlan overall = overallTrendPlan(s);
    EXPECT_EQ(overall.all<PlanCircle>().size(), 60u);
    for (const PlanCircle& c : overall.all<PlanCircle>()) EXPECT_FALSE(c.fill);
}

TEST(PositionCharts, FrequencyBars)
{
    std::array<int, 34> counts{};
    counts[7] = 6;
    counts[20] = 3;
    const PicturePlan plan = frequencyPlan(counts);
    EXPECT_EQ(plan.top, 16);
    EXPECT_EQ(plan.bottom, -1);
    const auto boxes = plan.all<PlanBox>();
    ASSERT_EQ(boxes.size(), 33u);
    EXPECT_EQ(boxes[6].x1, 25);
    EXPECT_EQ(boxes[6].y2, 6);
    bool six = false;
    for (const PlanText& t : plan.all<PlanText>()) {
        EXPECT_EQ(t.colour, kBlack);
        six = six || (t.text == "6" && t.x == 24 && t.y == 7.6);
    }
    EXPECT_TRUE(six);
}

TEST(PositionCharts, OmissionChartListsAndFlatLine)
{
    const SharedState s = withNumbers(30, kHighFiller, {{18, 4}});
    const NumberDistribution g = numberDistribution(s, {8, 30});
    const PositionGaps gaps = PositionGaps::compute(s);
    SharedState charted = s;
    charted.chart_window = 22;
    std::map<double, QString> lists;
    for (const PlanText& t : omissionPlan(charted, gaps, 1, g.number_omission).all<PlanText>())
        if (t.colour == kBlack) lists[t.y] = t.text;
    EXPECT_EQ(lists[0.3], "23 25 27 29 31 33 ");
    EXPECT_TRUE(lists[12.3].contains("4 "));
    EXPECT_TRUE(lists[23.3].startsWith("1 2 3 5 "));
    for (const PlanCircle& c : omissionPlan(charted, gaps, 0, g.number_omission).all<PlanCircle>()) EXPECT_EQ(c.y, 0);
}

TEST(PositionCharts, SpacingChart)
{
    SharedState s = historyOf(sampleReds(40));
    s.draw_table.set(3, 40, 19, QStringLiteral("19"));
    s.chart_window = 22;
    const PicturePlan plan = spacingPlan(s, 3);
    const auto circles = plan.all<PlanCircle>();
    ASSERT_EQ(circles.size(), 22u);
    for (const PlanCircle& c : circles) {
        EXPECT_LE(c.y, plan.top - 1);
        EXPECT_GE(c.y, plan.bottom + 1);
    }
    const auto lines = plan.all<PlanLine>();
    EXPECT_EQ(lines.back().y2, 4);  // the segment to the newest draw ends at 19 - 15
    std::map<QString, double> legend;
    for (const PlanText& t : plan.all<PlanText>())
        if (t.x > 110) legend[t.text] = t.y;
    EXPECT_EQ(legend["15"], 0.3);
    EXPECT_EQ(legend["20"], 5.3);

    const PicturePlan frame = spacingPlan(s, 0);
    EXPECT_TRUE(frame.all<PlanCircle>().empty());
    EXPECT_TRUE(frame.all<PlanText>().empty());
}

}  // namespace
}  // namespace xylp::test
