// The remainders of the red numbers by a divisor N (3..9): per draw how many reds leave the
// remainder r and which (`JxGc`), the numbers 1..33 of every remainder, the band counts of the
// combined chart (`ysjs`) and the distribution grid of a divisor (`y3fbt` .. `y9fbt`).
#pragma once

#include "charts/template/chart_series.h"
#include "charts/template/distribution_table.h"
#include "core/conventions.h"

#include <array>

namespace xylp {


struct RemainderSeries {
    Series count;                  // `remainder_count`, per draw 0..draw_count (0 when none)
    std::vector<QString> numbers;  // `remainder_numbers`: " 3 12 27", "" when none
};
// Over the analysis window; a divisor below 1 gives empty series.
RemainderSeries remainderSeries(const SharedState& s, int divisor, int remainder);

// For each remainder 0..N-1 the numbers 1..numberSpace that leave it, "1 10 19 28 ".
QStringList remainderTable(int divisor, int numberSpace);

// `ysjs`: counts[c][k], the reds of remainder k in column c (0..10) of the combined chart; column
// c holds draw last - 10 + c (no draw before 1 counts).
std::vector<std::vector<int>> remainderBandCounts(const SharedState& s, int divisor);

// The distribution grid of divisor N: rows for draws first..last (row 1 the first), a column per
// remainder: on a hit the remainder's count, else the draws since it last came (from 1 in the first
// row). Each row's draw text is "01 08 09 17 25 33 ", the table's own.
struct RemainderGrid {
    int divisor = 0;
    DistributionTable cells;         // draw index rows, remainder columns 0..N-1
    std::vector<QString> drawTexts;  // per row 1.. (index 0 unused)
    std::vector<int> draws;          // the draw of each row (index 0 unused)
};
RemainderGrid remainderGrid(const SharedState& s, int divisor);

// The hit colour of remainder k of divisor N: red for even k and blue for odd k up to N = 7; for N
// = 8 and 9 red for 0, 2, 4, 6 and blue for every other remainder.
Colour remainderHitColour(int divisor, int k);

}  // namespace xylp
