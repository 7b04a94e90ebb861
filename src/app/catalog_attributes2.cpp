// Chart windows of the second attribute family.
#include "app/window_catalog.h"
#include "charts/attributes2/ui/road_window.h"

namespace xylp {

void registerSecondChartWindows(WindowRegistry& r)
{
    r.add(QStringLiteral("Form2"), [](WindowContext& c) { return new Form2(c.state); });
}

}  // namespace xylp
