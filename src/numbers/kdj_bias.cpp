/*
 * Derives two indicators from a rank curve. kdj chains its series: the range of the window gives
 * rsv, the average of rsv gives k, the average of k gives d, and j combines k and d, so each loop
 * needs the one before it finished. Draws that a loop doesn't reach keep 0.
 */
#include "numbers/kdj_bias.h"

#include "numbers/moving_average.h"

#include <algorithm>

namespace xylp {

double HHV(const KSeries& r, int p, int d)
{
    // The floor of 1 keeps the divisor in kdj above 0 when the window is flat.
    double m = 1;
    for (int i = std::max(d - p, 0); i <= d; ++i) m = std::max(m, valueAt(r, i));
    return m;
}

double LLV(const KSeries& r, int p, int d, int numberSpace)
{
    double m = numberSpace;
    for (int i = std::max(d - p, 0); i <= d; ++i) m = std::min(m, valueAt(r, i));
    return m;
}

KdjSeries kdj(const KSeries& rank, int last, const std::array<int, 3>& params, int numberSpace)
{
    KdjSeries s;
    s.params = params;
    const size_t size = size_t(std::max(last, 0)) + 1;
    s.rsv.assign(size, 0.0);
    s.k.assign(size, 0.0);
    s.d.assign(size, 0.0);
    s.j.assign(size, 0.0);
    const auto [q1, q2, q3] = params;
    for (int d = std::max(q1, 0); d <= last; ++d) {
        const double lo = LLV(rank, q1, d, numberSpace), hi = HHV(rank, q1, d), r = valueAt(rank, d);
        // With lo 1, hi 21 and rank 6 this gives 100 - 100 * 5 / 20 = 75; a flat window gives 0.
        s.rsv[size_t(d)] = lo == hi ? 100 - 100 * r / hi : 100 - 100 * (r - lo) / (hi - lo);
    }
    for (int d = std::max(q2, 0); d <= last; ++d) s.k[size_t(d)] = MA(s.rsv, d, q2);
    for (int d = std::max(q3, 0); d <= last; ++d) {
        s.d[size_t(d)] = MA(s.k, d, q3);
        s.j[size_t(d)] = d < 18 ? 0.0 : 3 * s.k[size_t(d)] - 2 * s.d[size_t(d)];
    }
    return s;
}

QString kdjTitle(const std::array<int, 3>& p)
{
    return QStringLiteral("趋势(%1,%2,%3)").arg(p[0]).arg(p[1]).arg(p[2]);
}

BiasSeries bias(const KSeries& rank, int last)
{
    BiasSeries b;
    if (last <= 12) b.periods = {last, last, last};
    for (KSeries& v : b.values) v.assign(size_t(std::max(last, 0)) + 1, 0.0);
    for (int d = 12; d <= last; ++d) {
        const double r = valueAt(rank, d);
        if (r == 0) continue;
        for (size_t k = 0; k < 3; ++k) {
            const double m = MA(rank, d, b.periods[k]);
            if (m != 0) b.values[k][size_t(d)] = 100 * (r - m) / m;
        }
    }
    return b;
}

}  // namespace xylp
