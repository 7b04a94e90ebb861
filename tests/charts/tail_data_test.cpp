// The same-last-digit window's engine: tail data, the combination value, scales and moves, the
// distribution table, the tail query, exclusion sets and the pattern tables.
#include "charts/distribution/tail_charts.h"
#include "charts/distribution/tail_data.h"
#include "charts/distribution/tail_tools.h"
#include "distribution_history.h"

#include <gtest/gtest.h>

namespace xylp::test {
namespace {

// Each case becomes one draw of the history, so case i is draw i + 1 in the per-draw arrays. A
// group is a last digit shared by two or more reds: 3, 8, 12, 17, 25, 33 has the single group
// 3/33, so one group with 2 grouped reds. The sum adds each distinct tail once: 2+3+5+7+8 = 25,
// not 28 with the second 3.
TEST(TailData, GroupsDistinctTailsAndSums)
{
    struct Case {
        Reds reds;
        int groups, grouped, distinct, sum;
        const char* groupText;
        const char* distinctText;
    };
    const Case cases[] = {
        {{3, 8, 12, 17, 25, 33}, 1, 2, 5, 25, " [ 3  33 ] ", " 2 3 5 7 8"},
        {{1, 2, 11, 12, 21, 31}, 2, 6, 2, 3, " [ 1  11  21  31 ]  [ 2  12 ] ", " 1 2"},
        {{5, 6, 7, 15, 16, 17}, 3, 6, 3, 18, " [ 5  15 ]  [ 6  16 ]  [ 7  17 ] ", " 5 6 7"},
        {{1, 2, 3, 10, 20, 30}, 1, 3, 4, 6, " [ 10  20  30 ] ", " 0 1 2 3"},
        {{3, 13, 14, 25, 26, 27}, 1, 2, 5, 25, " [ 3  13 ] ", " 3 4 5 6 7"},
        {{1, 12, 23, 24, 25, 26}, 0, 0, 6, 21, "", " 1 2 3 4 5 6"},
    };
    std::vector<Reds> reds;
    for (const Case& c : cases) reds.push_back(c.reds);
    const SharedState s = historyOf(reds);
    const TailData t = jsgc(s);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        EXPECT_EQ(t.group_count[size_t(i + 1)], c.groups);
        EXPECT_EQ(t.grouped_count[size_t(i + 1)], c.grouped);
        EXPECT_EQ(t.distinct_count[size_t(i + 1)], c.distinct);
        EXPECT_EQ(t.tail_sum[size_t(i + 1)], c.sum);
        EXPECT_EQ(t.group_text[size_t(i + 1)], QString::fromUtf8(c.groupText));
        EXPECT_EQ(t.distinct_text[size_t(i + 1)], QString::fromUtf8(c.distinctText));
    }
    EXPECT_EQ(tailCombinationPreset(t, 1), "2,3,5,7,8,");
    // tailCount takes the tail first, then the draw: draw 2 holds 1, 11, 21 and 31. groupSize has
    // the draw first: 2 and 12 pair up in draw 2, while draw 1 has no group but 3/33, which gives
    // 0.
    EXPECT_EQ(t.tailCount(1, 2), 4);
    EXPECT_EQ(t.groupSize(2, 2), 2);
    EXPECT_EQ(t.groupSize(1, 2), 0);
}

TEST(TailCharts, CombinationValueScalesAndMoves)
{
    const SharedState s = historyOf({{3, 13, 16, 22, 29, 30}});
    // The value counts listed items whose tail was drawn, not reds: 3 and 13 both end in 3, yet
    // "0,3,6,9" gives 4. A repeated item counts again, so " 0,3,3 " gives 3. Spaces around the
    // whole text are ignored, but one inside it spoils its item: in "0, 3" just the 0 matches.
    EXPECT_EQ(tailCombinationValue(s, 1, "0,3,6,9"), 4);
    EXPECT_EQ(tailCombinationValue(s, 1, " 0,3,3 "), 3);
    EXPECT_EQ(tailCombinationValue(s, 1, "0, 3"), 1);

    EXPECT_EQ(tailChartScale(TailChart::Distinct, {5, 5}).max, 8);
    EXPECT_EQ(tailChartScale(TailChart::Distinct, {5, 5}).min, 0);
    EXPECT_EQ(tailChartScale(TailChart::OneTail, {1, 1}).min, -1);
    // The sum scale starts at the lowest value given, here 12, whereas the distinct scale runs 0
    // to 8 even for 5 and 5. The group scale ends at 2 although a 3 is passed.
    EXPECT_EQ(tailChartScale(TailChart::Sum, {30, 12}).min, 12);
    EXPECT_EQ(tailChartScale(TailChart::Groups, {3, 0}).max, 2);

    struct Move { int mode, viewWindow, step; std::optional<int> result; };
    // With 100 as the limit, a move must land on 0 to 99, otherwise it gives nullopt. Modes 3, 4,
    // 5 and 8 move two places at a time, so mode 3 gets from 2 to 0 but is refused at 1, and mode
    // 5 is refused at 98. Mode 2 goes forward but not back; modes 6, 7 and 0 give no move here.
    const Move moves[] = {
        {1, 40, -1, 39}, {1, 0, -1, std::nullopt}, {1, 98, 1, 99}, {1, 99, 1, std::nullopt},
        {2, 40, -1, std::nullopt}, {2, 40, 1, 41},
        {3, 1, -1, std::nullopt}, {3, 2, -1, 0}, {4, 97, 1, 99}, {5, 98, 1, std::nullopt}, {8, 40, 1, 42},
        {6, 40, 1, std::nullopt}, {7, 40, -1, std::nullopt}, {0, 40, 1, std::nullopt},
    };
    for (const Move& m : moves) EXPECT_EQ(tailChartMove(m.mode, m.viewWindow, m.step, 100), m.result) << m.mode << " " << m.viewWindow;
    EXPECT_EQ(stepTail(0, -1), 9);
    EXPECT_EQ(stepTail(9, 1), 0);
}

TEST(TailTools, DistributionTable)
{
    const SharedState s = historyOf({{1, 4, 12, 15, 27, 30}, {2, 11, 13, 23, 25, 30}, {5, 6, 16, 20, 25, 31}});
    const TailDistribution t = tailDistribution(s, jsgc(s));
    EXPECT_TRUE(t.at(1, 0).hit);
    EXPECT_FALSE(t.at(1, 3).hit);
    // Tail 8 is missing from all three draws, so its count of misses grows by one a draw. Tail 4
    // is hit in draw 1 and missed in draw 2, which makes its count 1 there.
    for (int d = 1; d <= 3; ++d) EXPECT_EQ(t.at(d, 8).count, d);
    EXPECT_EQ(t.at(2, 4).count, 1);
    EXPECT_EQ(t.totals[3], 1);  // 13 and 23 in one draw count once
    EXPECT_EQ(t.totals[0], 3);
}

TEST(TailTools, TailQuery)
{
    const SharedState s = historyOf({{3, 13, 20, 25, 28, 30}, {3, 5, 8, 12, 20, 29}, {3, 5, 8, 12, 20, 29}, {1, 2, 4, 16, 17, 28}},
                                    {3, 13, 7, 5});
    // A draw is found for a tail when at least two of its seven numbers, six reds and the blue,
    // end in it. Draw 2 qualifies for tail 3 through red 03 and blue 13; for tail 0 it has just 20
    // and is left out.
    const auto found = tailQuery(s, 1, 4);
    EXPECT_EQ(found[3], (std::vector<int>{1, 2}));  // three numbers / a red and the blue; only 03 in draw 3
    EXPECT_EQ(found[0], (std::vector<int>{1}));
    EXPECT_TRUE(tailQuery(s, 3, 2)[0].empty());
    EXPECT_TRUE(tailQuery(s, 0, 0)[0].empty());
    EXPECT_EQ(redsEndingIn(0), (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(redsEndingIn(3), (std::vector<int>{3, 13, 23, 33}));
    EXPECT_EQ(redsEndingIn(9), (std::vector<int>{9, 19, 29}));
}

TEST(TailTools, PatternTables)
{
    // Tail 3 counts: 1 0 1 0 2 1 0, then the two newest 1 0.
    const std::vector<Reds> reds = {
        {3, 4, 5, 6, 7, 8},    {1, 4, 5, 6, 7, 8},  {13, 14, 15, 16, 17, 18}, {1, 4, 5, 6, 7, 8},
        {3, 13, 15, 16, 17, 18}, {3, 4, 5, 6, 7, 8}, {1, 4, 5, 6, 7, 8},      {1, 2, 11, 21, 23, 24},
        {1, 2, 5, 6, 7, 8},
    };
    const SharedState s = historyOf(reds);
    const TailData t = jsgc(s);
    const TextTable three = tailPatternTable(s, t, 3, 1, 9);
    ASSERT_EQ(three.rows.size(), 9u);  // rows 1-9 below the header
    EXPECT_EQ(three.rows[0], (QStringList{"[03 13]", "1", ""}));
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(three.rows[size_t(r)].join(QString()), QString()) << r;
    // The newest two counts, 1 0, are looked up earlier in the run and each row adds a possible
    // next count. They occur at draws 1-2, 3-4 and 6-7, followed by 1, 2 and 1. So next count 1
    // has 2 occurrences, 2 has 1, and 0 is left blank. The six rows above belong to the pairs of
    // 03, 13, 23 and 33.
    EXPECT_EQ(three.rows[6][0], " 1 0 0");
    EXPECT_EQ(three.rows[6][1], "");
    EXPECT_EQ(three.rows[7][1], "2");
    EXPECT_EQ(three.rows[8][0], " 1 0 2");
    EXPECT_EQ(three.rows[8][1], "1");
    // [01 21] counts no draw holding 11 between them.
    const TextTable one = tailPatternTable(s, t, 1, 1, 9);
    EXPECT_EQ(one.rows[0], (QStringList{"[01 11]", "1", ""}));
    EXPECT_EQ(one.rows[1][1], "");
    EXPECT_EQ(one.rows[2], (QStringList{"[11 21]", "1", ""}));
    // No earlier match: one pattern row, 5 rows with the header for tails whose first row is 4.
    const TextTable seven = tailPatternTable(s, t, 7, 8, 9);
    EXPECT_EQ(seven.rows.size() + 1, 5u);
    EXPECT_EQ(seven.rows.back()[1], "");
    // Tail 4 ends in counts 1 0 at draws 8 and 9, which also stand at draws 4 and 5, so its table
    // is longer than that of tail 7.
    EXPECT_EQ(tailPatternTable(s, t, 4, 8, 9).rows.size() + 1, 8u);
}

TEST(TailTools, CombinedTrendEndsAtTheAnalysisWindow)
{
    SharedState s = historyOf(sampleReds(30));
    // This must be set before jsgc and the plan run: the chart then ends at draw 25, and its
    // eleven columns are draws 15 to 25.
    s.last_draw_index = 25;
    const TailData t = jsgc(s);
    const CombinedChartPlan plan = combinedTailPlan(s, t);
    EXPECT_EQ(plan.countLabels.size(), 110u);
    std::map<QString, std::map<int, CombinedChartText>> texts;
    // Indices start at 1, so tail 3 is entry 4. The sizes are checked before entries are read,
    // because operator[] on a map would add a missing one.
    for (const CombinedChartText& x : plan.texts) texts[x.name][x.index] = x;
    ASSERT_EQ(texts["Label11"].size(), 10u);
    EXPECT_EQ(texts["Label11"][4].text, "尾 3");
    EXPECT_EQ(texts["Label11"][4].y, 12.5);
    EXPECT_EQ(texts["Label13"].size(), 10u);
    // The draw labels begin at the second column: entry 1 is draw 16 and entry 10 is draw 25.
    // Label1 and Label2 cover all eleven columns, so there entry 1 is draw 15 and entry 11 is draw
    // 25.
    EXPECT_EQ(texts["Label13"][10].text, "2010025");
    EXPECT_EQ(texts["Label13"][1].text, "2010016");
    EXPECT_EQ(texts["Label1"][11].text, blankText(t.distinct_count[25]) + "种");
    EXPECT_EQ(texts["Label2"][11].x, 103);
    EXPECT_EQ(texts["Label2"][1].text, "总" + blankText(t.tail_sum[15]));
    // The newest column's points stand at the counts of draw 25.
    for (int k = 0; k <= 9; ++k) EXPECT_EQ(plan.countLabels[size_t(100 + k)].text, QString::number(t.tailCount(k, 25)));
}

}  // namespace
}  // namespace xylp::test
