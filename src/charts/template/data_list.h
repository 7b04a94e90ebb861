// The data list's texts: the shared `draw_number_strings` every data list refills (the six reds of a
// draw as the column "开奖号码" shows them, drawBallsText's Reds form) and the occurrence count.
#pragma once

#include "core/shared_state.h"

namespace xylp {

// Recreates `draw_number_strings` for draws 0..draw_count (all empty) and fills first..last.
void fillDrawNumberStrings(SharedState& s);

// The data list's occurrence count: " <n> 次".
QString occurrenceText(int count);

}  // namespace xylp
