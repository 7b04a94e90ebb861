// The line chart of a per-draw count (road counts, repeat counts): blue circles, red segments,
// value labels, the scale 0.1 beyond the bounds, equal bounds scaled 1..100.
#pragma once

#include "charts/template/line_chart.h"

namespace xylp {

LineChartStyle countChartStyle();

}  // namespace xylp
