/*
 * Ranks all numbers at each draw by strength value and keeps the result both ways, number by rank
 * and rank by number, beside the values themselves. Everything is computed in the constructor; the
 * accessors only look up, and they answer 0 outside the ranked range.
 */
#include "numbers/strength_rank.h"

#include <algorithm>
#include <numeric>

namespace xylp {

double strengthValue(const NumberCounts& c, int d, int n)
{
    if (d < 1 || d > c.last || n < 1 || n > c.numberSpace) return 0.0;
    const double count = c.cumulative_count(d, n);
    // With a mean of 8 at draw 50, a count of 10 gives 10 × 2 / 50 = 0.4 and a count of 3 gives
    // -0.3. A number never drawn gets 0 and so ranks above one drawn less often than the mean.
    return count * (count - c.mean(d)) / d;
}

StrengthRanks::StrengthRanks(const NumberCounts& c, int from, int to)
    : from_(std::max(from, 1)), to_(std::min(to, c.last)), numberSpace_(c.numberSpace)
{
    if (to_ < from_) {
        // The empty range 1..0 makes ranked() false for every draw, so the empty vectors are never
        // indexed.
        from_ = 1;
        to_ = 0;
        return;
    }
    const size_t cells = size_t(to_ - from_ + 1) * size_t(numberSpace_ + 1);
    numberAtRank_.assign(cells, 0);
    rankOf_.assign(cells, 0);
    values_.assign(cells, 0.0);
    std::vector<int> order(static_cast<size_t>(numberSpace_));
    for (int d = from_; d <= to_; ++d) {
        // Every value of the draw must be in place before the sort compares them.
        for (int n = 1; n <= numberSpace_; ++n) values_[at(d, n)] = strengthValue(c, d, n);
        std::iota(order.begin(), order.end(), 1);
        // Descending values; a stable sort keeps equal values in ascending number order.
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return values_[at(d, a)] > values_[at(d, b)]; });
        for (int k = 1; k <= numberSpace_; ++k) {
            const int n = order[size_t(k - 1)];
            numberAtRank_[at(d, k)] = n;
            rankOf_[at(d, n)] = k;
        }
    }
}

int StrengthRanks::number_at_rank(int d, int k) const
{
    return ranked(d) && k >= 1 && k <= numberSpace_ ? numberAtRank_[at(d, k)] : 0;
}

int StrengthRanks::rank_by_number(int d, int n) const
{
    return ranked(d) && n >= 1 && n <= numberSpace_ ? rankOf_[at(d, n)] : 0;
}

double StrengthRanks::strength(int d, int n) const
{
    return ranked(d) && n >= 1 && n <= numberSpace_ ? values_[at(d, n)] : 0.0;
}

void StrengthRanks::fillTable(OptGrid& table, int rows) const
{
    table.allocate(rows, numberSpace_ + 1);
    for (int d = from_; d <= to_; ++d) {
        for (int k = 1; k <= numberSpace_; ++k) table.set(d, k, number_at_rank(d, k));
    }
}

}  // namespace xylp
