// The sums of the sum window, their bands and the sum-tail chart plan.
#include "chart_history.h"
#include "charts/attributes2/sum_series.h"
#include "charts/attributes2/sum_tail_chart.h"

#include <gtest/gtest.h>

namespace xylp::test {
namespace {

class SumSeriesTest : public ::testing::Test {
protected:
    void load(const std::vector<std::array<int, 6>>& reds) { loadHistory(state, folder, drawLines(reds)); }
    TempProgramFolder folder;
    SharedState state;
};

TEST_F(SumSeriesTest, DataListRowAndKinds)
{
    load({{1, 5, 12, 20, 28, 33}, {2, 4, 6, 8, 10, 12}, {1, 2, 3, 4, 5, 6}, {1, 5, 12, 20, 28, 33}, {3, 9, 15, 21, 27, 33}});
    const SumSeries six = sumSeries(state, 0);
    const auto counts = sumCounts(six.sums, 1, 5);
    EXPECT_EQ(sumRowTexts(state, six, counts, 1),
              (QStringList{"2010001", "01 05 12 20 28 33 +07 ", "99", "2", "9", "6", "32", "61", "34", "33"}));
    EXPECT_EQ(six.overallMean, 102);
    // Five draws: the recent mean is still their sum divided by 10 (99+42+21+99+108 = 369).
    EXPECT_EQ(six.recentMean, 36);
    const SumSeries first = sumSeries(state, 2);
    EXPECT_EQ(first.sums[2], 6);
    EXPECT_EQ(first.overallMean, (6 + 6 + 3 + 6 + 12) / 5);
    EXPECT_EQ(sumSeries(state, 7).sums[5], 9 + 27);
    const TextTable side = sumCountTable(counts);
    ASSERT_EQ(side.rows.size(), 100u);
    EXPECT_EQ(side.rows[0], (QStringList{"50", ""}));
    EXPECT_EQ(side.rows[49], (QStringList{"99", "2"}));
}

// A draw whose reds cannot all be read has no pair sum: the green line of a pair kind is the mean
// of the good draws' sums alone, the bad draws lying among them.
TEST_F(SumSeriesTest, PairMeansLeaveOutTheDrawsWithRedsOutOfRange)
{
    loadHistory(state, folder,
                {"2010001 01 05 12 20 28 33 07", "2010002 99 02 03 04 05 06 07", "2010003 02 04 06 08 10 12 07",
                 "2010004 01 02 03 04 05 34 07", "2010005 03 09 15 21 27 33 07", "2010006 00 02 03 04 05 06 07"});
    ASSERT_EQ(state.draw_count, 6);
    // The good draws 1, 3 and 5: 1+2 = 6, 6, 12; 3+4 = 32, 14, 36; 5+6 = 61, 22, 60; 1+6 = 34, 14,
    // 36; 2+5 = 33, 14, 36.
    const std::pair<int, int> means[] = {{2, 24 / 3}, {3, 82 / 3}, {4, 143 / 3}, {6, 84 / 3}, {7, 83 / 3}};
    for (const auto& [kind, mean] : means) {
        const SumSeries sums = sumSeries(state, kind);
        EXPECT_EQ(sums.overallMean, mean) << kind;
        for (int d : {2, 4, 6}) EXPECT_FALSE(isFigure(sums.sums[size_t(d)])) << kind << " " << d;
    }
}

TEST(SumBands, Table)
{
    const std::pair<int, const char*> cases[] = {{21, "50以下"}, {50, "50以下"}, {51, "51-61"}, {61, "51-61"},
                                                 {62, "62-72"}, {105, "95-105"}, {127, "117-127"}, {128, "128-147"},
                                                 {136, "128-147"}, {147, "128-147"}, {148, "148以上"}, {183, "148以上"}};
    for (auto [sum, header] : cases) EXPECT_EQ(sumBandHeader(sumBand(sum)), QString::fromUtf8(header)) << sum;
}

TEST(SumBands, MissesAndTotals)
{
    // Draws 1..4 with sums 40, 130, 40, 60; draw index 5 holds 150 but lies beyond the window.
    const Series sums = {0, 40, 130, 40, 60, 150};
    const DistributionTable t = sumBandTable(sums, 1, 4);
    EXPECT_TRUE(t.at(1, 0).hit);
    EXPECT_EQ(t.at(1, 8).number, 1);
    EXPECT_TRUE(t.at(2, 8).hit);
    EXPECT_EQ(t.at(3, 8).number, 1);
    EXPECT_EQ(t.at(3, 1).number, 3);  // 51-61 missed three times before its first hit
    EXPECT_TRUE(t.at(4, 1).hit);
    EXPECT_EQ(t.totals[0], 2);
    EXPECT_EQ(t.totals[9], 0);  // never hit: the grid shows an empty total
    EXPECT_FALSE(t.at(5, 9).hit);
}

// The lines that join row r's discs (0-based) to the next row's.
std::vector<PlanLine> joinsFrom(const PicturePlan& plan, int r)
{
    std::vector<PlanLine> joins;
    for (const PlanLine& l : plan.all<PlanLine>())
        if (l.width == 2 && l.y1 == r + 2.5) joins.push_back(l);
    return joins;
}

// The text written in row r at x.
QString textAt(const PicturePlan& plan, int r, double x)
{
    for (const PlanText& t : plan.all<PlanText>())
        if (t.y == r + 2.1 && qFuzzyCompare(t.x, x)) return t.text;
    return QStringLiteral("<none>");
}

TEST(SumTailChart, RowsDiscsAndJoins)
{
    // 30 draws; the tail of draw d is d mod 10, the sum 100 + d.
    Series sums(31, 0), tails(31, 0);
    for (int d = 1; d <= 30; ++d) {
        sums[size_t(d)] = 100 + d;
        tails[size_t(d)] = sums[size_t(d)] % 10;
    }
    const auto label = [](int d) { return QString::number(2010000 + d); };
    const DiscTable t = sumTailTable(sums, tails, 30, 21, label);
    const PicturePlan p = discTablePlan(t);
    ASSERT_EQ(t.rows.size(), 22u);
    EXPECT_EQ(t.rows.front().draw, 9);
    EXPECT_EQ(t.rows.back().draw, 30);  // the newest in row 22
    EXPECT_TRUE(joinsFrom(p, 21).empty());
    EXPECT_EQ(joinsFrom(p, 20).size(), 4u);
    // Draw 12: sum 112, tail 2: remainder 2, even, small.
    const DiscRow& r = t.rows[3];
    EXPECT_EQ(r.valueText, QStringLiteral("112"));
    EXPECT_EQ(r.drawText, QStringLiteral("2010012"));
    ASSERT_EQ(r.hits.size(), 4u);
    EXPECT_DOUBLE_EQ(t.hitX(3, 0), 5.6 + 2);
    EXPECT_DOUBLE_EQ(t.hitX(3, 1), 8.6 + 2);
    EXPECT_DOUBLE_EQ(t.hitX(3, 2), 19.6);
    EXPECT_DOUBLE_EQ(t.hitX(3, 3), 21.6);
    // The discs of row 4 (1-based) are centred at y 5.5, their texts in white.
    std::vector<double> discsOfRow;
    for (const PlanCircle& c : p.all<PlanCircle>())
        if (c.y == 4 + 1.5) discsOfRow.push_back(c.x);
    EXPECT_EQ(discsOfRow, (std::vector<double>{7.6, 10.6, 19.6, 21.6}));
    EXPECT_EQ(textAt(p, 3, 7.6 - 0.45), QStringLiteral(" 2"));  // a number disc pads its text
    EXPECT_EQ(textAt(p, 3, 19.38), QStringLiteral("偶"));
    EXPECT_EQ(textAt(p, 3, 21.38), QStringLiteral("小"));
    EXPECT_EQ(textAt(p, 3, 3.4), QStringLiteral("112"));
    // Tails 0, 4, 5, 7, 8, 9.
    struct Case { int tail; double remainderX; QString oddEven, bigSmall; };
    const Case cases[] = {{0, 5.6, "偶", "小"}, {4, 6.6, "偶", "小"}, {5, 7.6, "奇", "大"},
                          {7, 6.6, "奇", "大"}, {8, 7.6, "偶", "大"}, {9, 5.6, "奇", "大"}};
    const auto columnTitle = [&t](int row, int group) {
        return t.layout.groups[size_t(group)].columns[size_t(t.rows[size_t(row)].hits[size_t(group)])].title;
    };
    for (const Case& c : cases) {
        const int row = c.tail == 0 ? 1 : c.tail + 1;  // draws 10, 13, 14 ...
        ASSERT_EQ(seriesAt(tails, t.rows[size_t(row)].draw), c.tail);
        EXPECT_DOUBLE_EQ(t.hitX(row, 0), c.remainderX) << c.tail;
        EXPECT_DOUBLE_EQ(t.hitX(row, 1), 8.6 + c.tail);
        EXPECT_EQ(columnTitle(row, 2), c.oddEven);
        EXPECT_EQ(columnTitle(row, 3), c.bigSmall);
    }
    // The joins of row 1 lead to row 2's discs.
    ASSERT_EQ(joinsFrom(p, 0).size(), 4u);
    EXPECT_DOUBLE_EQ(joinsFrom(p, 0)[1].y2, 2 + 1.5);
    EXPECT_DOUBLE_EQ(joinsFrom(p, 0)[1].x2, t.hitX(1, 1));
    // Depth 22: draws 8..30, the newest in row 23 below the edge, and no join leads down to it.
    const DiscTable deeper = sumTailTable(sums, tails, 30, 22, label);
    EXPECT_EQ(deeper.rows[21].draw, 29);
    EXPECT_TRUE(joinsFrom(discTablePlan(deeper), 21).empty());
    // Fewer draws than rows: the rows before draw 1 stay empty, and no line leads to them.
    const DiscTable few = sumTailTable(sums, tails, 5, 21, label);
    EXPECT_TRUE(few.rows[0].hits.empty());
    EXPECT_TRUE(few.rows[0].drawText.isEmpty());
    EXPECT_EQ(few.rows[17].draw, 1);
    EXPECT_EQ(few.rows[17].hits.size(), 4u);
    const PicturePlan fewPlan = discTablePlan(few);
    EXPECT_TRUE(joinsFrom(fewPlan, 16).empty());
    EXPECT_EQ(joinsFrom(fewPlan, 17).size(), 4u);
    EXPECT_EQ(fewPlan.all<PlanCircle>().size(), 5u * 4u);
    for (const PlanLine& l : fewPlan.all<PlanLine>()) EXPECT_GE(std::min(l.x1, l.x2), 0) << l.y1;
}

TEST(SumTailChart, TailTableLabelsItsRows)
{
    Series tails = {0, 3, 7, 1, 3, 7, 5, 3, 7};
    const TextTable t = tailNextTable(tails, 1, 8);
    EXPECT_EQ(t.header, (QStringList{"以往和数尾出现种类", "出现个数"}));
    ASSERT_EQ(t.rows.size(), 6u);
    EXPECT_EQ(t.rows[0][0], QStringLiteral(" 3 7 0"));
    EXPECT_EQ(t.rows[1], (QStringList{" 3 7 1", "1"}));
    EXPECT_EQ(t.rows[5], (QStringList{" 3 7 5", "1"}));
    const TextTable never = tailNextTable(Series{0, 1, 2, 3, 4}, 1, 4);
    ASSERT_EQ(never.rows.size(), 1u);
    EXPECT_EQ(never.rows[0], (QStringList{" 3 4 0", ""}));
}

}  // namespace
}  // namespace xylp::test
