// Neighbour-difference, remainder, 0/1/2-road and hot/warm/cold tests (tests 9-12 of the pass).
#include "condition_test_support.h"
#include "core/draw_loader.h"
#include "reduction/heat_test.h"
#include "reduction/road_test.h"
#include "support/heat_history.h"

#include <gtest/gtest.h>

namespace xylp::test {
namespace {

// Places in the pass's order, counted from 1; testKeeps subtracts 1 to index filterTests().
constexpr int kDifferences = 9, kRemainders = 10, kRoads = 11, kHeat = 12;

// A distance is the absolute difference of two adjacent reds in ticket order, without sorting: 09
// 02 10 gives d1 = 7 and d2 = 8. Six reds make five pairs, indexed 0 to 4.
TEST(NeighbourDifferenceTest, PairsListsAndSum)
{
    // A null list keeps the default text of the pair, while "" replaces it with an empty list that
    // allows no distance. The returned setter copies only the initializer_list, not its array,
    // which lives until the end of the full expression; it must therefore run inside the statement
    // that creates it, as it does within expectCases.
    auto pairs = [](std::initializer_list<int> ticked, const char* list = nullptr) {
        return [=](ConditionSet& c) {
            c.neighbours.enabled = true;
            for (int k : ticked) {
                c.neighbours.pairs[size_t(k)].ticked = true;
                if (list) c.neighbours.pairs[size_t(k)].text = QString::fromLatin1(list);
            }
        };
    };
    // Assigns only the sum, so pairs ticked earlier on the same set stay ticked.
    auto sum = [](const char* low, const char* high) {
        return [=](ConditionSet& c) {
            c.neighbours.enabled = true;
            c.neighbours.sum = {true, low, high};
        };
    };
    // 01 02 04 07 11 16 has the distances 1, 2, 3, 4 and 5, which add up to 15; the sum rows move
    // their limits around that value.
    expectCases({
        {"distances 1..5", kDifferences, pairs({0, 1, 2, 3, 4}), "01 02 04 07 11 16", true},
        {"d1 = 7", kDifferences, pairs({0}), "01 08 09 10 11 12", false},
        {"d1 = 7 allowed", kDifferences, pairs({0}, "7"), "01 08 09 10 11 12", true},
        {"absolute, ticket order: d1 7", kDifferences, pairs({0}, " 7"), "09 02 10 11 12 13", true},
        {"absolute, ticket order: d2 8", kDifferences, pairs({1}, "1, 8"), "09 02 10 11 12 13", true},
        {"d2 8 not listed", kDifferences, pairs({1}), "09 02 10 11 12 13", false},
        {"an empty list rejects all", kDifferences, pairs({4}, ""), "01 02 03 04 05 06", false},
        {"no pair ticked", kDifferences, pairs({}), "01 08 20 21 22 33", true},
        {"sum 15 above 5-14", kDifferences, sum("5", "14"), "01 02 04 07 11 16", false},
        {"sum 15 within 15-15", kDifferences, sum("15", "15"), "01 02 04 07 11 16", true},
        {"sum after the pairs", kDifferences,
         [&](ConditionSet& c) {
             // The distances pass their lists, but their sum 15 lies outside 1-1, so this row
             // shows that passing the pairs does not spare a ticket the sum check.
             pairs({0, 1, 2, 3, 4})(c);
             sum("1", "1")(c);
         },
         "01 02 04 07 11 16", false},
        {"位差和 without 位差缩号", kDifferences, [](ConditionSet& c) { c.neighbours.sum = {true, "1", "1"}; },
         "01 02 04 07 11 16", true},
    });
}

TEST(RemainderTest, DivisorsAndRemainders)
{
    // Divisors start at 3, so box(8, 7) sets row 5, column 7. Without limits the range is 0-3.
    auto box = [](int m, int r, const char* low = "0", const char* high = "3") {
        return [=](ConditionSet& c) {
            c.remainders.enabled = true;
            c.remainders.boxes[size_t(m - 3)][size_t(r)] = {true, low, high};
        };
    };
    // The count of reds leaving the remainder must lie within the limits. On 8, the reds 07 15 23
    // 31 leave 7 while 01 and 02 do not, so the count is 4: above 0-3, within 4-6.
    expectCases({
        {"six reds leave 0 on 3", kRemainders, box(3, 0), "03 06 09 12 15 18", false},
        {"none leaves 1 on 3", kRemainders, box(3, 1), "03 06 09 12 15 18", true},
        {"four reds leave 7 on 8", kRemainders, box(8, 7), "07 15 23 31 01 02", false},
        {"four within 4-6", kRemainders, box(8, 7, "4", "6"), "07 15 23 31 01 02", true},
        {"remainder 8 on 9", kRemainders, box(9, 8, "1", "1"), "08 15 23 31 01 02", true},
        {"no pair ticked", kRemainders, [](ConditionSet& c) { c.remainders.enabled = true; },
         "03 06 09 12 15 18", true},
    });
}

TEST(RoadTest, CountsSumsAndPatterns)
{
    // Whole tens belong to road 0 although 10 and 20 leave 1 and 2 on division by 3; 1 and 32
    // follow their remainder.
    EXPECT_EQ(redRoad(10), 0);
    EXPECT_EQ(redRoad(20), 0);
    EXPECT_EQ(redRoad(30), 0);
    EXPECT_EQ(redRoad(1), 1);
    EXPECT_EQ(redRoad(32), 2);
    auto roads = [](std::function<void(RoadConditions&)> f) {
        return [=](ConditionSet& c) {
            c.roads.enabled = true;
            f(c.roads);
        };
    };
    // With all set, every ticked pattern must match, so two different patterns reject any ticket
    // and none ticked keeps it. With any set, one match is enough and none ticked rejects. With
    // neither set, the ticks have no effect.
    auto patterns = [&](bool all, bool any, std::initializer_list<int> ticked) {
        return roads([=](RoadConditions& r) {
            r.patterns.all = all;
            r.patterns.any = any;
            for (int i : ticked) r.patterns.ticked[size_t(i)] = true;
        });
    };
    // The count boxes stand in the order road 2, road 0, road 1, unlike the sum boxes below, which
    // follow the road number.
    auto count = [&](int box, const char* low, const char* high) {
        return roads([=](RoadConditions& r) { r.counts[size_t(box)] = {true, low, high}; });
    };
    auto sum = [&](int box, const char* text) {
        return roads([=](RoadConditions& r) { r.sums[size_t(box)] = {true, text}; });
    };
    // Indexes of the patterns 231 and 222. The digits count the reds on roads 2, 0 and 1, in that
    // order: 02 05 03 06 09 01 has two, three and one, which is 231.
    constexpr int A = 0, B = 1;
    // The reds 01 to 06 put two on each road, with sums 9 (03 06), 5 (01 04) and 7 (02 05) for
    // roads 0, 1 and 2.
    expectCases({
        {"10 20 30 on road 0 (box 0·)", kRoads, count(1, "3", "3"), "10 20 30 01 02 04", true},
        {"road 2 count 2 (box 2·)", kRoads, count(0, "2", "2"), "01 02 03 04 05 06", true},
        {"road 1 count 2 (box 1·)", kRoads, count(2, "3", "4"), "01 02 03 04 05 06", false},
        {"road 0 sum 9 below 19-72", kRoads, sum(0, "19-72"), "01 02 03 04 05 06", false},
        {"road 1 sum 5", kRoads, sum(1, "5-5"), "01 02 03 04 05 06", true},
        {"road 2 sum 7", kRoads, sum(2, "8-75"), "01 02 03 04 05 06", false},
        {"a sum text without - sets nothing", kRoads, sum(0, "19"), "01 02 03 04 05 06", true},
        {"或 B:222", kRoads, patterns(false, true, {B}), "01 02 03 04 05 06", true},
        {"或 B:222 against H:321", kRoads, patterns(false, true, {B}), "02 05 08 03 06 01", false},
        {"与 A:231 and B:222", kRoads, patterns(true, false, {A, B}), "01 02 03 04 05 06", false},
        {"与 A:231 and B:222", kRoads, patterns(true, false, {A, B}), "02 05 03 06 09 01", false},
        {"或 with none", kRoads, patterns(false, true, {}), "01 02 03 04 05 06", false},
        {"与 with none", kRoads, patterns(true, false, {}), "01 02 03 04 05 06", true},
        {"与 B:222 alone", kRoads, patterns(true, false, {B}), "01 02 03 04 05 06", true},
        {"neither option", kRoads, patterns(false, false, {A}), "01 02 03 04 05 06", true},
    });
}

// Draw lines numbered 2020001.. with the given reds, blue 01.
QStringList drawLines(const std::vector<std::vector<int>>& draws)
{
    QStringList lines;
    // The index is raised by one and padded to three digits, so the first draw becomes 2020001.
    for (size_t d = 0; d < draws.size(); ++d) {
        QString line = QStringLiteral("2020%1").arg(d + 1, 3, 10, QLatin1Char('0'));
        for (int n : draws[d]) line += QStringLiteral(" %1").arg(n, 2, 10, QLatin1Char('0'));
        lines << line + QStringLiteral(" 01");
    }
    return lines;
}

TEST(HeatClasses, CountTheNewestElevenDrawsOfTheAnalysisWindow)
{
    SharedState state;
    loadDrawLines(state, drawLines(heatDraws()), QStringLiteral("500"));
    // The classes below depend on where the window ends, so the test stops here if the load left
    // another index.
    ASSERT_EQ(state.last_draw_index, 12);
    // Indexed by the red itself; 0 is cold, 1 warm and 2 hot.
    std::array<int, 34> cls = heatClasses(state);
    EXPECT_EQ(cls[1], 2);
    EXPECT_EQ(cls[2], 1);
    EXPECT_EQ(cls[3], 0);
    EXPECT_EQ(cls[4], 1);
    EXPECT_EQ(cls[5], 0);
    EXPECT_EQ(cls[28], 2);

    // The window ends at draw 5: draws 1..5 only; 1 in draws 3, 5 is warm, 4 in 1, 5 warm.
    state.last_draw_index = 5;
    // The same loaded draws are counted again; only the end of the window has moved.
    cls = heatClasses(state);
    EXPECT_EQ(cls[1], 1);
    EXPECT_EQ(cls[2], 0);
    EXPECT_EQ(cls[4], 1);
    // With no draw in the window even 28, hot above, falls back to cold.
    state.last_draw_index = 0;
    EXPECT_EQ(heatClasses(state)[28], 0);
}

TEST(HeatTest, CountsAndPatternsOfTheClassesOfTheLastClick)
{
    // The test reads the classes stored in the conditions, so a fixed table stands in for a draw
    // history and expectCases can use an empty SharedState.
    auto heat = [](std::function<void(HeatConditions&)> f) {
        return [=](ConditionSet& c) {
            c.heat.enabled = true;
            // 1-10 cold, 11-20 warm, 21-33 hot
            for (int n = 1; n <= 33; ++n) c.heat.classes[size_t(n)] = n <= 10 ? 0 : n <= 20 ? 1 : 2;
            f(c.heat);
        };
    };
    auto patterns = [&](bool all, bool any, std::initializer_list<int> ticked) {
        return heat([=](HeatConditions& h) {
            h.patterns.all = all;
            h.patterns.any = any;
            for (int i : ticked) h.patterns.ticked[size_t(i)] = true;
        });
    };
    // Pattern digits count cold, warm and hot reds in that order: 01 02 03 11 21 22 is 312, and 01
    // 11 21 22 23 24 is 114.
    constexpr int A = 0, L = 11;
    // Rows that only tick a count box use its default limits 0-3; boxes 0, 1 and 2 are cold, warm
    // and hot.
    expectCases({
        {"或 L:114 with 1 cold 1 warm 4 hot", kHeat, patterns(false, true, {L}), "01 11 21 22 23 24", true},
        {"或 L:114 with A:312", kHeat, patterns(false, true, {L}), "01 02 03 11 21 22", false},
        {"或 A:312", kHeat, patterns(false, true, {A, L}), "01 02 03 11 21 22", true},
        {"与 two patterns", kHeat, patterns(true, false, {A, L}), "01 02 03 11 21 22", false},
        {"或 none", kHeat, patterns(false, true, {}), "01 02 03 11 21 22", false},
        {"cold 3 within 0-3", kHeat, heat([](HeatConditions& h) { h.counts[0].ticked = true; }), "01 02 03 11 21 22",
         true},
        {"cold 4 above 0-3", kHeat, heat([](HeatConditions& h) { h.counts[0].ticked = true; }), "01 02 03 04 21 22",
         false},
        {"hot 4 above 0-3", kHeat, heat([](HeatConditions& h) { h.counts[2].ticked = true; }), "01 11 21 22 23 24",
         false},
        {"warm 1 within 1-1", kHeat, heat([](HeatConditions& h) { h.counts[1] = {true, "1", "1"}; }),
         "01 11 21 22 23 24", true},
    });
    // Classes never computed: every number cold.
    ConditionSet c;
    // The classes are left as a new ConditionSet has them. All six reds must count as cold to
    // reach 6-6; the table above would give only one.
    c.heat.enabled = true;
    c.heat.counts[0] = {true, "6", "6"};
    EXPECT_TRUE(testKeeps(kHeat, c, "01 11 21 22 23 24"));
}

}  // namespace
}  // namespace xylp::test
