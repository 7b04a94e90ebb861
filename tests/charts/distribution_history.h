// Draw histories held in memory for the distribution windows' tests: draw numbers 2010001 up,
// reds in the order given, blues as given (7 when none); and what the disc tables show of them.
#pragma once

#include "chart_history.h"
#include "charts/distribution/disc_table.h"
#include "core/shared_state.h"

#include <array>
#include <vector>

namespace xylp::test {

using Reds = std::array<int, 6>;

inline SharedState historyOf(const std::vector<Reds>& reds, const std::vector<int>& blues = {})
{
    SharedState s;
    const int n = int(reds.size());
    s.draw_table.allocate(n + 1);
    for (int d = 1; d <= n; ++d) {
        const int no = 2010000 + d;
        s.draw_table.set(0, d, no, QString::number(no));
        for (int p = 1; p <= 6; ++p) {
            const int v = reds[size_t(d - 1)][size_t(p - 1)];
            s.draw_table.set(p, d, v, twoDigit(v));
        }
        const int b = d - 1 < int(blues.size()) ? blues[size_t(d - 1)] : 7;
        s.draw_table.set(7, d, b, twoDigit(b));
    }
    s.draw_count = n;
    s.first_draw_index = n > 0 ? 1 : 0;
    s.last_draw_index = n;
    return s;
}

// The titles of the columns a disc-table row falls in, group by group (for the tail table: remainder,
// digit, then the characters of odd/even, big/small, prime/composite).
inline QStringList classesOf(const DiscTable& t, int row)
{
    QStringList out;
    for (size_t g = 0; g < t.layout.groups.size(); ++g)
        out << t.layout.groups[g].columns[size_t(t.rows[size_t(row)].hits[g])].title;
    return out;
}

// `count` blues 1..16 from a fixed pseudo-random sequence.
inline std::vector<int> sampleBlues(int count, unsigned seed = 11)
{
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        out.push_back(int((seed >> 16) % 16) + 1);
    }
    return out;
}

}  // namespace xylp::test
