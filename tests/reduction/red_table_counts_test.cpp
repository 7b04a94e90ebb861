// The counting tests look their counts up per red for reds 0..63 and count red by red otherwise.
// Over random tickets with reds on both sides of that border (and repeated reds), every verdict
// agrees with the count worked out here straight from the reds.
#include "reduction/heat_test.h"
#include "reduction/last_digit_tests.h"
#include "reduction/remainder_test.h"
#include "reduction/road_test.h"
#include "reduction/zone_tests.h"

#include <functional>
#include <random>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

// Checks five families of reduction tests against a slow recount. Each case fills a conditions
// object, builds the tested object from it, and hands expectSameVerdicts two callables: the
// object's passes() and a lambda that works the same verdict out with count, sumOf or a plain
// loop. The conditions and the lambda state the same limits twice, so changing a range in one
// means changing it in the other.
RangeCondition rangeCondition(int lower, int upper) { return {true, QString::number(lower), QString::number(upper)}; }

// How many reds fall in class k of classOf.
int count(const std::array<int, 6>& reds, const std::function<int(int)>& classOf, int k)
{
    // A class function returns -1 for a red that belongs nowhere; since k is never negative here,
    // such a red is simply not counted. Repeated reds count once per occurrence.
    int n = 0;
    for (int v : reds) n += classOf(v) == k;
    return n;
}

int sumOf(const std::array<int, 6>& reds, const std::function<int(int)>& classOf, int k)
{
    int s = 0;
    for (int v : reds) s += classOf(v) == k ? v : 0;
    return s;
}

// ASSERT_EQ leaves only this helper at the first mismatch, so a calling test still goes on to its
// next comparison.
void expectSameVerdicts(const std::function<bool(const std::array<int, 6>&)>& test,
                        const std::function<bool(const std::array<int, 6>&)>& expected)
{
    // The fixed seed gives every call the same tickets, so a failing one can be reproduced.
    std::mt19937 random(7);
    long long kept = 0;
    for (int i = 0; i < 60000; ++i) {
        std::array<int, 6> reds;
        const int top = i % 3 == 0 ? 80 : 64;  // a third of the tickets may leave the tables
        // With top 64 the remainder is 0..66 and the red -3..63; with top 80 it reaches 79. The
        // conversion to int comes before the subtraction, so the low values become negative
        // instead of wrapping.
        for (int& v : reds) v = int(random() % unsigned(top + 3)) - 3;
        const bool verdict = test(reds);
        ASSERT_EQ(verdict, expected(reds)) << reds[0] << ' ' << reds[1] << ' ' << reds[2] << ' ' << reds[3] << ' '
                                           << reds[4] << ' ' << reds[5];
        kept += verdict;
    }
    // Agreement alone would also hold if both sides gave one constant verdict.
    EXPECT_GT(kept, 100);  // the conditions keep some tickets and reject others
    EXPECT_LT(kept, 59900);
}

TEST(RedTableCounts, ZonesAndElevenZones)
{
    ZoneConditions z;
    z.enabled = true;
    z.zones = {rangeCondition(1, 3), rangeCondition(0, 2), rangeCondition(1, 6)};
    const ZoneTest zones(z);
    // Reds 1..11 give 0, 12..22 give 1 and 23..33 give 2.
    auto zoneOf = [](int v) { return v >= 1 && v <= 33 ? (v - 1) / 11 : -1; };
    expectSameVerdicts([&](const auto& r) { return zones.passes(r); }, [&](const auto& r) {
        // Limits that six reds cannot break, a minimum of 0 or a maximum of 6, are left out.
        return count(r, zoneOf, 0) >= 1 && count(r, zoneOf, 0) <= 3 && count(r, zoneOf, 1) <= 2 && count(r, zoneOf, 2) >= 1;
    });

    ElevenZoneConditions e;
    e.enabled = true;
    for (auto& zone : e.zones) zone = {true, QStringLiteral("0-1")};
    const ElevenZoneTest eleven(e);
    // Reds 1, 12 and 23 share class 0; 11, 22 and 33 share class 10.
    auto elevenOf = [](int v) { return v >= 1 && v <= 33 ? (v - 1) % 11 : -1; };
    expectSameVerdicts([&](const auto& r) { return eleven.passes(r); }, [&](const auto& r) {
        for (int k = 0; k < 11; ++k)
            if (count(r, elevenOf, k) > 1) return false;
        return true;
    });
}

