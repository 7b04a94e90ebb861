// The remainder series, the remainder table, the band counts and the seven distribution grids.
#include "chart_history.h"
#include "charts/attributes2/remainder_series.h"

#include <gtest/gtest.h>

namespace xylp::test {
namespace {

class RemainderTest : public ::testing::Test {
protected:
    void load(const std::vector<std::array<int, 6>>& reds) { loadHistory(state, folder, drawLines(reds)); }
    TempProgramFolder folder;
    SharedState state;
};

TEST_F(RemainderTest, SeriesListsTheRedsOfTheRemainder)
{
    load({{3, 5, 12, 20, 27, 31}, {1, 2, 4, 5, 7, 8}});
    const RemainderSeries r = remainderSeries(state, 3, 0);
    EXPECT_EQ(r.numbers[1], QStringLiteral(" 3 12 27"));
    EXPECT_EQ(r.count[1], 3);
    EXPECT_EQ(r.numbers[2], QString());
    EXPECT_EQ(r.count[2], 0);
    const QStringList nine = remainderTable(9, 33);
    EXPECT_EQ(nine[0], QStringLiteral("9 18 27 "));
    EXPECT_EQ(nine[1], QStringLiteral("1 10 19 28 "));
    EXPECT_EQ(nine.size(), 9);
}

TEST_F(RemainderTest, GridsTable)
{
    load({{1, 8, 9, 17, 25, 33}, {1, 4, 7, 10, 13, 16}, {1, 4, 7, 10, 13, 16}, {2, 5, 8, 11, 14, 17}});
    struct Case {
        int divisor, row, k;
        int number;
        bool hit;
    };
    const Case cases[] = {
        {8, 1, 1, 5, true},   // 1, 9, 17, 25, 33
        {8, 1, 0, 1, true},   // 8
        {8, 1, 2, 1, false},  // a miss in the first row shows 1
        {9, 1, 0, 1, true},   // 9
        {9, 1, 1, 1, true},   // 1
        {9, 1, 6, 1, true},   // 33
        {9, 1, 7, 1, true},   // 25
        {9, 1, 8, 2, true},   // 8 and 17
        {9, 1, 2, 1, false},
        {3, 2, 1, 6, true},   // six reds of remainder 1
        {3, 3, 1, 6, true},   // hit in two rows running
        {3, 4, 1, 1, false},  // then 1 at the next miss
        {3, 3, 0, 2, false},  // grey counters in the other classes
        {3, 4, 2, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("N=%1 row %2 k=%3").arg(c.divisor).arg(c.row).arg(c.k).toStdString());
        const RemainderGrid g = remainderGrid(state, c.divisor);
        const auto cell = g.cells.at(g.draws[size_t(c.row)], c.k);
        EXPECT_EQ(cell.number, c.number);
        EXPECT_EQ(cell.hit, c.hit);
    }
    // Every row's counts add up to 6; the texts are the grid's own.
    for (int n = kFirstDivisor; n <= kLastDivisor; ++n) {
        const RemainderGrid g = remainderGrid(state, n);
        for (int row = 1; row < int(g.draws.size()); ++row) {
            int sum = 0;
            for (int k = 0; k < n; ++k) {
                const auto cell = g.cells.at(g.draws[size_t(row)], k);
                if (cell.hit) sum += cell.number;
            }
            EXPECT_EQ(sum, 6) << n << " " << row;
        }
    }
    EXPECT_EQ(remainderGrid(state, 8).drawTexts[1], QStringLiteral("01 08 09 17 25 33 "));
}

TEST(RemainderColours, FollowTheDivisor)
{
    EXPECT_EQ(remainderHitColour(3, 2), rgb(255, 0, 0));
    EXPECT_EQ(remainderHitColour(3, 1), rgb(0, 0, 255));
    EXPECT_EQ(remainderHitColour(7, 6), rgb(255, 0, 0));
    EXPECT_EQ(remainderHitColour(8, 6), rgb(255, 0, 0));
    EXPECT_EQ(remainderHitColour(9, 7), rgb(0, 0, 255));
    EXPECT_EQ(remainderHitColour(9, 8), rgb(0, 0, 255));
    EXPECT_EQ(remainderHitColour(9, 0), rgb(255, 0, 0));
}

TEST_F(RemainderTest, GridRowsStopAtTheEndOfTheAnalysisWindow)
{
    load({{1, 8, 9, 17, 25, 33}, {1, 4, 7, 10, 13, 16}, {1, 4, 7, 10, 13, 16}});
    state.last_draw_index = 2;
    const RemainderGrid g = remainderGrid(state, 5);
    EXPECT_EQ(g.draws.size(), 3u);  // rows 1 and 2 only
    const auto bands = remainderBandCounts(state, 3);
    ASSERT_EQ(bands.size(), 11u);
    EXPECT_EQ(bands[10][1], 6);  // the newest column is draw 2
    EXPECT_EQ(bands[9][0], 2);   // draw 1: 9, 33
    EXPECT_EQ(bands[8][0], 0);   // no draw before draw 1
}

}  // namespace
}  // namespace xylp::test
