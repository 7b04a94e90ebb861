/*
 * Supplies the same-last-digit charts with the combination series, a scale and style per chart,
 * and the window moves. The bounds of a series have to be found first and passed to
 * tailChartScale, which keeps, fixes or replaces them.
 */
#include "charts/distribution/tail_charts.h"

namespace xylp {

int tailCombinationValue(const SharedState& s, int draw, const QString& text)
{
    int value = 0;
    for (const QString& item : text.trimmed().split(u',')) {
        for (int p = 1; p <= s.numbers_per_draw; ++p) {
            const int n = s.red(draw, p);
            // A red of 0 is an empty cell and must not match the item "0". The break counts an
            // item once though several reds share the digit: reds 3, 13 and 22 with "2,3," give 2,
            // as the empty last item matches nothing.
            if (n && QString::number(n % 10) == item) {
                ++value;
                break;
            }
        }
    }
    return value;
}

Series tailCombinationSeries(const SharedState& s, const QString& text)
{
    Series out(size_t(std::max(s.draw_count, 0) + 1), 0);
    for (int d = std::max(s.first_draw_index, 1); d <= std::min(s.last_draw_index, s.draw_count); ++d)
        out[size_t(d)] = tailCombinationValue(s, d, text);
    return out;
}

int tailChartStartMax(TailChart chart) { return chart == TailChart::OneTail ? -1 : 0; }

ChartBounds tailChartScale(TailChart chart, const ChartBounds& found)
{
    switch (chart) {
    case TailChart::Groups: return {2, 0};
    case TailChart::Combination: return {6, 0};
    case TailChart::OneTail: return found.max == found.min ? ChartBounds{8, -1} : found;
    case TailChart::Distinct:
    case TailChart::Sum: break;
    }
    return found.max == found.min ? ChartBounds{8, 0} : found;
}

LineChartStyle tailChartStyle(TailChart chart)
{
    LineChartStyle st;
    st.marginAbove = st.marginBelow = chart == TailChart::Combination ? 0.2 : 0.1;
    st.xStep = 3;
    st.circleRadius = 0.5;
    st.circleColour = rgb(0, 0, 255);
    st.lineColour = paletteColour(12);
    st.gridColour = rgb(0, 0, 0);
    st.valueLabels = chart == TailChart::Sum;
    st.labelDx = 3;
    st.labelLastDraw = false;
    st.middleLine = chart == TailChart::Sum;
    return st;
}

std::optional<int> tailChartMove(int mode, int viewWindow, int step, int lastDrawIndex)
{
    int by = 0;
    switch (mode) {
    case 1: by = 1; break;
    case 2: by = step > 0 ? 1 : 0; break;
    case 3:
    case 4:
    case 5:
    case 8: by = 2; break;
    default: break;
    }
    if (by == 0) return std::nullopt;
    const int moved = viewWindow + step * by;
    // A move past either end is refused whole, not cut short: in mode 3 a left press at
    // view_window 1 would give -1, so nothing moves.
    if (moved < 0 || moved > std::max(lastDrawIndex - 1, 0)) return std::nullopt;
    return moved;
}

}  // namespace xylp
