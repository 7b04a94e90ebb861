// The blue residue grids: the sixteen blue numbers split into classes three ways (the "201" road of
// the number, its remainder modulo 3, its remainder modulo 5), one column per number in class
// order. Per draw the drawn blue is a hit in its column; every other column counts the rows since
// its number last came.
#pragma once

#include "core/shared_state.h"

#include <array>
#include <vector>

namespace xylp {

enum class BlueGrid { Road201, Mod3, Mod5 };

struct BlueColumn {
    int number = 0;
    Colour hitBack = 0, hitFore = 0, missBack = 0;
};
const std::array<BlueColumn, 16>& blueColumns(BlueGrid kind);

// `blue201`, `blue_c3`, `blue_c5`: `rowCount` body rows (last_draw_index, or draw_count for the
// mod-3 grid); draws first..last fill rows 1, 2, ...
struct BlueResidueGridRow {
    QString drawNumber, blue;
    std::array<int, 16> value{};  // the number on a hit, the omission counter otherwise
    std::array<bool, 16> hit{};
};
struct BlueGridModel {
    int rowCount = 0;
    std::vector<BlueResidueGridRow> rows;
};
BlueGridModel blueGrid(const SharedState& s, BlueGrid kind);

}  // namespace xylp
