// The line charts of the chart windows, computed as a plan of scale, grid levels, circles, segments
// and value labels in chart units; the window draws the plan into its picture box. `TXxs` charts a
// window's series with the bounds `fc` finds (chartBounds); `txzs` charts the per-draw count of reds
// inside a number range with the bounds of `max_min`.
#pragma once

#include "charts/template/chart_series.h"
#include "core/conventions.h"

#include <QString>
#include <algorithm>
#include <utility>
#include <optional>
#include <type_traits>
#include <vector>

namespace xylp {

// `fc`'s scan over the charted draws (draws max(1, last - span) .. last): max starts from
// startMax, min is the smallest value of the span (startMax when the span holds no draw).
struct ChartBounds {
    int max = 0;  // view_max
    int min = 0;  // view_min
};
ChartBounds chartBounds(const Series& series, int lastDrawIndex, int span, int startMax);

// `max_min`: the larger of 1 and the largest value, the smaller of 33 and the smallest value.
ChartBounds maxMin(const Series& series, int lastDrawIndex, int span, int numberSpaceSize);

// The scan of `max_min` over any per-draw values (the K-line panels' real values included): over
// draws max(1, last - span) .. last, the larger of `floor` and the largest value and the smaller of
// `ceiling` and the smallest. Reads outside the series give 0.
template <class V>
std::pair<V, V> maxMinOf(const std::vector<V>& series, int lastDrawIndex, int span, V floor, V ceiling)
{
    std::pair<V, V> b{floor, ceiling};
    const int first = std::max(lastDrawIndex - chartSpan(span, lastDrawIndex), 1);
    for (int d = first; d <= lastDrawIndex; ++d) {
        const V v = d >= 0 && d < int(series.size()) ? series[size_t(d)] : V(0);
        if constexpr (std::is_same_v<V, int>) {
            if (!isFigure(v)) continue;
        }
        b.first = std::max(b.first, v);
        b.second = std::min(b.second, v);
    }
    return b;
}

// `txzs`'s series: per draw first..last, how many reds fall in rangeFrom..rangeTo.
Series rangeCountPerDraw(const SharedState& s, int rangeFrom, int rangeTo);

enum class ChartLine { Solid, Dash, Dot };

// Where the dotted level lines of a chart lie: at every whole value between the bounds, or at the
// value of every charted draw (the newest included or not).
enum class ChartGrid { WholeValues, DrawValues, DrawValuesBeforeNewest };

// What a chart does with bounds that are equal (a flat span): keep them, or scale 1..100 with the
// style's margins or without any margin.
enum class FlatScale { Keep, Hundred, HundredNoMargin };

// How one kind of line chart looks, in chart units.
struct LineChartStyle {
    double scaleLeft = 1, scaleRight = 149;   // x at the left and right edges
    double marginAbove = 0.2, marginBelow = 0.2;  // scale beyond the top and bottom bound
    double xStart = 0, xStep = 3;             // x of the oldest charted draw, step per draw
    double circleRadius = 0.5;
    Colour circleColour = rgb(0, 100, 255);
    Colour lineColour = rgb(255, 0, 0);
    ChartLine line = ChartLine::Solid;
    Colour gridColour = rgb(0, 0, 0);
    double labelDx = 3, labelDy = 0;          // value label of point d + 1, from point d
    bool labelLastDraw = true;                // the label of last_draw_index follows the newest point
    bool valueLabels = true;                  // points carry value labels at all
    bool blankZeroLabels = false;             // a value of 0 (an empty count) labelled ""
    ChartGrid grid = ChartGrid::WholeValues;
    bool middleLine = false;                  // a solid line at the whole part of the bounds' middle
    FlatScale flat = FlatScale::Keep;
};
LineChartStyle txxsStyle();
LineChartStyle txzsStyle(int xStep);

struct ChartCircle { int draw; double x, y; };
struct ChartSegment { double x1, y1, x2, y2; };
struct ChartLabel { int draw; double x, y; QString text; };

struct LineChartPlan {
    ChartBounds bounds;                                // the bounds the scale stands on (after FlatScale)
    double left = 0, top = 0, right = 0, bottom = 0;  // the picture's scale corners
    std::vector<double> gridLevels;                    // dotted lines across the width
    std::optional<double> middleLevel;                 // a solid line across the width
    std::vector<ChartCircle> circles;
    std::vector<ChartSegment> segments;
    std::vector<ChartLabel> labels;
    double xCursor = 0, yCurrent = 0, yNext = 0;       // the last point drawn and its follower
};

// Charts draws spanStart .. last: a circle at every point but the newest, a segment from each point
// to the next, the next point's value beside it; grid lines as the style says.
LineChartPlan planLineChart(const Series& series, int lastDrawIndex, int span, const ChartBounds& bounds,
                            const LineChartStyle& style);

}  // namespace xylp
