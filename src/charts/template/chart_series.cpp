/*
 * Formats chart captions, clamps the charted span to the draws before the newest and tallies the
 * values of a series. The two moves return a new window value and change no state, so the caller
 * has to store it.
 */
#include "charts/template/chart_series.h"

#include <algorithm>

namespace xylp {

QString chartCaption(const SharedState& s, const QString& attributeTitle)
{
    return chartCaptionTitled(s, attributeTitle + QStringLiteral("分析"));
}

QString chartCaptionTitled(const SharedState& s, const QString& title)
{
    return title + QStringLiteral("--第") + drawNumberLabel(s, s.last_draw_index) + QStringLiteral("期(总第")
           + QString::number(s.draw_count) + QStringLiteral("期)") + QString(10, u' ') + kProductTitle + u' '
           + s.version_text;
}

int initialViewWindow(const SharedState& s) { return s.draw_count > 40 ? 40 : std::max(s.draw_count, 0); }

int chartSpan(int viewWindow, int lastDrawIndex)
{
    return std::clamp(viewWindow, 0, std::max(lastDrawIndex - 1, 0));
}

std::optional<int> spanLeft(int viewWindow, int lastDrawIndex)
{
    // The step starts from the clamped span: window 50 with last draw 31 has span 30, so the move
    // gives 29, not 49.
    const int span = chartSpan(viewWindow, lastDrawIndex);
    if (span <= 0) return std::nullopt;
    return span - 1;
}

std::optional<int> spanRight(int viewWindow, int lastDrawIndex)
{
    if (viewWindow >= lastDrawIndex - 1) return std::nullopt;
    return std::max(viewWindow, 0) + 1;
}

std::vector<int> valueCounts(const Series& series, int first, int last, int minTop)
{
    first = std::max(first, 0);
    last = std::min(last, int(series.size()) - 1);
    int top = minTop;
    // kNoFigure is -1 and cannot raise top; an empty range still returns minTop + 1 zeros, which
    // valueFrequencyTable relies on.
    for (int d = first; d <= last; ++d) top = std::max(top, series[size_t(d)]);
    std::vector<int> counts(size_t(top) + 1, 0);
    for (int d = first; d <= last; ++d) {
        if (series[size_t(d)] >= 0) ++counts[size_t(series[size_t(d)])];
    }
    return counts;
}

}  // namespace xylp
