// Draw histories for the per-number tests: written as a draw file into a temporary program folder
// and loaded through the real loader, so the state is what the program would hold.
#pragma once

#include "core/draw_loader.h"
#include "core/shared_state.h"
#include "support/temp_program.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <vector>

namespace xylp::test {

struct Draw {
    std::array<int, 6> reds;
    int blue = 7;
};

// Lines "2010001 r1 .. r6 b", draw numbers rising from 2010001 (four digits after the year so a
// long history keeps rising numbers).
inline QStringList numberDrawLines(const std::vector<Draw>& draws)
{
    QStringList lines;
    int no = 0;
    for (const Draw& d : draws) {
        std::array<int, 6> r = d.reds;
        std::sort(r.begin(), r.end());
        QString line = QStringLiteral("201%1").arg(++no, 4, 10, QLatin1Char('0'));
        for (int v : r) line += u' ' + twoDigit(v);
        lines << line + u' ' + twoDigit(d.blue);
    }
    return lines;
}

// `count` draws that never hold the numbers in `avoid` (at most 27 of them): each draw takes six
// numbers in turn from the others, so every other number keeps being drawn.
inline std::vector<Draw> rotatingDraws(int count, const std::vector<int>& avoid = {}, int blue = 7)
{
    std::vector<int> pool;
    for (int n = 1; n <= 33; ++n) {
        if (std::find(avoid.begin(), avoid.end(), n) == avoid.end()) pool.push_back(n);
    }
    std::vector<Draw> draws;
    size_t at = 0;
    for (int i = 0; i < count; ++i) {
        Draw d;
        d.blue = blue;
        for (int k = 0; k < 6; ++k) d.reds[size_t(k)] = pool[(at + size_t(k)) % pool.size()];
        at = (at + 6) % pool.size();
        draws.push_back(d);
    }
    return draws;
}

// 400 draws of rotatingDraws whose blue numbers come out in turn, so that every blue number has
// omissions of its own in a charted span.
inline std::vector<Draw> rotatingBlueDraws()
{
    std::vector<Draw> draws = rotatingDraws(400, {}, 9);
    for (int d = 1; d <= 400; ++d) draws[size_t(d - 1)].blue = 1 + (d * 7 + d / 13) % 16;
    return draws;
}

// The draws of a followed by those of b.
inline std::vector<Draw> concatDraws(std::vector<Draw> a, const std::vector<Draw>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline void loadDraws(SharedState& s, const TempProgramFolder& folder, const QStringList& lines)
{
    loadHistory(s, folder, lines);
}

inline void loadDraws(SharedState& s, const TempProgramFolder& folder, const std::vector<Draw>& draws)
{
    loadHistory(s, folder, numberDrawLines(draws));
}

}  // namespace xylp::test
