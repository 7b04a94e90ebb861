/*
 * Works out the data behind the views of last digits ("tails") 0 to 9; nothing here paints or
 * changes SharedState. tailDistribution and tailQuery walk the draws one by one, while the pattern
 * table and the combined chart take ready counts from TailData. The pattern table depends on three
 * functions agreeing: tailPairLabels fixes the labels and their order, tailPatternFirstRow leaves
 * room for them, and tailPatternTable finds a drawn pair by comparing label text.
 */
#include "charts/distribution/tail_tools.h"

#include <algorithm>

namespace xylp {

namespace {

CombinedChartInput combinedTailInput(const SharedState& s, const TailData& t)
{
    CombinedChartInput in;
    in.classes = 10;
    in.bandHeight = 3;
    in.scaleTop = 33;
    in.topLine = 31;
    in.frameColour = paletteColour(9);
    in.gridColour = paletteColour(9);
    for (int k = 0; k <= 9; ++k) in.bandNames << QStringLiteral("尾") + blankText(k);
    in.bandNameLeft = 2;
    in.bandNameDy = 0.5;
    const int last = s.last_draw_index;
    for (int c = 0; c < kCombinedColumns; ++c) {
        // Columns run from oldest to newest: column 0 is draw last - 10 and column 10 is last
        // itself.
        const int d = last - 10 + c;
        std::vector<int> counts(10, 0);
        for (int k = 0; k <= 9; ++k) counts[size_t(k)] = t.tailCount(k, d);
        in.counts.push_back(counts);
        const int j = c + 1;
        const double x = j == kCombinedColumns ? 103 : 10.0 * j - 7;
        // The label names the draw after the column's own: with last = 50, column j = 1 holds draw
        // 40 and its label at x = 10 is for draw 41. The final column has no successor, so it adds
        // no label.
        if (j < kCombinedColumns) in.columnTexts.push_back({QStringLiteral("Label13"), j, 10.0 * j, 1, drawNumberLabel(s, d + 1)});
        in.columnTexts.push_back({QStringLiteral("Label1"), j, x, 32, blankText(seriesAt(t.distinct_count, d)) + QStringLiteral("种")});
        in.columnTexts.push_back({QStringLiteral("Label2"), j, x, 33, QStringLiteral("总") + blankText(seriesAt(t.tail_sum, d))});
    }
    return in;
}

}  // namespace

TailDistribution tailDistribution(const SharedState& s, const TailData& t)
{
    TailDistribution out;
    out.firstDraw = std::max(s.first_draw_index, 1);
    out.lastDraw = std::min(s.last_draw_index, s.draw_count);
    // Running misses per tail, carried from row to row. They start at 0 at the window's first
    // draw, so earlier draws do not count.
    std::array<int, 10> omission{};
    for (int d = out.firstDraw; d <= out.lastDraw; ++d) {
        std::array<TailDistribution::Cell, 10> row;
        const bool readable = s.redsReadable(d);
        for (int tail = 0; tail <= 9; ++tail) {
            auto& cell = row[size_t(tail)];
            if (!readable) {
                // An unreadable draw neither resets nor raises the omission: hit, miss,
                // unreadable, miss gives hit, 1, empty, 2. It still gets a row, because at() finds
                // a draw by its distance from firstDraw.
                cell.empty = true;
            } else if (t.tailCount(tail, d) > 0) {
                cell.hit = true;
                ++out.totals[size_t(tail)];
                omission[size_t(tail)] = 0;
            } else {
                cell.count = ++omission[size_t(tail)];
            }
        }
        out.rows.push_back(row);
    }
    return out;
}

std::array<std::vector<int>, 10> tailQuery(const SharedState& s, int from, int to)
{
    std::array<std::vector<int>, 10> found;
    for (int d = std::max(from, 1); d <= std::min(to, s.draw_count); ++d) {
        if (!s.redsReadable(d)) continue;
        // Counted afresh for each draw. A ball of 0 is skipped, or it would pass for a number
        // ending in 0. The balls 3, 13, 8, 28 put the draw once into found[3] and once into
        // found[8].
        std::array<int, 10> counts{};
        for (int p = 1; p <= s.numbers_per_draw + s.special_numbers_per_draw; ++p)
            if (const int n = s.ball(p, d)) ++counts[size_t(n % 10)];
        for (int digit = 0; digit <= 9; ++digit)
            if (counts[size_t(digit)] >= 2) found[size_t(digit)].push_back(d);
    }
    return found;
}

std::vector<int> redsEndingIn(int tail)
{
    std::vector<int> out;
    // Tail 3 gives 3, 13, 23, 33 and tail 4 gives 4, 14, 24; a tail outside 0..9 matches nothing.
    for (int n = 1; n <= 33; ++n)
        if (n % 10 == tail) out.push_back(n);
    return out;
}

QStringList tailPairLabels(int tail)
{
    switch (tail) {
    case 0: return {QStringLiteral("[10 20]")};
    case 1: return {QStringLiteral("[01 11]"), QStringLiteral("[01 21]"), QStringLiteral("[11 21]")};
    case 2: return {QStringLiteral("[02 12]"), QStringLiteral("[02 22]"), QStringLiteral("[12 22]")};
    default: break;
    }
    if (tail < 0 || tail > 9) return {};
    // Tail 7 gives "[07 17]". The spelling must stay the same as that of the label built in
    // tailPatternTable, which compares whole strings.
    return {u'[' + twoDigit(tail) + u' ' + twoDigit(10 + tail) + u']'};
}

// Rows are counted from 1 below the header, so 7 leaves six rows above the patterns and 4 leaves
// three. There are at most three pair labels, so they fit in either case.
int tailPatternFirstRow(int tail) { return tail >= 1 && tail <= 5 ? 7 : 4; }

TextTable tailPatternTable(const SharedState& s, const TailData& t, int tail, int first, int last)
{
    const NextDrawCounts c = nextDrawCounts(t.tailCountSeries(tail), first, last);
    const QStringList labels = tailPairLabels(tail);
    std::vector<int> pairs(size_t(labels.size()), 0);
    for (int d = std::max(first, 1); d <= last; ++d) {
        if (t.groupSize(d, tail) < 2) continue;
        const std::vector<int> reds = tailNumbers(s, d, tail);
        // Pairs are adjacent entries of the list: 01, 11, 21 in that order count for [01 11] and
        // [11 21] but not for [01 21]. A pair without a label is passed over.
        for (size_t k = 1; k < reds.size(); ++k) {
            const QString label = u'[' + twoDigit(reds[k - 1]) + u' ' + twoDigit(reds[k]) + u']';
            const qsizetype at = labels.indexOf(label);
            if (at >= 0) ++pairs[size_t(at)];
        }
    }
    const auto countText = [](int n) { return n ? QString::number(n) : QString(); };
    TextTable table;
    table.header = {QStringLiteral("尾数"), QStringLiteral("出现个数"), QString()};
    table.widths = {800, 1000, 600};
    const int firstPatternRow = tailPatternFirstRow(tail);
    // The blank rows must exist before the labels are written into them by index; the pattern rows
    // are then appended behind them.
    table.rows.assign(size_t(firstPatternRow - 1), QStringList{QString(), QString(), QString()});
    for (qsizetype i = 0; i < labels.size(); ++i) table.rows[size_t(i)] = {labels[i], countText(pairs[size_t(i)]), QString()};
    for (int k = 0; k < int(c.counts.size()); ++k)
        table.rows.push_back({blankText(c.a) + blankText(c.b) + blankText(k), countText(c.counts[size_t(k)]), QString()});
    return table;
}

CombinedChartPlan combinedTailPlan(const SharedState& s, const TailData& t)
{
    CombinedChartPlan plan = planCombinedChart(combinedTailInput(s, t));
    // A text that the shared planner names Label12 goes by Label11 in this chart; its wording and
    // place stay as planned.
    for (CombinedChartText& text : plan.texts)
        if (text.name == QStringLiteral("Label12")) text.name = QStringLiteral("Label11");
    return plan;
}

}  // namespace xylp
