/*
 * Judges a ticket by the distances between adjacent reds. The constructor parses each ticked
 * pair's list once into a bit mask for small distances and a vector for the rest, so passes needs
 * no text work. The distance sum is checked last, after the pairs.
 */
#include "reduction/neighbour_difference_test.h"

#include "core/conventions.h"
#include "reduction/prepared_test.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace xylp {

NeighbourDifferenceTest::NeighbourDifferenceTest(const NeighbourDifferenceConditions& c)
{
    for (size_t k = 0; k < 5; ++k) {
        Pair& pair = pairs_[k];
        pair.ticked = c.pairs[k].ticked;
        if (!pair.ticked || c.pairs[k].text.isEmpty()) continue;  // an empty list allows nothing
        for (const QString& item : c.pairs[k].text.split(u',')) {
            const double v = readLenient(item);
            // The upper bound also keeps the cast to long long in range.
            if (v != std::floor(v) || v < 0 || v > 1e12) continue;  // matches no distance
            // Only 0..63 can be a shift count in the 64-bit mask.
            if (v < 64)
                pair.small |= 1ull << int(v);
            else
                pair.large.push_back((long long)v);
        }
    }
    if (c.sum.ticked) sum_ = wholeRange(c.sum.lower, c.sum.upper);
}

bool NeighbourDifferenceTest::Pair::allows(long long d) const
{
    if (d < 64) return (small >> d) & 1u;
    return std::find(large.begin(), large.end(), d) != large.end();
}

bool NeighbourDifferenceTest::passes(const std::array<int, 6>& r) const
{
    long long sum = 0;
    for (size_t k = 0; k < 5; ++k) {
        // Widened before subtracting so that extreme reds cannot overflow int. Reds 1 5 9 14 20 33
        // give 4, 4, 5, 6, 13 and the sum 32.
        const long long d = std::llabs((long long)r[k + 1] - r[k]);
        if (pairs_[k].ticked && !pairs_[k].allows(d)) return false;
        sum += d;
    }
    return sum >= sum_.low && sum <= sum_.high;
}

std::unique_ptr<PreparedFilterTest> prepareNeighbourDifferenceTest(const ConditionSet& c, const SharedState&)
{
    return c.neighbours.enabled ? prepareRedTest<NeighbourDifferenceTest>(c.neighbours) : nullptr;
}

}  // namespace xylp
