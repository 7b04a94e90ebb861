/*
 * Reads statistics off the rank curve of one number. The steps build on each other: set_pos lays
 * out the ranks per draw, max_min_pos takes the extremes from that curve, and S_Times counts hits
 * only for ranks between those extremes. rankHitStarPoints then compares the newest rank with the
 * two leading ranks. heatClasses stands apart and needs only the hits.
 */
#include "numbers/rank_curve.h"

#include <algorithm>

namespace xylp {

KSeries set_pos(const StrengthRanks& ranks, int n, int last)
{
    KSeries k(size_t(std::max(last, 0)) + 1, 0.0);
    for (int d = std::max(ranks.from(), 0); d <= std::min(ranks.to(), last); ++d) k[size_t(d)] = ranks.rank_by_number(d, n);
    return k;
}

namespace {
int scanMax(const KSeries& k, int from, int last, int start)
{
    int m = start;
    for (int d = std::max(from, 0); d <= last; ++d) {
        const double next = d == last ? valueAt(k, d) : valueAt(k, d + 1);
        m = std::max(m, int(std::max(valueAt(k, d), next)));
    }
    return m;
}

int scanMin(const KSeries& k, int from, int last, int start)
{
    int m = start;
    // The last draw is still covered, as the successor of last − 1. When from equals last the loop
    // does not run and start comes back, which sends max_min_pos to its wider search.
    for (int d = std::max(from, 0); d <= last - 1; ++d) m = std::min(m, int(std::min(valueAt(k, d), valueAt(k, d + 1))));
    return m;
}
}  // namespace

RankExtremes max_min_pos(const KSeries& kline, int last, int chartWindow, int numberSpace)
{
    RankExtremes e;
    e.rank_max = scanMax(kline, last - chartWindow, last, 1);
    if (e.rank_max == 1) e.rank_max = scanMax(kline, last - 80, last, 1);
    e.rank_min = scanMin(kline, last - chartWindow, last, numberSpace);
    if (e.rank_min == numberSpace) e.rank_min = scanMin(kline, last - 99, last, numberSpace);
    return e;
}

RankHits rankHitsFromCounts(int from, const std::vector<int>& counts)
{
    RankHits h;
    h.from = from;
    h.to = from + int(counts.size()) - 1;
    h.counts = counts;
    // A best rank that is overtaken does not become the runner-up: counts 4, 5, 1 from rank 1 give
    // best rank 2 and runner-up rank 3.
    int best = 0, second = 0;
    for (int r = h.from; r <= h.to; ++r) {
        const int c = h.count(r);
        if (c > best) {
            best = c;
            h.bestRank = r;
        }
        if (c < best && c > second) {
            second = c;
            h.runnerUpRank = r;
        }
    }
    return h;
}

RankHits S_Times(const DrawHits& hits, const KSeries& kline, int n, const RankExtremes& e, int first, int last)
{
    const int from = e.rank_min, to = e.rank_max;
    std::vector<int> counts(size_t(std::max(to - from + 1, 0)), 0);
    for (int d = std::max(first, 0); d <= last; ++d) {
        const int r = int(valueAt(kline, d));
        // The extremes come from the charted draws but this loop covers first..last, so ranks
        // outside them can turn up and must not index counts.
        if (r >= from && r <= to && hits.holds(d, n)) ++counts[size_t(r - from)];
    }
    return rankHitsFromCounts(from, counts);
}

int rankHitStarPoints(const RankHits& h, int rankAtLast)
{
    int points = 0;
    // Without the tests for 0, a rank of 0 at the last draw would match a best rank that was never
    // found.
    if (h.bestRank != 0 && rankAtLast == h.bestRank) points += 3;
    if (h.runnerUpRank != 0 && rankAtLast == h.runnerUpRank) points += 1;
    return points;
}

std::vector<int> heatClasses(const DrawHits& hits, int last, int numberSpace, int window)
{
    std::vector<int> heat(size_t(std::max(numberSpace, 0)) + 1, 0);
    for (int n = 1; n <= numberSpace; ++n) {
        const int count = hits.countIn(last - window + 1, last, n);
        heat[size_t(n)] = count > 2 ? 2 : count == 2 ? 1 : 0;
    }
    return heat;
}

}  // namespace xylp
