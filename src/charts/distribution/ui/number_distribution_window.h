// Form27, the number distribution window: the grid of a span of draws against the 33 reds with its
// attribute columns and summary rows, and the picture views (frequency chart, overall and
// per-position trends with the band forecast, spacing and omission charts) chosen by options and
// buttons and drawn in one chart area laid over the grid. The arrows make the charts one draw
// shorter or longer through the shared `chart_window`.
#pragma once

#include "charts/distribution/number_distribution.h"
#include "charts/distribution/picture_plan.h"
#include "charts/distribution/tail_tables.h"

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace xylp {

class FlexGrid;
class PictureBox;

class Form27 : public QWidget {
    Q_OBJECT

public:
    explicit Form27(SharedState& state, QWidget* parent = nullptr);
    ~Form27() override;

    // Window state.
    const DistributionSpan& span() const { return span_; }
    int view_mode() const { return view_mode_; }
    int selected_position() const { return selected_position_; }
    int table_span_offset() const { return table_span_offset_; }
    const NumberDistribution& distribution() const { return distribution_; }
    const PositionGaps& position_gaps() const { return position_gaps_; }
    // The plan the chart area shows now.
    const PicturePlan& shownPlan() const { return shownPlan_; }

    // Members, as the controls run them.
    void qhxz();
    void Displayrecord();
    void Combo_Click();  // either list: the span from their texts
    void Option1_Click();
    void frequency_chart();
    void TXxs();
    void overall_trend();  // 总体走势图
    void position_trend_chart(int position);
    void trend();          // 走势
    void distance_chart();
    void omission_chart();
    void draw_tail_table();
    void draw_digit_sum_table();
    void zq_zs();
    void left();
    void right();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class View { Grid, Frequency, Trend, PositionTrend, Spacing, Omission, TailTable, DigitSumTable };

    void buildControls();
    void placeControls();
    void showPlan(const PicturePlan& plan, View view);
    void showChartArea();
    void redrawShown();
    void arrow(int step);
    void redrawArrowChart();
    void drawTable(View kind);

    SharedState& state_;
    DistributionSpan span_;
    int view_mode_ = 0;
    int selected_position_ = 0;
    int table_span_offset_ = 21;
    NumberDistribution distribution_;
    PositionGaps position_gaps_;
    PicturePlan shownPlan_;
    View shown_ = View::Grid;
    View lastTable_ = View::TailTable;  // the table the arrows redraw in view_mode 3

    QFrame* Frame1 = nullptr;
    QRadioButton* Option1_0 = nullptr;
    QRadioButton* frequencyOption = nullptr;  // 频率统计图
    QRadioButton* overallOption = nullptr;    // 总体走势图
    QRadioButton* positionOptions[7] = {};    // 第1位..第6位
    QPushButton* leftButton = nullptr;
    QPushButton* rightButton = nullptr;
    PictureBox* Picture1 = nullptr;
    FlexGrid* MSFlexGrid1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QFrame* Line1 = nullptr;
    QLabel* Label25 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* trendButton = nullptr;     // 走势
    QPushButton* spacingButton = nullptr;   // 对位差 ("间距")
    QPushButton* digitSumButton = nullptr;  // 码和
    QPushButton* tailButton = nullptr;      // 尾数
    QPushButton* omissionButton = nullptr;  // 遗漏
};

}  // namespace xylp
