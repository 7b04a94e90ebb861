/*
 * Packs the numbers of each draw into a 64-bit mask, bit n standing for number n, so testing a
 * draw for a number needs no search through its positions.
 */
#include "numbers/draw_hits.h"

#include <algorithm>

namespace xylp {

namespace {
void add(std::uint64_t& mask, int number)
{
    // An empty 0 sets no bit, and the upper limit keeps the shift within the 64 bits of the mask.
    if (number >= 1 && number <= 63) mask |= std::uint64_t(1) << number;
}
}  // namespace

DrawHits DrawHits::reds(const SharedState& s, int last)
{
    DrawHits h;
    h.masks_.assign(size_t(std::max(last, 0)) + 1, 0);
    for (int d = 1; d <= last; ++d) {
        for (int p = 1; p <= s.numbers_per_draw && p <= 6; ++p) add(h.masks_[size_t(d)], s.red(d, p));
    }
    return h;
}

DrawHits DrawHits::blue(const SharedState& s, int last)
{
    DrawHits h;
    h.masks_.assign(size_t(std::max(last, 0)) + 1, 0);
    for (int d = 1; d <= last; ++d) add(h.masks_[size_t(d)], s.blue(d));
    return h;
}

int DrawHits::countIn(int from, int to, int number) const
{
    int n = 0;
    for (int d = std::max(from, 0); d <= std::min(to, last()); ++d) n += holds(d, number) ? 1 : 0;
    return n;
}

}  // namespace xylp
