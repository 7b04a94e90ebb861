// Combinations of k numbers out of 1..n in ascending lexicographic order, by rank (0-based) and
// back, in closed form; used for tables indexed by combination.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace xylp {

constexpr int kMaxCombinationN = 33;

// C(n, k) for 0 <= n <= 33 (0 when k < 0 or k > n).
std::int64_t binomial(int n, int k);

// Rank of the ascending numbers c[0] < ... < c[k-1] of 1..n: 0 for 1 2 .. k, C(n, k) - 1 for the last.
std::int64_t combinationRank(const int* c, int k, int n);
// The combination of a rank (0 <= rank < C(n, k)) into c[0..k-1].
void combinationOfRank(std::int64_t rank, int k, int n, int* c);
// Steps c to the next combination in lexicographic order; false after the last one.
bool nextCombination(int* c, int k, int n);

}  // namespace xylp
