// The disc tables of the number distribution window: row values and classes, counts, joining lines.
#include "charts/distribution/tail_tables.h"
#include "distribution_history.h"

#include <gtest/gtest.h>

namespace xylp::test {
namespace {

// 40 draws whose red at position 1 of draw 40 - 22 + i is values[i].
SharedState withFirstReds(const std::vector<int>& values)
{
    std::vector<Reds> reds = sampleReds(40);
    for (size_t i = 0; i < values.size(); ++i) reds[40 - values.size() + i][0] = values[i];
    return historyOf(reds);
}

TEST(TailTables, RowValues)
{
    struct Case { TailTableKind kind; int n, v; };
    const Case cases[] = {
        {TailTableKind::DigitSum, 10, 1}, {TailTableKind::DigitSum, 19, 0}, {TailTableKind::DigitSum, 28, 0},
        {TailTableKind::DigitSum, 33, 6}, {TailTableKind::DigitSum, 9, 9},  {TailTableKind::DigitSum, 2010123, 2},
        {TailTableKind::Tail, 23, 3},     {TailTableKind::Tail, 30, 0},     {TailTableKind::Tail, 2010127, 7},
    };
    for (const Case& c : cases) EXPECT_EQ(tailRowValue(c.kind, c.n), c.v) << c.n;
}

TEST(TailTables, ClassesOfTheValues)
{
    const SharedState s = withFirstReds({10, 1, 4, 5, 19});
    struct Case { TailTableKind kind; int row; QStringList classes; };
    const std::vector<Case> cases = {
        {TailTableKind::Tail, 17, {"0", "0", "偶", "小", "合"}},
        {TailTableKind::Tail, 18, {"1", "1", "奇", "小", "合"}},
        {TailTableKind::DigitSum, 18, {"1", "1", "奇", "小", "质"}},
        {TailTableKind::Tail, 19, {"1", "4", "偶", "小", "合"}},
        {TailTableKind::Tail, 20, {"2", "5", "奇", "大", "质"}},
        {TailTableKind::DigitSum, 21, {"0", "0", "偶", "小", "合"}},  // 19: 1 + 9 = 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const DiscTable t = tailTable(s, c.kind, 1, 21);
        ASSERT_EQ(t.rows.size(), 22u);
        EXPECT_EQ(classesOf(t, c.row), c.classes);
    }
}

TEST(TailTables, CountsAndJoiningLines)
{
    // Position 1 of the 22 listed draws: 3 in the first row, then values that are never 7 or 6.
    std::vector<int> values(22, 2);
    values[0] = 3;
    values[5] = 1;
    const SharedState s = withFirstReds(values);
    const DiscTable t = tailTable(s, TailTableKind::Tail, 1, 21);
    ASSERT_EQ(t.columnCount(), 19);
    const int digit7 = 3 + 7, small = 3 + 10 + 2 + 1, prime = 3 + 10 + 2 + 2;
    for (int r = 0; r < 22; ++r) EXPECT_EQ(t.counts[size_t(r)][size_t(digit7)], r + 1);
    // "小" and "质" count on their own: 3 is small and prime, 2 too, 1 small and composite.
    EXPECT_EQ(t.counts[5][size_t(small)], 0);
    EXPECT_EQ(t.counts[5][size_t(prime)], 1);
    EXPECT_EQ(t.counts[6][size_t(prime)], 0);
    // Digit 3: hit in the first row (no count), 1 in the next.
    EXPECT_EQ(t.counts[0][3 + 3], 0);
    EXPECT_EQ(t.counts[1][3 + 3], 1);

    const PicturePlan plan = discTablePlan(t);
    std::map<double, int> linesBelowRow;
    for (const PlanLine& l : plan.all<PlanLine>())
        if (l.width == 2 && l.colour == kBlack) ++linesBelowRow[l.y1];
    EXPECT_EQ(linesBelowRow.size(), 21u);
    for (const auto& [y, n] : linesBelowRow) EXPECT_EQ(n, 5) << y;
    EXPECT_EQ(linesBelowRow.count(22 + 1.5), 0u);  // row 22 lies between y 23 and 24
    // Every row has a disc or a count in all nineteen columns.
    EXPECT_EQ(plan.all<PlanCircle>().size(), 22u * 5);
    int counts = 0;
    for (const PlanText& txt : plan.all<PlanText>()) counts += txt.colour == rgb(220, 220, 220);
    EXPECT_EQ(counts, 22 * 14);
    EXPECT_EQ(plan.right, 25);
    EXPECT_EQ(plan.bottom, 24);
}

TEST(TailTables, WithoutAPositionTheDrawNumbersAreClassified)
{
    const SharedState s = historyOf(sampleReds(40));
    const DiscTable tail = tailTable(s, TailTableKind::Tail, 0, 21);
    EXPECT_EQ(tail.rows.front().valueText, "2010019");
    EXPECT_EQ(classesOf(tail, 0)[1], "9");
    EXPECT_EQ(tail.rows.front().drawText, " 2010019");
    for (const DiscRow& r : tailTable(s, TailTableKind::DigitSum, 0, 21).rows) EXPECT_EQ(r.hits[1], 2);
}

TEST(TailTables, ListedDraws)
{
    const SharedState s = historyOf(sampleReds(40));
    EXPECT_EQ(tailTable(s, TailTableKind::Tail, 2, 21).rows.front().draw, 19);
    EXPECT_EQ(tailTable(s, TailTableKind::Tail, 2, 21).rows.back().draw, 40);
    EXPECT_EQ(tailTable(s, TailTableKind::Tail, 2, 39).rows.front().draw, 1);
    EXPECT_EQ(tailTable(s, TailTableKind::Tail, 2, 39).rows.back().draw, 22);
    EXPECT_EQ(lastTableSpanOffset(s), 39);
    // Fewer than 22 draws: the rows start at draw 1.
    const SharedState few = historyOf(sampleReds(12));
    const DiscTable t = tailTable(few, TailTableKind::Tail, 1, 21);
    EXPECT_EQ(t.rows.size(), 12u);
    EXPECT_EQ(t.rows.front().draw, 1);
}

TEST(TailTables, TheTwoTablesDiffer)
{
    const DiscTableLayout tail = tailTableLayout(TailTableKind::Tail);
    const DiscTableLayout sum = tailTableLayout(TailTableKind::DigitSum);
    EXPECT_EQ(tail.groups[1].title, "号 码 尾 数");
    EXPECT_EQ(sum.groups[1].title, "号 码 位 和");
    const auto ruleAt = [](const DiscTableLayout& l, double x) {
        for (const DiscRule& r : l.rules)
            if (r.x1 == x && r.x2 == x) return r.colour;
        return Colour(1);
    };
    EXPECT_EQ(ruleAt(tail, 5.1), kBlack);
    EXPECT_EQ(ruleAt(sum, 5.1), kRuleGrey);
}

}  // namespace
}  // namespace xylp::test
