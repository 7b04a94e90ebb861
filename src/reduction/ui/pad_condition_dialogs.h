// The list dialogs with a number pad: 分组过滤 (fzgl, Text39), 尾数过滤 (wsgl, Text40(11)) and
// 相生相克过滤 (xsgl, Text41). fzgl and wsgl build count items ("01 02 03:1-2") and load a clicked
// line back into the pad and the count range; xsgl builds "S|"/"K|" items.
#pragma once

#include "reduction/ui/condition_dialog.h"

class QRadioButton;

namespace xylp {

// A dialog whose items are count items: a click on a line loads it back.
class CountItemDialog : public ListConditionDialog {
    Q_OBJECT
public:
    using ListConditionDialog::ListConditionDialog;

protected:
    QString buildItem() const override;
    void lineClicked(const QString& line) override;
};

class fzgl : public CountItemDialog {
    Q_OBJECT
public:
    fzgl(Form33* form, WindowOpener opener);
    static QString explanation();
};

class wsgl : public CountItemDialog {
    Q_OBJECT
public:
    wsgl(Form33* form, WindowOpener opener, const SharedState& state);
    // "上期尾数：" and the last digits of the reds at last_draw_index.
    static QString lastDigitsText(const SharedState& state);
};

class xsgl : public ListConditionDialog {
    Q_OBJECT
public:
    xsgl(Form33* form, WindowOpener opener);

protected:
    QString buildItem() const override;

private:
    QRadioButton* generate_ = nullptr;  // Option1(0) 相生
};

}  // namespace xylp
