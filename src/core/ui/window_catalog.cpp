// The windows the main window can open, by name. A window's issue adds its line here; a toolbar
// button or menu command whose window is not listed stays disabled ("尚未提供").
#include "core/ui/window_registry.h"

namespace xylp {

void registerBuiltWindows(WindowRegistry& registry)
{
    (void)registry;
    // registry.add(QStringLiteral("Form6"), [](WindowContext& c) { return new Form6(c.state); });
}

}  // namespace xylp
