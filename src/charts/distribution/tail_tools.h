// The tools of the same-last-digit window: the tail distribution table (`fbt`), the tail query, the
// reds each exclusion box covers, and the next-draw pattern tables of `xb1`.
#pragma once

#include "charts/distribution/tail_data.h"
#include "charts/template/combined_class_chart.h"
#include "charts/template/next_draw_table.h"
#include "charts/template/text_table.h"

#include <array>

namespace xylp {

// `fbt`: per draw of the analysis window and tail 0-9, whether a red ends in it and otherwise the
// draws since the tail last came; per tail the draws it came in ("统计").
struct TailDistribution {
    int firstDraw = 1, lastDraw = 0;
    struct Cell {
        bool hit = false;
        int count = 0;       // the omission on a miss
        bool empty = false;  // a draw whose reds cannot all be read: an empty cell
    };
    std::vector<std::array<Cell, 10>> rows;  // firstDraw .. lastDraw
    std::array<int, 10> totals{};

    Cell at(int draw, int tail) const
    {
        if (draw < firstDraw || draw > lastDraw || tail < 0 || tail > 9) return {};
        return rows[size_t(draw - firstDraw)][size_t(tail)];
    }
};
TailDistribution tailDistribution(const SharedState& s, const TailData& t);

// `tail_query`: per digit 0-9, the draws from..to (both included, from draw 1 on) in which two or
// more of the seven numbers (six reds and the blue) end in it.
std::array<std::vector<int>, 10> tailQuery(const SharedState& s, int from, int to);

// The reds 1..33 ending in `tail` (the numbers an exclusion box puts into kill_list).
std::vector<int> redsEndingIn(int tail);

// `xb1` on the tab 各尾数走势: the pair labels of a tail and the first row of its pattern rows.
QStringList tailPairLabels(int tail);
int tailPatternFirstRow(int tail);
// The table for tail t over the span first..last: pair labels with the number of draws in which
// the two were neighbours among the reds of that tail, then from the first pattern row the counts
// of what followed the span's last two values of tail_counts.
TextTable tailPatternTable(const SharedState& s, const TailData& t, int tail, int first, int last);

// `Zh_zs`, the combined trend: the ten tails in bands of height 3 over the eleven draws
// last_draw_index - 10 .. last_draw_index, band names "尾 t" (Label11), the draw numbers under the
// chart (Label13) and each column's distinct tails and tail sum above it (Label1, Label2).
CombinedChartPlan combinedTailPlan(const SharedState& s, const TailData& t);

}  // namespace xylp
