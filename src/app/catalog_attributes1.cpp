// Chart windows of the first attribute family.
#include "app/window_catalog.h"
#include "charts/attributes1/ui/ac_value_window.h"
#include "charts/attributes1/ui/big_small_window.h"
#include "charts/attributes1/ui/blue_zone_window.h"
#include "charts/attributes1/ui/cold_warm_hot_window.h"
#include "charts/attributes1/ui/neighbour_distance_window.h"
#include "charts/attributes1/ui/odd_even_window.h"
#include "charts/attributes1/ui/prime_composite_window.h"
#include "charts/attributes1/ui/red_zone_window.h"
#include "charts/attributes1/ui/zone_window.h"

namespace xylp {

// Ties each name to a factory that builds its chart window from the shared state alone.
// Registering constructs no window: each constructor call sits inside a lambda and runs only when
// that factory is called. The lambdas capture nothing, so a factory takes what it needs from the
// WindowContext it is handed and passes no main window or parent widget on.
void registerAttributeChartWindows(WindowRegistry& r)
{
    r.add(QStringLiteral("Form6"), [](WindowContext& c) { return new Form6(c.state); });
    r.add(QStringLiteral("Form18"), [](WindowContext& c) { return new Form18(c.state); });
    r.add(QStringLiteral("Form10"), [](WindowContext& c) { return new Form10(c.state); });
    r.add(QStringLiteral("Form26"), [](WindowContext& c) { return new Form26(c.state); });
    r.add(QStringLiteral("Form9"), [](WindowContext& c) { return new Form9(c.state); });
    r.add(QStringLiteral("Form23"), [](WindowContext& c) { return new Form23(c.state); });
    r.add(QStringLiteral("Form28"), [](WindowContext& c) { return new Form28(c.state); });
    // Both the name and the class start with a lower-case f here, unlike the other entries of this
    // list.
    r.add(QStringLiteral("form14"), [](WindowContext& c) { return new form14(c.state); });
    r.add(QStringLiteral("Form34"), [](WindowContext& c) { return new Form34(c.state); });
}

}  // namespace xylp
