// The AC value ("数字复杂指数") of a draw: the number of distinct absolute differences between its
// red numbers, less (numbers per draw - 1). Six reds give 0..10.
#pragma once

#include "charts/template/chart_series.h"

#include <array>
#include <span>

namespace xylp {

int acValue(std::span<const int> reds);

// `acvalue`: the AC value of every draw of the analysis window (0 elsewhere) and how many draws
// have each value 0..20. A draw whose reds cannot all be read has none (kNoFigure).
struct AcValueSeries {
    Series values;
    std::array<int, 21> counts{};
};
AcValueSeries acvalue(const SharedState& s);

}  // namespace xylp
