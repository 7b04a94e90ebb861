// Classical designs as wheel tables, the point-adding construction and the search over orbits of
// a permutation group.
#include "reduction/wheel_builder.h"
#include "reduction/wheel_constructions.h"
#include "reduction/wheel_orbits.h"
#include "reduction/wheel_subsets.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace xylp::test {
namespace {

using wheel::Mask;

Mask maskOf(const WheelTicket& t)
{
    Mask m = 0;
    for (int v : t) m |= Mask{1} << (v - 1);
    return m;
}

std::vector<Mask> masksOf(const std::vector<WheelTicket>& tickets)
{
    std::vector<Mask> out;
    for (const auto& t : tickets) out.push_back(maskOf(t));
    return out;
}

// How many of the sets hold each t-subset of 0..n-1, as the smallest and largest count.
std::pair<int, int> coverageRange(const std::vector<Mask>& sets, int n, int t)
{
    std::map<Mask, int> count;
    for (Mask b : sets) wheel::forEachSubset(b, t, [&](Mask s) { ++count[s]; });
    int least = 1 << 30, most = 0;
    wheel::forEachSubset(wheel::allPoints(n), t, [&](Mask s) {
        const auto it = count.find(s);
        const int c = it == count.end() ? 0 : it->second;
        least = std::min(least, c);
        most = std::max(most, c);
    });
    return {least, most};
}

TEST(WheelConstructions, SteinerSystemsHoldEverySubsetExactlyOnce)
{
    struct Case {
        const char* name;
        std::vector<Mask> blocks;
        int n, t;
        std::size_t size;
    };
    const Case cases[] = {
        {"S(5,6,12)", masksOf(steinerSystem12()), 12, 5, 132},
        {"S(5,6,24)", masksOf(steinerSystem24()), 24, 5, 7084},
        {"S(4,5,23)", derivedDesign(masksOf(steinerSystem24()), 23), 23, 4, 1771},
        {"S(3,6,22)", masksOf(steinerSystem22()), 22, 3, 77},
        {"S(3,6,26)", masksOf(inversivePlaneOrder5()), 26, 3, 130},
        {"S(2,6,31)", masksOf(projectivePlaneOrder5()), 31, 2, 31},
        {"S(2,3,21)", steinerTripleSystem21(), 21, 2, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.blocks.size(), c.size);
        EXPECT_EQ(std::set<Mask>(c.blocks.begin(), c.blocks.end()).size(), c.size);
        for (Mask b : c.blocks) EXPECT_EQ(b >> c.n, 0u);
        EXPECT_EQ(coverageRange(c.blocks, c.n, c.t), std::make_pair(1, 1));
    }
}

TEST(WheelConstructions, PointAddingGivesTheSmallestTableFor25Reds)
{
    // 7084 + 1771 + 385 + 70 + 11 tickets: the Schönheim bound, every 5-subset of 25 reds served.
    const auto table = pointAddedCovering25();
    EXPECT_EQ(table.size(), 9321u);
    EXPECT_EQ(table.size(), wheelLowerBound(25, 5, 5));
    EXPECT_TRUE(verifyWheel(25, 5, 5, table).ok);
    // Adding a point to a covering missing a t-subset leaves it missing.
    auto s24 = masksOf(steinerSystem24());
    s24.pop_back();
    const auto broken = addPoint(s24, derivedDesign(masksOf(steinerSystem24()), 23), 25);
    EXPECT_EQ(coverageRange(broken, 25, 5).first, 0);
}

TEST(WheelConstructions, CombiningCoversEverySubsetFromSmallerCoverings)
{
    CoveringLibrary library;
    library.combine();
    struct Case {
        int v, k, t;
        std::size_t size;
    };
    // The point-adding chain to 25 reds comes out of the rules by itself; 26 reds take the split
    // 24 + 2: C(24,6,5) + C(24,5,4)·C(2,1,1) + C(24,4,3)·C(2,2,2).
    const Case cases[] = {
        {22, 3, 2, 81}, {23, 4, 3, 466}, {24, 5, 4, 2237}, {25, 6, 5, 9321}, {26, 6, 5, 12116},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "C(" << c.v << "," << c.k << "," << c.t << ") " << library.recipe(c.v, c.k, c.t));
        const auto blocks = library.blocks(c.v, c.k, c.t);
        EXPECT_EQ(blocks.size(), c.size);
        EXPECT_EQ(library.size(c.v, c.k, c.t), c.size);
        for (Mask b : blocks) {
            EXPECT_LE(wheel::bitCount(b), c.k);
            EXPECT_EQ(b >> c.v, 0u);
        }
        EXPECT_GE(coverageRange(blocks, c.v, c.t).first, 1);
    }
    // As a table of tickets (sets of five filled up to six, repeats dropped): every 5-subset of
    // 26 reds served, checked by the wheel verifier.
    const auto table = combinedTable(library, 26, 5);
    EXPECT_LE(table.size(), 12116u);
    EXPECT_GT(table.size(), 12000u);
    EXPECT_TRUE(verifyWheel(26, 5, 5, table).ok);
    // A covering offered for a part (the affine plane of order 3: twelve lines holding every pair
    // of nine points once) goes into what is made from it.
    std::vector<Mask> plane;
    const auto point = [](int x, int y) { return Mask{1} << (3 * (x % 3) + y % 3); };
    for (int c = 0; c < 3; ++c) {
        plane.push_back(point(c, 0) | point(c, 1) | point(c, 2));
        for (int m = 0; m < 3; ++m) plane.push_back(point(0, c) | point(1, m + c) | point(2, 2 * m + c));
    }
    ASSERT_EQ(coverageRange(plane, 9, 2), std::make_pair(1, 1));
    const std::uint64_t before = library.size(10, 3, 2);
    library.offer(9, 3, 2, plane);
    library.combine();
    EXPECT_EQ(library.size(9, 3, 2), 12u);
    EXPECT_LT(library.size(10, 3, 2), before);
    EXPECT_GE(coverageRange(library.blocks(10, 3, 2), 10, 2).first, 1);
}

