/*
 * Counts the reds of each draw by last digit and derives the group and distinct-digit figures from
 * those counts in one pass. jsgc fills the per-draw vectors, all of one size, and the series and
 * preset functions read them afterwards. An unreadable draw gets kNoFigure in the number series,
 * while its tail_counts stay 0 and its texts empty.
 */
#include "charts/distribution/tail_data.h"

#include <algorithm>

namespace xylp {

Series TailData::tailCountSeries(int tail) const
{
    Series s(tail_counts.size(), 0);
    // tail_counts alone cannot tell an unreadable draw from one without this tail, so
    // distinct_count decides whether the draw has a figure.
    for (size_t d = 0; d < s.size(); ++d)
        s[d] = d < distinct_count.size() && !isFigure(distinct_count[d]) ? kNoFigure : tailCount(tail, int(d));
    return s;
}

std::vector<int> tailNumbers(const SharedState& s, int draw, int tail)
{
    std::vector<int> out;
    for (int p = 1; p <= s.numbers_per_draw; ++p) {
        const int n = s.red(draw, p);
        if (n && n % 10 == tail) out.push_back(n);
    }
    return out;
}

TailData jsgc(const SharedState& s)
{
    TailData t;
    const size_t size = size_t(std::max(s.draw_count, 0) + 1);
    t.tail_counts.assign(size, {});
    t.group_count.assign(size, 0);
    t.grouped_count.assign(size, 0);
    t.group_text.assign(size, QString());
    t.distinct_count.assign(size, 0);
    t.distinct_text.assign(size, QString());
    t.tail_sum.assign(size, 0);
    for (int d = std::max(s.first_draw_index, 1); d <= std::min(s.last_draw_index, s.draw_count); ++d) {
        auto& counts = t.tail_counts[size_t(d)];
        if (!s.redsReadable(d)) {
            for (Series* series : {&t.group_count, &t.grouped_count, &t.distinct_count, &t.tail_sum}) (*series)[size_t(d)] = kNoFigure;
            continue;
        }
        for (int p = 1; p <= s.numbers_per_draw; ++p)
            if (const int n = s.red(d, p)) ++counts[size_t(n % 10)];
        for (int tail = 0; tail <= 9; ++tail) {
            // Reds 3, 13, 15, 22, 25 and 30 have the tails 0, 2, 3 and 5: distinct_count 4,
            // tail_sum 10, group_count 2 and grouped_count 4.
            const int c = counts[size_t(tail)];
            if (c > 0) {
                ++t.distinct_count[size_t(d)];
                t.distinct_text[size_t(d)] += blankText(tail);
                t.tail_sum[size_t(d)] += tail;
            }
            if (c < 2) continue;
            ++t.group_count[size_t(d)];
            t.grouped_count[size_t(d)] += c;
            QString& text = t.group_text[size_t(d)];
            text += QStringLiteral(" [");
            for (int n : tailNumbers(s, d, tail)) text += blankText(n) + u' ';
            text += QStringLiteral("] ");
        }
    }
    return t;
}

QString tailCombinationPreset(const TailData& t, int draw)
{
    QString out;
    // A draw outside the vectors has count 0 for each tail, so the text comes out empty.
    for (int tail = 0; tail <= 9; ++tail)
        if (t.tailCount(tail, draw) > 0) out += QString::number(tail) + u',';
    return out;
}

}  // namespace xylp
