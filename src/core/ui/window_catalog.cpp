// The windows the main window can open, by name. A window's issue adds its line here; a toolbar
// button or menu command whose window is not listed stays disabled ("尚未提供").
#include "charts/attributes1/ui/ac_value_window.h"
#include "charts/attributes1/ui/big_small_window.h"
#include "charts/attributes1/ui/odd_even_window.h"
#include "charts/attributes1/ui/prime_composite_window.h"
#include "core/ui/data_window.h"
#include "core/ui/formula_workbench_window.h"
#include "core/ui/main_window.h"
#include "core/ui/window_registry.h"

#include "core/ui/plan_area.h"

#include "reduction/ui/reduction_window.h"

namespace xylp {

namespace {
// How a window opens other windows of the program: through the registry.
Form33::WindowOpener openerOf(WindowRegistry& windows)
{
    return {[&windows](const QString& name) { return windows.show(name); },
            [&windows](const QString& name) { return windows.isAvailable(name); }};
}
}  // namespace

void registerBuiltWindows(WindowRegistry& r)
{
    r.add(QStringLiteral("Form19"), [](WindowContext& c) {
        auto* w = new Form19(c.state);
        w->setMainWindow(c.main);
        return w;
    });
    r.add(QStringLiteral("Form33"), [](WindowContext& c) {
        auto* w = new Form33(c.state);
        w->setWindowOpener(openerOf(c.windows));
        return w;
    });
    r.add(QStringLiteral("Form6"), [](WindowContext& c) { return new Form6(c.state); });
    r.add(QStringLiteral("Form18"), [](WindowContext& c) { return new Form18(c.state); });
    r.add(QStringLiteral("Form10"), [](WindowContext& c) { return new Form10(c.state); });
    r.add(QStringLiteral("Form26"), [](WindowContext& c) { return new Form26(c.state); });
    r.add(QStringLiteral("Form22"), [](WindowContext& c) { return new Form22(c.state); });
}

void attachMainWindowParts(Form1& main)
{
    attachPlanArea(main);
}

}  // namespace xylp