TEST(WheelConstructions, ConstructionsStartTheTablesTheyFit)
{
    EXPECT_EQ(constructionFor(12, 5, 5).size(), 132u);
    EXPECT_EQ(constructionFor(24, 5, 5).size(), 7084u);
    EXPECT_EQ(constructionFor(25, 5, 5).size(), 9321u);
    EXPECT_EQ(constructionFor(23, 3, 3).size(), 77u);
    EXPECT_TRUE(constructionFor(20, 5, 5).empty());
}

TEST(WheelOrbits, GroupsArePermutationsOfTheirOrder)
{
    // Each generator is a permutation, and the orbits of the points and pairs have the sizes the
    // group's transitivity gives.
    for (int n : {12, 16, 20, 24, 26, 28, 33}) {
        auto groups = wheelGroups(n);
        const auto small = smallWheelGroups(n);
        EXPECT_FALSE(small.empty());
        groups.insert(groups.end(), small.begin(), small.end());
        std::set<std::string> names;
        for (const WheelGroup& g : groups) {
            EXPECT_TRUE(names.insert(g.name).second) << g.name << " twice in the menus";
            SCOPED_TRACE(g.name);
            EXPECT_EQ(g.n, n);
            for (const auto& p : g.generators) {
                std::set<int> images(p.begin(), p.end());
                EXPECT_EQ(images.size(), static_cast<std::size_t>(n));
                EXPECT_EQ(*images.begin(), 0);
                EXPECT_EQ(*images.rbegin(), n - 1);
            }
        }
    }
    // PSL(2,q) is 3-homogeneous on the projective line for q = 3 mod 4: one orbit of triples.
    EXPECT_EQ(SubsetOrbits(projectiveLineGroup(23, false), 3).count(), 1u);
    // The affine group of the field of 25 elements is 2-transitive; a cycle of 20 has 10 orbits of
    // pairs (differences 1..10).
    EXPECT_EQ(SubsetOrbits(affineLineGroup(25, 1), 2).count(), 1u);
    EXPECT_EQ(SubsetOrbits(cyclicGroup(20, 1, false), 2).count(), 10u);
    // Orbit sizes add up to all subsets.
    const SubsetOrbits o(cyclicGroup(7, 2, true, 1), 4);
    std::uint64_t total = 0;
    for (std::uint32_t i = 0; i < o.count(); ++i) total += o.size(i);
    EXPECT_EQ(total, wheel::binomial(15, 4));
}

TEST(WheelOrbits, OrbitCoverServesEverySubset)
{
    struct Case {
        WheelGroup group;
        int x, y;
    };
    const Case cases[] = {
        {cyclicGroup(20, 1, false), 4, 4}, {affineLineGroup(19, 2, 1), 6, 5}, {cyclicGroup(7, 2, true, 1), 6, 4},
        {projectiveLineGroup(13, true), 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group.name);
        const OrbitCoverProblem p(c.group, 6, c.x, c.y);
        ASSERT_TRUE(p.ok());
        const auto s = solveOrbitCover(p, 7, 200);
        const auto tickets = p.tickets(s.orbits);
        EXPECT_EQ(tickets.size(), s.tickets);
        std::vector<WheelTicket> table;
        for (Mask m : tickets) {
            WheelTicket t{};
            for (int j = 0; j < 6; ++j, m &= m - 1) t[j] = std::countr_zero(m) + 1;
            table.push_back(t);
        }
        EXPECT_TRUE(verifyWheel(c.group.n, c.x, c.y, table).ok);
        // The local search never ends above its greedy start, and the same seed repeats.
        EXPECT_LE(s.tickets, solveOrbitCover(p, 7, 0).tickets);
        EXPECT_EQ(solveOrbitCover(p, 7, 200).orbits, s.orbits);
    }
}

TEST(WheelOrbits, WeightingSearchReachesTheSteinerSystemFromAGreedyCover)
{
    // Under a cycle of 11 with one fixed point the greedy cover of the 5-subsets of 12 reds is far
    // above 132; the weighting search finds S(5,6,12), every 5-subset in exactly one ticket.
    const OrbitCoverProblem p(cyclicGroup(11, 1, false, 1), 6, 5, 5);
    ASSERT_TRUE(p.ok());
    const OrbitCoverSolution greedy = solveOrbitCover(p, 1, 0);
    ASSERT_GT(greedy.tickets, 132u);
    const OrbitCoverSolution best = improveOrbitCover(p, greedy, 1, 100'000'000);
    EXPECT_EQ(best.tickets, 132u);
    EXPECT_EQ(p.tickets(best.orbits).size(), best.tickets);
    EXPECT_EQ(coverageRange(p.tickets(best.orbits), 12, 5), std::make_pair(1, 1));
    // A cover it cannot better comes back as it was, and the same seed repeats.
    EXPECT_EQ(improveOrbitCover(p, best, 2, 10'000'000).tickets, 132u);
    EXPECT_EQ(improveOrbitCover(p, greedy, 1, 100'000'000).orbits, best.orbits);
}

}  // namespace
}  // namespace xylp::test
