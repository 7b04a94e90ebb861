// Per-number analysis windows.
#include "app/window_catalog.h"
#include "core/ui/main_window.h"
#include "core/ui/window_registry.h"
#include "numbers/ui/fractal_window.h"
#include "numbers/ui/red_kline_window.h"
#include "numbers/ui/scoring_window.h"

namespace xylp {

void registerNumberWindows(WindowRegistry& r)
{
    r.add(QStringLiteral("Form25"), [](WindowContext& c) { return new Form25(c.state); });
    r.add(QStringLiteral("Form7"), [](WindowContext& c) { return new Form7(c.state, c.main); });
    r.add(QStringLiteral("form32"), [](WindowContext& c) { return new form32(c.state); });
}

}  // namespace xylp
