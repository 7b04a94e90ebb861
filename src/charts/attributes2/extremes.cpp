/*
 * Finds the largest and smallest red and their difference for each draw of the analysis window,
 * then plans the line chart of one of these series. The bounds come from extremeBounds and are
 * passed to extremeChart, which plans with the shared line chart code and afterwards replaces the
 * scale and guide levels.
 */
#include "charts/attributes2/extremes.h"

#include <algorithm>
#include <cmath>

namespace xylp {

ExtremeSeries extremeSeries(const SharedState& s)
{
    ExtremeSeries e;
    const size_t size = size_t(std::max(s.draw_count, 0)) + 1;
    e.max_series.assign(size, 0);
    e.min_series.assign(size, 0);
    e.span_series.assign(size, 0);
    for (int d = std::max(s.first_draw_index, 1); d <= std::min(s.last_draw_index, s.draw_count); ++d) {
        if (!s.redsReadable(d)) {
            for (Series* series : {&e.max_series, &e.min_series, &e.span_series}) (*series)[size_t(d)] = kNoFigure;
            continue;
        }
        int hi = 0, lo = 0;
        bool any = false;
        for (int p = 1; p <= s.numbers_per_draw; ++p) {
            const int v = s.red(d, p);
            if (!v) continue;
            // The first red sets both extremes; without the flag the starting 0 would stay the
            // minimum. The reds need not be sorted.
            hi = any ? std::max(hi, v) : v;
            lo = any ? std::min(lo, v) : v;
            any = true;
        }
        e.max_series[size_t(d)] = hi;
        e.min_series[size_t(d)] = lo;
        e.span_series[size_t(d)] = hi - lo;
    }
    return e;
}

ChartBounds extremeBounds(ExtremeChart kind, const Series& series, int lastDrawIndex, int viewWindow, int numberSpace)
{
    if (kind == ExtremeChart::Span) return maxMin(series, lastDrawIndex, viewWindow, numberSpace);
    ChartBounds b = chartBounds(series, lastDrawIndex, viewWindow, 1);
    // Equal minima would leave the scale without height, so the whole number space is used
    // instead.
    if (kind == ExtremeChart::Min && b.max == b.min) b = {numberSpace, 1};
    return b;
}

LineChartStyle extremeChartStyle(ExtremeChart kind)
{
    LineChartStyle st;
    st.scaleLeft = 10;
    st.scaleRight = 140;
    st.xStart = 10;
    st.circleRadius = 0.4;
    st.circleColour = kind == ExtremeChart::Max ? rgb(0, 0, 255) : rgb(0, 0, 0);
    st.labelLastDraw = false;
    return st;
}

LineChartPlan extremeChart(ExtremeChart kind, const Series& series, int lastDrawIndex, int viewWindow,
                           const ChartBounds& bounds, int numberSpace)
{
    LineChartPlan plan = planLineChart(series, lastDrawIndex, viewWindow, bounds, extremeChartStyle(kind));
    const double t = bounds.max, b = bounds.min;
    // These values replace those of planLineChart, so they must be set after it. Bounds of 33 and
    // 17 give a top of 33.85, a bottom of 15.35 and a middle level of 25.
    plan.top = t + b / 20.0;
    plan.bottom = b - t / 20.0;
    plan.middleLevel = std::floor((t + b) / 2.0);
    if (kind == ExtremeChart::Max) {
        for (int y = numberSpace - 1; y >= 15; --y) plan.gridLevels.push_back(y);
    }
    return plan;
}

}  // namespace xylp
