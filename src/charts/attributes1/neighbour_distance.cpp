/*
 * Measures distances between the reds of a draw and prepares the counts, position pairs and
 * follower table that go with them. The two series functions walk the same analysis window and
 * mark unreadable draws with kNoFigure. pairUp and pairDown compute the next pair without holding
 * it to the valid positions, while chosenDistances clamps the ones it is given. The follower table
 * takes a finished series as input, so the series must be computed first.
 */
#include "charts/attributes1/neighbour_distance.h"

#include <algorithm>
#include <cstdlib>

namespace xylp {

int heldPosition(const QString& text, int positions)
{
    // Clamping comes before rounding, so the conversion to int sees a value within 1..positions; a
    // positions below 1 counts as 1.
    const double read = std::clamp(readLenient(text), 1.0, double(std::max(positions, 1)));
    return int(roundHalfEven(read));
}

Series chosenDistances(const SharedState& s, int p, int q)
{
    const int reds = std::clamp(s.numbers_per_draw, 1, 6);
    p = std::clamp(p, 1, reds);
    q = std::clamp(q, 1, reds);
    Series v(size_t(std::max(s.draw_count, 0)) + 1, 0);
    for (int d = std::max(s.first_draw_index, 1); d <= std::min(s.last_draw_index, s.draw_count); ++d)
        v[size_t(d)] = s.redsReadable(d) ? std::abs(s.red(d, p) - s.red(d, q)) : kNoFigure;
    return v;
}

int neighbourDistance(const SharedState& s, int d, int k) { return std::abs(s.red(d, k) - s.red(d, k - 1)); }

NeighbourDistances neighbourDistances(const SharedState& s)
{
    NeighbourDistances r;
    const size_t columns = size_t(std::max(s.draw_count, 0)) + 1;
    r.distance_sum_values.assign(columns, 0);
    r.max_gap_values.assign(columns, 0);
    r.distance_sum_counts.assign(33, 0);
    const int reds = std::clamp(s.numbers_per_draw, 1, 6);
    for (int d = std::max(s.first_draw_index, 1); d <= std::min(s.last_draw_index, s.draw_count); ++d) {
        if (!s.redsReadable(d)) {
            r.distance_sum_values[size_t(d)] = r.max_gap_values[size_t(d)] = kNoFigure;
            continue;
        }
        int sum = 0, largest = 1;
        for (int k = 2; k <= reds; ++k) {
            const int g = neighbourDistance(s, d, k);
            sum += g;
            largest = std::max(largest, g);
        }
        r.distance_sum_values[size_t(d)] = sum;
        r.max_gap_values[size_t(d)] = largest;
        // For ascending reds the sum equals last minus first: 3 8 12 20 25 31 gives 5 + 4 + 8 + 5
        // + 6 = 28. Reds in another order can exceed 32, and then the vector grows.
        if (size_t(sum) >= r.distance_sum_counts.size()) r.distance_sum_counts.resize(size_t(sum) + 1, 0);
        ++r.distance_sum_counts[size_t(sum)];
    }
    return r;
}

int mostFrequentSum(const std::vector<int>& counts, int from, int to, int current)
{
    int best = current, bestCount = 1;
    for (int y = std::max(from, 0); y <= to && y < int(counts.size()); ++y) {
        if (counts[size_t(y)] > bestCount) {
            best = y;
            bestCount = counts[size_t(y)];
        }
    }
    return best;
}

PositionPair pairUp(PositionPair pair)
{
    pair.p -= 1;
    // The decrement of q below still follows, so q is set to 7 to land on 6: 1-2 becomes 5-6.
    if (pair.p < 1) {
        pair.p = 5;
        pair.q = 7;
    }
    pair.q -= 1;
    return pair;
}

PositionPair pairDown(PositionPair pair, int positions)
{
    pair.p += 1;
    if (pair.p > positions - 1) {
        pair.p = 1;
        pair.q = 1;
    }
    pair.q += 1;
    return pair;
}

PositionPair optionPair(int option)
{
    if (option == 6) return {1, 6};
    option = std::clamp(option, 1, 5);
    return {option, option + 1};
}

TextTable singleValueNextTable(const Series& series, int first, int last, int topValue, const QString& kindTitle)
{
    const int b = seriesAt(series, last);
    std::vector<int> counts(size_t(std::max(topValue, 0)) + 1, 0);
    int m = 0;
    // Draw i + 1 is compared with the newest value and i + 2 is its follower, so the loop stops at
    // last - 2. For the values 5 4 7 4 over draws 1..4, b is 4, draw 2 matches and its follower 7
    // is counted once.
    for (int i = std::max(first, 1); i <= last - 2; ++i) {
        if (seriesAt(series, i + 1) != b) continue;
        const int n = seriesAt(series, i + 2);
        if (n >= 0 && n <= topValue) ++counts[size_t(n)];
        m = std::max(m, n);
    }
    TextTable t;
    t.header = {kindTitle, QStringLiteral("出现个数")};
    t.widths = {1000, 1000};
    for (int n = 0; n <= m; ++n) {
        const int c = n <= topValue ? counts[size_t(n)] : 0;
        t.rows.push_back({blankText(b) + blankText(n), c ? QString::number(c) : QString()});
    }
    return t;
}

}  // namespace xylp
