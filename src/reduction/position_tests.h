// Per-position tests; position p is the p-th red of the ticket text. Awqjpd: the red at each
// ticked position lies in its range. AwjoPd: it is odd or even as the position's option pair
// says. AwzhPd: it is prime or composite, where 1 counts as prime. A ticked position with neither
// option selected sets no condition.
#pragma once

#include "core/shared_state.h"
#include "reduction/condition_set.h"
#include "reduction/filter_tests.h"
#include "reduction/whole_range.h"

#include <cstdint>

namespace xylp {

class PositionRangeTest {
public:
    explicit PositionRangeTest(const PositionConditions& c);
    bool passes(const std::array<int, 6>& reds) const;

private:
    std::array<WholeRange, 6> ranges_;
};

// Per position the set of values allowed (by bits 0..63; larger values never belong to a set).
class PositionSetTest {
public:
    enum Kind { OddEven, PrimeComposite };
    PositionSetTest(const PositionConditions& c, Kind kind);
    bool passes(const std::array<int, 6>& reds) const;

private:
    std::array<std::uint64_t, 6> allowed_{};
    std::array<bool, 6> applies_{};
};

std::unique_ptr<PreparedFilterTest> preparePositionRangeTest(const ConditionSet& c, const SharedState&);
std::unique_ptr<PreparedFilterTest> prepareOddEvenTest(const ConditionSet& c, const SharedState&);
std::unique_ptr<PreparedFilterTest> preparePrimeTest(const ConditionSet& c, const SharedState&);

}  // namespace xylp
