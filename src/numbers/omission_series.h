// The omission series of a number (`Zqs_ps`): at each hit among the newest 100 draws the omission
// that the hit ended (the draws missed since the previous hit, found anywhere in the analysis
// window, or counted from the draw before its first draw), the current omission at L, and the
// omissions ended within the charted draws.
#pragma once

#include "core/conventions.h"
#include "numbers/draw_hits.h"

#include <vector>

namespace xylp {

struct OmissionSeries {
    std::vector<OptNum> omission_at_draw;  // per draw 0..L: empty where no omission ended
    std::vector<int> window_omissions;     // the omissions ended in the charted draws, in order
    int hit_count = 0;                     // hits in the newest 100 draws
    int window_max_omission = 0;
    int window_hit_count() const { return int(window_omissions.size()); }
    OptNum at(int d) const
    {
        return d >= 0 && d < int(omission_at_draw.size()) ? omission_at_draw[size_t(d)] : OptNum();
    }
    int current() const { return int(at(int(omission_at_draw.size()) - 1).value()); }
};

// Red window: the gap stored at the hit; when the number was drawn at L, the gap before that hit
// moves to L − 1 and L shows 0.
OmissionSeries redOmissions(const DrawHits& hits, int n, int first, int last, int chartWindow);

// `Zqs_ps` of the blue window: each hit among the newest 100 draws stores the omission it ended at
// the draw before it; the previous hit is found in the whole analysis window (or the count starts
// at its first draw); L holds the current omission.
OmissionSeries blueOmissions(const DrawHits& blue, int n, int first, int last, int chartWindow);

// The draw of the last hit of n in first..upTo, or first − 1 when there is none.
int previousHit(const DrawHits& hits, int n, int first, int upTo);

}  // namespace xylp
