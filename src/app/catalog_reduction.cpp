// The reduction window and the windows it opens.
#include "app/window_catalog.h"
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

void registerReductionWindows(WindowRegistry& r)
{
    r.add(QStringLiteral("Form33"), [](WindowContext& c) {
        auto* w = new Form33(c.state);
        w->setWindowOpener(openerOf(c.windows));
        return w;
    });
}

}  // namespace xylp
