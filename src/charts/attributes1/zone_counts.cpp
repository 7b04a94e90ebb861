/*
 * Turns the draw table into the figures the zone window shows. zoneCountSeries counts the draws of
 * the analysis window once, and threeCountQuery then searches those series instead of the table.
 * The combined chart reads the reds straight from the shared state and has zonePattern count the
 * zones again for its labels.
 */
#include "charts/attributes1/zone_counts.h"

#include "charts/template/three_zones.h"

#include <algorithm>

namespace xylp {

ZoneSeries zoneCountSeries(const SharedState& s)
{
    // Each series has one slot more than there are draws, so a draw index is used directly. An
    // unreadable draw gets kNoFigure in all three zones, which keeps it apart from a true count of
    // 0.
    ZoneSeries z;
    for (Series& series : z) series.assign(size_t(std::max(s.draw_count, 0)) + 1, 0);
    for (int d = std::max(s.first_draw_index, 1); d <= std::min(s.last_draw_index, s.draw_count); ++d) {
        const auto counts = threeZoneCounts(s.draw_table, d);
        for (size_t k = 0; k < 3; ++k) z[k][size_t(d)] = s.redsReadable(d) ? counts[k] : kNoFigure;
    }
    return z;
}

QString zoneCountText(int count) { return count > 0 ? QString::number(count) : QString(); }

std::optional<NumberRange> zoneRangeStep(bool up, const QString& fromText)
{
    // Only the start of the range decides, so up and down run through separate cycles that meet at
    // 1.
    const int from = int(readLenient(fromText));
    if (up) {
        if (from == 1) return NumberRange{15, 22};
        if (from == 15) return NumberRange{8, 14};
        if (from == 8) return NumberRange{1, 7};
    } else {
        if (from == 1) return NumberRange{12, 22};
        if (from == 12) return NumberRange{23, 33};
        if (from == 23) return NumberRange{1, 11};
    }
    return std::nullopt;
}

NumberRange singleNumberStep(bool up, const QString& fromText, int firstNumber, int lastNumber)
{
    // Held just outside the range first, so no reading overflows a whole number.
    int n = int(std::clamp(readLenient(fromText), double(firstNumber - 1), double(lastNumber + 1)));
    // Up lowers the number. With 1 to 33, up from 1 gives 0 and wraps to 33; a text of 50 is held
    // at 34, so down gives 35 and wraps to 1.
    n += up ? -1 : 1;
    if (n < firstNumber) n = lastNumber;
    else if (n > lastNumber) n = firstNumber;
    return {n, n};
}

QString ZoneGrid::header(int column)
{
    if (column < 1 || column >= kColumns) return {};
    // Column 8 gives zone 1, slot 0 and so "12"; column 14 gives slot 6 and so "22".
    const int zone = (column - 1) / 7, slot = (column - 1) % 7;
    if (slot == 0) return QString::number(zone * 11 + 1);
    if (slot == 6) return QString::number(zone * 11 + 11);
    return QStringLiteral("-");
}

QString ZoneGrid::countHeader(int column)
{
    if (column < 1 || column >= kColumns) return {};
    return QString::number((column - 1) % 7);
}

Colour ZoneGrid::markColour(int zone) { return zone == 1 ? rgb(255, 0, 0) : rgb(0, 0, 255); }

std::vector<int> threeCountQuery(const ZoneSeries& zones, const QueryRange& range, const std::array<int, 3>& counts)
{
    std::vector<int> found;
    if (range.to < 1) return found;
    for (int d = std::max(range.from, 1); d <= range.to; ++d) {
        bool hit = true;
        for (size_t k = 0; k < 3; ++k) hit = hit && seriesAt(zones[k], d) == counts[k];
        if (hit) found.push_back(d);
    }
    return found;
}

QString zonePattern(const SharedState& s, int draw)
{
    if (!s.redsReadable(draw)) return {};
    const auto c = threeZoneCounts(s.draw_table, draw);
    return QString::number(c[0]) + QString::number(c[1]) + QString::number(c[2]);
}

ZoneCombinedChartPlan planZoneCombinedChart(const SharedState& s)
{
    ZoneCombinedChartPlan plan;
    const int last = std::min(s.last_draw_index, s.draw_count);
    // A last draw of 50 gives draws 40 to 50, and a last draw of 4 gives 1 to 4.
    const int oldest = std::max(last - 10, 1);
    for (int d = oldest; d <= last; ++d) plan.draws.push_back(d);
    plan.columns = int(plan.draws.size());
    const int reds = std::min(s.numbers_per_draw, 6);
    for (int c = 1; c <= plan.columns; ++c) {
        const int d = plan.draws[size_t(c - 1)];
        const double x = 5 + 10 * (c - 1);
        const bool newest = c == plan.columns;
        plan.patternLabels.push_back({newest ? 103.0 : 10.0 * c - 7, double(s.number_space_size + 1), zonePattern(s, d)});
        // Segments follow position k, not the value: the k-th red of one draw is joined to the
        // k-th of the next. The newest column takes 0 as its next red, so no draw after the last
        // is read.
        for (int k = 1; k <= reds; ++k) {
            // An empty red is neither marked nor joined.
            const int n = s.red(d, k), next = newest ? 0 : s.red(d + 1, k);
            if (!n) continue;
            plan.circles.push_back({x, double(n), newest ? 2 : 3});
            if (next) plan.segments.push_back({x, double(n), x + 10, double(next), paletteColour(k)});
            plan.numberLabels.push_back({newest ? 104.0 : 10.0 * c - 6, n + 0.5, QString::number(n)});
        }
        if (c >= 2) plan.drawLabels.push_back({10.0 * (c - 1), double(s.main_first_number), drawNumberLabel(s, d)});
    }
    return plan;
}

}  // namespace xylp
