// The plan area in the main window: built into its containers, its steps in the main window's
// load, timer and unload.
#include "core/ui/main_window.h"
#include "core/ui/plan_area.h"

#include <QRadioButton>

namespace xylp {

PlanArea* attachPlanArea(Form1& main)
{
    auto* plans = new PlanArea(main.state(), {main.SSTab1, main.SSTab2, main.Frame4, &main}, &main);
    plans->setObjectName(QStringLiteral("plans"));
    // Random formulas take the shape chosen on the workbench; a workbench not open yet would open
    // with its first choice.
    plans->formulaShape = [&main] {
        QWidget* workbench = main.windows().find(QStringLiteral("Form22"));
        if (!workbench) return kDefaultFormulaShape;
        // Its options Option3(3) .. Option3(8) are the shapes 1..6.
        for (int id = 3; id <= 8; ++id) {
            auto* option = workbench->findChild<QRadioButton*>(QStringLiteral("Option3_%1").arg(id));
            if (option && option->isChecked()) return FormulaShape(id - 2);
        }
        return FormulaShape::None;
    };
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
