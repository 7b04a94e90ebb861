// Small draw histories for the formula tests: each line "YYYYNNN r1 r2 r3 r4 r5 r6 b" becomes one
// draw of the table, the first line at draw index 1.
#pragma once

#include "core/shared_state.h"

#include <QStringList>

namespace xylp::test {

inline void loadDraws(SharedState& state, const QStringList& lines)
{
    state.draw_table.allocate(int(lines.size()) + 1);
    int d = 0;
    for (const QString& line : lines) {
        ++d;
        const QStringList fields = line.split(u' ');
        for (int f = 0; f < DrawTable::kFields && f < fields.size(); ++f)
            state.draw_table.set(f, d, fields[f].toDouble(), fields[f]);
    }
    state.draw_count = d;
    state.first_draw_index = d > 0 ? 1 : 0;
    state.last_draw_index = d;
}

// Seven draws; draw 6 is the worked example 2011148 (03 07 12 20 25 33 + 09). Draw 5 shares only
// the red 7 with draw 6 and holds no multiple of 3; draw 7 repeats 3 and 12 from draw 6; draws 3
// and 4 share no red.
inline QStringList formulaDraws()
{
    return {
        QStringLiteral("2011142 01 04 09 15 22 30 05"),
        QStringLiteral("2011143 02 08 11 19 27 31 12"),
        QStringLiteral("2011144 05 06 14 18 26 32 03"),
        QStringLiteral("2011145 04 10 13 21 28 29 16"),
        QStringLiteral("2011146 01 07 14 19 28 29 08"),
        QStringLiteral("2011148 03 07 12 20 25 33 09"),
        QStringLiteral("2011149 03 12 17 22 24 31 01"),
    };
}

}  // namespace xylp::test
