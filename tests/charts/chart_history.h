// Small draw histories for the chart tests: a shared state loaded through the real loader from a
// draw file written into a temporary program folder.
#pragma once

#include "core/draw_loader.h"
#include "core/shared_state.h"
#include "support/temp_program.h"

#include <QStringList>
#include <array>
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

// Loads every line into a fresh state whose program folder is `folder`.
inline void loadHistory(SharedState& s, const TempProgramFolder& folder, const QStringList& lines)
{
    s.program_folder = folder.path();
    folder.writeLines(QStringLiteral("data/data_ssq.txt"), lines);
    loaddata(s, QStringLiteral("99999"));
}

}  // namespace xylp::test
