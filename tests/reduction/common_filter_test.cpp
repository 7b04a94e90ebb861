#include "reduction/common_filter.h"
#include "condition_test_support.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

// Master box ticked, every row unticked, the newest draw 01 02 03 04 05 06.
CommonFilterConditions noRows()
{
    CommonFilterConditions c = defaultCommonFilterConditions();
    c.enabled = true;
    for (int i = 0; i < 6; ++i) c.newestDraw[size_t(i)] = i + 1;
    return c;
}

// Only one row ticked, with the given box texts.
CommonFilterConditions only(CommonRow row, const QString& lower, const QString& upper = {})
{
    CommonFilterConditions c = noRows();
    c.row(row) = {true, lower, upper};
    return c;
}

bool keeps(const CommonFilterConditions& c, const char* ticket) { return CommonFilter(c).passes(redsOf(ticket)); }

// Every row's value for the example tickets, in row order: sum, repeats (against
// 01 02 03 04 05 06), interval groups, consecutive pairs, odd count, odd sum, even sum, big count,
// big sum, small sum, AC, largest gap, span, prime count, prime sum, composite sum.
struct Example {
    const char* ticket;
    std::array<int, kCommonRows> values;
};
const Example kExamples[] = {
    {"01 02 03 04 05 06", {21, 6, 0, 5, 3, 9, 12, 0, 0, 21, 0, 1, 5, 3, 10, 11}},
    {"01 03 05 07 09 11", {36, 3, 5, 0, 6, 36, 0, 0, 0, 36, 0, 2, 10, 4, 26, 10}},
    {"03 05 07 12 20 33", {80, 2, 2, 0, 4, 48, 32, 2, 53, 27, 8, 13, 30, 3, 15, 65}},
    {"02 09 16 23 30 33", {113, 1, 0, 0, 3, 65, 48, 3, 86, 27, 4, 7, 31, 2, 25, 88}},
    {"58 59 60 61 62 63", {363, 0, 0, 5, 3, 183, 180, 6, 363, 0, 0, 1, 5, 0, 0, 0}},  // the largest sums
};

TEST(CommonFilter, EachRowKeepsItsValueAndRejectsEveryOtherValue)
{
    for (const Example& e : kExamples) {
        for (int i = 0; i < kCommonRows; ++i) {
            const auto row = CommonRow(i);
            const QString v = QString::number(e.values[size_t(i)]);
            const QString below = QString::number(e.values[size_t(i)] - 1);
            const QString above = QString::number(e.values[size_t(i)] + 1);
            SCOPED_TRACE(std::string(e.ticket) + " row " + std::to_string(i));
            if (row == CommonRow::Ac) {
                EXPECT_TRUE(keeps(only(row, "B|" + v), e.ticket));
                EXPECT_FALSE(keeps(only(row, "B|" + below + "," + above), e.ticket));
                EXPECT_FALSE(keeps(only(row, "C|" + v), e.ticket));
                EXPECT_TRUE(keeps(only(row, "C|" + below + "," + above), e.ticket));
                continue;
            }
            EXPECT_TRUE(keeps(only(row, v, v), e.ticket));
            EXPECT_FALSE(keeps(only(row, above, "999"), e.ticket));
            EXPECT_FALSE(keeps(only(row, "-999", below), e.ticket));
        }
    }
}

TEST(CommonFilter, BoundsAndBoxTexts)
{
    struct Case {
        CommonRow row;
        const char* lower;
        const char* upper;
        const char* ticket;
        bool kept;
    };
    const Case cases[] = {
        // inclusive bounds
        {CommonRow::Sum, "21", "21", "01 02 03 04 05 06", true},
        {CommonRow::Sum, "21", "21", "01 02 03 04 05 07", false},
        // a lower bound above the upper one rejects everything
        {CommonRow::Sum, "152", "50", "05 10 15 20 25 30", false},
        // bound boxes read the number at the start of their text
        {CommonRow::Sum, "  20abc", "21 x", "01 02 03 04 05 06", true},
        {CommonRow::Sum, "20.5", "21.5", "01 02 03 04 05 06", true},
        {CommonRow::Sum, "21.5", "30", "01 02 03 04 05 06", false},
        {CommonRow::Sum, "+21", "2.1e1", "01 02 03 04 05 06", true},
        // an empty or non-numeric box reads 0: only the value 0 passes
        {CommonRow::Repeats, "", "", "10 11 12 13 14 15", true},
        {CommonRow::Repeats, "", "", "01 11 12 13 14 15", false},
        {CommonRow::Repeats, "x", "abc", "10 11 12 13 14 15", true},
        // repeats count once however the ticket is ordered
        {CommonRow::Repeats, "6", "6", "06 05 04 03 02 01", true},
        {CommonRow::Repeats, "2", "2", "33 02 20 01 25 30", true},
        // 1 is composite here: it adds to the composite sum and not to the primes
        {CommonRow::CompositeSum, "1", "1", "01 02 03 05 07 11", true},
        {CommonRow::PrimeCount, "5", "5", "01 02 03 05 07 11", true},
        {CommonRow::PrimeSum, "28", "28", "01 02 03 05 07 11", true},
        // tickets out of order (per-position lists): positions, not sorted values
        {CommonRow::Span, "5", "5", "06 02 03 04 05 01", true},
        {CommonRow::LargestGap, "4", "4", "06 02 03 04 05 01", true},
        {CommonRow::Consecutive, "3", "3", "06 02 03 04 05 01", true},
        {CommonRow::IntervalGroups, "1", "1", "05 03 01 20 22 30", true},
        // big numbers are 17 and above, small ones below
        {CommonRow::BigCount, "1", "1", "01 02 03 04 05 17", true},
        {CommonRow::SmallSum, "16", "16", "16 17 18 19 20 21", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ticket) + " " + c.lower + ".." + c.upper);
        EXPECT_EQ(keeps(only(c.row, QString::fromUtf8(c.lower), QString::fromUtf8(c.upper)), c.ticket), c.kept);
    }
}

