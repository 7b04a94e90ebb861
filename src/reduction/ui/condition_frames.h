// The condition frames of the reduction window's tabs "尾数", "遗漏", "区间", "按位", "位差", "余数",
// "201" and "冷温热": each class fills its tab's frame from the designs and reads its controls into
// the condition set when a filter pass starts. ConditionFrames creates and reads them all.
#pragma once

#include "reduction/condition_set.h"

#include <QObject>

class QGridLayout;

namespace xylp {

class Form33;

// One tab's frame.
class ConditionFrame : public QObject {
public:
    ConditionFrame(Form33& window, int tab);
    virtual void read(ConditionSet& c) const = 0;

protected:
    Form33& window_;
    QGridLayout* grid_;  // the frame's grid
};

class LastDigitFrame : public ConditionFrame {  // tab "尾数", frame 可能尾数
public:
    explicit LastDigitFrame(Form33& window);
    void read(ConditionSet& c) const override;
};

class OmissionFrame : public ConditionFrame {  // tab "遗漏", frame 可能周期
public:
    explicit OmissionFrame(Form33& window);
    void read(ConditionSet& c) const override;
};

class ZoneFrame : public ConditionFrame {  // tab "区间", frame 区间
public:
    explicit ZoneFrame(Form33& window);
    void read(ConditionSet& c) const override;
};

class NeighbourDifferenceFrame : public ConditionFrame {  // tab "位差", frame 位差(1)
public:
    explicit NeighbourDifferenceFrame(Form33& window);
    void read(ConditionSet& c) const override;
};

class RemainderFrame : public ConditionFrame {  // tab "余数", frame 余数frame
public:
    explicit RemainderFrame(Form33& window);
    void read(ConditionSet& c) const override;
};

class RoadFrame : public ConditionFrame {  // tab "201", frame Frame_201
public:
    explicit RoadFrame(Form33& window);
    void read(ConditionSet& c) const override;
};

class PositionFrame : public ConditionFrame {  // tab "按位", frame 按位
public:
    explicit PositionFrame(Form33& window);
    void read(ConditionSet& c) const override;
};

// Tab "冷温热", frame Frame_lwr. Every click of 冷温热判断 (ticking or clearing it) classifies the
// numbers afresh into the window's heat_class and redraws the table MSFlexGrid2 (xb).
class HeatFrame : public ConditionFrame {
public:
    explicit HeatFrame(Form33& window);
    void read(ConditionSet& c) const override;
    void xb();
};

class ConditionFrames : public QObject {
public:
    explicit ConditionFrames(Form33& window);
    void read(ConditionSet& c) const;

private:
    std::vector<ConditionFrame*> frames_;
};

}  // namespace xylp
