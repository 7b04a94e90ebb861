#include "numbers/omission_series.h"

#include <algorithm>

namespace xylp {

int previousHit(const DrawHits& hits, int n, int first, int upTo)
{
    for (int d = upTo; d >= first; --d) {
        if (hits.holds(d, n)) return d;
    }
    return first - 1;
}

namespace {

// The omissions ended by the hits among the newest 100 draws, each stored at its hit's draw or at
// the draw before it; L holds the current omission, and a gap ended at L moves to L − 1.
OmissionSeries omissions(const DrawHits& hits, int n, int first, int last, int chartWindow, bool atDrawBefore)
{
    OmissionSeries o;
    o.omission_at_draw.assign(size_t(std::max(last, 0)) + 1, OptNum());
    first = std::max(first, 1);
    int previous = previousHit(hits, n, first, last - 100);
    int beforeLast = previous;
    for (int d = std::max(last - 99, first); d <= last; ++d) {
        if (!hits.holds(d, n)) continue;
        ++o.hit_count;
        const int gap = d - previous - 1;
        o.omission_at_draw[size_t(atDrawBefore ? d - 1 : d)] = gap;
        if (d >= last - chartWindow) {
            o.window_omissions.push_back(gap);
            o.window_max_omission = std::max(o.window_max_omission, gap);
        }
        beforeLast = previous;
        previous = d;
    }
    if (last >= 0) {
        o.omission_at_draw[size_t(last)] = last - previous;
        if (!atDrawBefore && last - previous == 0 && last >= 1) o.omission_at_draw[size_t(last - 1)] = (last - 1) - beforeLast;
    }
    return o;
}

}  // namespace

OmissionSeries redOmissions(const DrawHits& hits, int n, int first, int last, int chartWindow)
{
    return omissions(hits, n, first, last, chartWindow, false);
}

OmissionSeries blueOmissions(const DrawHits& blue, int n, int first, int last, int chartWindow)
{
    return omissions(blue, n, first, last, chartWindow, true);
}

}  // namespace xylp
