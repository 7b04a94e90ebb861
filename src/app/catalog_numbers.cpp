// Per-number analysis windows.
#include "app/window_catalog.h"
#include "core/ui/window_registry.h"
#include "numbers/ui/blue_kline_window.h"
#include "numbers/ui/red_kline_window.h"

namespace xylp {

void registerNumberWindows(WindowRegistry& r)
{
    r.add(QStringLiteral("Form25"), [](WindowContext& c) { return new Form25(c.state); });
    r.add(QStringLiteral("蓝球走势"), [](WindowContext& c) { return new BlueKlineWindow(c.state); });
}

}  // namespace xylp
