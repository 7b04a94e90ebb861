/*
 * Checks the number pickers and the combination arithmetic against values that can be worked out
 * by hand. The smart picks multiply numbers of recent draws by 0.618 or twice that and cut off the
 * fraction, so short invented draw lists fix their whole result. Random picks are judged by what
 * many presses reach together, and ranks by walking through all combinations in order. The
 * combination analysis is counted on one or two draws, where each total follows from the
 * binomials.
 */
#include "core/draw_loader.h"
#include "reduction/combination_analysis.h"
#include "reduction/combinations.h"
#include "reduction/number_picks.h"
#include "ticket_test_support.h"

#include <gtest/gtest.h>
#include <set>

namespace xylp::test {
namespace {

// A shared state over the given draw lines (oldest first).
struct Draws : TicketFixture {
    // The base fixture is built first, so state exists when the lines are loaded into it.
    explicit Draws(const QStringList& lines) { loadDrawLines(state, lines, QStringLiteral("500")); }
};

TEST(SmartPicks, OneDrawGivesItsBasesAndTheirNeighbours)
{
    Draws f({QStringLiteral("2003001 01 05 10 20 30 33 16")});
    ASSERT_EQ(f.state.last_draw_index, 1);
    // A red 1: Int(0.618) = 0 ticks only 1; twice it (1.236) ticks 1 and 2. Bases above 33 tick nothing.
    EXPECT_EQ(smartRedPick(f.state), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 17, 18, 19, 20, 21, 23, 24, 25}));
    // Blue 16: 9.888 ticks 9; the steps that need older draws add nothing.
    EXPECT_EQ(smartBluePick(f.state), (std::vector<int>{9}));
}

TEST(SmartPicks, ThreeDrawsAndTooFewDraws)
{
    Draws f({QStringLiteral("2003001 10 12 14 16 18 20 02"), QStringLiteral("2003002 11 13 15 17 19 21 03"),
             QStringLiteral("2003003 05 22 23 24 25 26 16")});
    const std::vector<int> reds = smartRedPick(f.state);
    const std::set<int> picked(reds.begin(), reds.end());
    // The newest first red 5: 3.09 gives 3, 4, 2 and 6.18 gives 6, 7, 5.
    for (int n : {2, 3, 4, 5, 6, 7}) EXPECT_TRUE(picked.count(n)) << n;
    // y0 = 16, y1 = 3, y2 = 2: 9; Int(1.854) + 1 = 2; Int(3.708) + 1 = 4; Int(2.472) + 1 = 3.
    EXPECT_EQ(smartBluePick(f.state), (std::vector<int>{2, 3, 4, 9}));

    Draws none({});
    EXPECT_TRUE(smartRedPick(none.state).empty());
    EXPECT_TRUE(smartBluePick(none.state).empty());
    Draws two({QStringLiteral("2003001 10 12 14 16 18 20 02"), QStringLiteral("2003002 01 13 15 17 19 21 16")});
    // With y0 = 16 and y1 = 2 the steps give 9, Int(1.236) + 1 = 2 and Int(2.472) + 1 = 3.
    EXPECT_EQ(smartBluePick(two.state), (std::vector<int>{2, 3, 9}));  // step 5 needs a third draw
}

TEST(RandomPicks, EveryNumberReachableOnlyInRangeAndRepeatable)
{
    ProgramRandom random;
    std::set<int> reds, blues;
    for (int press = 0; press < 200; ++press) {
        const std::vector<int> r = randomRedPick(random), b = randomBluePick(random);
        ASSERT_FALSE(r.empty());
        ASSERT_FALSE(b.empty());
        EXPECT_LE(b.size(), 4u);
        reds.insert(r.begin(), r.end());
        blues.insert(b.begin(), b.end());
    }
    // Picks are pooled over the 200 presses. 33 distinct values with 1 as the lowest and 33 as the
    // highest can only be the full range.
    EXPECT_EQ(reds.size(), 33u);
    EXPECT_EQ(*reds.begin(), 1);
    EXPECT_EQ(*reds.rbegin(), 33);
    EXPECT_EQ(blues.size(), 16u);
    EXPECT_EQ(*blues.rbegin(), 16);

    // Two new generators must give equal picks when both are called in the same order, red before
    // blue.
    ProgramRandom a, b;
    EXPECT_EQ(randomRedPick(a), randomRedPick(b));
    EXPECT_EQ(randomBluePick(a), randomBluePick(b));
}

