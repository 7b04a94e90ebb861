// Per-number analysis windows.
#include "app/window_catalog.h"
#include "core/ui/window_registry.h"
#include "numbers/ui/red_kline_window.h"

namespace xylp {

void registerNumberWindows(WindowRegistry& r)
{
    r.add(QStringLiteral("Form25"), [](WindowContext& c) { return new Form25(c.state); });
}

}  // namespace xylp
