// The wheel builder: exact small cases, repeatability, lower bounds and the derived tables.
#include "reduction/wheel_builder.h"
#include "reduction/wheel_constructions.h"
#include "reduction/wheel_subsets.h"

#include <gtest/gtest.h>

#include <set>

namespace xylp::test {
namespace {

WheelBuildOptions smallSearch(std::uint64_t seed = 1)
{
    WheelBuildOptions o;
    o.seed = seed;
    o.effort = 8'000'000;
    o.stallEffort = 2'000'000;
    return o;
}

std::vector<WheelTicket> allTickets(int n)
{
    std::vector<WheelTicket> out;
    wheel::forEachSubset(wheel::allPoints(n), 6, [&](wheel::Mask m) {
        WheelTicket t{};
        for (int j = 0; j < 6; ++j, m &= m - 1) t[j] = std::countr_zero(m) + 1;
        out.push_back(t);
    });
    return out;
}

// Whether some table of `size` tickets over n reds serves 中x保y (by trying every one).
bool someTableOfSize(int n, int x, int y, int size)
{
    const auto all = allTickets(n);
    std::vector<int> pick(size);
    for (int i = 0; i < size; ++i) pick[i] = i;
    const int m = static_cast<int>(all.size());
    for (;;) {
        std::vector<WheelTicket> table;
        for (int i : pick) table.push_back(all[i]);
        if (verifyWheel(n, x, y, table).ok) return true;
        int i = size - 1;
        while (i >= 0 && pick[i] == m - size + i) --i;
        if (i < 0) return false;
        ++pick[i];
        for (int j = i + 1; j < size; ++j) pick[j] = pick[j - 1] + 1;
    }
}

// A table size for n reds, 中 x 保 y.
struct SizeCase {
    int n, x, y;
    std::uint64_t size;
};

TEST(WheelBuilder, FindsTheKnownSmallestTables)
{
    const SizeCase cases[] = {
        {8, 6, 5, 4},  {9, 6, 4, 3}, {8, 4, 2, 1}, {10, 6, 2, 1}, {9, 5, 2, 1},
        {12, 5, 5, 132},  // the Steiner system on 12 points
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("n=%1 x=%2 y=%3").arg(c.n).arg(c.x).arg(c.y).toStdString());
        const WheelBuildResult r = buildWheel(c.n, c.x, c.y, smallSearch());
        EXPECT_TRUE(verifyWheel(c.n, c.x, c.y, r.tickets).ok);
        EXPECT_EQ(r.tickets.size(), c.size);
    }
}

TEST(WheelBuilder, SmallestSizesAreTrulySmallest)
{
    // No table of 3 tickets serves 8 reds 中6保5, none of 2 serves 9 reds 中6保4, and none of one
    // serves once n > 6 + x - y.
    EXPECT_FALSE(someTableOfSize(8, 6, 5, 3));
    EXPECT_FALSE(someTableOfSize(9, 6, 4, 2));
    EXPECT_FALSE(someTableOfSize(9, 4, 2, 1));
}

TEST(WheelBuilder, SameSeedAndEffortGiveTheSameTable)
{
    const auto a = buildWheel(14, 4, 3, smallSearch(5));
    const auto b = buildWheel(14, 4, 3, smallSearch(5));
    EXPECT_EQ(a.tickets, b.tickets);
    EXPECT_TRUE(verifyWheel(14, 4, 3, a.tickets).ok);
}

TEST(WheelBuilder, SearchNeverEndsAboveItsStartAndKeepsLinesSorted)
{
    for (auto [n, x, y] : {std::tuple{11, 5, 4}, {13, 3, 3}, {16, 6, 3}, {10, 4, 4}}) {
        SCOPED_TRACE(QStringLiteral("n=%1 x=%2 y=%3").arg(n).arg(x).arg(y).toStdString());
        const auto r = buildWheel(n, x, y, smallSearch());
        EXPECT_TRUE(verifyWheel(n, x, y, r.tickets).ok);
        EXPECT_LE(r.tickets.size(), r.startSize);
        EXPECT_GE(r.tickets.size(), wheelLowerBound(n, x, y));
        EXPECT_TRUE(std::is_sorted(r.tickets.begin(), r.tickets.end()));
        for (const auto& t : r.tickets) EXPECT_TRUE(std::is_sorted(t.begin(), t.end()));
    }
}

TEST(WheelBuilder, TabuRepairKeepsTheGuaranteeAndRepeats)
{
    // Tabu search from the greedy start: complete, never above the start, the same with the same
    // seed, and at the proven smallest size on the small cases.
    const SizeCase cases[] = {{8, 6, 5, 4}, {9, 6, 4, 3}, {12, 5, 5, 132}, {13, 3, 3, 0}, {16, 6, 4, 0}};
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("n=%1 x=%2 y=%3").arg(c.n).arg(c.x).arg(c.y).toStdString());
        WheelBuildOptions o = smallSearch(3);
        o.tabu = true;
        const auto r = buildWheel(c.n, c.x, c.y, o);
        EXPECT_TRUE(verifyWheel(c.n, c.x, c.y, r.tickets).ok);
        EXPECT_LE(r.tickets.size(), r.startSize);
        if (c.size) { EXPECT_EQ(r.tickets.size(), c.size); }
        EXPECT_EQ(buildWheel(c.n, c.x, c.y, o).tickets, r.tickets);
    }
}

