/*
 * Judges a ticket by how many of its reds leave each ticked remainder. The constructor turns the
 * ticked boxes into two forms: packed words for tickets whose reds lie in 0..63, and lists per
 * divisor for other tickets. passes chooses between them with inRedTable, so a change to the rule
 * has to be made in both.
 */
#include "reduction/remainder_test.h"

#include "reduction/prepared_test.h"
#include "reduction/red_table.h"

#include <algorithm>

namespace xylp {

RemainderTest::RemainderTest(const RemainderConditions& c)
{
    for (int m = kFirstDivisor; m <= kLastDivisor; ++m) {
        Divisor d{m, {}};
        for (int r = 0; r < m; ++r) {
            const RangeCondition& box = c.boxes[size_t(m - kFirstDivisor)][size_t(r)];
            if (box.ticked) d.remainders.emplace_back(r, wholeRange(box.lower, box.upper));
        }
        // The highest counter is remainder 8 of divisor 9 at bits 32..35, so a divisor's counters
        // fit one word.
        for (int v = 0; v < 64; ++v) d.addend[size_t(v)] = 1ull << (4 * (v % m));
        if (!d.remainders.empty()) divisors_.push_back(std::move(d));
    }
    // Every ticked pair's count in a four-bit field, sixteen to a word, with its bounds beside it.
    int field = 0;
    for (const Divisor& d : divisors_) {
        for (const auto& [r, range] : d.remainders) {
            if (field % 16 == 0) words_.emplace_back();
            Word& w = words_.back();
            const int shift = 4 * (field % 16);
            ++field;
            // Marks the reds with this remainder: for m = 7 and r = 3 they are 3, 10, 17 and so on
            // up to 59.
            for (int v = r; v < kTableReds; v += d.m) w.shares[size_t(v)] += std::uint64_t(1) << shift;
            // A count lies in 0..6; a range without any of those rejects every ticket.
            const int low = std::max(range.low, 0), high = std::min(range.high, 7);
            if (low > 6 || high < 0) {
                never_ = true;
                continue;
            }
            const std::uint64_t mask = std::uint64_t(15) << shift;
            // For the range 2..3 the fields hold 6 and 11. Count 2 gives 8 and 9, both with the
            // top bit set; count 1 gives 7 in the sum, count 4 gives 7 in the difference. High is
            // capped at 7 because 15 is the most a field holds.
            w.plusLow = (w.plusLow & ~mask) | std::uint64_t(8 - low) << shift;
            w.highPlus = (w.highPlus & ~mask) | std::uint64_t(8 + high) << shift;
        }
    }
}

bool RemainderTest::passes(const std::array<int, 6>& reds) const
{
    if (inRedTable(reds)) {
        if (never_) return false;
        constexpr std::uint64_t kTopBits = 0x8888888888888888u;
        for (const Word& w : words_) {
            const std::uint64_t counts = addShares(w.shares, reds);
            if (((counts + w.plusLow) & kTopBits) != kTopBits || ((w.highPlus - counts) & kTopBits) != kTopBits)
                return false;
        }
        return true;
    }
    // Each divisor's counts at once (six reds fit four-bit counters); which ticked pair fails
    // first does not change the result.
    for (const Divisor& d : divisors_) {
        std::uint64_t packed = 0;
        std::array<int, kLastDivisor> counts{};
        bool large = false;
        for (int v : reds) {
            // A negative red takes neither branch and counts for no remainder.
            if (v >= 0 && v < 64)
                packed += d.addend[size_t(v)];
            else if (v >= 64)
                ++counts[size_t(v % d.m)], large = true;
        }
        for (const auto& [r, range] : d.remainders) {
            const int count = int((packed >> (4 * r)) & 15u) + (large ? counts[size_t(r)] : 0);
            if (!range.contains(count)) return false;
        }
    }
    return true;
}

std::unique_ptr<PreparedFilterTest> prepareRemainderTest(const ConditionSet& c, const SharedState&)
{
    return c.remainders.enabled ? prepareRedTest<RemainderTest>(c.remainders) : nullptr;
}

}  // namespace xylp
