// Windows of the main program's own subsystem: data management and the formula workbench.
#include "app/window_catalog.h"
#include "core/ui/data_window.h"
#include "core/ui/formula_workbench_window.h"
#include "core/ui/main_window.h"

namespace xylp {

void registerCoreWindows(WindowRegistry& r)
{
    r.add(QStringLiteral("Form19"), [](WindowContext& c) {
        auto* w = new Form19(c.state);
        w->setMainWindow(c.main);
        return w;
    });
    r.add(QStringLiteral("Form22"), [](WindowContext& c) { return new Form22(c.state); });
}

}  // namespace xylp
