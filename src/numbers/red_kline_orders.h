// The red K-line window's redraw orders: which members each command runs, in which order, for the
// lower panel's mode. The window runs the list it is given, member by member.
#pragma once

#include <vector>

namespace xylp {

// The computing and drawing members of the red K-line window.
enum class KlineMember {
    xzqx, Three_line, RSI, RSI_TX, KDJ, KDJ_TX, BIAS, BIAS_TX, Zqs_ps, ZQ_TX, Tz_tx, xxbg, Xqyc,
};

// Lower-panel modes.
enum PanelMode { kPanelKdj = 2, kPanelBias = 3, kPanelOmission = 5, kPanelSignals = 6 };

enum class KlineCommand {
    Load,         // after the load's computations (the mode becomes 5 after Three_line)
    NumberStep,   // PageUp, PageDown, buttons down and up
    SpanShorter,  // A, button left
    SpanLonger,   // D, button right
    ZoomIn,       // Up arrow
    ZoomOut,      // Down arrow
    PanelCycle,   // Z: the members of the new mode
    Escape,       // Esc
    KeyK,
    KeyR,
    Search,       // menu 搜索 and the keypad
    MenuTrend,    // 趋势
    MenuBias,     // BIAS
    MenuOmission, // 遗漏
    MenuSignals,  // 特征
    Resize,       // maximised, or back at normal size
    Picks,        // 冷码推荐, 温码推荐, 热码推荐 after the pick
};

// The members `command` runs with the lower panel in `mode` (for PanelCycle: the new mode).
std::vector<KlineMember> redrawOrder(KlineCommand command, int mode);

// Z: 5 → 2 → 3 → 5; mode 6 stays (0 returned: nothing to do).
int nextPanelMode(int mode);

}  // namespace xylp
