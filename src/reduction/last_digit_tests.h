// Last-digit tests. Ws: while 尾数和 is ticked, the sum of the distinct last digits of the reds
// (each digit once however many reds end in it) must lie in its range; then, per ticked digit d,
// the number of reds ending in d. Twzs: the number of digits shared by two or more reds.
#pragma once

#include "core/shared_state.h"
#include "reduction/condition_set.h"
#include "reduction/filter_tests.h"
#include "reduction/whole_range.h"

namespace xylp {

class LastDigitPickTest {
public:
    explicit LastDigitPickTest(const LastDigitConditions& c);
    bool passes(const std::array<int, 6>& reds) const;

private:
    WholeRange sum_;
    std::array<WholeRange, 10> digits_;
};

class SameDigitTest {
public:
    explicit SameDigitTest(const LastDigitConditions& c);
    bool passes(const std::array<int, 6>& reds) const;

private:
    WholeRange groups_;
};

// Reds per last digit 0..9 (a negative red has no last digit here).
std::array<int, 10> lastDigitCounts(const std::array<int, 6>& reds);

std::unique_ptr<PreparedFilterTest> prepareLastDigitPickTest(const ConditionSet& c, const SharedState&);
std::unique_ptr<PreparedFilterTest> prepareSameDigitTest(const ConditionSet& c, const SharedState&);

}  // namespace xylp
