// Form23: the cold/warm/hot window. Every red is cold, warm or hot by its hits in the draws before
// a draw; the data table shows each draw's composition and shape class "A".."P", the side table
// every number's class for the coming draw, and six tabs chart the counts and classes over the
// latest `chart_window` draws (the span shared with the K-line windows).
#pragma once

#include "charts/attributes1/cold_warm_hot.h"
#include "charts/template/line_chart.h"
#include "core/shared_state.h"

#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace xylp {

class FlexGrid;
class PictureBox;

class Form23 : public QWidget {
    Q_OBJECT

public:
    explicit Form23(SharedState& state, QWidget* parent = nullptr);

    int view_mode() const { return view_mode_; }
    int selected_number() const { return selected_number_; }
    int selected_position() const { return selected_position_; }
    const ColdWarmHot& classes() const { return cwh_; }
    // The plan of the chart drawn last (its points and scale).
    const LineChartPlan& lastChart() const { return lastChart_; }

    void calculate();
    void sjlb();
    void xb();
    void xb1();
    void lh_zs() { countChart(cwh_.cold_count, QStringLiteral("冷码走势")); }
    void Wh_zs() { countChart(cwh_.warm_count, QStringLiteral("温码走势")); }
    void Rh_zs() { countChart(cwh_.hot_count, QStringLiteral("热码走势")); }
    void lwr_aw();
    void lwr_awzs();

private:
    void buildControls();
    ColdWarmHotSettings settings() const;
    void confirm();  // 确定
    void TabStrip1_Click();
    void drawChart();  // the chart of view_mode 2..6
    void countChart(const Series& series, const QString& title);
    void classChart(const Series& series, const QString& title);
    void plot(const Series& series, const ChartBounds& bounds);
    void placeAxisLabels(int top);
    void left();
    void right();
    void up();
    void down();

    SharedState& state_;
    ColdWarmHot cwh_;
    LineChartPlan lastChart_;
    int view_mode_ = 0;
    int selected_number_ = 1;
    int selected_position_ = 1;
    int analysis_period_ = 11;

    QTabBar* TabStrip1 = nullptr;
    FlexGrid* MSFlexGrid1 = nullptr;
    FlexGrid* MSFlexGrid2 = nullptr;
    FlexGrid* MSFlexGrid3 = nullptr;
    PictureBox* Picture1 = nullptr;
    QLabel* Label14 = nullptr;
    std::array<QLabel*, 6> Label4{};
    QLabel* Label2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
};

}  // namespace xylp
