// Draw histories for the zone, cold/warm/hot and neighbour-distance tests: a fixed pseudo-random
// run of draws (six distinct ascending reds, blue 1..16) with chosen draws put in where a test needs
// them.
#pragma once

#include "chart_history.h"

#include <algorithm>
#include <map>

namespace xylp::test {

inline std::vector<std::array<int, 6>> sampleReds(int count, const std::map<int, std::array<int, 6>>& fixed = {})
{
    std::vector<std::array<int, 6>> out;
    unsigned seed = 12345;
    for (int d = 1; d <= count; ++d) {
        if (auto it = fixed.find(d); it != fixed.end()) {
            out.push_back(it->second);
            continue;
        }
        std::array<int, 6> r{};
        for (int k = 0; k < 6;) {
            seed = seed * 1103515245u + 12345u;
            const int n = int((seed >> 16) % 33) + 1;
            if (std::find(r.begin(), r.begin() + k, n) == r.begin() + k) r[size_t(k++)] = n;
        }
        std::sort(r.begin(), r.end());
        out.push_back(r);
    }
    return out;
}

// Lines with the blue of draw d = blues[d - 1] when given (07 otherwise).
inline QStringList drawLinesWithBlues(const std::vector<std::array<int, 6>>& reds, const std::vector<int>& blues)
{
    QStringList lines = drawLines(reds);
    for (int i = 0; i < lines.size() && i < int(blues.size()); ++i) {
        lines[i].chop(2);
        lines[i] += twoDigit(blues[size_t(i)]);
    }
    return lines;
}

}  // namespace xylp::test
