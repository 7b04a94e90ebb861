// What the red K-line window computes once at load (counts, the ranks of the newest 101 draws, the
// draws' reds as bit sets) and per number at every redraw of its rank curve (rank curve, extremes,
// hits per rank, averages). The window keeps both in its own state.
#pragma once

#include "numbers/draw_hits.h"
#include "numbers/kline_geometry.h"
#include "numbers/moving_average.h"
#include "numbers/number_counts.h"
#include "numbers/rank_curve.h"
#include "numbers/strength_rank.h"

namespace xylp {

constexpr int kRankedDraws = 101;    // the newest draws the red window ranks
constexpr int kAveragesFrom = 12;    // the red window's averages start at this draw

struct RedKlineData {
    int last = 0;
    int numberSpace = 33;
    NumberCounts counts;
    StrengthRanks ranks;  // draws L − 100 .. L (from draw 1 with fewer draws)
    DrawHits hits;        // the six reds of draws 1..L
};
RedKlineData loadRedKline(const SharedState& s);

// The rank curve of one number over the charted span and what is read off it.
struct RankCurve {
    int number = 0;
    KSeries kline_values;      // rank per draw 0..L, 0 outside the ranked draws
    RankExtremes extremes;     // rank_max, rank_min as found (before a flat span is scaled 1..33)
    RankHits hits_by_rank;
    int rankStarPoints = 0;    // 3 on the best rank at L, 1 on the runner-up
};
RankCurve rankCurve(const RedKlineData& k, int n, int chartWindow, int firstDraw);

// The three averages of a rank curve; `starPoint` when they turn up at L.
struct RankAverages {
    ThreeAverages averages;
    bool starPoint = false;
};
RankAverages rankAverages(const RedKlineData& k, const RankCurve& c);

// The vertical scale of the main chart: top and bottom in ranks (the best rank at the top), from
// the extremes, or 1..numberSpace when they are equal.
struct RankScale {
    int rank_min = 1, rank_max = 33;
    double top = 0, bottom = 0;
};
RankScale rankScale(const RankExtremes& e, int numberSpace);

}  // namespace xylp
