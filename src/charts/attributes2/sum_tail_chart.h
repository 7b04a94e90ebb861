// The sum-tail chart (`czzs`) as a disc table in the scale (0, 0)-(25, 24), y growing downwards:
// one row per draw holding the draw number, the sum and four groups of discs for the sum's tail
// (remainder by 3, the tail itself, odd/even and big/small), discs of one group joined from row to
// row by black lines, no counts in the other columns.
#pragma once

#include "charts/distribution/disc_table.h"
#include "charts/template/chart_series.h"

#include <functional>

namespace xylp {

// The sum window's layout: remainder, tail, odd/even, big/small.
DiscTableLayout sumTailLayout();

// Rows for the draws last - depth .. last (row k, 0-based, between y k + 2 and k + 3); a row before
// draw 1 stays empty. `label` gives a draw's number text.
DiscTable sumTailTable(const Series& values, const Series& tails, int last, int depth,
                       const std::function<QString(int draw)>& label);

}  // namespace xylp
