// The program's window catalog: every window the main window can open, by name, and the parts the
// main window carries for other windows. Each subsystem registers its own windows in its own file
// (catalog_<subsystem>.cpp); a window's change adds its line there. A toolbar button or menu
// command whose window is not registered stays disabled ("尚未提供"). Every window opens centred
// on the screen when first shown, a dialog centred over the window that opens it.
#pragma once

#include "core/ui/window_registry.h"

namespace xylp {

// Every window of the program, each placed where it opens.
void registerBuiltWindows(WindowRegistry& registry);
void attachMainWindowParts(Form1& main);
// Both, as installed by main() and the test programs before a main window is built.
WindowCatalog programWindowCatalog();

// One per subsystem.
void registerCoreWindows(WindowRegistry& registry);
void registerAttributeChartWindows(WindowRegistry& registry);   // charts/attributes1
void registerSecondChartWindows(WindowRegistry& registry);      // charts/attributes2
void registerDistributionWindows(WindowRegistry& registry);     // charts/distribution
void registerReductionWindows(WindowRegistry& registry);        // reduction
void registerNumberWindows(WindowRegistry& registry);           // numbers

// Registers a dialog: a window that the window named `opener` opens, which opens over it.
void addDialog(WindowRegistry& registry, const QString& name, const QString& opener, WindowFactory factory);

}  // namespace xylp
