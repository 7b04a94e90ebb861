// The shipped sample history (program/data, every draw) loaded for the chart benchmarks.
#pragma once

#include "core/draw_loader.h"

inline xylp::SharedState shippedHistory()
{
    xylp::SharedState s;
    s.program_folder = QStringLiteral(XYLP_SOURCE_DIR "/program");
    xylp::loaddata(s, QStringLiteral("99999"));
    return s;
}
