// The plan area in the main window: built into its containers, its steps in the main window's
// load, timer and unload.
#include "core/ui/main_window.h"
#include "core/ui/plan_area.h"

namespace xylp {

PlanArea* attachPlanArea(Form1& main)
{
    auto* plans = new PlanArea(main.state(), {main.SSTab1, main.SSTab2, main.Frame4, &main}, &main);
    plans->setObjectName(QStringLiteral("plans"));
    Form1::LoadHooks& h = main.hooks();
    h.resetPlanSlot = [plans] { plans->resetPlanSlot(); };
    h.fillChoiceLists = [plans] { plans->fillCountList(); };
    h.openPlanDatabase = [plans] { plans->openPlanDatabase(); };
    h.fillPlanSettings = [plans] { plans->fillPlanSettings(); };
    h.fillPeriodList = [plans] { plans->fillPeriodList(); };
    h.loadFormulaLibrary = [plans] { plans->GSK1(); };
    h.fillPlanSlots = [plans] { plans->fillPlanSlots(); };
    h.refreshPlan = [plans] { plans->refreshPlan(); };
    h.planTimer = [plans] { plans->Timer3_Timer(); };
    h.unload = [plans] { plans->unload(); };
    return plans;
}

}  // namespace xylp
