// The reduction window and the windows and dialogs it opens.
#include "app/window_catalog.h"
#include "reduction/ui/combination_window.h"
#include "reduction/ui/hologram_window.h"
#include "reduction/ui/prize_check_window.h"
#include "reduction/ui/banker_dialog.h"
#include "reduction/ui/number_picker.h"
#include "reduction/ui/pad_condition_dialogs.h"
#include "reduction/ui/position_condition_dialogs.h"
#include "reduction/ui/reduction_window.h"
#include "reduction/ui/ticket_output_window.h"

namespace xylp {

namespace {
// How a window opens other windows of the program: through the registry.
Form33::WindowOpener openerOf(WindowRegistry& windows)
{
    // Filled by position: the first callable opens a window, the second asks whether it is
    // available. Both hold the registry by reference, so it has to outlive every window given this
    // opener.
    return {[&windows](const QString& name) { return windows.show(name); },
            [&windows](const QString& name) { return windows.isAvailable(name); }};
}
// The reduction window the dialogs edit, when it is open.
Form33* reductionWindow(WindowContext& c) { return qobject_cast<Form33*>(c.windows.find(QStringLiteral("Form33"))); }
}  // namespace

// Registers Form33, the windows that work with it and the dialogs opened from it. They reach each
// other by name through the registry when needed, so the order of the entries here does not
// matter.
void registerReductionWindows(WindowRegistry& r)
{
    r.add(QStringLiteral("Form33"), [](WindowContext& c) {
        auto* w = new Form33(c.state);
        w->setWindowOpener(openerOf(c.windows));
        return w;
    });
    r.add(QStringLiteral("Form_z"), [](WindowContext& c) {
        auto* w = new Form_z(c.state);
        // The callback below outlives this factory call, so it captures the registry itself and
        // not the context, which is only a parameter here.
        WindowRegistry& windows = c.windows;
        // Opens the reduction window on demand; the cast gives null when show returns null or a
        // window of another class.
        w->setReductionOpener([&windows] { return qobject_cast<Form33*>(windows.show(QStringLiteral("Form33"))); });
        return w;
    });
    r.add(QStringLiteral("Form8"), [](WindowContext& c) { return new Form8(c.state); });
    r.add(QStringLiteral("Form_zjcx"), [](WindowContext& c) { return new Form_zjcx(c.state); });
    r.add(QStringLiteral("frmDocPreview"), [](WindowContext& c) {
        auto* w = new frmDocPreview(c.state);
        WindowRegistry& windows = c.windows;
        // Reads the pad each time it is called, not when this window is built, so later changes of
        // the selection are seen.
        w->setRedPad([&windows] {
            std::vector<int> reds;
            // Uses find, not show, so asking for the reds opens nothing: without a reduction
            // window the list is empty. Index 0 is skipped, and entries 3 and 17 being non-empty
            // gives {3, 17}, in ascending order.
            if (auto* pad = qobject_cast<Form33*>(windows.find(QStringLiteral("Form33"))))
                for (int n = 1; n <= 33; ++n)
                    if (!pad->red_selection[size_t(n)].isEmpty()) reds.push_back(n);
            return reds;
        });
        return w;
    });
    // The condition dialogs, the banker dialog and the number picker: the reduction window opens them.
    const auto dialog = [&r](const char* name, WindowFactory factory) {
        // Naming Form33 as the opener is what gets each dialog placed over it.
        addDialog(r, QString::fromLatin1(name), QStringLiteral("Form33"), std::move(factory));
    };
    // The reduction window is looked up when the factory runs, so a dialog gets the one that
    // exists then, or null if there is none.
    dialog("fzgl", [](WindowContext& c) { return new fzgl(reductionWindow(c), openerOf(c.windows)); });
    dialog("wsgl", [](WindowContext& c) { return new wsgl(reductionWindow(c), openerOf(c.windows), c.state); });
    dialog("xsgl", [](WindowContext& c) { return new xsgl(reductionWindow(c), openerOf(c.windows)); });
    dialog("xzdm", [](WindowContext& c) { return new xzdm(reductionWindow(c), openerOf(c.windows)); });
    dialog("hztz", [](WindowContext& c) { return new hztz(reductionWindow(c), openerOf(c.windows)); });
    dialog("hjgl", [](WindowContext& c) { return new hjgl(reductionWindow(c), openerOf(c.windows)); });
    dialog("dwgl", [](WindowContext& c) { return new dwgl(reductionWindow(c), openerOf(c.windows)); });
    dialog("Form_xh", [](WindowContext& c) { return new Form_xh(reductionWindow(c), openerOf(c.windows), c.state); });
}

}  // namespace xylp