TEST(WheelBuilder, CompletesAGivenStart)
{
    // The plane on 31 reds as the start for 33 reds: the builder adds what the two new reds need.
    WheelBuildOptions o = smallSearch();
    o.start = projectivePlaneOrder5();
    const auto r = buildWheel(33, 2, 2, o);
    EXPECT_TRUE(verifyWheel(33, 2, 2, r.tickets).ok);
    EXPECT_LE(r.tickets.size(), 39u);
}

TEST(WheelBuilder, LowerBounds)
{
    const SizeCase cases[] = {
        {12, 5, 5, 132}, {22, 3, 3, 77}, {26, 3, 3, 130}, {31, 2, 2, 31}, {25, 5, 5, 9321},
        {10, 5, 5, 44},  {8, 6, 5, 3},   {9, 6, 4, 2},    {10, 6, 2, 1},  {33, 6, 5, 6795},
    };
    for (const SizeCase& c : cases) EXPECT_EQ(wheelLowerBound(c.n, c.x, c.y), c.size) << c.n << c.x << c.y;
}

TEST(WheelBuilder, DerivedTablesKeepTheGuarantee)
{
    // Dropping the last red of the 12-point Steiner system gives a 中5保5 table for 11 reds;
    // pruning it removes only tickets nothing needs.
    const auto twelve = buildWheel(12, 5, 5, smallSearch()).tickets;
    const auto eleven = dropLastRed(12, twelve);
    for (const auto& t : eleven)
        for (int v : t) EXPECT_LE(v, 11);
    EXPECT_TRUE(verifyWheel(11, 5, 5, eleven).ok);
    const auto pruned = pruneWheel(11, 5, 5, eleven);
    EXPECT_TRUE(verifyWheel(11, 5, 5, pruned).ok);
    EXPECT_LE(pruned.size(), eleven.size());
    // Every ticket left is needed: without any one the table fails.
    for (std::size_t i = 0; i < pruned.size(); i += 7) {
        auto less = pruned;
        less.erase(less.begin() + static_cast<std::ptrdiff_t>(i));
        EXPECT_FALSE(verifyWheel(11, 5, 5, less).ok) << i;
    }
}

TEST(WheelBuilder, RejectsParametersItCannotServe)
{
    EXPECT_THROW(buildWheel(5, 3, 2, smallSearch()), std::invalid_argument);
    EXPECT_THROW(buildWheel(20, 3, 4, smallSearch()), std::invalid_argument);
    EXPECT_THROW(buildWheel(40, 3, 3, smallSearch()), std::invalid_argument);
}

}  // namespace
}  // namespace xylp::test
