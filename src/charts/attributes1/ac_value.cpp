/*
 * Counts the distinct gaps between the reds of a draw and turns them into one figure per draw.
 * acvalue gathers the non-zero reds, hands them to acValue, and tallies the results that fit the
 * counts array. Draws outside the analysis window keep 0 in the series but do not enter the tally.
 */
#include "charts/attributes1/ac_value.h"

#include <algorithm>
#include <bitset>
#include <cstdlib>

namespace xylp {

int acValue(std::span<const int> reds)
{
    std::bitset<256> seen;
    int distinct = 0;
    for (size_t i = 0; i < reds.size(); ++i)
        for (size_t j = i + 1; j < reds.size(); ++j) {
            const int diff = std::abs(reds[j] - reds[i]);
            if (diff == 0) continue;  // equal numbers make no difference
            const size_t slot = size_t(std::min(diff, 255));
            if (!seen[slot]) {
                seen[slot] = true;
                ++distinct;
            }
        }
    return distinct - (int(reds.size()) - 1);
}

AcValueSeries acvalue(const SharedState& s)
{
    AcValueSeries out;
    out.values.assign(size_t(std::max(s.draw_count, 0)) + 1, 0);
    std::vector<int> reds;
    for (int d = std::max(s.first_draw_index, 1); d <= std::min(s.last_draw_index, s.draw_count); ++d) {
        if (!s.redsReadable(d)) {
            out.values[size_t(d)] = kNoFigure;
            continue;
        }
        reds.clear();
        for (int p = 1; p <= s.numbers_per_draw; ++p) {
            if (const int n = s.red(d, p)) reds.push_back(n);
        }
        // acValue subtracts by the number of reds it was given; this puts numbers_per_draw in its
        // place, so a skipped zero does not raise the figure.
        const int ac = acValue(reds) + (int(reds.size()) - s.numbers_per_draw);
        out.values[size_t(d)] = ac;
        if (ac >= 0 && ac < int(out.counts.size())) ++out.counts[size_t(ac)];
    }
    return out;
}

}  // namespace xylp
