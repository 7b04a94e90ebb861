// The three red zones 1-11, 12-22 and 23-33 and how many reds of a draw fall into each.
#pragma once

#include <array>
#include <span>

namespace xylp {

class DrawTable;

// Zone 0, 1 or 2 of a red number (1-11, 12-22, 23-33); -1 for a number outside 1-33.
int threeZoneOf(int red);

// How many of the given reds fall into each zone; numbers outside 1-33 count nowhere.
std::array<int, 3> threeZoneCounts(std::span<const int> reds);

// The counts of the six reds (fields 1..6) of draw column `draw`; an empty cell counts nowhere.
std::array<int, 3> threeZoneCounts(const DrawTable& draws, int draw);

}  // namespace xylp
