// The shipped sample history (the repository's program/ folder) loaded as the program loads it,
// for the tests and benchmarks that want a long history. Header only: the benchmarks use it
// without the test library.
#pragma once

#include "core/draw_loader.h"
#include "core/shared_state.h"

#include <QString>

namespace xylp::test {

// The repository's program folder as shipped: read it, never write into it.
inline QString shippedProgramFolder() { return QStringLiteral(XYLP_SOURCE_DIR "/program"); }

// Loads the draw file of `folder` (the shipped folder or a copy of it), keeping the newest
// `keep` - 1 draws as the program does ("99999": every draw).
inline void loadShippedHistory(SharedState& s, const QString& folder = shippedProgramFolder(),
                               const QString& keep = QStringLiteral("99999"))
{
    s.program_folder = folder;
    loaddata(s, keep);
}

// A state holding every draw of the shipped history.
inline SharedState shippedHistory()
{
    SharedState s;
    loadShippedHistory(s);
    return s;
}

}  // namespace xylp::test
