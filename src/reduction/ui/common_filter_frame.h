// The sixteen common conditions in the frame 条件1 of the reduction window: per row a check box
// and its lower and upper bound boxes (the AC row: its list box), beside the trend button the
// window placed in the row. Read into the condition set at the start of every filter pass.
#pragma once

#include "reduction/condition_set.h"

#include <QObject>
#include <array>

class QCheckBox;
class QLineEdit;

namespace xylp {

class Form33;

class CommonFilterFrame : public QObject {
public:
    explicit CommonFilterFrame(Form33& window);

    // The boxes as they stand, with the draw the repeat row compares with.
    CommonFilterConditions read() const;

private:
    Form33& window_;
    QCheckBox* master_ = nullptr;  // 基本缩号条件
    std::array<QCheckBox*, kCommonRows> boxes_{};
    std::array<QLineEdit*, kCommonRows> lower_{};
    std::array<QLineEdit*, kCommonRows> upper_{};  // none for the AC row
};

}  // namespace xylp
