/*
 * Adapts a progress bar to range and value callbacks that must not outlive it.
 */
#include "reduction/ui/progress_bar.h"

#include <QProgressBar>
#include <algorithm>

namespace xylp {

GenerationProgress barProgress(QProgressBar* bar)
{
    return {[bar](int low, int high) { bar->setRange(low, std::max(high, low + 1)); },
            [bar](int v) { bar->setValue(v); }};
}

}  // namespace xylp
