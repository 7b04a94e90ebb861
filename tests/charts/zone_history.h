// Draw histories for the zone, cold/warm/hot and neighbour-distance tests: a fixed pseudo-random
// run of draws (six distinct ascending reds, blue 1..16) with chosen draws put in where a test needs
// them.
#pragma once

#include "chart_history.h"

#include <map>

namespace xylp::test {

// The zone tests' draws: sampleReds(count, kZoneSeed, fixed).
inline constexpr unsigned kZoneSeed = 12345;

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
