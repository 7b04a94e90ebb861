// Small draw histories for the chart tests: a shared state loaded through the real loader from a
// draw file written into a temporary program folder, and sample draws to fill one.
#pragma once

#include "core/draw_loader.h"
#include "core/shared_state.h"
#include "support/temp_program.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace xylp::test {

// Draw lines "2010001 r1 .. r6 b" with draw numbers rising from 2010001.
inline QStringList drawLines(const std::vector<std::array<int, 6>>& reds)
{
    QStringList lines;
    int no = 0;
    for (const auto& r : reds) {
        QString line = QStringLiteral("2010%1").arg(++no, 3, 10, QLatin1Char('0'));
        for (int v : r) line += u' ' + twoDigit(v);
        lines << line + QStringLiteral(" 07");
    }
    return lines;
}

// `count` draws of six distinct ascending reds 1..33 from a linear congruential sequence started at
// `seed`. Draw d (counting from 1) is fixed[d] where given; the sequence then goes on unmoved.
inline std::vector<std::array<int, 6>> sampleReds(int count, unsigned seed = 7,
                                                  const std::map<int, std::array<int, 6>>& fixed = {})
{
    std::vector<std::array<int, 6>> out;
    for (int d = 1; d <= count; ++d) {
        if (auto it = fixed.find(d); it != fixed.end()) {
            out.push_back(it->second);
            continue;
        }
        std::array<int, 6> r{};
        for (int k = 0; k < 6;) {
            seed = seed * 1103515245u + 12345u;
            const int n = int((seed >> 16) % 33) + 1;
            if (std::find(r.begin(), r.begin() + k, n) == r.begin() + k) r[size_t(k++)] = n;
        }
        std::sort(r.begin(), r.end());
        out.push_back(r);
    }
    return out;
}

}  // namespace xylp::test
