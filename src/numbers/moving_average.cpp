/*
 * Averages a series over the draws ending at a given one, singly or as three running curves, and
 * tests the newest averages for an upward crossing.
 */
#include "numbers/moving_average.h"

#include <algorithm>

namespace xylp {

double MA(const KSeries& series, int e, int p)
{
    if (p < 1) return 0.0;
    double sum = 0;
    // Draws before 0 add nothing but still count in the divisor: a period of 3 at draw 0 with
    // value 6 gives 2.
    for (int i = e - p + 1; i <= e; ++i) sum += valueAt(series, i);
    return sum / p;
}

ThreeAverages threeAverages(const KSeries& series, int last, int firstDraw)
{
    ThreeAverages a;
    if (last <= 13) a.periods = {last, last, last};
    for (int k = 0; k < 3; ++k) {
        a.values[size_t(k)].assign(size_t(std::max(last, 0)) + 1, 0.0);
        const int p = a.periods[size_t(k)];
        if (p < 1) continue;
        // A running sum over the p draws ending at d (the series holds whole numbers, so the sums
        // are exact and equal MA's).
        const int start = std::max(firstDraw, 0);
        double sum = 0;
        for (int i = start - p + 1; i < start; ++i) sum += valueAt(series, i);
        for (int d = start; d <= last; ++d) {
            sum += valueAt(series, d);
            // At start the sum already holds exactly p draws, so nothing leaves it yet.
            if (d > start) sum -= valueAt(series, d - p);
            a.values[size_t(k)][size_t(d)] = sum / p;
        }
        if (last >= firstDraw) a.latest[size_t(k)] = a.values[size_t(k)][size_t(last)];
    }
    return a;
}

bool averagesTurnUp(const ThreeAverages& a, const KSeries& series, int last)
{
    const double l1 = a.latest[0], l2 = a.latest[1], l3 = a.latest[2];
    // Both values are compared with the newest short average: averages 5, 7, 9 and a curve going
    // from 4 to 6 give true.
    return l1 < l2 && l2 < l3 && valueAt(series, last - 1) < l1 && valueAt(series, last) >= l1;
}

}  // namespace xylp
