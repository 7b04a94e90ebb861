// Long work of an engine shown on a window's progress bar.
#pragma once

#include "reduction/candidate_generation.h"

class QProgressBar;

namespace xylp {

// A range of one value would make the bar a busy indicator: the bar always spans at least one step.
GenerationProgress barProgress(QProgressBar* bar);

}  // namespace xylp
