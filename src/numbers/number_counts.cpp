/*
 * Walks the draws once, oldest first, keeping one running count per number and copying that row
 * into a draw-major table after each draw, so the difference of two rows gives the hits in the
 * draws between them.
 */
#include "numbers/number_counts.h"

#include <algorithm>

namespace xylp {

NumberCounts NumberTimes(const SharedState& s, int last)
{
    NumberCounts c;
    c.last = std::max(last, 0);
    c.numberSpace = std::max(s.number_space_size, 1);
    const size_t width = size_t(c.numberSpace) + 1;
    c.running_count.assign(width, 0);
    c.cumulative_total.assign(size_t(c.last) + 2, 0);
    c.mean_count.assign(size_t(std::max(c.numberSpace, c.last)) + 2, 0.0);
    c.cumulative_.assign((size_t(c.last) + 1) * width, 0);

    int total = 0;
    for (int d = 1; d <= c.last; ++d) {
        for (int p = 1; p <= s.numbers_per_draw && p <= 6; ++p) {
            const int n = s.red(d, p);
            // The second pair of bounds keeps n inside running_count, which has slots
            // 0..numberSpace only.
            if (n >= s.main_first_number && n <= s.main_last_number && n >= 1 && n <= c.numberSpace) {
                ++c.running_count[size_t(n)];
                ++total;
            }
        }
        // Copied after draw d is counted, so row d includes it.
        std::copy(c.running_count.begin(), c.running_count.end(), c.cumulative_.begin() + std::ptrdiff_t(size_t(d) * width));
        c.cumulative_total[size_t(d)] = total;
        c.mean_count[size_t(d)] = double(total) / c.numberSpace;
    }
    return c;
}

}  // namespace xylp
