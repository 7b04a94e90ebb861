// `fbt`: the distribution table of a chart window. One row per draw of the analysis window, one
// column per value the attribute can take: the draw's own value is a hit, every other column counts
// the draws since that value last came (the current row included). Totals count the hits. A draw
// without a figure (kNoFigure) has an empty row and is counted in no column.
#pragma once

#include "charts/template/chart_series.h"

namespace xylp {

struct DistributionTable {
    int firstValue = 0, valueCount = 0;  // columns stand for firstValue .. firstValue + valueCount - 1
    int firstDraw = 1, lastDraw = 0;     // rows stand for these draw indexes
    struct Cell {
        int number = 0;  // the value on a hit, the omission otherwise
        bool hit = false;
        bool empty = false;  // the draw has no value: an empty cell
    };
    std::vector<Cell> cells;  // row-major, (lastDraw - firstDraw + 1) * valueCount
    std::vector<int> totals;  // hits per column

    Cell at(int draw, int column) const
    {
        if (draw < firstDraw || draw > lastDraw || column < 0 || column >= valueCount) return {};
        return cells[size_t(draw - firstDraw) * size_t(valueCount) + size_t(column)];
    }
};

DistributionTable distributionTable(const Series& series, int first, int last, int firstValue, int lastValue);

}  // namespace xylp
