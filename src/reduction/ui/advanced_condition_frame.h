// The dialog-fed conditions in the frame "高级过滤" of the reduction window: per row an enabling
// box and the condition box its dialog writes (the user may type into it too), beside the hover
// button that opens the dialog. Read into the condition set at the start of every filter pass.
#pragma once

#include "reduction/condition_set.h"

#include <QObject>
#include <vector>

class QCheckBox;
class QLineEdit;

namespace xylp {

class Form33;

class AdvancedConditionFrame : public QObject {
public:
    explicit AdvancedConditionFrame(Form33& window);

    // The boxes as they stand, into their members of the set.
    void read(ConditionSet* conditions) const;

private:
    struct Row {
        QCheckBox* box;
        QLineEdit* text;
        TextCondition ConditionSet::*member;
    };
    std::vector<Row> rows_;
    Form33& window_;
    QCheckBox* formula_ = nullptr;    // 公式1
    QCheckBox* tolerance_ = nullptr;  // Check19 容错
    QLineEdit* Text45 = nullptr;
};

}  // namespace xylp
