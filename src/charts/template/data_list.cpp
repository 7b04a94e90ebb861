#include "charts/template/data_list.h"

#include <algorithm>

namespace xylp {

QString redNumbersText(const SharedState& s, int d)
{
    QString text;
    for (int p = 1; p <= std::min(s.numbers_per_draw, 6); ++p) {
        if (!s.draw_table.isEmpty(p, d)) text += twoDigit(s.draw_table.number(p, d)) + u' ';
    }
    return text;
}

void fillDrawNumberStrings(SharedState& s)
{
    s.draw_number_strings.assign(size_t(std::max(s.draw_count, 0)) + 1, QString());
    for (int d = std::max(s.first_draw_index, 1); d <= std::min(s.last_draw_index, s.draw_count); ++d)
        s.draw_number_strings[size_t(d)] = redNumbersText(s, d);
}

QString occurrenceText(int count) { return u' ' + QString::number(count) + QStringLiteral(" 次"); }

}  // namespace xylp
