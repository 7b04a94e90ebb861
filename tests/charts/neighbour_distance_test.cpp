// The neighbour-distance engine and Form28 built offscreen: distances, sums and their counts, the
// pair moves, the next-value table, the charts with their printed values and the bounds they write.
#include "charts/attributes1/neighbour_distance.h"
#include "charts/attributes1/ui/neighbour_distance_window.h"
#include "chart_window_fixture.h"
#include "zone_history.h"

#include <QComboBox>
#include <QRadioButton>

namespace xylp::test {
namespace {

// Checks the distance functions directly and then Form28 over the same kind of history, comparing
// its charts with its own data list. loadSample() generates draws from a fixed seed, so runs
// repeat, and pins chosen draws where a test needs known distances. The pair() helper here reads
// the two position boxes and hides the fixture's function of that name, which therefore has to be
// called with its class name.
class NeighbourDistanceTest : public ChartWindowFixture {
protected:
    void loadSample(int count, const std::map<int, std::array<int, 6>>& fixed = {}) { load(drawLines(sampleReds(count, kZoneSeed, fixed))); }
    static QString pair(QWidget& w)
    {
        return child<QComboBox>(w, QStringLiteral("Combo3"))->currentText() + u'-'
               + child<QComboBox>(w, QStringLiteral("Combo4"))->currentText();
    }
};

TEST_F(NeighbourDistanceTest, PairMovesFollowTheirRules)
{
    // Moving up from first position 1 wraps to 5-6, and moving down from 5-6 wraps to 1-2. Other
    // moves shift both positions without a limit, so 2-7 and 1-0 can come out; heldPosition() is
    // what brings a position back into 1 to 6.
    const struct {
        bool up;
        PositionPair from, to;
    } cases[] = {{true, {2, 3}, {1, 2}}, {true, {1, 2}, {5, 6}}, {false, {1, 2}, {2, 3}}, {false, {5, 6}, {1, 2}},
                 {false, {1, 6}, {2, 7}}, {true, {2, 1}, {1, 0}}};
    for (const auto& c : cases) {
        const PositionPair to = c.up ? pairUp(c.from) : pairDown(c.from, 6);
        EXPECT_EQ(std::make_pair(to.p, to.q), std::make_pair(c.to.p, c.to.q)) << c.from.p << "-" << c.from.q;
    }
    EXPECT_EQ(heldPosition(QStringLiteral("7"), 6), 6);
    EXPECT_EQ(heldPosition(QStringLiteral("0"), 6), 1);
    EXPECT_EQ(heldPosition(QStringLiteral("x"), 6), 1);
    EXPECT_EQ(optionPair(6).q, 6);
    EXPECT_EQ(optionPair(3).p, 3);
}

TEST_F(NeighbourDistanceTest, SumsCountEveryPossibleSumAndTheMostFrequentIsFound)
{
    // The first two draws have the distances 1, 1, 1, 1, 28: sum 32, largest 28. In draw 3 the
    // largest is 8 - 3 = 5.
    loadSample(20, {{1, {1, 2, 3, 4, 5, 33}}, {2, {1, 2, 3, 4, 5, 33}}, {3, {3, 8, 9, 10, 11, 12}}});
    const NeighbourDistances n = neighbourDistances(state);
    ASSERT_GE(n.distance_sum_counts.size(), 33u);  // sums above the draw count are counted too
    EXPECT_EQ(n.distance_sum_values[1], 32);
    EXPECT_EQ(n.max_gap_values[1], 28);
    EXPECT_EQ(n.max_gap_values[3], 5);
    // At least 2 and not exactly 2, because a generated draw may have the sum 32 as well.
    EXPECT_GE(n.distance_sum_counts[32], 2);
    // Sums 2 and 3 tie with three draws each, and the lower one wins. The last argument is the
    // answer when no sum in the range occurs more than once.
    EXPECT_EQ(mostFrequentSum({0, 2, 3, 3, 1}, 0, 4, 9), 2);
    EXPECT_EQ(mostFrequentSum({0, 1, 1}, 0, 2, 9), 9);  // no count above 1
    EXPECT_EQ(mostFrequentSum({0, 5, 1}, 2, 2, 9), 9);  // outside the range
    const Series chosen = chosenDistances(state, 2, 0);  // held to 2-1
    // The distance is taken without a sign: positions 2 and 1 of draw 3 hold 8 and 3.
    EXPECT_EQ(chosen[3], 5);
}

TEST_F(NeighbourDistanceTest, NextValueTableFollowsTheNewestValue)
{
    const Series v = {0, 5, 7, 5, 9, 5, 7, 2, 5};
    const TextTable t = singleValueNextTable(v, 1, 8, 33, QStringLiteral("号距种类"));
    // A row's index is the candidate next value, so the ten rows run from 0 to 9, the largest
    // value in the series. A value that did not follow keeps a blank count instead of a 0.
    ASSERT_EQ(t.rows.size(), 10u);
    EXPECT_EQ(t.rows[7], (QStringList{" 5 7", "1"}));  // draws 2 and 4 are followed; draw 0 is no draw
    EXPECT_EQ(t.rows[9], (QStringList{" 5 9", "1"}));
    EXPECT_EQ(t.rows[0], (QStringList{" 5 0", ""}));
    EXPECT_EQ(t.widths, (std::vector<int>{1000, 1000}));
}

TEST_F(NeighbourDistanceTest, WindowListsChartsAndMovesThePair)
{
    loadSample(60);
    const auto w = open<Form28>();
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("号距走势--第")));
    EXPECT_EQ(w->view_mode(), 0);
    FlexGrid* data = grid(*w, "MSFlexGrid1");
    EXPECT_EQ(row(*data, 0).join(u','), QStringLiteral("期数,开奖号码,1-2位,2-3位,3-4位,4-5位,5-6位,号距和,最大号距"));
    EXPECT_EQ(grid(*w, "MSFlexGrid2")->TextMatrix(0, 0), QString());

