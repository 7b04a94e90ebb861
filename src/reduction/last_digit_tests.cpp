/*
 * Judges a ticket by the last digits of its six reds. Both tests reduce the reds to ten counts
 * through lastDigitCounts, so they agree on what counts as a last digit. Ranges are fixed in the
 * constructors and passes only reads them. The prepare functions return null when their setting is
 * off.
 */
#include "reduction/last_digit_tests.h"

#include "reduction/prepared_test.h"
#include "reduction/red_table.h"

namespace xylp {

std::array<int, 10> lastDigitCounts(const std::array<int, 6>& reds)
{
    // Built once, on the first call, and reused by later calls.
    static const RedTable table = countTable([](int v) { return v % 10; });
    std::array<int, 10> counts{};
    if (inRedTable(reds)) {
        const std::uint64_t shares = addShares(table, reds);
        for (size_t d = 0; d < 10; ++d) counts[d] = countField(shares, int(d));
        return counts;
    }
    // Reds outside the table are counted one by one. A negative red is skipped because its
    // remainder could be negative and index outside counts.
    for (int v : reds)
        if (v >= 0) ++counts[size_t(v % 10)];
    return counts;
}

LastDigitPickTest::LastDigitPickTest(const LastDigitConditions& c)
{
    if (c.digitSum.ticked) sum_ = wholeRange(c.digitSum.lower, c.digitSum.upper);
    for (size_t d = 0; d < 10; ++d)
        if (c.digits[d].ticked) digits_[d] = wholeRange(c.digits[d].lower, c.digits[d].upper);
}

bool LastDigitPickTest::passes(const std::array<int, 6>& reds) const
{
    const std::array<int, 10> counts = lastDigitCounts(reds);
    int sum = 0;
    // Reds 1 11 21 2 12 33 hold the digits 1, 2 and 3, so the sum is 6, not 10.
    for (int d = 0; d < 10; ++d) sum += counts[size_t(d)] > 0 ? d : 0;
    if (!sum_.contains(sum)) return false;
    for (size_t d = 0; d < 10; ++d)
        if (!digits_[d].contains(counts[d])) return false;
    return true;
}

SameDigitTest::SameDigitTest(const LastDigitConditions& c)
    : groups_(wholeRange(c.sameDigitGroups.lower, c.sameDigitGroups.upper))
{
}

bool SameDigitTest::passes(const std::array<int, 6>& reds) const
{
    int groups = 0;
    for (int n : lastDigitCounts(reds)) groups += n >= 2;
    return groups_.contains(groups);
}

std::unique_ptr<PreparedFilterTest> prepareLastDigitPickTest(const ConditionSet& c, const SharedState&)
{
    return c.lastDigits.enabled ? prepareRedTest<LastDigitPickTest>(c.lastDigits) : nullptr;
}

std::unique_ptr<PreparedFilterTest> prepareSameDigitTest(const ConditionSet& c, const SharedState&)
{
    return c.lastDigits.sameDigitGroups.ticked ? prepareRedTest<SameDigitTest>(c.lastDigits) : nullptr;
}

}  // namespace xylp
