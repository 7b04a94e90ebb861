// `NumberTimes`: how often every red number was drawn up to every draw. The counts start at draw 1
// whatever the analysis window's first draw is, and reach the end of the analysis window.
#pragma once

#include "core/shared_state.h"

#include <vector>

namespace xylp {

struct NumberCounts {
    int last = 0;          // the newest draw counted (last_draw_index)
    int numberSpace = 33;  // numbers 1..numberSpace are counted

    std::vector<int> running_count;     // per number 0..numberSpace: its count over draws 1..last
    std::vector<int> cumulative_total;  // per draw 0..last+1: the numbers counted through it
    std::vector<double> mean_count;     // per draw 0..max(numberSpace, last)+1: total / numberSpace

    // How often n was drawn in draws 1..d (0 outside the counted draws and numbers).
    int cumulative_count(int d, int n) const
    {
        if (d < 0 || d > last || n < 0 || n > numberSpace) return 0;
        return cumulative_[size_t(d) * size_t(numberSpace + 1) + size_t(n)];
    }
    double mean(int d) const { return d >= 0 && d < int(mean_count.size()) ? mean_count[size_t(d)] : 0.0; }
    int total(int d) const { return d >= 0 && d < int(cumulative_total.size()) ? cumulative_total[size_t(d)] : 0; }

    std::vector<int> cumulative_;  // draw-major: draws 0..last by numbers 0..numberSpace
};

// Counts the six reds of draws 1..last; a number outside main_first_number..main_last_number is
// neither counted nor added to the total.
NumberCounts NumberTimes(const SharedState& s, int last);

}  // namespace xylp
