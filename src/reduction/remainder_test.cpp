#include "reduction/remainder_test.h"

#include "reduction/prepared_test.h"
#include "reduction/red_table.h"

namespace xylp {

RemainderTest::RemainderTest(const RemainderConditions& c)
{
    for (int m = kFirstDivisor; m <= kLastDivisor; ++m) {
        Divisor d{m, {}};
        for (int r = 0; r < m; ++r) {
            const RangeCondition& box = c.boxes[size_t(m - kFirstDivisor)][size_t(r)];
            if (box.ticked) d.remainders.emplace_back(r, wholeRange(box.lower, box.upper));
        }
        for (int v = 0; v < 64; ++v) d.addend[size_t(v)] = 1ull << (4 * (v % m));
        if (!d.remainders.empty()) divisors_.push_back(std::move(d));
    }
    // Every ticked pair's count in a three-bit field (six reds at most), 21 fields to a word.
    int field = 0;
    for (const Divisor& d : divisors_) {
        for (const auto& [r, range] : d.remainders) {
            const Field f{field / 21, 3 * (field % 21), range};
            for (int v = r; v < kTableReds; v += d.m) tables_[size_t(f.word)][size_t(v)] += std::uint64_t(1) << f.shift;
            fields_.push_back(f);
            ++field;
        }
    }
}

bool RemainderTest::passes(const std::array<int, 6>& reds) const
{
    if (inRedTable(reds)) {
        const std::uint64_t words[2] = {addShares(tables_[0], reds), addShares(tables_[1], reds)};
        for (const Field& f : fields_)
            if (!f.range.contains(int((words[f.word] >> f.shift) & 7u))) return false;
        return true;
    }
    // Each divisor's counts at once (six reds fit four-bit counters); which ticked pair fails
    // first does not change the result.
    for (const Divisor& d : divisors_) {
        std::uint64_t packed = 0;
        std::array<int, kLastDivisor> counts{};
        bool large = false;
        for (int v : reds) {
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
