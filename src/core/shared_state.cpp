#include "core/shared_state.h"

namespace xylp {

int SharedState::ball(int field, int draw) const
{
    const int last = field >= 1 && field <= 6 ? kRedLast : field == 7 ? kBlueLast : 0;
    const double v = draw_table.value(field, draw);
    return v >= 1 && v <= last && v == double(int(v)) ? int(v) : 0;
}

}  // namespace xylp
