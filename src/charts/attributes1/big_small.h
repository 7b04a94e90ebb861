// The big/small attribute: a red is big when it is greater than 16 (17..33), small otherwise.
#pragma once

#include "charts/template/line_chart.h"

namespace xylp {

constexpr int kBigSmallBoundary = 16;

bool isBig(int red);

// The big-count chart: a flat span is scaled 1..100 without margin.
LineChartStyle bigCountChartStyle();

}  // namespace xylp
