/*
 * Computes how many draws a chart shows and at what spacing, and turns a series into points for
 * that span. The span functions return a new span and leave their argument alone, with
 * klineSpanBound supplying the limit wherever the span could outgrow the scale or the draws. An
 * empty result means that the change isn't possible.
 */
#include "numbers/kline_geometry.h"

#include <algorithm>
#include <cmath>

namespace xylp {

int klineSpanBound(int last, int step)
{
    // At step 3 with 200 draws the bound is min(100, 199, 48) = 48; the outer max covers last = 0.
    return std::max(0, std::min({100, last - 1, kKlineWidest / std::max(step, 1)}));
}

KlineSpan loadSpan(int last)
{
    KlineSpan s;
    s.chart_x_step = 3;
    s.chart_window = std::clamp(last > 40 ? 40 : last - 1, 0, klineSpanBound(last, 3));
    return s;
}

std::optional<KlineSpan> spanShorter(const KlineSpan& s)
{
    if (s.chart_window <= 0) return std::nullopt;
    return KlineSpan{s.chart_window - 1, s.chart_x_step};
}

std::optional<KlineSpan> spanLonger(const KlineSpan& s, int last)
{
    if (s.chart_window + 1 > klineSpanBound(last, s.chart_x_step)) return std::nullopt;
    return KlineSpan{s.chart_window + 1, s.chart_x_step};
}

std::optional<KlineSpan> zoomIn(const KlineSpan& s, int last)
{
    if (s.chart_window < 2) return std::nullopt;
    KlineSpan z{s.chart_window - 2, s.chart_x_step + 1};
    // The wider step lowers the bound: with enough draws, a window of 30 at step 5 becomes 28 at
    // step 6 and is then cut to 146 / 6 = 24.
    z.chart_window = std::min(z.chart_window, klineSpanBound(last, z.chart_x_step));
    return z;
}

KlineSpan zoomOut(const KlineSpan& s, int last)
{
    KlineSpan z = s;
    if (s.chart_x_step - 1 < 1) {
        z.chart_x_step = 1;
        z.chart_window = s.chart_window + 4;
    } else {
        z.chart_x_step = s.chart_x_step - 1;
        z.chart_window = s.chart_window + 2;
    }
    z.chart_window = std::clamp(z.chart_window, 0, klineSpanBound(last, z.chart_x_step));
    return z;
}

KlineSpan resetStep(const KlineSpan& s, int last)
{
    return {std::clamp(s.chart_window, 0, klineSpanBound(last, 3)), 3};
}

int KlinePoints::draw_at_x(double atX) const
{
    for (size_t i = 0; i < x.size(); ++i) {
        if (std::abs(x[i] - atX) < 1e-9) return first + int(i);
    }
    return 0;
}

KlinePoints klinePoints(const KSeries& series, int last, const KlineSpan& s)
{
    KlinePoints p;
    p.first = last - s.chart_window;
    p.last = last;
    p.step = s.chart_x_step;
    // Oldest draw first, so that x[d - first] finds a draw and x.back() is the newest point.
    for (int d = p.first; d <= last; ++d) {
        p.x.push_back(xOfDraw(d, last, s));
        p.y.push_back(valueAt(series, d));
    }
    return p;
}

}  // namespace xylp
