// The pattern boxes of the "201" and the hot/warm/cold tests: each ticked box stands for a triple
// of class counts (its caption's three digits). With "与" selected a ticket passes only when its
// triple equals every ticked pattern (none ticked: it passes); with "或" selected when it equals
// one of them (none ticked: it fails); with neither selected there is no pattern condition.
#pragma once

#include "reduction/filter_conditions.h"

#include <bitset>

namespace xylp {

class PatternMatch {
public:
    PatternMatch(const PatternConditions& c, const PatternDesign& design);
    bool passes(int a, int b, int c) const;

private:
    static int key(int a, int b, int c);
    enum class Mode { None, All, Any } mode_ = Mode::None;
    std::bitset<512> ticked_;  // keys of the ticked patterns
    int tickedKinds_ = 0;      // distinct ticked patterns
};

}  // namespace xylp
