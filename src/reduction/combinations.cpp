#include "reduction/combinations.h"

#include "reduction/wheel_subsets.h"

namespace xylp {

std::int64_t binomial(int n, int k)
{
    if (n > kMaxCombinationN + 1) return 0;
    return std::int64_t(wheel::binomial(n, k));
}

std::int64_t combinationRank(const int* c, int k, int n)
{
    // The combinations after c are those whose first differing number is larger: for each
    // position i, C(n - c[i], k - i) of them.
    std::int64_t after = 0;
    for (int i = 0; i < k; ++i) after += binomial(n - c[i], k - i);
    return binomial(n, k) - 1 - after;
}

void combinationOfRank(std::int64_t rank, int k, int n, int* c)
{
    int v = 1;
    for (int i = 0; i < k; ++i) {
        // Combinations with c[i] = v (and the ones before fixed): C(n - v, k - i - 1).
        while (v <= n && rank >= binomial(n - v, k - i - 1)) {
            rank -= binomial(n - v, k - i - 1);
            ++v;
        }
        c[i] = v++;
    }
}

bool nextCombination(int* c, int k, int n)
{
    int i = k - 1;
    while (i >= 0 && c[i] == n - k + i + 1) --i;
    if (i < 0) return false;
    ++c[i];
    for (int j = i + 1; j < k; ++j) c[j] = c[j - 1] + 1;
    return true;
}

}  // namespace xylp
