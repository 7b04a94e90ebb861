// Chart windows of the second attribute family.
#include "app/window_catalog.h"
#include "charts/attributes2/ui/omission_window.h"
#include "charts/attributes2/ui/remainder_window.h"
#include "charts/attributes2/ui/sum_window.h"

namespace xylp {

void registerSecondChartWindows(WindowRegistry& r)
{
    r.add(QStringLiteral("form4"), [](WindowContext& c) { return new form4(c.state); });
    r.add(QStringLiteral("Form17"), [](WindowContext& c) { return new Form17(c.state); });
    r.add(QStringLiteral("Form21"), [](WindowContext& c) { return new Form21(c.state); });
}

}  // namespace xylp
