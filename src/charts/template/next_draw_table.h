// The side tables of the chart windows' next-draw statistics: `xb` (what followed every earlier
// occurrence of the last two draws' values), the frequency of each value, and `xb1` (how often each
// combination of three per-draw counts occurred).
#pragma once

#include "charts/template/chart_series.h"
#include "charts/template/text_table.h"

#include <array>

namespace xylp {

// a = v(last - 1), b = v(last); counts[n] = how often n followed an earlier a, b (n = 0..max next).
struct NextDrawCounts {
    int a = 0, b = 0;
    std::vector<int> counts{0};
};
NextDrawCounts nextDrawCounts(const Series& series, int first, int last);

// `xb`'s table: headers kindTitle and "出现个数", widths 1000 and 2000, one row per next value
// 0..m: " a b n" and its count (empty when n never followed).
TextTable nextDrawTable(const NextDrawCounts& c, const QString& kindTitle);

// The frequency of each value 0..topValue over first..last: headers valueTitle and "出现个数",
// widths 1000 and 2000, the value and its count (empty when none).
TextTable valueFrequencyTable(const Series& series, int first, int last, int topValue, const QString& valueTitle);

// `xb1`: t[x][y][z] for x, y, z = 0..6; one row "xyz" and its count per combination that occurred,
// in ascending order, then one empty row.
using CountCube = std::array<std::array<std::array<int, 7>, 7>, 7>;
TextTable combinationTable(const CountCube& t);

}  // namespace xylp
