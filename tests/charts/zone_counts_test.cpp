// The zone window's engine: zone counts, range steps, the zone grid's layout, the three-count query
// and the combined chart's plan.
#include "charts/attributes1/zone_counts.h"
#include "zone_history.h"

#include <gtest/gtest.h>

namespace xylp::test {
namespace {

// Gives each test its own program folder and state, filled through load. The folder is declared
// first, so it is destroyed after the state.
class ZoneCountsTest : public ::testing::Test {
protected:
    // The keys of fixed are draw numbers counted from 1; the other draws come from the constant
    // seed and are the same on every run.
    void load(int count, const std::map<int, std::array<int, 6>>& fixed = {})
    {
        loadHistory(state, folder, drawLines(sampleReds(count, kZoneSeed, fixed)));
    }
    TempProgramFolder folder;
    SharedState state;
};

TEST_F(ZoneCountsTest, CountsEachZoneOfEveryDraw)
{
    // Draw 3 tests the zone borders: 11 still belongs to the first zone, 12 and 22 to the second,
    // 23 and 33 to the third. With 20 that makes 1, 3, 2. The series is indexed by zone from 0,
    // then by draw from 1.
    load(3, {{1, {1, 5, 12, 16, 23, 30}}, {2, {1, 2, 3, 4, 5, 6}}, {3, {11, 12, 22, 23, 33, 20}}});
    const ZoneSeries z = zoneCountSeries(state);
    const std::array<std::array<int, 3>, 3> expected = {{{2, 2, 2}, {6, 0, 0}, {1, 3, 2}}};
    for (int d = 1; d <= 3; ++d)
        for (size_t k = 0; k < 3; ++k) EXPECT_EQ(z[k][size_t(d)], expected[size_t(d - 1)][k]) << d << "," << k;
    EXPECT_EQ(zoneCountText(0), QString());
    EXPECT_EQ(zoneCountText(6), QStringLiteral("6"));
    EXPECT_EQ(zonePattern(state, 3), QStringLiteral("132"));
}

TEST_F(ZoneCountsTest, RangeStepsFollowTheirTables)
{
    struct Case {
        bool up;
        const char* from;
        std::optional<std::pair<int, int>> to;
    };
    // The step is looked up by the start of the current range, and the two directions divide the
    // numbers differently. Up cycles 1, 15, 8 and back to 1; down cycles through the thirds 1-11,
    // 12-22 and 23-33. A start that is not in the table, such as 5, gives no range.
    const Case zones[] = {{true, "1", {{15, 22}}},  {true, "15", {{8, 14}}},  {true, "8", {{1, 7}}},
                          {false, "1", {{12, 22}}}, {false, "12", {{23, 33}}}, {false, "23", {{1, 11}}},
                          {true, "5", std::nullopt}, {false, "abc", std::nullopt}};
    for (const Case& c : zones) {
        SCOPED_TRACE(c.from);
        const auto r = zoneRangeStep(c.up, QString::fromUtf8(c.from));
        // The assertion ends the test on a mismatch, so *c.to is read just when both sides hold a
        // range.
        ASSERT_EQ(r.has_value(), c.to.has_value());
        if (r) { EXPECT_EQ(std::make_pair(r->from, r->to), *c.to); }
    }
    const struct {
        bool up;
        const char* from;
        int to;
    } singles[] = {{true, "1", 33}, {false, "33", 1}, {true, "17", 16}, {false, "17", 18}, {true, "x", 33}, {false, "x", 1},
                   {false, "1e30", 1}};
    for (const auto& c : singles) {
        const NumberRange r = singleNumberStep(c.up, QString::fromUtf8(c.from), 1, 33);
        EXPECT_EQ(r.from, c.to) << c.from;
        EXPECT_EQ(r.to, c.to) << c.from;
    }
}

TEST_F(ZoneCountsTest, ZoneGridHasSevenColumnsAZone)
{
    QStringList headers, counts;
    for (int c = 1; c < ZoneGrid::kColumns; ++c) {
        headers << ZoneGrid::header(c);
        counts << ZoneGrid::countHeader(c);
    }
    EXPECT_EQ(headers.join(u' '), QStringLiteral("1 - - - - - 11 12 - - - - - 22 23 - - - - - 33"));
    EXPECT_EQ(counts.join(QString()), QStringLiteral("012345601234560123456"));
    // A column is 7 * zone + count + 1, with zones from 0: count 6 of the first zone is column 7,
    // count 0 of the third is 15. Column 0 lies outside the three zones, which is why the loop
    // above starts at 1.
    EXPECT_EQ(ZoneGrid::columnOf(0, 6), 7);
    EXPECT_EQ(ZoneGrid::columnOf(2, 0), 15);
    EXPECT_EQ(ZoneGrid::markColour(1), rgb(255, 0, 0));
    EXPECT_EQ(ZoneGrid::markColour(2), rgb(0, 0, 255));
}

TEST_F(ZoneCountsTest, ThreeCountQueryCountsBothEnds)
{
    const std::array<int, 6> twoEach = {1, 5, 12, 16, 23, 30};
    load(10, {{2, twoEach}, {4, twoEach}, {7, twoEach}, {3, {1, 2, 3, 4, 5, 6}}});
    const ZoneSeries z = zoneCountSeries(state);
    const auto query = [&](int from, int to) {
        return threeCountQuery(z, queryRange(state, drawNumberLabel(state, from), drawNumberLabel(state, to)), {2, 2, 2});
    };
    // Seeded draws may happen to split 2-2-2 as well, so the expected list is completed from the
    // series itself, without duplicates and in ascending order like the query result.
    const auto expected = [&](std::vector<int> hits) {  // the fixed draws and any sample draw alike
        for (int d = 1; d <= 10; ++d)
            if (z[0][size_t(d)] == 2 && z[1][size_t(d)] == 2 && z[2][size_t(d)] == 2 && std::find(hits.begin(), hits.end(), d) == hits.end())
                hits.push_back(d);
        std::sort(hits.begin(), hits.end());
        return hits;
    };
    EXPECT_EQ(query(2, 7), [&] { auto h = expected({2, 4, 7}); std::erase_if(h, [](int d) { return d < 2 || d > 7; }); return h; }());
    EXPECT_TRUE(query(7, 2).empty());
    // A range whose two ends are the same draw finds nothing, even though draw 4 matches. Draw 3
    // likewise is missed by 3 to 3 but found as the upper end of 1 to 3.
    EXPECT_TRUE(query(4, 4).empty());
    EXPECT_EQ(threeCountQuery(z, queryRange(state, drawNumberLabel(state, 3), drawNumberLabel(state, 3)), {6, 0, 0}).size(), 0u);
    EXPECT_EQ(threeCountQuery(z, queryRange(state, drawNumberLabel(state, 1), drawNumberLabel(state, 3)), {6, 0, 0}),
              std::vector<int>{3});
}

TEST_F(ZoneCountsTest, CombinedChartShowsTheNewestElevenDrawsOfTheAnalysisWindow)
{
    load(20, {{15, {1, 2, 12, 23, 24, 25}}});
    ZoneCombinedChartPlan plan = planZoneCombinedChart(state);
    ASSERT_EQ(plan.columns, 11);
    EXPECT_EQ(plan.draws.front(), 10);
    EXPECT_EQ(plan.draws.back(), 20);
    // Eleven columns of six reds make 66 labels, and the ten gaps between columns make 60
    // segments, six to a gap. The first column carries no draw label, so the ten labels start with
    // draw 11.
    EXPECT_EQ(plan.numberLabels.size(), 66u);
    EXPECT_EQ(plan.segments.size(), 60u);
    EXPECT_EQ(plan.drawLabels.size(), 10u);
    EXPECT_EQ(plan.patternLabels[5].text, QStringLiteral("213"));  // draw 15 in column 6
    // Columns stand 10 apart: index 5 is at 53 and index 10 at 103.
    EXPECT_EQ(plan.patternLabels[5].left, 53);
    EXPECT_EQ(plan.patternLabels[10].left, 103);
    EXPECT_EQ(plan.drawLabels[0].text, drawNumberLabel(state, 11));
    EXPECT_EQ(plan.segments[0].colour, paletteColour(1));
    EXPECT_EQ(plan.segments[5].colour, paletteColour(6));

    // Moving the index is enough, with no reload: the next plan covers draws 5 to 15 and puts draw
    // 15 in the last column.
    state.last_draw_index = 15;  // the analysis window moved back
    plan = planZoneCombinedChart(state);
    EXPECT_EQ(plan.draws.back(), 15);
    EXPECT_EQ(plan.patternLabels.back().text, QStringLiteral("213"));

    state.last_draw_index = 4;  // fewer than eleven draws: only the columns that have one
    plan = planZoneCombinedChart(state);
    EXPECT_EQ(plan.columns, 4);
    EXPECT_EQ(plan.numberLabels.size(), 24u);
    EXPECT_EQ(plan.draws.front(), 1);
}

}  // namespace
}  // namespace xylp::test
