// The number grid of the link and repeat windows: one row per draw (row d for draw d), one column
// per red number 1..number_space_size headed by the plain number, each drawn red shown in its
// column, and the marked numbers of a draw in white bold on red.
#pragma once

#include "core/shared_state.h"

#include <functional>
#include <vector>

namespace xylp {

class FlexGrid;

void fillNumberGrid(FlexGrid* grid, const SharedState& s, const std::function<std::vector<int>(int draw)>& marks);

}  // namespace xylp
