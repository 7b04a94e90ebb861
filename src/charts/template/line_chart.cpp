/*
 * Computes line charts from a per-draw series without drawing them. The bounds come first, from
 * chartBounds or maxMin; planLineChart then fixes the scale, lays the grid and walks the draws
 * from oldest to newest, moving x one step per draw. Draws marked kNoFigure stay out of the bounds
 * and get no point, but keep their place on the x axis.
 */
#include "charts/template/line_chart.h"

#include <algorithm>
#include <cmath>

namespace xylp {

ChartBounds chartBounds(const Series& series, int lastDrawIndex, int span, int startMax)
{
    ChartBounds b{startMax, startMax};
    const int first = std::max(lastDrawIndex - chartSpan(span, lastDrawIndex), 1);
    bool any = false;
    for (int d = first; d <= lastDrawIndex; ++d) {
        const int v = seriesAt(series, d);
        if (!isFigure(v)) continue;
        b.max = std::max(b.max, v);
        // The first figure replaces startMax as the minimum: values 8 and 9 with startMax 5 give
        // min 8 and max 9, not min 5.
        b.min = any ? std::min(b.min, v) : v;
        any = true;
    }
    return b;
}

ChartBounds maxMin(const Series& series, int lastDrawIndex, int span, int numberSpaceSize)
{
    // A span without figures returns the starting values, so max is then 1 and min is
    // numberSpaceSize.
    const auto [max, min] = maxMinOf<int>(series, lastDrawIndex, span, 1, numberSpaceSize);
    return {max, min};
}

Series rangeCountPerDraw(const SharedState& s, int rangeFrom, int rangeTo)
{
    Series counts(size_t(std::max(s.draw_count, 0)) + 1, 0);
    for (int d = std::max(s.first_draw_index, 1); d <= std::min(s.last_draw_index, s.draw_count); ++d) {
        // One unreadable red voids the whole draw, since a partial count would look like a real
        // one.
        if (!s.redsReadable(d)) {
            counts[size_t(d)] = kNoFigure;
            continue;
        }
        int n = 0;
        for (int p = 1; p <= s.numbers_per_draw; ++p) {
            const int v = s.red(d, p);
            // The test of v keeps a red of 0 out even when rangeFrom is 0 or less.
            if (v && v >= rangeFrom && v <= rangeTo) ++n;
        }
        counts[size_t(d)] = n;
    }
    return counts;
}

LineChartStyle txxsStyle() { return {}; }

LineChartStyle txzsStyle(int xStep)
{
    LineChartStyle st;
    st.scaleLeft = 10;
    st.scaleRight = 100;
    st.marginAbove = st.marginBelow = 0.03;
    st.xStart = 10;
    st.xStep = xStep;
    st.circleRadius = 0.3;
    st.circleColour = rgb(0, 0, 0);
    st.line = ChartLine::Dash;
    st.gridColour = rgb(0, 0, 255);
    st.labelDx = 2;
    return st;
}

LineChartPlan planLineChart(const Series& series, int lastDrawIndex, int span, const ChartBounds& bounds,
                            const LineChartStyle& style)
{
    LineChartPlan plan;
    plan.bounds = bounds;
    double above = style.marginAbove, below = style.marginBelow;
    if (bounds.max == bounds.min && style.flat != FlatScale::Keep) {
        // The grid and middle line below follow these replaced bounds: whole values give 100
        // levels, and the middle is floor(50.5) = 50.
        plan.bounds = {100, 1};
        if (style.flat == FlatScale::HundredNoMargin) above = below = 0;
    }
    const ChartBounds& b = plan.bounds;
    plan.left = style.scaleLeft;
    plan.right = style.scaleRight;
    plan.top = b.max + above;
    plan.bottom = b.min - below;
    const int first = spanStart(span, lastDrawIndex);
    switch (style.grid) {
    case ChartGrid::WholeValues:
        for (int y = b.min; y <= b.max; ++y) plan.gridLevels.push_back(y);
        break;
    case ChartGrid::DrawValues:
    case ChartGrid::DrawValuesBeforeNewest: {
        const int last = style.grid == ChartGrid::DrawValues ? lastDrawIndex : lastDrawIndex - 1;
        for (int d = first; d <= last; ++d) {
            if (isFigure(seriesAt(series, d))) plan.gridLevels.push_back(seriesAt(series, d));
        }
        break;
    }
    }
    if (style.middleLine) plan.middleLevel = std::floor((b.min + b.max) / 2.0);

    const auto labelText = [&style](double v) { return style.blankZeroLabels && v == 0 ? QString() : plainText(v); };
    double x = style.xStart;
    plan.xCursor = x;
    for (int d = first; d < lastDrawIndex; ++d) {
        const int figure = seriesAt(series, d), nextFigure = seriesAt(series, d + 1);
        if (!isFigure(figure) || !isFigure(nextFigure)) {  // no point, line or label for a draw without a figure
            // x moves on all the same, so later draws keep their own columns.
            x += style.xStep;
            plan.xCursor = x;
            continue;
        }
        const double v = figure, next = nextFigure;
        plan.yCurrent = v;
        plan.yNext = next;
        plan.circles.push_back({d, x, v});
        // The label shows the next draw's value at that value's height but is placed from the
        // current x, so the oldest draw gets none.
        if (style.valueLabels) plan.labels.push_back({d, x + style.labelDx, next + style.labelDy, labelText(next)});
        plan.segments.push_back({x, v, x + style.xStep, next});
        x += style.xStep;
        plan.xCursor = x;
    }
    if (style.valueLabels && style.labelLastDraw && !plan.segments.empty() && isFigure(seriesAt(series, lastDrawIndex))) {
        // labels cannot be empty here: with valueLabels on, each segment was pushed together with
        // a label.
        const ChartLabel& newest = plan.labels.back();
        plan.labels.push_back({lastDrawIndex, newest.x, newest.y, labelText(seriesAt(series, lastDrawIndex))});
    }
    return plan;
}

}  // namespace xylp