TEST(Combinations, RankAndCombinationAgreeOverAllSixOfThirtyThree)
{
    EXPECT_EQ(binomial(33, 6), 1107568);
    int c[6] = {1, 2, 3, 4, 5, 6};
    std::int64_t rank = 0;
    // nextCombination advances c in place and returns false after the last one, so rank counts
    // from 0 and ends at the number of combinations, one above the highest rank. The ASSERTs stop
    // at the first mismatch instead of reporting up to a million.
    do {
        ASSERT_EQ(combinationRank(c, 6, 33), rank);
        int back[6];
        combinationOfRank(rank, 6, 33, back);
        ASSERT_TRUE(std::equal(c, c + 6, back)) << rank;
        ++rank;
    } while (nextCombination(c, 6, 33));
    EXPECT_EQ(rank, 1107568);
    int last[6];
    combinationOfRank(1107567, 6, 33, last);
    EXPECT_EQ(std::vector<int>(last, last + 6), (std::vector<int>{28, 29, 30, 31, 32, 33}));
}

TEST(CombinationAnalysis, ListsEveryDrawnCombinationByItsNumbers)
{
    Draws one({QStringLiteral("2003001 01 02 03 04 05 06 07")});
    const QStringList pairs = combinationAnalysis(one.state, 2);
    // Six reds give C(6,2) = 15 pairs, and a last line holds the total. Triples are C(6,3) = 20
    // and quads C(6,4) = 15, again with one line more.
    ASSERT_EQ(pairs.size(), 16);
    EXPECT_EQ(pairs.first(), QStringLiteral("1 , 2 : 1次"));
    EXPECT_EQ(pairs[14], QStringLiteral("5 , 6 : 1次"));
    EXPECT_EQ(pairs.last(), QStringLiteral("15个"));
    const QStringList triples = combinationAnalysis(one.state, 3);
    ASSERT_EQ(triples.size(), 21);
    EXPECT_EQ(triples.last(), QStringLiteral("20个"));
    // (2nd, 3rd, 4th) and (2nd, 3rd, 5th) once each.
    EXPECT_EQ(triples.count(QStringLiteral("2 , 3 , 4 : 1次")), 1);
    EXPECT_EQ(triples.count(QStringLiteral("2 , 3 , 5 : 1次")), 1);
    const QStringList quads = combinationAnalysis(one.state, 4);
    ASSERT_EQ(quads.size(), 16);
    EXPECT_EQ(quads.first(), QStringLiteral("1 , 2 , 3 , 4 : 1次"));
    EXPECT_EQ(quads.last(), QStringLiteral("15个"));
    // A second run starts from empty counts.
    EXPECT_EQ(combinationAnalysis(one.state, 2), pairs);

    Draws two({QStringLiteral("2003001 01 05 09 20 30 33 07"), QStringLiteral("2003002 02 05 09 21 31 32 07")});
    const QStringList shared = combinationAnalysis(two.state, 2);
    EXPECT_TRUE(shared.contains(QStringLiteral("5 , 9 : 2次")));
    // Each draw has 15 pairs and only 5 with 9 is in both, so 15 + 15 - 1 = 29 differ.
    EXPECT_EQ(shared.last(), QStringLiteral("29个"));
    // Only the analysis window counts.
    two.state.first_draw_index = 2;
    // Starting at draw 2 leaves one draw, in which the pair occurs once.
    EXPECT_FALSE(combinationAnalysis(two.state, 2).contains(QStringLiteral("5 , 9 : 2次")));
}

}  // namespace
}  // namespace xylp::test
