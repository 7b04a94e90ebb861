/*
 * Computes what the red number distribution shows for a span of draws: hits and miss counts per
 * number, the attributes of each draw, and the slant, overlap, edge and cold numbers derived from
 * the span's end. It also sets the chart window limits and finds the gaps between appearances of a
 * number. Reds are read through redsOf, and validRed screens them before they index the 34-entry
 * arrays, whose entry 0 is unused. Both ends of a span belong to it.
 */
#include "charts/distribution/number_distribution.h"

#include "charts/attributes1/ac_value.h"
#include "charts/template/three_zones.h"

#include <algorithm>
#include <set>

namespace xylp {

namespace {

std::array<int, 6> redsOf(const SharedState& s, int draw)
{
    std::array<int, 6> reds{};
    for (int p = 1; p <= 6; ++p) reds[size_t(p - 1)] = s.red(draw, p);
    return reds;
}

bool holds(const std::array<int, 6>& reds, int n)
{
    return std::find(reds.begin(), reds.end(), n) != reds.end();
}

// Keeps an empty position, read as 0, out of the arrays indexed by number.
bool validRed(int n) { return n >= 1 && n <= 33; }

// The inner max keeps the upper limit from falling below 0, which std::clamp does not allow. With
// 10 draws and a window of 40 the result is 9, so last_draw_index minus the window is still draw
// 1.
int heldToDrawsBeforeLast(const SharedState& s, int window) { return std::clamp(window, 0, std::max(s.last_draw_index - 1, 0)); }

}  // namespace

int heldChartWindow(const SharedState& s) { return heldToDrawsBeforeLast(s, s.chart_window); }

int loadChartWindow(const SharedState& s, int wanted) { return heldToDrawsBeforeLast(s, std::min(wanted, s.draw_count)); }

int distributionChartWindow(const SharedState& s) { return loadChartWindow(s, 22); }

// The search does not stop at a match, so the latest draw with that number wins; no match gives an
// empty result.
std::optional<int> drawIndexOfNumber(const SharedState& s, const QString& text)
{
    const double wanted = readLenient(text);
    std::optional<int> found;
    for (int d = std::max(s.first_draw_index, 0); d <= s.last_draw_index; ++d)
        if (s.draw_table.inRange(0, d) && !s.draw_table.isEmpty(0, d) && s.draw_table.value(0, d) == wanted) found = d;
    return found;
}

DistributionLists distributionLists(const SharedState& s)
{
    DistributionLists lists;
    for (int d = std::max(s.first_draw_index, 1); d <= s.last_draw_index; ++d) lists.items << s.drawNumberText(d);
    // A window of 22 puts 23 draws in the span, as the first and the last both count.
    const int from = s.last_draw_index - heldChartWindow(s);
    lists.fromText = s.drawNumberText(from);
    lists.toText = s.drawNumberText(s.last_draw_index);
    if (s.last_draw_index >= 1) lists.span = {from, s.last_draw_index};
    else lists.span = {1, 0};  // no draws: an empty span
    return lists;
}

QString spanLengthText(const DistributionSpan& span) { return QString::number(span.size()) + QStringLiteral("期"); }

std::array<QString, 5> drawAttributes(const SharedState& s, int draw)
{
    const std::array<int, 6> reds = redsOf(s, draw);
    // `high` and `low` start at the opposite ends of 1..33, so the first red replaces them. Reds 3
    // 8 15 22 27 33 give sum 108, odd to even 4:2 and a spread of 30.
    int sum = 0, odd = 0, high = 1, low = 33;
    for (int v : reds) {
        sum += v;
        odd += v % 2 != 0;
        high = std::max(high, v);
        low = std::min(low, v);
    }
    const std::array<int, 3> zones = threeZoneCounts(s.draw_table, draw);
    return {QString::number(sum), QStringLiteral("%1:%2").arg(odd).arg(6 - odd),
            QStringLiteral("%1:%2:%3").arg(zones[0]).arg(zones[1]).arg(zones[2]), QString::number(acValue(reds)),
            QString::number(high - low)};
}

// Looks for a red that moves by one from a draw to the next among the last five draws of the span,
// and extends that diagonal to the row after the span. The set leaves the result sorted and free
// of duplicates.
std::vector<int> slantNumbers(const SharedState& s, const DistributionSpan& span)
{
    std::set<int> marked;
    if (span.size() == 0) return {};
    for (int d = std::max(span.last - 4, span.first); d <= span.last; ++d) {
        if (d + 1 > s.last_draw_index) continue;  // no draw after it
        const std::array<int, 6> next = redsOf(s, d + 1);
        // The row after the span is k + 1 rows below d. With the span ending at draw 100, a 5 in
        // draw 98 and a 6 in draw 99 give k = 2 and mark 8. Diagonals that would leave 1..33 are
        // dropped.
        const int k = span.last - d;
        for (int n : redsOf(s, d)) {
            if (!validRed(n)) continue;
            if (n < 33 && holds(next, n + 1) && n + k + 1 <= 33) marked.insert(n + k + 1);
            if (n > 1 && holds(next, n - 1) && n - k - 1 >= 1) marked.insert(n - k - 1);
        }
    }
    return {marked.begin(), marked.end()};
}

NumberDistribution numberDistribution(const SharedState& s, const DistributionSpan& span)
{
    NumberDistribution out;
    out.span = span;
    if (span.size() == 0) return out;

    std::array<int, 34> counter{};
    for (int d = span.first; d <= span.last; ++d) {
        DistributionRow row;
        row.draw = d;
        for (int v : redsOf(s, d))
            if (validRed(v)) row.hit[size_t(v)] = true;
        for (int n = 1; n <= 33; ++n) {
            if (row.hit[size_t(n)]) {
                counter[size_t(n)] = 0;
            } else {
                row.count[size_t(n)] = ++counter[size_t(n)];
                // Written on misses alone, so it survives a hit: a number missed three times and
                // then drawn in the last row keeps 3 here, while its number_omission is 0.
                out.last_miss_omission[size_t(n)] = counter[size_t(n)];
            }
        }
        if (d >= 1) row.attributes = drawAttributes(s, d);
        out.rows.push_back(row);
    }
    out.number_omission = counter;

    out.slant = slantNumbers(s, span);
    const std::array<int, 6> last = redsOf(s, span.last);
    std::set<int> edges;
    for (int v : last) {
        if (!validRed(v)) continue;
        out.overlap.push_back(v);
        // Neighbours wrap round, so 1 and 33 are next to each other. For last reds 1, 2 and 10 the
        // candidates are 1 2 3 9 11 33, and dropping those drawn leaves 3 9 11 33.
        edges.insert(v == 1 ? 33 : v - 1);
        edges.insert(v == 33 ? 1 : v + 1);
    }
    std::sort(out.overlap.begin(), out.overlap.end());
    for (int v : edges)
        if (!holds(last, v)) out.edge.push_back(v);
    // Cold means absent from at least the last nine rows. Counters start at 0 in the first row, so
    // a span shorter than nine draws has no cold numbers.
    for (int n = 1; n <= 33; ++n)
        if (out.number_omission[size_t(n)] >= 9) out.cold.push_back(n);
    return out;
}

std::array<int, 34> frequencyCounts(const SharedState& s, const DistributionSpan& span)
{
    std::array<int, 34> counts{};
    for (int d = span.first; d <= span.last; ++d)
        for (int v : redsOf(s, d))
            if (validRed(v)) ++counts[size_t(v)];
    return counts;
}

PositionGaps PositionGaps::compute(const SharedState& s)
{
    PositionGaps g;
    // One entry per draw index, including index 0, so draws can be used as subscripts directly.
    const int size = std::max(s.last_draw_index + 1, 0);
    for (int p = 1; p <= 6; ++p) g.gaps_[size_t(p)].assign(size_t(size), 0);
    std::array<int, 34> lastSeen{};  // 0: not seen yet
    for (int d = std::max(s.first_draw_index + 1, 1); d <= s.last_draw_index; ++d) {
        const std::array<int, 6> reds = redsOf(s, d);
        for (int p = 1; p <= 6; ++p) {
            const int n = reds[size_t(p - 1)];
            // Counts the draws between two appearances of the number at whatever position: drawn
            // in 10 and again in 14 gives 3. A number not seen yet has 0 in lastSeen, so its gap
            // is d - 1.
            if (validRed(n)) g.gaps_[size_t(p)][size_t(d)] = d - lastSeen[size_t(n)] - 1;
        }
        // Updated after all six gaps are taken, so that a gap is measured against earlier draws
        // and not against this one.
        for (int n : reds)
            if (validRed(n)) lastSeen[size_t(n)] = d;
    }
    return g;
}

}  // namespace xylp
