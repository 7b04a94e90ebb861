// Per-number analysis windows.
#include "app/window_catalog.h"
#include "core/ui/main_window.h"
#include "core/ui/window_registry.h"
#include "numbers/ui/blue_kline_window.h"
#include "numbers/ui/generate_restrain_window.h"
#include "numbers/ui/number_ranking_window.h"
#include "numbers/ui/fractal_window.h"
#include "numbers/ui/red_kline_window.h"
#include "numbers/ui/scoring_window.h"

namespace xylp {

// Registers windows of which some need more than the shared state: the ranking and Form7 factories
// also reach for the main window in their context.
void registerNumberWindows(WindowRegistry& r)
{
    r.add(QStringLiteral("Form25"), [](WindowContext& c) { return new Form25(c.state); });
    r.add(QStringLiteral("蓝球走势"), [](WindowContext& c) { return new BlueKlineWindow(c.state); });
    // Form47 and Form48 are one class, told apart by the flag and by the main window's text box
    // each is given. A context without a main window yields a null box instead of a dereference.
    r.add(QStringLiteral("Form47"), [](WindowContext& c) {
        return new NumberRankingWindow(c.state, false, c.main ? c.main->Text12 : nullptr);
    });
    r.add(QStringLiteral("Form48"), [](WindowContext& c) {
        return new NumberRankingWindow(c.state, true, c.main ? c.main->Text16 : nullptr);
    });
    r.add(QStringLiteral("Form5"), [](WindowContext& c) { return new Form5(c.state); });
    r.add(QStringLiteral("Form7"), [](WindowContext& c) { return new Form7(c.state, c.main); });
    r.add(QStringLiteral("form32"), [](WindowContext& c) { return new form32(c.state); });
}

}  // namespace xylp
