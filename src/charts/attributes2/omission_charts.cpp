/*
 * Turns series of omission figures into plans in chart units, with scales, labels and placed
 * texts. The four line charts first find their bounds, then let linePlan build the plot in the
 * shared style, and last call placeNewest, which needs the circles of that plot. hitChartPlan
 * builds its columns and labels straight from OmissionStats, while omissionLeft and omissionRight
 * work out the span after a move.
 */
#include "charts/attributes2/omission_charts.h"

#include <algorithm>
#include <cmath>

namespace xylp {

ChartBounds omissionBounds(const Series& series, int lastDrawIndex, int span, int topStart, int bottomStart)
{
    // The start values take part in the comparison. With starts 1 and 33, sums of 40 to 60 give
    // the bounds 60 and 33, while sums of 20 to 60 give 60 and 20.
    ChartBounds b{topStart, bottomStart};
    for (int d = spanStart(span, lastDrawIndex); d <= lastDrawIndex; ++d) {
        b.max = std::max(b.max, seriesAt(series, d));
        b.min = std::min(b.min, seriesAt(series, d));
    }
    return b;
}

LineChartStyle omissionLineStyle()
{
    LineChartStyle st;
    st.xStart = 0;
    st.xStep = 3;
    st.circleRadius = 0.5;
    st.circleColour = rgb(0, 255, 255);
    st.lineColour = paletteColour(12);
    st.gridColour = rgb(0, 100, 0);
    st.valueLabels = false;
    return st;
}

namespace {

// Plots the span with bounds b (grid at every whole value b.min..b.max) and the given margins.
OmissionLinePlan linePlan(const Series& series, int last, int drawCount, int viewWindow, const ChartBounds& b,
                          double above, double below)
{
    LineChartStyle st = omissionLineStyle();
    st.marginAbove = above;
    st.marginBelow = below;
    // With 50 draws a window of 49 is still plotted and one of 50 is guarded. omissionRight stops
    // the sum, class-count and distinct charts at the same limit.
    const bool guarded = drawCount >= 40 && viewWindow > drawCount - 1;
    OmissionLinePlan p;
    // The guarded chart keeps its grid and plots nothing (a span of 0 draws has no segment).
    p.chart = planLineChart(series, last, guarded ? 0 : viewWindow, b, st);
    p.top = b.max;
    p.bottom = b.min;
    return p;
}

// Label3 beside the line's end: at the newest value, dx right of the last point drawn.
void placeNewest(OmissionLinePlan& p, const Series& series, int last, double dx, double dy)
{
    // Without circles there is no line end to measure from, so newest stays unset.
    if (p.chart.circles.empty()) return;
    const double x = p.chart.circles.back().x;
    p.newest = PlacedText{last, x + dx, seriesAt(series, last) + dy, QString::number(seriesAt(series, last))};
}

}  // namespace

OmissionLinePlan omissionSumPlan(const Series& sums, int last, int drawCount, int viewWindow)
{
    const ChartBounds b = omissionBounds(sums, last, viewWindow, 1, 33);
    OmissionLinePlan p = linePlan(sums, last, drawCount, viewWindow, b, 0.5, 0.5);
    // The smallest sums at the top: the scale runs from B - 0.5 at the top to T + 0.5 at the bottom.
    p.chart.top = b.min - 0.5;
    // Must come after linePlan, as it replaces the scale set there. Bounds of 10 and 60 give a top
    // of 9.5 and a bottom of 60.5.
    p.chart.bottom = b.max + 0.5;
    p.topLabel = QString::number(b.min);
    p.bottomLabel = QString::number(b.max);
    // Both guides are rounded down to whole values: for bounds 10 and 60 the middle is 10 + 25 =
    // 35, and the other guide is 10 + floor(30.9) = 40.
    const int middle = b.min + int(std::floor((b.max - b.min) / 2.0));
    const int golden = b.min + int(std::floor(0.618 * (b.max - b.min)));
    p.guides = {double(middle), double(golden)};
    // Values grow downwards on this chart, so golden - 1 puts the text above its guide line. The
    // -0.5 for the newest value below works the same way.
    p.golden = PlacedText{0, p.chart.right - 6, golden - 1.0, QString::number(golden)};
    for (const ChartCircle& c : p.chart.circles)
        p.values.push_back({c.draw, c.x, c.y, QString::number(seriesAt(sums, c.draw))});
    placeNewest(p, sums, last, 3, -0.5);
    return p;
}

OmissionLinePlan classCountPlan(const Series& counts, int last, int drawCount, int viewWindow)
{
    ChartBounds b = omissionBounds(counts, last, viewWindow, 0, 0);
    // Fixed before linePlan so that the scale agrees with the bottom label, which is always 0.
    b.min = 0;
    OmissionLinePlan p = linePlan(counts, last, drawCount, viewWindow, b, 0.15, 0.1);
    p.topLabel = QString::number(b.max);
    p.bottomLabel = QStringLiteral("0");
    placeNewest(p, counts, last, 0, 0);
    return p;
}

namespace {
// `fc_Ty`: T from 0; B from T, so B <= T.
ChartBounds fcTy(const Series& series, int last, int span)
{
    // Two passes are needed: the first finds the largest value, the second starts the minimum from
    // it. Values of 3 to 5 thus give 5 and 3, where a minimum started from 0 would stay at 0.
    const ChartBounds top = omissionBounds(series, last, span, 0, 0);
    return omissionBounds(series, last, span, top.max, top.max);
}
}  // namespace

OmissionLinePlan distinctClassPlan(const Series& distinct, int last, int drawCount, int viewWindow)
{
    const ChartBounds b = fcTy(distinct, last, viewWindow);
    OmissionLinePlan p = linePlan(distinct, last, drawCount, viewWindow, b, 0.1, 0.1);
    p.topLabel = QString::number(b.max);
    p.bottomLabel = QString::number(b.min);
    placeNewest(p, distinct, last, 3, 0);
    return p;
}

OmissionLinePlan mixedCountPlan(const Series& mixed, int last, int drawCount, int viewWindow)
{
    ChartBounds b = fcTy(mixed, last, viewWindow);
    b.min = 0;  // the display starts at 0
    OmissionLinePlan p = linePlan(mixed, last, drawCount, viewWindow, b, 0.2, 0.2);
    p.topLabel = QString::number(b.max);
    p.bottomLabel = QStringLiteral("0");
    placeNewest(p, mixed, last, 0, 0);
    return p;
}

HitChartPlan hitChartPlan(const OmissionStats& stats, int k, int last, int hitsWindow)
{
    HitChartPlan p;
    double x = 0;
    for (int d = spanStart(hitsWindow, last); d <= last; ++d) {
        // Each draw gets a column, even one without a number of class k, so the draws stay evenly
        // spaced at x = 0, 5, 10 and so on.
        p.columns.push_back(x);
        for (int field = 1; field <= 6; ++field) {
            const int n = stats.classNumberAt(field, d, k);
            if (n == 0) continue;
            // labels and fields grow together: the same index in both belongs to one number.
            p.labels.push_back({d, x - 1.7, n + 0.5, QString::number(n)});
            p.fields.push_back(field);
        }
        x += 5;
    }
    return p;
}

// A span of 1 goes to 0, and a span of 0 goes to 1, never below zero.
int omissionLeft(int window) { return window - 1 < 0 ? 1 : window - 1; }

// The mixed and hit charts stop at the last draw index alone. For the others the 40-draw limit is
// tested first: with 50 draws, a window of 49 stays at 49. Below that limit the span stops at the
// last draw index, or at 1 if that is smaller.
int omissionRight(OmissionChart chart, int window, int drawCount, int lastDrawIndex)
{
    const int moved = window + 1;
    if (chart == OmissionChart::Mixed || chart == OmissionChart::Hits) return std::min(moved, lastDrawIndex);
    if (drawCount >= 40 && moved > drawCount - 1) return drawCount - 1;
    return std::min(moved, std::max(lastDrawIndex, 1));
}

}  // namespace xylp
