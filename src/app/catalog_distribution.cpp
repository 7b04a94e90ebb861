// Number-distribution and last-digit windows.
#include "app/window_catalog.h"
#include "charts/distribution/ui/number_distribution_window.h"

namespace xylp {

void registerDistributionWindows(WindowRegistry& r)
{
    r.add(QStringLiteral("Form27"), [](WindowContext& c) { return new Form27(c.state); });
}

}  // namespace xylp
