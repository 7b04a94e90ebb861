// Per-number analysis windows.
#include "app/window_catalog.h"

namespace xylp {

void registerNumberWindows(WindowRegistry& r)
{
}

}  // namespace xylp
