// The reduction window's filter pass: the button 后缩号 "红球过滤>>" reads the condition frames into
// a condition set, runs the pass with the window's progress bar and shows page 1 of the result.
// The condition frames of the tests fill themselves here, each from a class of its own.
#pragma once

#include "reduction/condition_set.h"

#include <QObject>

namespace xylp {

class AdvancedConditionFrame;
class CommonFilterFrame;
class ConditionFrames;
class Form33;

class FilterPassControl : public QObject {
public:
    explicit FilterPassControl(Form33& window);

    ConditionSet readConditions() const;
    void run();

private:
    Form33& window_;
    CommonFilterFrame* common_ = nullptr;
    ConditionFrames* frames_ = nullptr;  // the tabs 尾数 .. 冷温热
    AdvancedConditionFrame* advanced_ = nullptr;
};

}  // namespace xylp
