// Moving averages of a K-line series: `MA` and the three averages of `Three_line`.
#pragma once

#include "numbers/kline_series.h"

#include <array>

namespace xylp {

// `MA`(e, p): the mean of the series over draws e − p + 1 .. e (sum over p; values outside count 0);
// 0 for a period below 1.
double MA(const KSeries& series, int e, int p);

struct ThreeAverages {
    std::array<int, 3> periods{5, 8, 13};  // average_period_1..3
    std::array<KSeries, 3> values;         // average_1..3 per draw 0..last (0 before firstDraw)
    std::array<double, 3> latest{};        // latest_average_1..3: the values at last
};

// Periods 5, 8, 13 (all `last` with 13 draws or fewer), averages at draws firstDraw..last.
ThreeAverages threeAverages(const KSeries& series, int last, int firstDraw);

// The averages' star point: latest_1 < latest_2 < latest_3, the value at last − 1 below latest_1
// and the value at last at least latest_1.
bool averagesTurnUp(const ThreeAverages& a, const KSeries& series, int last);

}  // namespace xylp
