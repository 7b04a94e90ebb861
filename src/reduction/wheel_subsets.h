// Small-set arithmetic shared by the wheel verifier and the wheel builder: sets of at most 64
// numbers 0..63 as bit masks, binomial coefficients, and the colex rank of a set, which numbers
// the k-subsets of 0..n-1 as 0..C(n, k)-1.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace xylp::wheel {

using Mask = std::uint64_t;

constexpr int kMaxPoints = 40;

struct Binomials {
    std::array<std::array<std::uint64_t, kMaxPoints + 1>, kMaxPoints + 1> c{};
    constexpr Binomials()
    {
        for (int n = 0; n <= kMaxPoints; ++n) {
            c[n][0] = 1;
            for (int k = 1; k <= n; ++k) c[n][k] = c[n - 1][k - 1] + (k <= n - 1 ? c[n - 1][k] : 0);
        }
    }
};
inline constexpr Binomials kBinomials{};

// C(n, k); 0 when k < 0 or k > n.
constexpr std::uint64_t binomial(int n, int k)
{
    if (n < 0 || k < 0 || k > n || n > kMaxPoints) return 0;
    return kBinomials.c[n][k];
}

// Colex rank of the set: the sum of C(element, i + 1) over its elements in ascending order i.
inline std::uint64_t colexRank(Mask set)
{
    std::uint64_t r = 0;
    int i = 1;
    while (set) {
        const int e = std::countr_zero(set);
        r += kBinomials.c[e][i];
        ++i;
        set &= set - 1;
    }
    return r;
}

// Number of elements (without relying on a population-count instruction).
constexpr int bitCount(Mask m)
{
    m = m - ((m >> 1) & 0x5555555555555555ULL);
    m = (m & 0x3333333333333333ULL) + ((m >> 2) & 0x3333333333333333ULL);
    m = (m + (m >> 4)) & 0x0f0f0f0f0f0f0f0fULL;
    return static_cast<int>((m * 0x0101010101010101ULL) >> 56);
}

// Calls f(mask) for every k-subset (k <= 8) of the set `from`, in lexicographic order of positions.
template <typename F>
void forEachSubset(Mask from, int k, F&& f)
{
    if (k == 0) {
        f(Mask{0});
        return;
    }
    Mask element[64];
    int m = 0;
    for (; from; from &= from - 1) element[m++] = from & (~from + 1);
    if (k < 0 || k > m || k > 8) return;
    int index[8];
    for (int j = 0; j < k; ++j) index[j] = j;
    for (;;) {
        Mask set = 0;
        for (int j = 0; j < k; ++j) set |= element[index[j]];
        f(set);
        int j = k - 1;
        while (j >= 0 && index[j] == m - k + j) --j;
        if (j < 0) return;
        ++index[j];
        for (int l = j + 1; l < k; ++l) index[l] = index[l - 1] + 1;
    }
}

constexpr Mask allPoints(int n) { return n >= 64 ? ~Mask{0} : (Mask{1} << n) - 1; }

}  // namespace xylp::wheel
