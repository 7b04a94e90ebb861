#include "charts/template/chart_series.h"

#include <algorithm>

namespace xylp {

QString drawNumberLabel(const SharedState& s, int d)
{
    if (d < 1 || d > s.draw_count || s.draw_table.isEmpty(0, d)) return {};
    return plainText(s.draw_table.value(0, d));
}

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

DrawRangeLists qhxz(SharedState& s, QhxzVariant variant)
{
    DrawRangeLists lists;
    for (int d = std::max(s.first_draw_index, 1); d <= std::min(s.last_draw_index, s.draw_count); ++d)
        lists.items << drawNumberLabel(s, d);
    lists.fromText = drawNumberLabel(s, 1);
    if (variant != QhxzVariant::C) {
        const double from = readLenient(lists.fromText);
        for (int d = std::max(s.first_draw_index, 1); d <= s.last_draw_index; ++d) {
            if (!s.draw_table.isEmpty(0, d) && s.draw_table.value(0, d) == from) s.first_draw_index = d;
        }
    }
    lists.toText = drawNumberLabel(s, s.last_draw_index);
    return lists;
}

int initialViewWindow(const SharedState& s) { return s.draw_count > 40 ? 40 : std::max(s.draw_count, 0); }

int chartSpan(int viewWindow, int lastDrawIndex)
{
    return std::clamp(viewWindow, 0, std::max(lastDrawIndex - 1, 0));
}

std::optional<int> spanLeft(int viewWindow, int lastDrawIndex)
{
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
    for (int d = first; d <= last; ++d) top = std::max(top, series[size_t(d)]);
    std::vector<int> counts(size_t(top) + 1, 0);
    for (int d = first; d <= last; ++d) {
        if (series[size_t(d)] >= 0) ++counts[size_t(series[size_t(d)])];
    }
    return counts;
}

}  // namespace xylp