TEST(RedTableCounts, LastDigitsAndSameDigitGroups)
{
    LastDigitConditions c;
    c.enabled = true;
    c.digitSum = rangeCondition(12, 30);
    for (auto& d : c.digits) d = rangeCondition(0, 2);
    c.sameDigitGroups = rangeCondition(1, 1);
    const LastDigitPickTest pick(c);
    const SameDigitTest same(c);
    // Reds above 33 still count here, so 64 has last digit 4; only negative ones drop out.
    auto digitOf = [](int v) { return v >= 0 ? v % 10 : -1; };
    expectSameVerdicts([&](const auto& r) { return pick.passes(r); }, [&](const auto& r) {
        int sum = 0;
        for (int d = 0; d < 10; ++d) {
            if (count(r, digitOf, d) > 2) return false;
            // A digit adds to the sum once however many reds end in it: 3, 13 and 25 give 3 + 5 =
            // 8.
            sum += count(r, digitOf, d) > 0 ? d : 0;
        }
        return sum >= 12 && sum <= 30;
    });
    expectSameVerdicts([&](const auto& r) { return same.passes(r); }, [&](const auto& r) {
        int groups = 0;
        // A group is a digit shared by at least two reds, so 3, 13, 23 make one group and 3, 13,
        // 5, 15 make two.
        for (int d = 0; d < 10; ++d) groups += count(r, digitOf, d) >= 2;
        return groups == 1;
    });
}

TEST(RedTableCounts, RoadsAndHeat)
{
    RoadConditions c;
    c.enabled = true;
    c.counts = {rangeCondition(1, 3), rangeCondition(1, 4), rangeCondition(0, 3)};  // roads 2, 0, 1
    c.sums = {TextCondition{true, QStringLiteral("10-120")}, TextCondition{true, QStringLiteral("0-150")},
              TextCondition{true, QStringLiteral("5-200")}};
    // The expected verdict covers counts and sums only, so the patterns must stay out of play.
    c.patterns.all = c.patterns.any = false;
    const RoadTest roads(c);
    expectSameVerdicts([&](const auto& r) { return roads.passes(r); }, [&](const auto& r) {
        const int c0 = count(r, redRoad, 0), c1 = count(r, redRoad, 1), c2 = count(r, redRoad, 2);
        const int s0 = sumOf(r, redRoad, 0), s1 = sumOf(r, redRoad, 1), s2 = sumOf(r, redRoad, 2);
        return c2 >= 1 && c2 <= 3 && c0 >= 1 && c0 <= 4 && c1 <= 3 && s0 >= 10 && s0 <= 120 && s1 <= 150 &&
               s2 >= 5 && s2 <= 200;
    });

    HeatConditions h;
    h.enabled = true;
    h.counts = {rangeCondition(1, 4), rangeCondition(1, 3), rangeCondition(0, 2)};
    h.patterns.all = h.patterns.any = false;
    for (int n = 1; n <= 33; ++n) h.classes[size_t(n)] = n % 4;  // 3 counts as hot
    const HeatTest heat(h);
    // Folds 2 and 3 into hot, so red 7 (7 % 4 = 3) gives 2. Reds outside 1..33 count as cold
    // rather than being left out.
    auto classOf = [](int v) { return v >= 1 && v <= 33 ? std::min(v % 4, 2) : 0; };
    expectSameVerdicts([&](const auto& r) { return heat.passes(r); }, [&](const auto& r) {
        const int cold = count(r, classOf, 0), warm = count(r, classOf, 1), hot = count(r, classOf, 2);
        return cold >= 1 && cold <= 4 && warm >= 1 && warm <= 3 && hot <= 2;
    });
}

TEST(RedTableCounts, EveryDivisorAndRemainder)
{
    // For divisor 3 each remainder must occur at least once.
    auto lower = [](int m) { return m == 3 ? 1 : 0; };
    auto upper = [](int m) { return m <= 4 ? 3 : 2; };
    RemainderConditions c;
    c.enabled = true;
    for (int m = kFirstDivisor; m <= kLastDivisor; ++m)
        for (int r = 0; r < m; ++r) c.boxes[size_t(m - kFirstDivisor)][size_t(r)] = rangeCondition(lower(m), upper(m));
    const RemainderTest test(c);
    expectSameVerdicts([&](const auto& reds) { return test.passes(reds); }, [&](const auto& reds) {
        for (int m = kFirstDivisor; m <= kLastDivisor; ++m)
            for (int r = 0; r < m; ++r) {
                int n = 0;
                // The v >= 0 check matters because -3 % 3 is 0 in C++ and would otherwise be
                // counted.
                for (int v : reds) n += v >= 0 && v % m == r;
                if (n < lower(m) || n > upper(m)) return false;
            }
        return true;
    });

    // A range that no count of six reds reaches rejects every ticket.
    c.boxes[2][4] = rangeCondition(7, 9);
    const RemainderTest none(c);
    EXPECT_FALSE(none.passes({0, 1, 2, 3, 4, 5}));
    // All six reds leave remainder 4 when divided by 5, yet six is still below the minimum of 7.
    EXPECT_FALSE(none.passes({4, 9, 14, 19, 24, 29}));
    // 99 also leaves 4 but lies beyond 63, which takes the red by red count to the same rejection.
    EXPECT_FALSE(none.passes({4, 9, 14, 19, 24, 99}));
}

}  // namespace
}  // namespace xylp::test