TEST(CommonFilter, AcListBox)
{
    struct Case {
        const char* text;
        const char* ticket;  // AC 0, 4 or 8
        bool kept;
    };
    const Case cases[] = {
        {"B|5,6,7,8,9,10", "03 05 07 12 20 33", true},  // the default keeps AC 5..10
        {"B|5,6,7,8,9,10", "02 09 16 23 30 33", false},
        {"B|5,6,7,8,9,10", "01 02 03 04 05 06", false},
        {"b|0,1,2", "01 02 03 04 05 06", true},  // the letter may be lower case
        {"b|0,1,2", "02 09 16 23 30 33", false},
        {"C|0", "01 02 03 04 05 06", false},
        {"C|0", "02 09 16 23 30 33", true},
        {"B| 4 , 9", "02 09 16 23 30 33", true},  // blanks around items do not matter
        {"B|8|4", "02 09 16 23 30 33", false},    // parts after a second "|" are ignored
        {"B|8|4", "03 05 07 12 20 33", true},
        {"B|", "03 05 07 12 20 33", false},       // an empty keep list keeps nothing
        {"C|", "01 02 03 04 05 06", true},        // an empty drop list drops nothing
        {"5,6,7", "01 02 03 04 05 06", true},     // no mode: no AC condition
        {"B", "01 02 03 04 05 06", true},
        {"C", "01 02 03 04 05 06", true},
        {"", "01 02 03 04 05 06", true},
        {"X|0", "03 05 07 12 20 33", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.ticket);
        EXPECT_EQ(keeps(only(CommonRow::Ac, QString::fromUtf8(c.text)), c.ticket), c.kept);
    }
}

TEST(CommonFilter, RowsRunInOrderAndAnyFailureRejects)
{
    // With the master box ticked and no row ticked every ticket passes.
    EXPECT_TRUE(keeps(noRows(), "01 02 03 04 05 06"));
    EXPECT_TRUE(CommonFilter(noRows()).applies());
    EXPECT_FALSE(CommonFilter(defaultCommonFilterConditions()).applies());

    // Every row ticked with its design defaults: 03 05 07 12 20 33 passes them all,
    // 01 02 03 04 05 06 fails the sum (and more).
    CommonFilterConditions all = noRows();
    for (auto& row : all.rows) row.ticked = true;
    EXPECT_TRUE(keeps(all, "03 05 07 12 20 33"));
    EXPECT_FALSE(keeps(all, "01 02 03 04 05 06"));
    // A late row alone rejects what passes every earlier one.
    all.row(CommonRow::CompositeSum).lower = QStringLiteral("66");
    EXPECT_FALSE(keeps(all, "03 05 07 12 20 33"));
}

TEST(CommonFilter, RepeatsAgainstNoDrawOrTheChosenDraw)
{
    CommonFilterConditions c = only(CommonRow::Repeats, QStringLiteral("0"), QStringLiteral("0"));
    for (OptNum& v : c.newestDraw) v.clear();  // the chosen draw matched nothing
    EXPECT_TRUE(keeps(c, "01 02 03 04 05 06"));

    const int draw[6] = {5, 9, 14, 21, 27, 33};
    for (int i = 0; i < 6; ++i) c.newestDraw[size_t(i)] = draw[i];
    c.row(CommonRow::Repeats) = {true, QStringLiteral("3"), QStringLiteral("3")};
    EXPECT_TRUE(keeps(c, "33 01 14 02 05 03"));
    EXPECT_FALSE(keeps(c, "33 01 14 02 06 03"));
}

TEST(CommonFilter, DesignDefaults)
{
    const CommonFilterConditions d = defaultCommonFilterConditions();
    EXPECT_FALSE(d.enabled);
    EXPECT_EQ(d.row(CommonRow::Sum).lower, QStringLiteral("50"));
    EXPECT_EQ(d.row(CommonRow::Sum).upper, QStringLiteral("152"));
    EXPECT_EQ(d.row(CommonRow::Ac).lower, QStringLiteral("B|5,6,7,8,9,10"));
    EXPECT_EQ(d.row(CommonRow::CompositeSum).upper, QStringLiteral("149"));
    for (const auto& row : d.rows) EXPECT_FALSE(row.ticked);
}

}  // namespace
}  // namespace xylp::test
