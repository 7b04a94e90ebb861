// The extremes of a draw: its largest and smallest red and their difference, the span (极差), and
// the line charts of the extremes window: bounds T (top) and B (bottom), the scale
// (10, T + B/20)-(140, B - T/20), whole-value level lines, a middle guide at Int((T + B)/2).
#pragma once

#include "charts/template/line_chart.h"

namespace xylp {

// Per draw index 0..draw_count; draws outside the analysis window hold 0, a draw whose reds cannot
// all be read kNoFigure.
struct ExtremeSeries {
    Series max_series, min_series, span_series;
};
ExtremeSeries extremeSeries(const SharedState& s);

enum class ExtremeChart { Max, Min, Span };

// The bounds a chart stands on: the maximum and minimum charts scan from 1 (`max_min_pos`; equal
// minima become 33..1), the span chart from 1 and number_space_size (`max_min_swc`).
ChartBounds extremeBounds(ExtremeChart kind, const Series& series, int lastDrawIndex, int viewWindow, int numberSpace);

// The plan of a chart on its bounds: points from x = 10 in steps of 3, value labels beside the next
// point, the level lines (the maximum chart also at 15..numberSpace - 1) and the middle guide.
LineChartPlan extremeChart(ExtremeChart kind, const Series& series, int lastDrawIndex, int viewWindow,
                           const ChartBounds& bounds, int numberSpace);
LineChartStyle extremeChartStyle(ExtremeChart kind);

}  // namespace xylp
