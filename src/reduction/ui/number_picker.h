// The number picker Form_xh "选号": ticks the numbers of one position line Text43(k) of the
// reduction window (k = picker_position; 6 is the blue line, which shows 01..16 only), recommends
// nine numbers around the recent mean of that position (中心值智能推荐) and writes the ticked
// numbers back on 确定. Pressed while the picker is open, a 选号 button makes it edit that line:
// the ticks are rebuilt from it and 确定 writes the line the picker shows.
#pragma once

#include "core/shared_state.h"
#include "reduction/ui/condition_dialog.h"

#include <array>

class QCheckBox;

namespace xylp {

class Form_xh : public ConditionDialog {
    Q_OBJECT
public:
    Form_xh(Form33* form, WindowOpener opener, const SharedState& state);

    int line() const { return line_; }
    // The centre of the recommendation for a line (0..6): the whole part of the mean of its draw
    // field over the newest ten draws of the analysis window (fewer when there are fewer); nothing
    // without a draw.
    static std::optional<int> centre(const SharedState& state, int line);

private:
    void openLine(int line);
    void recommend();
    void untickAll();
    void confirm();
    int last() const { return line_ == 6 ? 16 : 33; }

    const SharedState& state_;
    std::array<QCheckBox*, 33> Check1{};
    int line_ = 0;
};

}  // namespace xylp
