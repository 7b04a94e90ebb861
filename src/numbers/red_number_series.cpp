/*
 * Builds everything the red chart shows of one number in a single call. The rank curve comes first
 * because the averages, KDJ and BIAS all read it. The strength lines and the report follow, and
 * the signal counts and star points come last because they add up what those parts found.
 */
#include "numbers/red_number_series.h"

#include <algorithm>

namespace xylp {

int strengthStarPoints(const StrengthLines& s, int L)
{
    const double l1 = s.at(1, L), l2 = s.at(2, L), l3 = s.at(3, L);
    int points = 0;
    if (l1 == 0 && l2 != 0 && l3 != 0 && s.at(1, L - 1) != 0) points += 1;
    if (l1 == 0 && l2 == 0 && l3 != 0) points += 1;
    if (l1 == 0 && l2 == 0 && l3 == 0) points += 2;
    if (l1 == 0 && l2 == 0 && s.at(2, L - 1) != 0) points += 1;
    if (l1 == 0 && l2 == 0 && s.at(3, L - 1) != 0 && l3 < 3) points += 1;
    return points;
}

int strengthSignals(const StrengthLines& s, int d)
{
    const double l1 = s.at(1, d), l2 = s.at(2, d), l3 = s.at(3, d);
    return (l2 == 0 ? 1 : 0) + (l1 > l2 && l2 > l3 ? 1 : 0) + (l1 == 0 ? 1 : 0);
}

RedNumberSeries redNumberSeries(const SharedState& s, const RedKlineData& k, int n, int chartWindow)
{
    RedNumberSeries r;
    const int L = k.last;
    r.number = n;
    r.chartWindow = chartWindow;
    r.curve = rankCurve(k, n, chartWindow, s.first_draw_index);
    r.averages = rankAverages(k, r.curve);
    r.strength = strengthLines(k.hits, n, L, rsiPeriods(s));
    r.kdj = kdj(r.curve.kline_values, L, kdjParams(s), k.numberSpace);
    r.bias = bias(r.curve.kline_values, L);
    r.omissions = redOmissions(k.hits, n, s.first_draw_index, L, chartWindow);
    r.report = klineReport(s, k.hits, k.ranks, n, chartWindow);

    // L + 2 slots leave room for a report signal at draw L + 1.
    r.signal_counts.assign(size_t(std::max(L, 0)) + 2, 0);
    if (r.strength.computed) {
        // Draws before the longest period hold zeros in every line, and each would wrongly count
        // as two signals.
        for (int d = std::max(r.strength.periods[2], 0); d <= L; ++d) r.signal_counts[size_t(d)] += strengthSignals(r.strength, d);
    }
    for (const auto& [d, add] : r.report.signalDraws) {
        if (d >= 0 && d < int(r.signal_counts.size())) r.signal_counts[size_t(d)] += add;
    }
    r.starPoints = strengthStarPoints(r.strength, L) + r.curve.rankStarPoints + r.report.starPoints;
    if (chartWindow != L && r.averages.starPoint) r.starPoints += 1;
    return r;
}

}  // namespace xylp
