// The 0/1/2-road test e201_pd: the road of a red n is (n mod 10) mod 3. Per ticked count box the
// number of reds on its road (boxes in the order road 2, road 0, road 1), per ticked sum box the
// sum of the reds on its road (road 0, 1, 2; a range text without "-" sets no condition), then
// the pattern (road 2, road 0, road 1 counts) against the ticked patterns.
#pragma once

#include "core/shared_state.h"
#include "reduction/condition_set.h"
#include "reduction/filter_tests.h"
#include "reduction/pattern_match.h"
#include "reduction/whole_range.h"

namespace xylp {

// The road of a red, or -1 for a negative one.
inline int redRoad(int n) { return n >= 0 ? (n % 10) % 3 : -1; }

class RoadTest {
public:
    explicit RoadTest(const RoadConditions& c);
    bool passes(const std::array<int, 6>& reds) const;

private:
    std::array<WholeRange, 3> counts_;  // by road 2, 0, 1
    std::array<WholeRange, 3> sums_;    // by road 0, 1, 2
    PatternMatch patterns_;
};

std::unique_ptr<PreparedFilterTest> prepareRoadTest(const ConditionSet& c, const SharedState&);

}  // namespace xylp
