// The blue eight-zone and red eleven-zone engine: layouts, hits, recent counts and percentages,
// omissions, zone kinds, the picks and the grid marks.
#include "charts/attributes1/zone_trends.h"
#include "zone_history.h"

#include <gtest/gtest.h>

namespace xylp::test {
namespace {

// Checks the zone arithmetic with no window open. A layout maps each number to a zone and a
// column; hits per zone and draw come from it, and zone kinds, recent counts and omissions are
// worked out from such series. Series are indexed by draw number from 1, so slot 0 is filler. Only
// the red hits test loads a history into the shared state; the others use layouts and hand-made
// values.
class ZoneTrendsTest : public ::testing::Test {
protected:
    TempProgramFolder folder;
    SharedState state;
};

TEST_F(ZoneTrendsTest, LayoutsNameTheirZonesAndColumns)
{
    const ZoneLayout blue = blueEightZones(), red = redElevenZones();
    EXPECT_EQ(blue.zoneTitle(1), QStringLiteral("区间一（1，9）"));
    EXPECT_EQ(red.zoneTitle(11), QStringLiteral("区间十一（11，22，33）"));
    EXPECT_EQ(blue.columnTitle(1), QStringLiteral("列1（1-8）"));
    EXPECT_EQ(red.columnTitle(3), QStringLiteral("列3（23-33）"));
    // Zones repeat every eight blues and columns advance: 9 is zone 1 again, in column 2. For red
    // 30, 29 = 2 x 11 + 7 gives zone 8, column 3.
    EXPECT_EQ(blue.zoneOf(9), 1);
    EXPECT_EQ(blue.columnOf(9), 2);
    EXPECT_EQ(red.zoneOf(30), 8);
    EXPECT_EQ(red.columnOf(30), 3);
    // Numbers outside the layout map to zone 0, which no real zone uses.
    EXPECT_EQ(blue.zoneOf(17), 0);
    EXPECT_EQ(red.zoneOf(0), 0);
}

TEST_F(ZoneTrendsTest, RedHitsKindsAndGridMarks)
{
    loadHistory(state, folder, drawLines({{1, 5, 12, 16, 23, 30}, {1, 2, 3, 4, 5, 6}}));
    const ZoneLayout red = redElevenZones();
    const auto hits = zoneHits(state, red);
    EXPECT_EQ(hits[1][1], 3);
    EXPECT_EQ(hits[5][1], 2);
    EXPECT_EQ(hits[8][1], 1);
    const ZoneKinds k = zoneKinds(hits, 1, 2);
    EXPECT_EQ(k.count[1], 3);
    EXPECT_EQ(k.list[1], QStringLiteral("1 5 8 "));
    EXPECT_EQ(k.count[2], 6);
    const auto columns = columnHits(state, red);
    // The three column counts are packed into one number, so 222 means two reds in each column.
    EXPECT_EQ(columns[1][1] * 100 + columns[2][1] * 10 + columns[3][1], 222);
    std::set<std::pair<int, int>> marks;
    for (const GridMark& m : gridMarks(state, red, 1)) marks.insert({m.row, m.col});
    EXPECT_EQ(marks, (std::set<std::pair<int, int>>{{1, 1}, {5, 1}, {1, 2}, {5, 2}, {1, 3}, {8, 3}}));
    EXPECT_TRUE(gridMarks(state, red, 3).empty());
    EXPECT_TRUE(gridMarks(state, red, 0).empty());
}

TEST_F(ZoneTrendsTest, PercentagesAndRecentCounts)
{
    const struct {
        int count, n;
        // A full bar is 2000 twips. It is scaled from the count, not from the cut label: 40 of 30
        // gives 2666.7, rounded to 2667, where 133 % would give 2660.
        const char* label;
        int bar;
    } cases[] = {{30, 30, " 100%", 2000}, {18, 30, " 60%", 1200}, {40, 30, " 133%", 2667}, {1, 3, " 33%", 667}, {0, 10, " 0%", 0}};
    for (const auto& c : cases) {
        const Percentage p = percentage(c.count, c.n);
        EXPECT_EQ(p.label, QString::fromUtf8(c.label));
        EXPECT_EQ(p.barTwips, c.bar) << c.label;
    }
    Series hits(41, 1);
    hits[0] = 0;
    const RecentCounts r = recentCounts(hits, 40);
    EXPECT_EQ(r.r30 * 10000 + r.r20 * 100 + r.r10, 302010);
    EXPECT_EQ(recentCounts(hits, 5).r30, 5);  // draws before 1 add nothing
    EXPECT_EQ(recentCounts(hits, 25).r10, 10);  // the window ends where it is told
}

TEST_F(ZoneTrendsTest, OmissionsAndTheirTop)
{
    const Series never(11, 0);
    const Series om = omissions(never, 1, 10);
    for (int d = 1; d <= 10; ++d) EXPECT_EQ(om[size_t(d)], d);
    EXPECT_EQ(omissionTop(om, 10, 40), 10);
    Series always(11, 1);
    EXPECT_EQ(omissionTop(omissions(always, 1, 10), 10, 40), 1);
    const Series mixed = {0, 1, 0, 0, 1, 0};
    EXPECT_EQ(omissions(mixed, 1, 5), (Series{0, 0, 1, 2, 0, 1}));
    // Draw 3 reaches an omission of 2, but a span of 1 ending at draw 5 no longer includes it.
    EXPECT_EQ(omissionTop(omissions(mixed, 1, 5), 5, 1), 1);
}

TEST_F(ZoneTrendsTest, PicksFollowTheirRules)
{
    // Kill and recommendation by the percentages P30, P20, P10 (counts 30 x P / 100 ...).
    const struct {
        int p30, p20, p10;
        bool killed;
    } kills[] = {{30, 30, 30, true}, {60, 50, 60, true}, {60, 55, 60, false}, {40, 30, 30, false}};
    for (const auto& k : kills) {
        // Percentages become counts: 55 % of 20 draws is 11, one hit more than the 10 of the
        // killed row above it.
        const RecentCounts c{k.p30 * 30 / 100, k.p20 * 20 / 100, k.p10 * 10 / 100};
        EXPECT_EQ(redZoneKilled(c), k.killed) << k.p30 << "," << k.p20 << "," << k.p10;
    }
    EXPECT_TRUE(redZoneRecommended({0, 0, 5}));
    EXPECT_FALSE(redZoneRecommended({0, 0, 4}));
    EXPECT_TRUE(blueZoneRecommended({0, 2, 0}));
    EXPECT_FALSE(blueZoneRecommended({0, 1, 0}));
}

}  // namespace
}  // namespace xylp::test
