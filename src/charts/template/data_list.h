// The data list's texts: the six reds of a draw as the column "开奖号码" shows them, and the shared
// `draw_number_strings` every data list refills.
#pragma once

#include "core/shared_state.h"

namespace xylp {

// Each red as two digits followed by one blank: "01 05 12 19 27 33 ". A missing red is left out.
QString redNumbersText(const SharedState& s, int d);

// Recreates `draw_number_strings` for draws 0..draw_count (all empty) and fills first..last.
void fillDrawNumberStrings(SharedState& s);

// The data list's occurrence count: " <n> 次".
QString occurrenceText(int count);

}  // namespace xylp
