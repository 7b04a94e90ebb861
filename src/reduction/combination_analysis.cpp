/*
 * Counts in one pass over the draws and lists in a second pass over the combinations. Both passes
 * meet in counts: the first finds its slot through combinationRank, the second steps with
 * nextCombination, whose lexicographic order equals rank order, so a running index suffices.
 */
#include "reduction/combination_analysis.h"

#include "reduction/combinations.h"

#include <algorithm>

#include <vector>

namespace xylp {

QStringList combinationAnalysis(const SharedState& state, int k)
{
    QStringList lines;
    if (k < 2 || k > 4) return lines;
    const int n = std::min(state.number_space_size, kMaxCombinationN);
    // One count per combination, indexed by its rank.
    std::vector<int> counts(size_t(binomial(n, k)), 0);
    for (int d = std::max(1, state.first_draw_index); d <= std::min(state.last_draw_index, state.draw_count); ++d) {
        std::array<int, 6> reds{};
        for (int p = 0; p < 6; ++p) reds[size_t(p)] = state.red(d, p + 1);
        std::sort(reds.begin(), reds.end());
        // With the reds sorted, the two ends decide for all six. Numbers outside 1..n have no
        // rank, so such a draw is left out whole.
        if (reds[0] < 1 || reds[5] > n) continue;
        // Every choice of k positions of the six, each in ascending order of the numbers.
        int pick[4] = {1, 2, 3, 4};
        do {
            int c[4];
            bool distinct = true;
            for (int i = 0; i < k; ++i) {
                c[i] = reds[size_t(pick[i] - 1)];
                distinct = distinct && (i == 0 || c[i] > c[i - 1]);
            }
            if (distinct) ++counts[size_t(combinationRank(c, k, n))];
        } while (nextCombination(pick, k, 6));
    }
    int c[4] = {1, 2, 3, 4};
    std::int64_t rank = 0;
    do {
        const int count = counts[size_t(rank++)];
        // In a do-while, continue still evaluates the loop condition, so c and rank advance
        // together.
        if (count <= 0) continue;
        QString line = QString::number(c[0]);
        for (int i = 1; i < k; ++i) line += QStringLiteral(" , ") + QString::number(c[i]);
        lines << line + QStringLiteral(" : %1次").arg(count);
    } while (nextCombination(c, k, n));
    lines << QStringLiteral("%1个").arg(lines.size());
    return lines;
}

}  // namespace xylp
