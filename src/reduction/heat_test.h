// The hot/warm/cold test. heatClasses sorts every number 1..33 by how many of the eleven draws
// last_draw_index - 10 .. last_draw_index hold it (draw indexes below 1 hold nothing): 3 or more
// hot (2), exactly 2 warm (1), else cold (0). Lwr_sh judges a ticket by the classes the window
// took at its last click of 冷温热判断: the counts of cold, warm and hot reds, then their pattern.
#pragma once

#include "core/shared_state.h"
#include "reduction/condition_set.h"
#include "reduction/filter_tests.h"
#include "reduction/pattern_match.h"
#include "reduction/red_table.h"
#include "reduction/whole_range.h"

namespace xylp {

constexpr int kHeatDraws = 11;

// [n] for n = 1..33; [0] unused.
std::array<int, 34> heatClasses(const SharedState& state);

class HeatTest {
public:
    explicit HeatTest(const HeatConditions& c);
    bool passes(const std::array<int, 6>& reds) const;

private:
    std::array<WholeRange, 3> counts_;  // cold, warm, hot
    PatternMatch patterns_;
    int classOf(int red) const;  // 0 cold, 1 warm, 2 hot

    std::array<int, 34> classes_{};
    RedTable shares_{};  // the classes' counts
};

std::unique_ptr<PreparedFilterTest> prepareHeatTest(const ConditionSet& c, const SharedState&);

}  // namespace xylp
