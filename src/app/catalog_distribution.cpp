// Number-distribution and last-digit windows.
#include "app/window_catalog.h"
#include "charts/distribution/ui/blue_distribution_window.h"
#include "charts/distribution/ui/number_distribution_window.h"
#include "charts/distribution/ui/same_last_digit_window.h"

namespace xylp {

// Registers windows that need only the shared state; as the factories capture nothing, they stay
// valid after this call returns and work on whichever state their context carries.
void registerDistributionWindows(WindowRegistry& r)
{
    r.add(QStringLiteral("Form11"), [](WindowContext& c) { return new Form11(c.state); });
    r.add(QStringLiteral("Form24"), [](WindowContext& c) { return new Form24(c.state); });
    r.add(QStringLiteral("Form27"), [](WindowContext& c) { return new Form27(c.state); });
}

}  // namespace xylp
