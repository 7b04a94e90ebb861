// The grid of the reds' classes by position (odd/even window's tab 3, prime/composite window's tab
// 7): "期数", then two columns per position p, 2p - 1 for the first class and 2p for the second,
// headed "第p位" over the class names; draw d in row d + 1 with the class of each red marked in
// white bold on blue (first class) or on red (second), the other cell of the pair left empty.
#pragma once

#include "charts/attributes1/red_classes.h"

namespace xylp {

class FlexGrid;

void fillPositionTable(FlexGrid* grid, const SharedState& s, const PositionMarks& marks, const QString& firstName,
                       const QString& secondName);

}  // namespace xylp
