// The random and smart picks of the reduction window's number pads: the numbers each ticks.
#pragma once

#include "core/shared_state.h"

#include <vector>

namespace xylp {

// Red: 33 draws of the program's random source, each ticking Int(33 r) + 1. Blue: 4 draws, each
// ticking Int(16 r) + 1. The numbers come back ascending, each once.
std::vector<int> randomRedPick(ProgramRandom& random);
std::vector<int> randomBluePick(ProgramRandom& random);

// From the three newest draws of the analysis window (L = last_draw_index, L - 1, L - 2); a draw
// index below 1 contributes nothing. Red: for each position k, the bases 0.618 x0, 0.618 x1,
// 0.618 x2 and 0.618 (2 x0) of the k-th reds, each with the offsets 0, +1, -1, kept within 1..33.
// Blue: the four steps over the blues y0, y1, y2; a number outside 1..16 ticks nothing.
std::vector<int> smartRedPick(const SharedState& state);
std::vector<int> smartBluePick(const SharedState& state);

}  // namespace xylp