    clickTab(*w, 2);
    EXPECT_EQ(pair(*w), QStringLiteral("1-2"));
    EXPECT_EQ(grid(*w, "MSFlexGrid2")->TextMatrix(0, 0), QStringLiteral("号距种类"));
    QTest::mouseClick(child<QRadioButton>(*w, QStringLiteral("Option6")), Qt::LeftButton);
    EXPECT_EQ(pair(*w), QStringLiteral("1-6"));
    // The distance between positions 1 and 6 is the last number minus the first, which equals the
    // sum of the five neighbour distances: 1 2 3 4 5 33 gives 1+1+1+1+28 = 33-1. So this chart
    // must match the sum column.
    for (int d = 1; d <= 60; ++d) ASSERT_EQ(w->attribute_values()[size_t(d)], data->TextMatrix(d, 7).toInt());
    QStringList sums;
    for (int d = state.last_draw_index - w->view_window() + 1; d <= state.last_draw_index; ++d) sums << data->TextMatrix(d, 7);
    EXPECT_EQ(w->printedValues(), sums);

    click(*w, "down");
    // 1-6 moves to 2-7, and the second position is held to 6.
    EXPECT_EQ(pair(*w), QStringLiteral("2-6"));
    click(*w, "up");
    click(*w, "up");
    // The first move up gives 1-5; the second starts from position 1 and wraps to 5-6.
    EXPECT_EQ(pair(*w), QStringLiteral("5-6"));
    child<QComboBox>(*w, QStringLiteral("Combo3"))->setCurrentText(QStringLiteral("2"));
    child<QComboBox>(*w, QStringLiteral("Combo4"))->setCurrentText(QStringLiteral("1"));
    key(*w, Qt::Key_W);  // 2-1 -> 1-0, held to 1-1: never the draw number
    EXPECT_EQ(pair(*w), QStringLiteral("1-1"));
    // A position compared with itself has distance 0 in each draw.
    for (int d = 1; d <= 60; ++d) ASSERT_EQ(w->attribute_values()[size_t(d)], 0);
}

TEST_F(NeighbourDistanceTest, OnlyTheLargestDistanceChartWritesItsBounds)
{
    loadSample(60);
    const auto w = open<Form28>();
    markBounds();
    clickTab(*w, 2);
    clickTab(*w, 3);
    EXPECT_TRUE(changedBounds().empty());
    clickTab(*w, 4);
    int lo = 99, hi = 0;
    // The bounds take in one draw more than the chart prints: they start at last - span, while the
    // printed values start at last - span + 1.
    for (int d = state.last_draw_index - w->view_window(); d <= state.last_draw_index; ++d) {
        lo = std::min(lo, w->distances().max_gap_values[size_t(d)]);
        hi = std::max(hi, w->distances().max_gap_values[size_t(d)]);
    }
    EXPECT_EQ(changedBounds(), ChartWindowFixture::pair(QStringLiteral("最大邻位差"), lo, hi));
    // A new mark is needed, or the pair just written would still count as a change.
    markBounds();
    click(*w, "up");  // the chosen-distance chart over tab 4 writes nothing
    EXPECT_TRUE(changedBounds().empty());
    key(*w, Qt::Key_A);
    EXPECT_FALSE(changedBounds().empty());
}

TEST_F(NeighbourDistanceTest, FewDrawsStillFindLargeSumsAndTheQueryColoursNineColumns)
{
    std::map<int, std::array<int, 6>> fixed;
    // The condition reads as (odd or 20), so eleven draws have the distance 1 between their first
    // two numbers and the sum 29, and nine have 2 and 10. The sum 29 is larger than the number of
    // draws, so a count table sized by draws would miss it.
    for (int d = 1; d <= 20; ++d) fixed[d] = d % 2 || d == 20 ? std::array<int, 6>{1, 2, 3, 4, 5, 30} : std::array<int, 6>{2, 4, 6, 8, 10, 12};
    loadSample(20, fixed);
    const auto w = open<Form28>();
    clickTab(*w, 3);
    EXPECT_EQ(w->most_frequent_sum(), 29);  // 11 draws of 29, 9 of 10
    // The query over the chosen distance 1-2.
    child<QLineEdit>(*w, QStringLiteral("Text1"))->setText(QStringLiteral("1"));
    click(*w, "查询");
    std::set<QString> expected;
    // Draw 20 matches the query as well but has no successor, so only the ten odd draws are
    // coloured.
    for (int d = 1; d <= 19; d += 2) expected.insert(drawNumberLabel(state, d));
    EXPECT_EQ(colouredDraws(*grid(*w, "MSFlexGrid1"), 9), expected);
    EXPECT_EQ(row(*grid(*w, "MSFlexGrid2"), 0), (QStringList{"种类", "号距", "次数", "百分比"}));
    // Draws 1 to 17 are followed by distance 2, nine times; draw 19 is followed by 1, once. The
    // more frequent value comes first.
    EXPECT_EQ(row(*grid(*w, "MSFlexGrid2"), 1).mid(1, 2), (QStringList{"2", "9"}));
}

}  // namespace
}  // namespace xylp::test
