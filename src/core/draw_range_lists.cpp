/*
 * Labels draws by their stored number and builds the range lists from the analysis window, whose
 * start variants A and B may move.
 */
#include "core/draw_range_lists.h"

#include <algorithm>

namespace xylp {

QString drawNumberLabel(const SharedState& s, int d)
{
    // An index of 0, as last_draw_index is in an empty history, gives "" here.
    if (d < 1 || d > s.draw_count || s.draw_table.isEmpty(0, d)) return {};
    return plainText(s.draw_table.value(0, d));
}

DrawRangeLists qhxz(SharedState& s, QhxzVariant variant)
{
    DrawRangeLists lists;
    for (int d = std::max(s.first_draw_index, 1); d <= std::min(s.last_draw_index, s.draw_count); ++d)
        lists.items << drawNumberLabel(s, d);
    lists.fromText = drawNumberLabel(s, 1);
    if (variant != QhxzVariant::C) {
        const double from = readLenient(lists.fromText);
        // The loop runs on after a match, so among repeated draw numbers the last one wins.
        for (int d = std::max(s.first_draw_index, 1); d <= s.last_draw_index; ++d) {
            if (!s.draw_table.isEmpty(0, d) && s.draw_table.value(0, d) == from) s.first_draw_index = d;
        }
    }
    lists.toText = drawNumberLabel(s, s.last_draw_index);
    return lists;
}

}  // namespace xylp
