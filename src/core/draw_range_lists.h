// The draw-range lists of the windows that chart or list the analysis window: every loaded draw
// number from the first to the last draw of the window, and the texts the from- and to-lists start
// with.
#pragma once

#include "core/shared_state.h"

#include <QString>
#include <QStringList>

namespace xylp {

// The draw number of draw index d as plain digits ("" outside the loaded draws).
QString drawNumberLabel(const SharedState& s, int d);

// `qhxz`: the draw-range lists. A and B set first_draw_index to the draw the from-list names (the
// first draw); C leaves it alone.
enum class QhxzVariant { A, B, C };
struct DrawRangeLists {
    QStringList items;  // draw numbers first..last, oldest first
    QString fromText;   // the draw number of draw index 1
    QString toText;     // the draw number of draw last_draw_index
};
DrawRangeLists qhxz(SharedState& s, QhxzVariant variant);

}  // namespace xylp
