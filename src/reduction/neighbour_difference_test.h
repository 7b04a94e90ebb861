// The neighbour-difference test WcPd: d_k = |r(k+1) - r(k)| between the reds at positions k and
// k + 1 in ticket order. Each ticked pair's difference must be one of its list's values (an empty
// list allows none); then, while 位差和 is ticked, d1 + ... + d5 must lie in its range.
#pragma once

#include "core/shared_state.h"
#include "reduction/condition_set.h"
#include "reduction/filter_tests.h"
#include "reduction/whole_range.h"

#include <cstdint>
#include <vector>

namespace xylp {

class NeighbourDifferenceTest {
public:
    explicit NeighbourDifferenceTest(const NeighbourDifferenceConditions& c);
    bool passes(const std::array<int, 6>& reds) const;

private:
    struct Pair {
        bool ticked = false;
        std::uint64_t small = 0;        // allowed differences 0..63
        std::vector<long long> large;   // allowed differences above 63
        bool allows(long long d) const;
    };
    std::array<Pair, 5> pairs_;
    WholeRange sum_;
};

std::unique_ptr<PreparedFilterTest> prepareNeighbourDifferenceTest(const ConditionSet& c, const SharedState&);

}  // namespace xylp
