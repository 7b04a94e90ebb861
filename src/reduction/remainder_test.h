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

    // Tickets whose reds lie in 0..63: every ticked pair's count c (0..6) in a four-bit field,
    // sixteen to a word. c lies in low..high when c + (8 - low) and (8 + high) - c both reach 8,
    // the field's top bit; as no field carries into the next, a word's fields are checked at once.
    // Fields of no pair count nothing and hold the bounds 0..7.
    struct Word {
        RedTable shares{};
        std::uint64_t plusLow = 0x8888888888888888u;   // 8 - low per field
        std::uint64_t highPlus = 0xffffffffffffffffu;  // 8 + high per field
    };
    std::vector<Word> words_;
    bool never_ = false;  // a ticked range holds no count 0..6
};

std::unique_ptr<PreparedFilterTest> prepareRemainderTest(const ConditionSet& c, const SharedState&);

}  // namespace xylp
