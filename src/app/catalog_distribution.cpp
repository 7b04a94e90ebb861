// Number-distribution and last-digit windows.
#include "app/window_catalog.h"

namespace xylp {

void registerDistributionWindows(WindowRegistry& r)
{
}

}  // namespace xylp
