// Chart windows of the second attribute family.
#include "app/window_catalog.h"
#include "charts/attributes2/ui/blue_residue_window.h"
#include "charts/attributes2/ui/category_window.h"
#include "charts/attributes2/ui/extremes_window.h"
#include "charts/attributes2/ui/omission_window.h"
#include "charts/attributes2/ui/remainder_window.h"
#include "charts/attributes2/ui/sum_window.h"
#include "charts/attributes2/ui/link_window.h"
#include "charts/attributes2/ui/repeat_window.h"
#include "charts/attributes2/ui/road_window.h"

namespace xylp {

// Pairs names with factories that hand the shared state, and nothing else, to a chart window's
// constructor when they are called. None of these names occurs in another subsystem's list, so the
// order in which registerBuiltWindows runs the lists does not decide which factory a name gets; a
// new entry has to keep its name distinct for that to hold.
void registerSecondChartWindows(WindowRegistry& r)
{
    // The name follows the class in its lower-case f; the other names in this list have a capital.
    r.add(QStringLiteral("form4"), [](WindowContext& c) { return new form4(c.state); });
    r.add(QStringLiteral("Form17"), [](WindowContext& c) { return new Form17(c.state); });
    r.add(QStringLiteral("Form21"), [](WindowContext& c) { return new Form21(c.state); });
    r.add(QStringLiteral("Form2"), [](WindowContext& c) { return new Form2(c.state); });
    r.add(QStringLiteral("Form16"), [](WindowContext& c) { return new Form16(c.state); });
    r.add(QStringLiteral("Form3"), [](WindowContext& c) { return new Form3(c.state); });
    r.add(QStringLiteral("Form15"), [](WindowContext& c) { return new Form15(c.state); });
    r.add(QStringLiteral("Form13"), [](WindowContext& c) { return new Form13(c.state); });
    r.add(QStringLiteral("Form30"), [](WindowContext& c) { return new Form30(c.state); });
    r.add(QStringLiteral("Form20"), [](WindowContext& c) { return new Form20(c.state); });
}

}  // namespace xylp
