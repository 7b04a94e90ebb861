/*
 * Counts which values followed earlier occurrences of the newest pair, and turns counts into text
 * tables. nextDrawCounts feeds nextDrawTable, valueFrequencyTable tallies through valueCounts, and
 * combinationTable reads a cube the caller has filled.
 */
#include "charts/template/next_draw_table.h"

#include <algorithm>

namespace xylp {

NextDrawCounts nextDrawCounts(const Series& series, int first, int last)
{
    NextDrawCounts c;
    // The newest draws without a figure are passed over: the two values are the newest figures.
    while (last >= std::max(first, 1) && !isFigure(seriesAt(series, last))) --last;
    c.a = seriesAt(series, last - 1);
    c.b = seriesAt(series, last);
    // Without a figure just before the newest one there is no pair to look for; the result is then
    // a = 0, b = 0 and a single zero count.
    if (!isFigure(c.a)) return {};
    // Stopping at last - 2 leaves out the newest pair, which has no follower yet. Draws 1..5
    // holding 1, 2, 3, 1, 2 give the pair 1, 2 and one count, for n = 3.
    for (int i = std::max(first, 1); i <= last - 2; ++i) {
        if (seriesAt(series, i) != c.a || seriesAt(series, i + 1) != c.b) continue;
        const int n = seriesAt(series, i + 2);
        // A follower without a figure is negative and cannot index counts.
        if (n < 0) continue;
        if (n >= int(c.counts.size())) c.counts.resize(size_t(n) + 1, 0);
        ++c.counts[size_t(n)];
    }
    return c;
}

namespace {

TextTable twoColumnTable(const QString& first)
{
    TextTable t;
    t.header = {first, QStringLiteral("出现个数")};
    t.widths = {1000, 2000};
    return t;
}

QString countText(int n) { return n ? QString::number(n) : QString(); }

}  // namespace

TextTable nextDrawTable(const NextDrawCounts& c, const QString& kindTitle)
{
    TextTable t = twoColumnTable(kindTitle);
    const QString pair = blankText(c.a) + blankText(c.b);
    for (size_t n = 0; n < c.counts.size(); ++n) t.rows.push_back({pair + blankText(double(n)), countText(c.counts[n])});
    return t;
}

TextTable valueFrequencyTable(const Series& series, int first, int last, int topValue, const QString& valueTitle)
{
    TextTable t = twoColumnTable(valueTitle);
    // Passing topValue as minTop gives counts an entry for each row below; larger values are
    // tallied but get no row.
    const auto counts = valueCounts(series, first, last, topValue);
    for (int k = 0; k <= topValue; ++k) t.rows.push_back({QString::number(k), countText(counts[size_t(k)])});
    return t;
}

TextTable combinationTable(const CountCube& cube)
{
    TextTable t;
    t.header = {QStringLiteral("种类"), QStringLiteral("出现个数")};
    t.widths = {1000, 1000};
    // With x outermost the rows ascend as three-digit text, 012 before 100.
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 7; ++y)
            for (int z = 0; z < 7; ++z) {
                if (const int n = cube[size_t(x)][size_t(y)][size_t(z)])
                    t.rows.push_back({QString::number(x) + QString::number(y) + QString::number(z), QString::number(n)});
            }
    t.rows.push_back({QString(), QString()});
    return t;
}

}  // namespace xylp
