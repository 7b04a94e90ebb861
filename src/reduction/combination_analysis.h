// How often each pair, triple or quadruple of red numbers was drawn together over the analysis
// window, listed by the numbers.
#pragma once

#include "core/shared_state.h"

#include <QStringList>

namespace xylp {

// The lines of an analysis of size k (2, 3 or 4) over the draws first_draw_index..last_draw_index:
// one line per combination drawn at least once, in ascending lexicographic order of its numbers
// ("5 , 9 : 2次"), then the number of those lines followed by "个". Each run starts from empty
// counts.
QStringList combinationAnalysis(const SharedState& state, int k);

}  // namespace xylp
