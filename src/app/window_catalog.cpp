/*
 * Joins the subsystems' lists into one catalog and places each created window. A dialog's factory
 * is wrapped so that its opener's name travels on the widget as a property, which the
 * windowCreated handler reads back.
 */
#include "app/window_catalog.h"

#include "core/ui/plan_area.h"
#include "platform/ui/window_placement.h"

#include <QWidget>

namespace xylp {

namespace {
// The name of the window that opens a dialog, kept on the dialog.
constexpr const char* kOpener = "xylp_opener";
}  // namespace

void addDialog(WindowRegistry& r, const QString& name, const QString& opener, WindowFactory factory)
{
    r.add(name, [opener, factory = std::move(factory)](WindowContext& c) {
        QWidget* w = factory(c);
        if (w) w->setProperty(kOpener, opener);
        return w;
    });
}

void registerBuiltWindows(WindowRegistry& r)
{
    // Connected with the registry as context object, so the handler ends with it.
    QObject::connect(&r, &WindowRegistry::windowCreated, &r, [&r](const QString&, QWidget* w) {
        const QString opener = w->property(kOpener).toString();
        // Without the property the name is empty and no opener is passed; find also looks the
        // opener up afresh for each window.
        placeWhenFirstShown(w, opener.isEmpty() ? nullptr : r.find(opener));
    });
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
