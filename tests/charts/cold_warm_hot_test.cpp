// The cold/warm/hot engine: the three tests, the shape classes, the classification pass and the
// current classes, and the explanation built from the settings.
#include "charts/attributes1/cold_warm_hot.h"
#include "zone_history.h"

#include <gtest/gtest.h>

namespace xylp::test {
namespace {

class ColdWarmHotTest : public ::testing::Test {
protected:
    void load(const std::vector<std::array<int, 6>>& reds, const std::vector<int>& blues = {})
    {
        loadHistory(state, folder, drawLinesWithBlues(reds, blues));
    }
    // Hits of n in draws from..to, counted by hand.
    int hits(int n, int from, int to) const
    {
        int h = 0;
        for (int d = std::max(from, 1); d <= to; ++d)
            for (int k = 1; k <= 6; ++k) h += state.red(d, k) == n;
        return h;
    }
    TempProgramFolder folder;
    SharedState state;
};

TEST_F(ColdWarmHotTest, TheThreeTestsRunInOrderEachOnItsOwn)
{
    const struct {
        ColdWarmHotSettings settings;
        std::vector<int> codes;  // hits 0..5
    } cases[] = {
        {{11, 2, 2, 2}, {1, 1, 2, 3, 3, 3}},
        {{11, 3, 3, 3}, {1, 1, 1, 2, 3, 3}},
        {{11, 3, 2, 1}, {1, 1, 3, 3, 3, 3}},  // 2 hits pass all three: hot
        {{11, 1, 9, 4}, {1, 0, 0, 0, 0, 3}},  // 1..4 hits pass no test
    };
    for (const auto& c : cases)
        for (int h = 0; h <= 5; ++h) EXPECT_EQ(classOfHits(h, c.settings), c.codes[size_t(h)]) << h;
}

TEST_F(ColdWarmHotTest, ShapeClassesOfTheSixteenCompositions)
{
    const char* table[] = {"312", "222", "213", "321", "231", "411", "132", "123",
                           "402", "303", "420", "114", "141", "330", "204", "033"};
    for (int j = 0; j < 16; ++j) {
        const QString cwh = QString::fromUtf8(table[j]);
        EXPECT_EQ(shapeClassOf(cwh[0].digitValue(), cwh[1].digitValue(), cwh[2].digitValue()), j + 1) << table[j];
        EXPECT_EQ(shapeLetter(j + 1), QString(QChar(u'A' + j)));
    }
    for (const char* none : {"600", "510", "501", "060", "051", "015", "006", "150", "105", "240", "042", "024"})
        EXPECT_EQ(shapeClassOf(none[0] - '0', none[1] - '0', none[2] - '0'), 0) << none;
    EXPECT_EQ(shapeLetter(0), QString());
}

TEST_F(ColdWarmHotTest, DesignSettingsClassifyEveryRedOnce)
{
    load(sampleReds(120, kZoneSeed));
    const ColdWarmHot r = calculateColdWarmHot(state, {});
    EXPECT_EQ(r.firstClassified, 12);
    int compositions = 0;
    for (int d = 1; d <= 120; ++d) {
        SCOPED_TRACE(d);
        if (!r.classified(d)) {
            EXPECT_EQ(r.cold_count[size_t(d)] + r.warm_count[size_t(d)] + r.hot_count[size_t(d)], 0);
            EXPECT_EQ(r.shape_class[size_t(d)], 0);
            continue;
        }
        const int c = r.cold_count[size_t(d)], w = r.warm_count[size_t(d)], h = r.hot_count[size_t(d)];
        ASSERT_EQ(c + w + h, 6);
        EXPECT_EQ(r.shape_class[size_t(d)], shapeClassOf(c, w, h));
        for (int k = 1; k <= 6; ++k) {
            const int n = state.red(d, k);
            const int expected = classOfHits(hits(n, d - 11, d - 1), {});
            EXPECT_EQ(r.position_class[size_t(k)][size_t(d)], expected);
            // At the newest draw a number's class is its current class: the eleven draws up to and
            // including that draw.
            const int numberExpected = d == 120 ? classOfHits(hits(n, 110, 120), {}) : expected;
            EXPECT_EQ(r.number_class[size_t(n)][size_t(d)], numberExpected);
        }
        ++compositions;
    }
    int counted = 0;
    for (const auto& plane : r.composition_count)
        for (const auto& line : plane)
            for (int n : line) counted += n;
    EXPECT_EQ(counted, compositions);
}

TEST_F(ColdWarmHotTest, SettingsThatOverlapCountAPositionInEveryCounter)
{
    // Number 9 comes in draws 1 and 2 and again in draw 3: going into draw 3 it has 2 hits.
    load({{1, 2, 9, 20, 30, 33}, {3, 4, 9, 21, 31, 32}, {5, 6, 9, 22, 25, 26}});
    const ColdWarmHot r = calculateColdWarmHot(state, {2, 3, 2, 1});
    ASSERT_TRUE(r.classified(3));
    EXPECT_EQ(r.position_class[3][3], 3);
    // Reds 5, 6, 22, 25, 26 have 0 hits (cold only); 9 counts as cold, warm and hot.
    EXPECT_EQ(r.cold_count[3], 6);
    EXPECT_EQ(r.warm_count[3], 1);
    EXPECT_EQ(r.hot_count[3], 1);
    EXPECT_EQ(r.shape_class[3], 0);
}

TEST_F(ColdWarmHotTest, CurrentClassesFollowTheBoxesAndIncludeTheNewestDraw)
{
    load({{1, 2, 3, 4, 5, 6}, {1, 2, 3, 7, 8, 9}, {1, 2, 10, 11, 12, 13}, {1, 14, 15, 16, 17, 18}},
         {5, 6, 5, 5});
    // Period 3: draws 2..4. Number 1: 3 hits, 2: 2, 3: 1, 4: 0.
    ColdWarmHot r = calculateColdWarmHot(state, {3, 3, 3, 3});
    EXPECT_EQ(r.recent_hits[1], 3);
    EXPECT_EQ(r.recent_hits[14], 1);  // the newest draw counts
    EXPECT_EQ(r.current_class[1], 1);  // exactly 3: warm
    EXPECT_EQ(r.current_class[2], 0);  // 2 < 3: cold
    EXPECT_EQ(r.number_class[1][4], 2);
    r = calculateColdWarmHot(state, {3, 2, 2, 2});
    EXPECT_EQ(r.current_class[1], 2);
    EXPECT_EQ(r.current_class[2], 1);
    EXPECT_EQ(r.current_class[4], 0);
    EXPECT_EQ(r.number_class[1][4], 3);
    // The blue is classed among the blues: draw 4's blue 5 came twice in draws 1..3.
    EXPECT_EQ(r.position_class[7][4], 2);
    r = calculateColdWarmHot(state, {3, 1, 5, 4});  // 2 hits pass no test: no class
    EXPECT_EQ(r.current_class[2], -1);
    EXPECT_EQ(r.number_class[2][4], 0);
}

TEST_F(ColdWarmHotTest, PeriodsOutsideTheHistoryReadNothingBeforeDrawOne)
{
    load(sampleReds(20, kZoneSeed));
    ColdWarmHot r = calculateColdWarmHot(state, {-5, 2, 2, 2});
    EXPECT_EQ(r.firstClassified, 1);
    EXPECT_EQ(r.cold_count[1], 6);  // no look-back: every red cold
    r = calculateColdWarmHot(state, {1000, 2, 2, 2});
    EXPECT_FALSE(r.classified(20));
    EXPECT_EQ(r.recent_hits[size_t(state.red(20, 1))], hits(state.red(20, 1), 1, 20));
}

TEST_F(ColdWarmHotTest, ExplanationIsBuiltFromTheSettings)
{
    EXPECT_EQ(coldWarmHotNote({}),
              QStringLiteral("说明：冷温热是根据前11期的号码统计得来的，在前11期中出现次数大于2次的是热码，等于2次的是温码，小于2次的是"
                             "冷码；在总体走势图，A为312即：3个冷码1个温码2个热码，B为222，C为213，D为321，E为231，F为411，G为132，"
                             "H为123，I为402，J为303，K为420，L为114，M为141，N为330，O为204，P为033。"));
    const QString note = coldWarmHotNote({10, 3, 2, 4});
    EXPECT_TRUE(note.contains(QStringLiteral("前10期中出现次数大于4次的是热码，等于2次的是温码，小于3次的是冷码；")));
}

}  // namespace
}  // namespace xylp::test
