// The strength ranking of the red numbers. At draw d a number drawn C times in draws 1..d has the
// strength value C × (C − mean_count(d)) / d; the 33 numbers are ranked by descending value, rank 1
// the strongest, equal values giving the lower number the better rank, so every ranked draw is a
// permutation of 1..33. One helper for every window that ranks: the red K-line window ranks the
// newest 101 draws, the scoring curve and the fractal window every draw of the analysis window.
// Each caller keeps the result in its own state.
#pragma once

#include "numbers/number_counts.h"

#include <vector>

namespace xylp {

// `init1`'s value of number n at draw d (0 for a draw below 1 or beyond the counts).
double strengthValue(const NumberCounts& c, int d, int n);

class StrengthRanks {
public:
    StrengthRanks() = default;
    // Ranks draws from..to, held to 1..c.last (nothing when that leaves no draw).
    StrengthRanks(const NumberCounts& c, int from, int to);

    int from() const { return from_; }
    int to() const { return to_; }
    int numberSpace() const { return numberSpace_; }
    bool ranked(int d) const { return d >= from_ && d <= to_; }
    // The number at rank k of draw d, the rank of number n at draw d, its strength value; 0 outside
    // the ranked draws, ranks and numbers.
    int number_at_rank(int d, int k) const;
    int rank_by_number(int d, int n) const;
    double strength(int d, int n) const;

    // Copies the ranks into a shared table of draws 0..rows-1 by ranks 0..numberSpace, allocated
    // (emptied) first; draws without ranks stay empty.
    void fillTable(OptGrid& number_at_rank, int rows) const;

private:
    size_t at(int d, int i) const { return size_t(d - from_) * size_t(numberSpace_ + 1) + size_t(i); }
    int from_ = 1, to_ = 0, numberSpace_ = 33;
    std::vector<int> numberAtRank_, rankOf_;
    std::vector<double> values_;
};

}  // namespace xylp
