// The banker dialog xzdm "选择胆码": a pad of 01..33 where only the reds ticked in the reduction
// window can be marked. It opens with the numbers of Text19 marked, ticked or not; a marked banker
// whose red is not ticked can still be unmarked (and then not marked again), so a banker that
// leaves the generation without tickets can be removed. 确定 (Command1) writes Text19.
#pragma once

#include "reduction/ui/condition_dialog.h"

namespace xylp {

class xzdm : public ConditionDialog {
    Q_OBJECT
public:
    xzdm(Form33* form, WindowOpener opener);
    static QString helpText();

private:
    void confirm();
};

}  // namespace xylp
