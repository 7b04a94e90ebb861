/*
 * Sorts red numbers into three zones of eleven and tallies them, for a plain list or for a stored
 * draw's six reds.
 */
#include "charts/template/three_zones.h"

#include "core/draw_table.h"

namespace xylp {

int threeZoneOf(int red)
{
    if (red < 1 || red > 33) return -1;
    // Red 11 gives 10 / 11 = 0, red 12 gives 1.
    return (red - 1) / 11;
}

std::array<int, 3> threeZoneCounts(std::span<const int> reds)
{
    std::array<int, 3> counts{};
    for (int red : reds)
        if (int zone = threeZoneOf(red); zone >= 0) ++counts[zone];
    return counts;
}

std::array<int, 3> threeZoneCounts(const DrawTable& draws, int draw)
{
    std::array<int, 6> reds{};
    for (int k = 1; k <= 6; ++k) reds[k - 1] = draws.number(k, draw);
    return threeZoneCounts(reds);
}

}  // namespace xylp
