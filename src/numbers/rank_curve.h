// The red K-line window's statistics of one number over its ranks: the rank curve `set_pos`, the
// extremes over the charted span `max_min_pos`, the hits per rank `S_Times` with its best and
// runner-up rank, and the heat classes `calculate`.
#pragma once

#include "numbers/draw_hits.h"
#include "numbers/kline_series.h"
#include "numbers/strength_rank.h"

#include <vector>

namespace xylp {

// `kline_values` of number n: its rank at every draw 0..last, 0 outside the ranked draws.
KSeries set_pos(const StrengthRanks& ranks, int n, int last);

// `max_min_pos`: the largest and smallest rank over the charted draws last − chartWindow .. last,
// each point compared with its successor. A maximum still 1 is searched again over the newest 81
// draws; a minimum still numberSpace over the newest 100 (draws L − 99 .. L − 1 and successors).
struct RankExtremes {
    int rank_max = 1;
    int rank_min = 33;
};
RankExtremes max_min_pos(const KSeries& kline, int last, int chartWindow, int numberSpace);

// `S_Times`: per rank rank_min..rank_max, the draws first..last at which n held the rank and was
// drawn; one pass upward finds the best rank (the first with a count above every earlier one) and
// the runner-up (the last whose count lies between the runner-up so far and the best so far).
struct RankHits {
    int from = 1, to = 0;      // the ranks counted
    std::vector<int> counts;   // counts[r - from]
    int bestRank = 0;          // 0 when no rank counted a hit
    int runnerUpRank = 0;
    int count(int r) const { return r >= from && r <= to ? counts[size_t(r - from)] : 0; }
};
RankHits S_Times(const DrawHits& hits, const KSeries& kline, int n, const RankExtremes& e, int first, int last);
RankHits rankHitsFromCounts(int from, const std::vector<int>& counts);
// Star points of the rank at the newest draw: 3 on the best rank, 1 on the runner-up.
int rankHitStarPoints(const RankHits& h, int rankAtLast);

// `calculate`: per number 0..numberSpace, 2 hot (more than 2 hits in draws last − window + 1 ..
// last), 1 warm (2 hits), 0 cold.
std::vector<int> heatClasses(const DrawHits& hits, int last, int numberSpace, int window = 11);

}  // namespace xylp
