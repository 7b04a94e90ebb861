// Where the K-line windows put their points, and the span rules of their charts. The charted draws
// are L − chart_window .. L; draw d stands at x = (d − (L − chart_window)) × chart_x_step on the
// horizontal scale 1..149. A span fits its chart: 0 ≤ chart_window ≤ min(100, L − 1) (ranks and hit
// values reach 100 draws back) and chart_window × chart_x_step ≤ 146, so the newest point stays
// inside the scale.
#pragma once

#include "numbers/kline_series.h"

#include <optional>
#include <vector>

namespace xylp {

constexpr double kKlineScaleLeft = 1, kKlineScaleRight = 149;
constexpr int kKlineWidest = 146;  // chart_window × chart_x_step at most

struct KlineSpan {
    int chart_window = 0;
    int chart_x_step = 3;
    bool operator==(const KlineSpan&) const = default;
};

// The longest span for a step: min(100, L − 1, 146 / step), never below 0.
int klineSpanBound(int last, int step);
// The span at load: 40 draws (L − 1 with 40 draws or fewer) at step 3, within the bound.
KlineSpan loadSpan(int last);
// A and D: one draw less or more; nothing at 0 and at the bound.
std::optional<KlineSpan> spanShorter(const KlineSpan& s);
std::optional<KlineSpan> spanLonger(const KlineSpan& s, int last);
// Up and Down arrows: step + 1 and span − 2 (nothing below a span of 2); step − 1 and span + 2,
// or at step 1 span + 4. Both shorten the span to fit the new step.
std::optional<KlineSpan> zoomIn(const KlineSpan& s, int last);
KlineSpan zoomOut(const KlineSpan& s, int last);
// Esc: step 3, the span shortened to fit.
KlineSpan resetStep(const KlineSpan& s, int last);

inline double xOfDraw(int d, int last, const KlineSpan& s)
{
    return double(d - (last - s.chart_window)) * s.chart_x_step;
}

// The points of a curve over the charted draws: x_of_draw and point_y per draw, draw_at_x per
// point, in the order they are drawn.
struct KlinePoints {
    int first = 0, last = 0;   // the charted draws (first = L − chart_window)
    int step = 3;
    std::vector<double> x, y;  // per charted draw, x[d - first]
    double x_of_draw(int d) const { return d >= first && d <= last ? x[size_t(d - first)] : 0.0; }
    double point_y(int d) const { return d >= first && d <= last ? y[size_t(d - first)] : 0.0; }
    // The draw whose point lies at x (0 when none does).
    int draw_at_x(double atX) const;
    double last_point_x() const { return x.empty() ? 0.0 : x.back(); }
};
KlinePoints klinePoints(const KSeries& series, int last, const KlineSpan& s);

}  // namespace xylp
