// The current omission of every red number (shared by the omission chart, the reduction window
// and the scoring): how many draws ago it was last drawn, counted back
// from last_draw_index over the draws first_draw_index + 1 .. last_draw_index (the first draw of
// the analysis window is not examined). A number not drawn there stays empty (reads 0).
#pragma once

#include "core/shared_state.h"

namespace xylp {

void computeCurrentOmission(SharedState& state);

}  // namespace xylp
