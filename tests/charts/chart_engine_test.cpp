// The chart-window computations: frame values, bounds and chart plans, side tables, the
// distribution table and the query.
#include "chart_history.h"
#include "charts/template/chart_query.h"
#include "charts/template/chart_series.h"
#include "charts/template/data_list.h"
#include "charts/template/distribution_table.h"
#include "charts/template/line_chart.h"
#include "charts/template/next_draw_table.h"
#include "charts/template/three_zones.h"
#include "support/program_version.h"

#include <gtest/gtest.h>
#include <numeric>

namespace xylp {
namespace {

// A series over draws 1..n (index 0 holds 0).
Series series(std::initializer_list<int> values)
{
    // The braces make one element, the filler for draw 0, so that s[i] is the value of draw i:
    // series({3, 9}) holds 0, 3, 9.
    Series s{0};
    s.insert(s.end(), values.begin(), values.end());
    return s;
}

// Fixture for the computations that read SharedState. load() sends sample draw lines through a
// temporary program folder; tests of pure series functions use plain TEST instead.
class ChartFrameTest : public ::testing::Test {
protected:
    void load(int draws) { test::loadHistory(state, folder, test::sampleDrawLines(draws)); }
    test::TempProgramFolder folder;
    SharedState state;
};

TEST_F(ChartFrameTest, CaptionNamesTheDrawAtTheEndOfTheAnalysisWindowAndTheTotal)
{
    load(45);
    const QString tail = QString(10, u' ') + QStringLiteral("星渊罗盘双色球版 ") + test::programVersionText();
    EXPECT_EQ(chartCaption(state, QStringLiteral("AC值")), QStringLiteral("AC值分析--第2003045期(总第45期)") + tail);
    state.last_draw_index = 30;
    // Only the draw number follows last_draw_index; the total in brackets stays at the 45 loaded
    // draws.
    EXPECT_EQ(chartCaption(state, QStringLiteral("AC值")), QStringLiteral("AC值分析--第2003030期(总第45期)") + tail);
}

TEST_F(ChartFrameTest, DrawRangeListsEndAtTheAnalysisWindowAndVariantCKeepsTheFirstDraw)
{
    load(12);
    state.last_draw_index = 10;
    state.first_draw_index = 3;
    const auto c = qhxz(state, QhxzVariant::C);
    EXPECT_EQ(state.first_draw_index, 3);
    // Draws 3 to 10 make eight items, yet fromText still names draw 1, not the first draw of the
    // list.
    EXPECT_EQ(c.items.size(), 8);
    EXPECT_EQ(c.fromText, QStringLiteral("2003001"));
    EXPECT_EQ(c.toText, QStringLiteral("2003010"));

    state.first_draw_index = 1;
    const auto b = qhxz(state, QhxzVariant::B);
    EXPECT_EQ(state.first_draw_index, 1);
    ASSERT_EQ(b.items.size(), 10);
    EXPECT_EQ(b.items.front(), QStringLiteral("2003001"));
    EXPECT_EQ(b.items.back(), QStringLiteral("2003010"));
}

TEST_F(ChartFrameTest, ViewWindowStartsAtFortyOrAtTheDrawCount)
{
    // Only draw_count is set, as the function needs no loaded draws here. Naming std::pair in the
    // first entry lets the other braces take the same type.
    for (auto [draws, expected] : {std::pair{39, 39}, {40, 40}, {41, 40}, {0, 0}}) {
        state.draw_count = draws;
        EXPECT_EQ(initialViewWindow(state), expected) << draws;
    }
}

TEST(ChartSpan, MovesStopAtTheEmptySpanAndAtTheFirstDraw)
{
    // An empty left or right means the press must change nothing; span is the number of steps
    // really drawn.
    struct Case {
        int viewWindow, last;
        std::optional<int> left, right;
        int span;
    };
    // A view window above last - 1 is cut down before it moves. With 40 over 20 draws the span is
    // 19, so left gives 18 and right gives nothing. With one draw or none, both directions are
    // blocked.
    const Case cases[] = {
        {40, 100, 39, 41, 40},
        {0, 100, std::nullopt, 1, 0},
        {99, 100, 98, std::nullopt, 99},
        {30, 30, 28, std::nullopt, 29},  // fewer than 40 draws: the first press of A moves at once
        {40, 20, 18, std::nullopt, 19},  // the analysis window moved back
        {0, 1, std::nullopt, std::nullopt, 0},
        {0, 0, std::nullopt, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(spanLeft(c.viewWindow, c.last), c.left) << c.viewWindow << " " << c.last;
        EXPECT_EQ(spanRight(c.viewWindow, c.last), c.right) << c.viewWindow << " " << c.last;
        EXPECT_EQ(chartSpan(c.viewWindow, c.last), c.span);
        // The start is never below draw 1, except with an empty history, where 0 is allowed.
        EXPECT_GE(spanStart(c.viewWindow, c.last), std::min(c.last, 1));
    }
}

TEST(ChartBoundsTest, SpanExtremesWithTheStartValueAsFloor)
{
    // startMax is the value the search for the maximum starts from, so max cannot fall below it;
    // min is not affected.
    struct Case {
        Series s;
        int last, span, startMax;
        int max, min;
    };
    // In the first case the span of 2 before draw 5 covers draws 3 to 5 with the values 4, 6, 5,
    // so the 9 of draw 2 is left out. For three ones with a floor of 2, max rises to 2 while min
    // stays 1.
    const Case cases[] = {
        {series({3, 9, 4, 6, 5}), 5, 2, 2, 6, 4},       // draws 3..5
        {series({3, 9, 4, 6, 5}), 5, 40, 2, 9, 3},      // span longer than the history: draws 1..5
        {series({5, 5, 5, 5}), 4, 3, 2, 5, 5},
        {series({1, 1, 1}), 3, 2, 2, 2, 1},             // all equal below the floor
        {series({0, 0, 0}), 3, 2, 2, 2, 0},
        {series({7, 8, 2, 6}), 3, 0, 2, 2, 2},          // an empty span still bounds the newest draw
        {series({4, 10, 0, 3}), 4, 3, 1, 10, 0},
    };
    for (const Case& c : cases) {
        const auto b = chartBounds(c.s, c.last, c.span, c.startMax);
        EXPECT_EQ(b.max, c.max);
        EXPECT_EQ(b.min, c.min);
    }
}

TEST(LineChartPlanTest, PointsStepThreeFromTheOldestDrawAndLabelTheNextValue)
{
    const Series s = series({2, 5, 3, 7, 4});
    // Last draw 5 and span 3 cover draws 2 to 5 with the values 5, 3, 7, 4, so the bounds are 7
    // and 3.
    const auto bounds = chartBounds(s, 5, 3, 2);
    const auto plan = planLineChart(s, 5, 3, bounds, txxsStyle());
    EXPECT_DOUBLE_EQ(plan.left, 1);
    EXPECT_DOUBLE_EQ(plan.right, 149);
    // The scale leaves 0.2 free above the maximum and below the minimum.
    EXPECT_DOUBLE_EQ(plan.top, 7.2);
    EXPECT_DOUBLE_EQ(plan.bottom, 2.8);
    EXPECT_EQ(plan.gridLevels, (std::vector<double>{3, 4, 5, 6, 7}));
    ASSERT_EQ(plan.circles.size(), 3u);  // draws 2, 3, 4; the newest has no circle
    EXPECT_EQ(plan.circles[0].draw, 2);
    EXPECT_DOUBLE_EQ(plan.circles[0].x, 0);
    EXPECT_DOUBLE_EQ(plan.circles[2].x, 6);
    EXPECT_DOUBLE_EQ(plan.circles[2].y, 7);
    ASSERT_EQ(plan.segments.size(), 3u);
    // The last segment runs from draw 4 at (6, 7) to the newest draw at (9, 4), which is the end
    // of a line but has no circle.
    EXPECT_DOUBLE_EQ(plan.segments[2].x2, 9);
    EXPECT_DOUBLE_EQ(plan.segments[2].y2, 4);
    // One label for each circle and one for the newest draw. A label stands at the point whose
    // value it shows: the first belongs to draw 2 but reads 3 at x 3, the place of draw 3.
    ASSERT_EQ(plan.labels.size(), 4u);
    EXPECT_EQ(plan.labels[0].text, QStringLiteral("3"));  // draw 2's label shows draw 3's value
    EXPECT_DOUBLE_EQ(plan.labels[0].x, 3);
    EXPECT_EQ(plan.labels[3].draw, 5);
    EXPECT_EQ(plan.labels[3].text, QStringLiteral("4"));
    EXPECT_DOUBLE_EQ(plan.labels[3].x, 9);
    EXPECT_DOUBLE_EQ(plan.xCursor, 9);
}

TEST(LineChartPlanTest, EmptySpanDrawsOnlyTheGridAndEveryPointStaysAfterDrawZero)
{
    const Series s = series({4, 6, 5});
    const auto empty = planLineChart(s, 3, 0, chartBounds(s, 3, 0, 2), txxsStyle());
    EXPECT_TRUE(empty.circles.empty());
    EXPECT_TRUE(empty.labels.empty());
    // An empty span still bounds the newest draw, whose 5 is both maximum and minimum, so a single
    // level remains.
    EXPECT_EQ(empty.gridLevels, (std::vector<double>{5}));

    // Span 3 back from draw 3 would begin at draw 0, the filler. The start moves up to draw 1,
    // leaving circles for draws 1 and 2.
    const auto all = planLineChart(s, 3, 3, chartBounds(s, 3, 3, 2), txxsStyle());
    ASSERT_EQ(all.circles.size(), 2u);
    EXPECT_EQ(all.circles.front().draw, 1);
}

TEST(LineChartPlanTest, RangeCountChartUsesItsOwnScaleAndStep)
{
    const Series counts = series({0, 2, 1});
    const auto b = maxMin(counts, 3, 40, 33);
    EXPECT_EQ(b.max, 2);
    EXPECT_EQ(b.min, 0);
    const auto zero = maxMin(series({0, 0}), 2, 5, 33);
    // All counts are zero, yet max is 1, so the scale keeps a height above zero.
    EXPECT_EQ(zero.max, 1);
    EXPECT_EQ(zero.min, 0);
    const auto plan = planLineChart(counts, 3, 2, b, txzsStyle(2));
    // In this style the second circle stands 2 past the left edge at 10, and the free margin is
    // 0.03 instead of 0.2.
    EXPECT_DOUBLE_EQ(plan.left, 10);
    EXPECT_DOUBLE_EQ(plan.top, 2.03);
    EXPECT_DOUBLE_EQ(plan.bottom, -0.03);
    ASSERT_EQ(plan.circles.size(), 2u);
    EXPECT_DOUBLE_EQ(plan.circles[1].x, 12);
    EXPECT_DOUBLE_EQ(plan.labels[0].x, 12);
}

TEST_F(ChartFrameTest, RangeCountsPerDraw)
{
    test::loadHistory(state, folder, test::drawLines({{1, 2, 3, 10, 20, 30}, {5, 6, 7, 8, 9, 33}}));
    const Series c = rangeCountPerDraw(state, 3, 9);
    // Both ends of the range count: draw 1 has only the 3, draw 2 has 5, 6, 7, 8 and 9. Index 0 is
    // the filler.
    EXPECT_EQ(c, (Series{0, 1, 5}));
    // Reversed bounds are not swapped; they match nothing.
    EXPECT_EQ(rangeCountPerDraw(state, 9, 3), (Series{0, 0, 0}));
}

TEST_F(ChartFrameTest, DrawNumberStringsHoldTwoDigitRedsEachWithItsBlank)
{
    test::loadHistory(state, folder, test::drawLines({{1, 7, 10, 22, 30, 33}, {2, 3, 4, 5, 6, 9}, {3, 4, 5, 6, 7, 8}}));
    state.last_draw_index = 2;
    fillDrawNumberStrings(state);
    // The list has a place for each of the three draws plus index 0, but only draws up to
    // last_draw_index are filled, so entry 3 stays empty.
    ASSERT_EQ(state.draw_number_strings.size(), 4u);
    EXPECT_EQ(state.draw_number_strings[1], QStringLiteral("01 07 10 22 30 33 "));
    EXPECT_EQ(state.draw_number_strings[2], QStringLiteral("02 03 04 05 06 09 "));
    EXPECT_EQ(state.draw_number_strings[3], QString());
    EXPECT_EQ(occurrenceText(12), QStringLiteral(" 12 次"));
}

TEST(NextDrawTableTest, CountsWhatFollowedTheLastPair)
{
    // The series ends in 1, 2. That pair came before at draws 1, 4 and 7, followed by 3, 4 and 1;
    // the final pair has no follower and is not counted.
    const Series s = series({1, 2, 3, 1, 2, 4, 1, 2, 1, 2});
    const auto c = nextDrawCounts(s, 1, 10);
    EXPECT_EQ(c.a, 1);
    EXPECT_EQ(c.b, 2);
    // The index is the following value, and the list ends at the largest one seen, here 4.
    EXPECT_EQ(c.counts, (std::vector<int>{0, 1, 0, 1, 1}));
    const auto t = nextDrawTable(c, QStringLiteral("AC值种类"));
    EXPECT_EQ(t.header, (QStringList{QStringLiteral("AC值种类"), QStringLiteral("出现个数")}));
    EXPECT_EQ(t.widths, (std::vector<int>{1000, 2000}));
    ASSERT_EQ(t.rows.size(), 5u);
    // A row names the pair and a possible next value. A count of zero is shown as an empty cell,
    // not as "0".
    EXPECT_EQ(t.rows[0], (QStringList{QStringLiteral(" 1 2 0"), QString()}));
    EXPECT_EQ(t.rows[4], (QStringList{QStringLiteral(" 1 2 4"), QStringLiteral("1")}));

    // 7, 8 never came before, so there is no follower to count; the table still has one row, for
    // the value 0.
    const auto never = nextDrawTable(nextDrawCounts(series({5, 6, 7, 8}), 1, 4), QStringLiteral("x"));
    ASSERT_EQ(never.rows.size(), 1u);
    EXPECT_EQ(never.rows[0], (QStringList{QStringLiteral(" 7 8 0"), QString()}));
}

TEST(NextDrawTableTest, FrequencyTableHasARowForEveryValue)
{
    const auto t = valueFrequencyTable(series({10, 3, 3, 0}), 1, 4, 10, QStringLiteral("AC值"));
    // The values 0 to 10 each get a row, whether they occur or not; 1 never occurs, so its cell is
    // empty.
    ASSERT_EQ(t.rows.size(), 11u);
    EXPECT_EQ(t.rows[0], (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
    EXPECT_EQ(t.rows[1][1], QString());
    EXPECT_EQ(t.rows[3][1], QStringLiteral("2"));
    EXPECT_EQ(t.rows[10], (QStringList{QStringLiteral("10"), QStringLiteral("1")}));
}

TEST(NextDrawTableTest, CombinationsInAscendingOrderThenOneEmptyRow)
{
    // The braces set all counts to zero. The three indexes form the row's text, so cube[2][1][3]
    // becomes "213".
    CountCube cube{};
    EXPECT_EQ(combinationTable(cube).rows, (std::vector<QStringList>{{QString(), QString()}}));
    // The larger combination is set first, so the ascending order below must come from the table
    // and not from the order of entry.
    cube[2][1][3] = 4;
    cube[0][1][3] = 1;
    const auto t = combinationTable(cube);
    EXPECT_EQ(t.header, (QStringList{QStringLiteral("种类"), QStringLiteral("出现个数")}));
    EXPECT_EQ(t.rows, (std::vector<QStringList>{{QStringLiteral("013"), QStringLiteral("1")},
                                                 {QStringLiteral("213"), QStringLiteral("4")},
                                                 {QString(), QString()}}));
}

TEST(DistributionTableTest, HitsOmissionsAndTotals)
{
    const Series s = series({2, 0, 2, 10});
    const auto t = distributionTable(s, 1, 4, 0, 10);
    // Both limits belong to the table: 0 to 10 makes 11 columns. As the lowest value is 0, a
    // column index equals its value.
    ASSERT_EQ(t.valueCount, 11);
    // First row: the hit holds the value, every other column shows 1.
    EXPECT_TRUE(t.at(1, 2).hit);
    EXPECT_EQ(t.at(1, 2).number, 2);
    EXPECT_EQ(t.at(1, 0).number, 1);
    // A value hit in the previous row shows 1; one never hit counts down the whole table.
    EXPECT_EQ(t.at(3, 0).number, 1);
    // 5 never comes, so in row 4 it has been missing for four draws. 2 was hit in row 3, so its
    // count in row 4 starts again at 1.
    EXPECT_EQ(t.at(4, 5).number, 4);
    EXPECT_EQ(t.at(4, 2).number, 1);
    EXPECT_TRUE(t.at(4, 10).hit);
    EXPECT_EQ(t.totals, (std::vector<int>{1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1}));
    // Each draw hits exactly one column, so the totals add up to the number of draws.
    EXPECT_EQ(std::accumulate(t.totals.begin(), t.totals.end(), 0), 4);
    EXPECT_FALSE(t.at(5, 0).hit);  // outside the table: empty
}

TEST_F(ChartFrameTest, QueryRangeNamesDrawsByNumberAndNeverTheSameDrawTwice)
{
    load(10);
    struct Case {
        QString from, to;
        int fromIndex, toIndex;
    };
    // Index 0 stands for a draw that is not set: an unknown number gives 0, and a second choice of
    // the same draw gives 0 for to. A reversed pair is passed on as it is; runQuery() then finds
    // nothing for such a range.
    const Case cases[] = {
        {QStringLiteral("2003002"), QStringLiteral("2003009"), 2, 9},
        {QStringLiteral("2003005"), QStringLiteral("2003005"), 5, 0},
        {QStringLiteral("abc"), QStringLiteral("2003010"), 0, 10},
        {QStringLiteral("2003009"), QStringLiteral("2003002"), 9, 2},
    };
    for (const Case& c : cases) {
        const auto r = queryRange(state, c.from, c.to);
        EXPECT_EQ(r.from, c.fromIndex) << c.from.toStdString();
        EXPECT_EQ(r.to, c.toIndex) << c.to.toStdString();
    }
}

TEST(ChartQueryTest, FindsEarlierDrawsWithTheValueAndTheirFollowers)
{
    const Series s = series({3, 5, 3, 0, 3, 3, 7});
    struct Case {
        QueryRange range;
        double value;
        std::vector<int> found, next;
    };
    // Draws 1, 3, 5 and 6 hold 3 and are followed by 5, 0, 3 and 7. Draw 6 is both the follower of
    // draw 5 and a find of its own, so neighbouring matches all count.
    const Case cases[] = {
        {{1, 7}, 3, {1, 3, 5, 6}, {5, 0, 3, 7}},
        {{1, 6}, 3, {1, 3, 5}, {5, 0, 3}},     // the to-draw is only ever a follower
        {{5, 5}, 3, {}, {}},
        {{6, 2}, 3, {}, {}},
        {{0, 7}, 0, {4}, {3}},                 // an unset from starts at draw 1, never draw 0
        {{1, 0}, 3, {}, {}},
    };
    for (const Case& c : cases) {
        const auto q = runQuery(s, c.range, c.value);
        EXPECT_EQ(q.found, c.found);
        EXPECT_EQ(q.nextValues, c.next);
    }
}

TEST(ChartQueryTest, SharesKeepZeroValuesInTheOrderOfFirstAppearance)
{
    // Of eight values, 5 and 0 come three times, 3 and 1 once. Zero is a real value here and must
    // not be taken for an empty place; 5 and 0 tie and keep the order in which they first came.
    const auto shares = nextValueShares({5, 0, 3, 0, 5, 5, 0, 1});
    ASSERT_EQ(shares.size(), 4u);
    EXPECT_EQ(shares[0].value, 5);
    EXPECT_EQ(shares[0].count, 3);
    EXPECT_EQ(shares[1].value, 0);
    EXPECT_EQ(shares[1].count, 3);
    // The fourth share is the value 1, one of eight.
    EXPECT_DOUBLE_EQ(shares[3].percent, 12.5);
    EXPECT_TRUE(nextValueShares({}).empty());

    const auto t = shareTable(shares, {QStringLiteral("种类"), QStringLiteral("AC值"), QStringLiteral("出现次数"),
                                       QStringLiteral("出现概率")},
                              {500, 500, 800, 870});
    // A row holds its running number, the value, the count and the share: three of eight is 37.5%.
    EXPECT_EQ(t.rows[1], (QStringList{QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("3"), QStringLiteral(" 37.5%")}));
}

TEST(ChartQueryTest, ShareTextRoundsToTwoDecimalsAndDropsTrailingZeros)
{
    // Zeros are dropped only after the decimal point, so 100 stays " 100%", while 0.004 rounds to
    // 0.00 and becomes " 0%". The leading blank is part of the text.
    const std::pair<double, const char*> cases[] = {
        {12.5, " 12.5%"}, {100.0 / 3, " 33.33%"}, {200.0 / 3, " 66.67%"}, {100, " 100%"}, {50, " 50%"}, {0.004, " 0%"},
    };
    for (auto [percent, text] : cases) EXPECT_EQ(shareText(percent), QString::fromUtf8(text)) << percent;
}

}  // namespace
}  // namespace xylp

// Stands outside the namespaces above, so the function is called with its full name. The first
// case puts a red on both edges of each zone: 1 to 11, 12 to 22 and 23 to 33.
TEST(ThreeZones, CountsRedsByZoneAndSkipsNumbersOutsideTheGame)
{
    struct Case { std::vector<int> reds; std::array<int, 3> counts; };
    // In the last case 0, 34 and -1 are left out, 12 and 13 fall in the middle zone and 30 in the
    // high one, so the counts need not add up to six.
    const Case cases[] = {
        {{1, 11, 12, 22, 23, 33}, {2, 2, 2}},
        {{2, 3, 4, 5, 6, 7}, {6, 0, 0}},
        {{0, 34, 12, 13, 30, -1}, {0, 2, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(xylp::threeZoneCounts(c.reds), c.counts);
}
