#include "app/window_catalog.h"

#include "core/ui/plan_area.h"

namespace xylp {

void registerBuiltWindows(WindowRegistry& r)
{
    registerCoreWindows(r);
    registerAttributeChartWindows(r);
    registerSecondChartWindows(r);
    registerDistributionWindows(r);
    registerReductionWindows(r);
    registerNumberWindows(r);
}

void attachMainWindowParts(Form1& main)
{
    attachPlanArea(main);
}

WindowCatalog programWindowCatalog()
{
    return {registerBuiltWindows, attachMainWindowParts};
}

}  // namespace xylp
