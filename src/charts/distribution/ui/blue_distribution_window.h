// Form11, the blue distribution window: the grid of the blue number of every draw (分布图), the
// line chart of the latest blues (折线图) and the tail-digit table on a scrollable canvas (尾数图).
// Its arrows make the line chart one draw shorter or longer through the shared `chart_window`.
#pragma once

#include "charts/distribution/picture_plan.h"
#include "core/shared_state.h"

#include <QWidget>
#include <map>

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace xylp {

class FlexGrid;
class PictureBox;

class Form11 : public QWidget {
    Q_OBJECT

public:
    explicit Form11(SharedState& state, QWidget* parent = nullptr);
    ~Form11() override;

    int table_span_offset() const { return table_span_offset_; }
    // What the line chart and the tail-digit canvas show now.
    const PicturePlan& linePlan() const { return linePlan_; }
    const PicturePlan& tailPlan() const { return tailPlan_; }
    // The value label of a draw index ("Label3_<draw>"), or nullptr when it has none.
    QLabel* valueLabel(int draw) const;

    // Members, as the controls run them.
    void Setgrid_head();
    void setdata();
    void Displayrecord();
    void fill_attribute_columns();
    void ShowBmp();
    void TXxs();
    void TXxs_ws();
    void tail_digit_table();  // 尾数
    void Option1_0_Click();
    void Option1_1_Click();
    void tail_view_Click();   // 尾数图
    void left();
    void right();

private:
    void buildControls();
    void arrow(int step);
    void hideValueLabels();

    SharedState& state_;
    int table_span_offset_ = 21;
    PicturePlan linePlan_, tailPlan_;
    std::map<int, QLabel*> valueLabels_;

    QFrame* Frame1 = nullptr;
    QRadioButton* Option1_0 = nullptr;
    QRadioButton* Option1_1 = nullptr;
    QRadioButton* tailOption = nullptr;  // 尾数图
    QPushButton* leftButton = nullptr;
    QPushButton* rightButton = nullptr;
    FlexGrid* MSFlexGrid1 = nullptr;
    PictureBox* Picture1 = nullptr;
    QFrame* Frame2 = nullptr;
    QWidget* Picture2 = nullptr;
    PictureBox* Picture3 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QLabel* Label1 = nullptr;
};

}  // namespace xylp
