// The trend indicator "趋势" (KDJ) and the BIAS of a rank curve.
#pragma once

#include "numbers/kline_series.h"

#include <QString>
#include <array>

namespace xylp {

// `HHV`/`LLV`: the largest (at least 1) and smallest (at most numberSpace) value over d − p .. d,
// draws below 0 left out.
double HHV(const KSeries& r, int p, int d);
double LLV(const KSeries& r, int p, int d, int numberSpace);

// RSV of the rank over K1 + 1 draws (100 at the best rank of the window, 0 at the worst; 0 where
// the rank stays), K = SMA(RSV, K2), D = SMA(K, K3), J = 3K − 2D from draw 18 (0 before).
struct KdjSeries {
    std::array<int, 3> params{3, 3, 3};
    KSeries rsv, k, d, j;  // kdj_rsv, kdj_smooth_1 (K), kdj_smooth_2 (D), kdj_j per draw 0..L
    double kAt(int x) const { return valueAt(k, x); }
    double dAt(int x) const { return valueAt(d, x); }
    double jAt(int x) const { return valueAt(j, x); }
};
KdjSeries kdj(const KSeries& rank, int last, const std::array<int, 3>& params, int numberSpace);
QString kdjTitle(const std::array<int, 3>& params);  // "趋势(3,3,3)"

// BIAS k at d = 100 × (rank − MA(d, p_k)) / MA(d, p_k), periods 3, 6, 12 (all L when L ≤ 12), at
// draws 12..L where the rank is not 0.
struct BiasSeries {
    std::array<int, 3> periods{3, 6, 12};
    std::array<KSeries, 3> values;  // bias_1..3 per draw 0..L
    double at(int k, int d) const { return valueAt(values[size_t(k - 1)], d); }
};
BiasSeries bias(const KSeries& rank, int last);
inline QString biasTitle() { return QStringLiteral("BIAS(3,6,12)"); }

}  // namespace xylp
