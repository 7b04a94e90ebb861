// The remainder test Ys_pd: for every ticked pair of a divisor m (3..9) and a remainder r, the
// number of reds n with n mod m = r must lie in the pair's range.
#pragma once

#include "core/shared_state.h"
#include "reduction/condition_set.h"
#include "reduction/filter_tests.h"
#include "reduction/red_table.h"
#include "reduction/whole_range.h"

#include <cstdint>
#include <vector>

namespace xylp {

class RemainderTest {
public:
    explicit RemainderTest(const RemainderConditions& c);
    bool passes(const std::array<int, 6>& reds) const;

private:
    struct Divisor {
        int m = 0;
        std::vector<std::pair<int, WholeRange>> remainders;  // the ticked ones
        // Per red 0..63, the counter it adds to: four bits per remainder r at bit 4r.
        std::array<std::uint64_t, 64> addend{};
    };
    std::vector<Divisor> divisors_;  // those with a ticked remainder

    // Tickets whose reds lie in 0..63: the ticked pairs' counts from two tables.
    struct Field {
        int word, shift;
        WholeRange range;
    };
    std::array<RedTable, 2> tables_{};
    std::vector<Field> fields_;
};

std::unique_ptr<PreparedFilterTest> prepareRemainderTest(const ConditionSet& c, const SharedState&);

}  // namespace xylp
