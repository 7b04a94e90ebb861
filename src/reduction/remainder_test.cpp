#include "reduction/remainder_test.h"

#include "reduction/prepared_test.h"

namespace xylp {

RemainderTest::RemainderTest(const RemainderConditions& c)
{
    for (int m = kFirstDivisor; m <= kLastDivisor; ++m) {
        Divisor d{m, {}};
        for (int r = 0; r < m; ++r) {
            const RangeCondition& box = c.boxes[size_t(m - kFirstDivisor)][size_t(r)];
            if (box.ticked) d.remainders.emplace_back(r, wholeRange(box.lower, box.upper));
        }
        if (!d.remainders.empty()) divisors_.push_back(std::move(d));
    }
}

bool RemainderTest::passes(const std::array<int, 6>& reds) const
{
    // Each divisor's counts at once; which ticked pair fails first does not change the result.
    for (const Divisor& d : divisors_) {
        std::array<int, kLastDivisor> counts{};
        for (int v : reds)
            if (v >= 0) ++counts[size_t(v % d.m)];
        for (const auto& [r, range] : d.remainders)
            if (!range.contains(counts[size_t(r)])) return false;
    }
    return true;
}

std::unique_ptr<PreparedFilterTest> prepareRemainderTest(const ConditionSet& c, const SharedState&)
{
    return c.remainders.enabled ? prepareRedTest<RemainderTest>(c.remainders) : nullptr;
}

}  // namespace xylp
