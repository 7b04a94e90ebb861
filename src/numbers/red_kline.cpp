/*
 * Gathers the red window's data in two stages: loadRedKline computes what the numbers share, then
 * rankCurve and rankAverages work on one number at a time. The order of steps matters in both,
 * since the ranks are built from the counts, the extremes from the curve, and the hits per rank
 * from the extremes.
 */
#include "numbers/red_kline.h"

namespace xylp {

RedKlineData loadRedKline(const SharedState& s)
{
    RedKlineData k;
    k.last = s.last_draw_index;
    k.numberSpace = s.number_space_size;
    k.counts = NumberTimes(s, k.last);
    // Both ends are ranked, hence the − 1: with last = 250 the draws are 150..250, which is 101.
    k.ranks = StrengthRanks(k.counts, k.last - (kRankedDraws - 1), k.last);
    k.hits = DrawHits::reds(s, k.last);
    return k;
}

RankCurve rankCurve(const RedKlineData& k, int n, int chartWindow, int firstDraw)
{
    RankCurve c;
    c.number = n;
    c.kline_values = set_pos(k.ranks, n, k.last);
    c.extremes = max_min_pos(c.kline_values, k.last, chartWindow, k.numberSpace);
    c.hits_by_rank = S_Times(k.hits, c.kline_values, n, c.extremes, firstDraw, k.last);
    c.rankStarPoints = rankHitStarPoints(c.hits_by_rank, int(valueAt(c.kline_values, k.last)));
    return c;
}

RankAverages rankAverages(const RedKlineData& k, const RankCurve& c)
{
    RankAverages a;
    a.averages = threeAverages(c.kline_values, k.last, kAveragesFrom);
    a.starPoint = averagesTurnUp(a.averages, c.kline_values, k.last);
    return a;
}

RankScale rankScale(const RankExtremes& e, int numberSpace)
{
    RankScale s;
    // Equal extremes would leave a scale of zero height, so the full range is used: 33 numbers
    // give top 0.9 and bottom 36.3.
    if (e.rank_max == e.rank_min) {
        s.rank_min = 1;
        s.rank_max = numberSpace;
        s.top = s.rank_min - s.rank_min / 10.0;
        s.bottom = s.rank_max + s.rank_max / 10.0;
    } else {
        s.rank_min = e.rank_min;
        s.rank_max = e.rank_max;
        // A tenth of the span is added at each end: ranks 3 to 23 give top 1 and bottom 25.
        const double r = s.rank_max - s.rank_min;
        s.top = s.rank_min - r / 10;
        s.bottom = s.rank_max + r / 10;
    }
    return s;
}

}  // namespace xylp
