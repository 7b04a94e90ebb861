/*
 * Walks the draws once from oldest to newest and builds the table row by row, with a running
 * omission counter per column that a hit sets back to 0.
 */
#include "charts/template/distribution_table.h"

#include <algorithm>

namespace xylp {

DistributionTable distributionTable(const Series& series, int first, int last, int firstValue, int lastValue)
{
    DistributionTable t;
    t.firstValue = firstValue;
    t.valueCount = std::max(lastValue - firstValue + 1, 0);
    t.firstDraw = std::max(first, 1);
    // A reversed range gives zero rows instead of a negative size.
    t.lastDraw = std::max(last, t.firstDraw - 1);
    t.totals.assign(size_t(t.valueCount), 0);
    std::vector<int> omission(size_t(t.valueCount), 0);
    t.cells.reserve(size_t(t.lastDraw - t.firstDraw + 1) * size_t(t.valueCount));
    for (int d = t.firstDraw; d <= t.lastDraw; ++d) {
        const int v = seriesAt(series, d);
        if (!isFigure(v)) {
            // The row still gets valueCount cells, since at() finds cells by row width; the
            // omission counters stand still.
            t.cells.insert(t.cells.end(), size_t(t.valueCount), DistributionTable::Cell{0, false, true});
            continue;
        }
        for (int k = 0; k < t.valueCount; ++k) {
            if (v == firstValue + k) {
                t.cells.push_back({v, true});
                ++t.totals[size_t(k)];
                omission[size_t(k)] = 0;
            } else {
                // After a hit, the next two draws without the value show 1 and 2.
                t.cells.push_back({++omission[size_t(k)], false});
            }
        }
    }
    return t;
}

}  // namespace xylp
