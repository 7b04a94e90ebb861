/*
 * Checks how a condition text is read and applied to the six reds of a ticket: by the sum of
 * chosen positions, by the distance between two of them, or by a number list per position. Kind
 * and text build a PositionCondition, and passes then answers for one ticket at a time. B> keeps
 * the tickets that match and C> rejects them. The first test pins single readings, odd inputs
 * included; the second holds the two prefixes against each other over a whole range of tickets.
 */
#include "reduction/position_conditions.h"
#include "condition_test_support.h"

#include <gtest/gtest.h>

namespace xylp::test {
namespace {

struct PositionConditionCase {
    PositionCondition::Kind kind;
    const char* text;
    const char* ticket;
    bool passes;
};

TEST(PositionConditions, ItemsAreReadAsWritten)
{
    using K = PositionCondition::Kind;
    // The groups between slashes belong to positions 1 to 6 in order, and a star accepts any
    // number. C> turns round the joint result, so a ticket that misses just one group passes it.
    const char* const positional = "B>16位定位号码|1,2,3,4,5/*/*/*/*/29,30,31,32,33/;";
    const char* const positionalDrop = "C>16位定位号码|1,2,3,4,5/*/*/*/*/29,30,31,32,33/;";
    // In the first rows 02+03 = 5 is listed and 03+04 = 7 is not. 和值尾数 takes the last digit of the
    // sum: 30 is dropped for its 0, 31 passes. Reds 05 and 08 are 3 apart and kept, 05 and 09 are
    // 4 apart and not. Where a text holds two items, both must be met.
    const PositionConditionCase cases[] = {
        {K::SumFeature, "B>12位和值|YYnnnnn:3,4,5;", "01 02 10 20 30 33", true},
        {K::SumFeature, "B>12位和值|YYnnnnn:3,4,5;", "02 03 10 20 30 33", true},
        {K::SumFeature, "B>12位和值|YYnnnnn:3,4,5;", "03 04 10 20 30 33", false},
        {K::SumFeature, "C>和值尾数|YYYYYYn:0;", "01 02 03 04 05 15", false},
        {K::SumFeature, "C>和值尾数|YYYYYYn:0;", "01 02 03 04 05 16", true},
        // the blue character of the mask is never read; "y" is no "Y"
        {K::SumFeature, "B>12位和值|YYnnnnY:3;", "01 02 10 20 30 33", true},
        {K::SumFeature, "B>12位和值|YynnnnY:1;", "01 02 10 20 30 33", true},
        // a name is a label: the mask chooses the positions
        {K::SumFeature, "B>34位和值|YYnnnnn:3;", "01 02 10 20 30 33", true},
        {K::SumFeature, "X>12位和值|YYnnnnn:99;", "01 02 10 20 30 33", true},
        {K::SumFeature, "B>12位和值|YYnnnnn:;", "01 02 10 20 30 33", false},
        {K::Distance, "B>YYnnnn|1,2,3,;", "05 06 20 21 30 31", true},
        {K::Distance, "B>YYnnnn|1,2,3,;", "05 08 20 21 30 31", true},
        {K::Distance, "B>YYnnnn|1,2,3,;", "05 09 20 21 30 31", false},
        {K::Distance, "C>nnnnYY|1,;", "05 09 20 21 30 31", false},
        {K::Distance, "C>nnnnYY|1,;", "05 09 20 21 29 31", true},
        {K::Distance, "B>YYnnnn|1,;B>nnnnYY|1,;", "01 02 10 20 30 31", true},
        {K::Distance, "B>YYnnnn|1,;B>nnnnYY|1,;", "01 02 10 20 30 32", false},
        // the same position twice: d = 0, which the empty last piece lists
        {K::Distance, "B>Ynnnnn|5,;", "01 02 10 20 30 32", true},
        {K::Distance, "C>Ynnnnn|5,;", "01 02 10 20 30 32", false},
        {K::Distance, "B>YYnnnn|;", "01 02 10 20 30 32", false},   // no distance listed
        {K::Distance, "C>YYnnnn|;", "01 02 10 20 30 32", true},
        {K::Distance, "B>nnnnnn|5,;", "01 02 10 20 30 32", true},  // no "Y": no condition
        {K::Distance, "C>nnnnnn|1,;", "01 02 10 20 30 32", true},
        {K::Distance, "B> YYnnnn |1,;", "01 02 10 20 30 32", true},  // the mask is trimmed
        {K::Positional, positional, "03 10 15 20 25 31", true},
        {K::Positional, positional, "06 10 15 20 25 31", false},
        {K::Positional, positional, "03 10 15 20 25 28", false},
        {K::Positional, positionalDrop, "03 10 15 20 25 31", false},
        {K::Positional, positionalDrop, "06 10 15 20 25 31", true},
        {K::Positional, positionalDrop, "03 10 15 20 25 28", true},
        // all "*": true; fewer than six groups leave the rest free
        {K::Positional, "B>位定位号码|*/*/*/*/*/*/;", "03 10 15 20 25 28", true},
        {K::Positional, "C>位定位号码|*/*/*/*/*/*/;", "03 10 15 20 25 28", false},
        {K::Positional, "B>12345位定位号码|1,2,3/2,3,4/10,11,12/14,15,16/17,18,19", "01 02 10 14 17 33", true},
        {K::Positional, "B>12345位定位号码|1,2,3/2,3,4/10,11,12/14,15,16/17,18,19", "01 02 10 14 20 33", false},
    };
    for (const PositionConditionCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.ticket);
        EXPECT_EQ(PositionCondition(c.kind, QString::fromUtf8(c.text)).passes(redsOf(c.ticket)), c.passes);
    }
}

// C> rejects exactly what B> keeps, over every ticket of reds 1..12.
TEST(PositionConditions, DropRejectsWhatKeepKeeps)
{
    const PositionCondition keep(PositionCondition::Kind::Positional, QStringLiteral("B>16位定位号码|1,2,3/*/*/*/*/9,10/"));
    const PositionCondition drop(PositionCondition::Kind::Positional, QStringLiteral("C>16位定位号码|1,2,3/*/*/*/*/9,10/"));
    int kept = 0;
    std::array<int, 6> r{};
    // Each bound leaves room for the larger reds that follow, so the loops meet all C(12,6) = 924
    // ascending tickets once.
    for (r[0] = 1; r[0] <= 7; ++r[0])
        for (r[1] = r[0] + 1; r[1] <= 8; ++r[1])
            for (r[2] = r[1] + 1; r[2] <= 9; ++r[2])
                for (r[3] = r[2] + 1; r[3] <= 10; ++r[3])
                    for (r[4] = r[3] + 1; r[4] <= 11; ++r[4])
                        for (r[5] = r[4] + 1; r[5] <= 12; ++r[5]) {
                            EXPECT_NE(keep.passes(r), drop.passes(r));
                            kept += keep.passes(r);
                        }
    // The answers would also differ throughout if keep rejected everything, so some ticket must be
    // kept. By the lists 175 are: 55 with a last red of 9 and 120 with 10.
    EXPECT_GT(kept, 0);
}

}  // namespace
}  // namespace xylp::test
