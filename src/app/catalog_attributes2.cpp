// Chart windows of the second attribute family.
#include "app/window_catalog.h"

namespace xylp {

void registerSecondChartWindows(WindowRegistry& r)
{
}

}  // namespace xylp
