/*
 * Refills the shared red-ball texts, indexed by draw with entry 0 left empty, and formats the
 * occurrence count.
 */
#include "charts/template/data_list.h"

#include <algorithm>

namespace xylp {

void fillDrawNumberStrings(SharedState& s)
{
    s.draw_number_strings.assign(size_t(std::max(s.draw_count, 0)) + 1, QString());
    // Clipping to 1..draw_count keeps each index inside the array just sized.
    for (int d = std::max(s.first_draw_index, 1); d <= std::min(s.last_draw_index, s.draw_count); ++d)
        s.draw_number_strings[size_t(d)] = drawBallsText(s, d, BallsText::Reds);
}

QString occurrenceText(int count) { return u' ' + QString::number(count) + QStringLiteral(" 次"); }

}  // namespace xylp
