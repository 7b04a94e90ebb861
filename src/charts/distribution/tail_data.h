// The last digits ("tails") of the six reds of every draw of the analysis window, as the
// same-last-digit window reads them (`jsgc`): how many reds end in each digit, the groups of reds
// that share a digit, the different digits of the draw and their sum; and the data-list texts.
// Per-draw values are indexed by draw index 0..draw_count; 0 stands for an empty cell.
#pragma once

#include "charts/template/chart_series.h"

#include <array>

namespace xylp {

struct TailData {
    std::vector<std::array<int, 10>> tail_counts;  // per draw, per tail: reds ending in it
    Series group_count;    // tails shared by two or more reds
    Series grouped_count;  // reds in such groups
    std::vector<QString> group_text;     // " [ 3  13 ] " per group, in tail order
    Series distinct_count;               // different tails
    std::vector<QString> distinct_text;  // the different tails ascending, each " t"
    Series tail_sum;                     // the sum of the different tails

    int tailCount(int tail, int draw) const
    {
        return draw >= 0 && draw < int(tail_counts.size()) && tail >= 0 && tail <= 9 ? tail_counts[size_t(draw)][size_t(tail)]
                                                                                    : 0;
    }
    // `group_sizes`: the count of a tail when it is 2 or more, else 0.
    int groupSize(int draw, int tail) const
    {
        const int c = tailCount(tail, draw);
        return c >= 2 ? c : 0;
    }
    Series tailCountSeries(int tail) const;
};

TailData jsgc(const SharedState& s);

// The reds of a draw ending in `tail`, in position order.
std::vector<int> tailNumbers(const SharedState& s, int draw, int tail);

// The preset of Text2: the different tails of draw `draw`, each followed by "," ("2,3,5,7,8,").
QString tailCombinationPreset(const TailData& t, int draw);

}  // namespace xylp
