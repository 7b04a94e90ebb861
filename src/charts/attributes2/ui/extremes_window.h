// Form13: the extremes and span window. The data list shows each draw's smallest and largest red
// and their span; tabs 2-4 chart the maximum, the minimum and the span (the span chart writes
// 极差1/极差2 on its tab); each chart chooses its series for 查询, puts the newest value into Text1
// and runs the query, whose next values fill MSFlexGrid2.
#pragma once

#include "charts/attributes2/extremes.h"
#include "charts/template/ui/chart_window.h"

#include <array>

class QRadioButton;

namespace xylp {

class Form13 : public ChartWindow {
    Q_OBJECT

public:
    explicit Form13(SharedState& state, QWidget* parent = nullptr);

    const ExtremeSeries& extremes() const { return extremes_; }
    int query_kind() const { return query_kind_; }
    int pos_max() const { return pos_max_; }
    int pos_min() const { return pos_min_; }
    // The scale of the last chart drawn (top and bottom in chart units).
    double scaleTop() const { return scaleTop_; }
    double scaleBottom() const { return scaleBottom_; }

    void max_chart();
    void min_chart();
    void span_chart();
    void init();
    void xb() override {}
    void fbt() override {}
    void left() override;
    void right() override;
    void Cx_Gl() override;

protected:
    void compute() override;
    void sjlbColumns() override;
    void showTab(int mode) override;
    void redrawChart() override;
    QString conditionFor(int mode) const override;
    ChartBounds fcBounds(const Series& series) const override;
    const Series& querySeries() const override;
    int queryColumns() const override { return 5; }
    TextTable cxGlFrame() const override;

private:
    void buildExtremeControls();
    void chooseQuery(int kind);  // 1 minimum, 2 maximum, 3 span
    void drawChart(ExtremeChart kind);

    ExtremeSeries extremes_;
    int query_kind_ = 0;
    int pos_max_ = 0, pos_min_ = 0;
    double scaleTop_ = 0, scaleBottom_ = 0;
    std::array<QRadioButton*, 3> options_{};  // 最大值(0), 最小值(1), 极差
};

}  // namespace xylp
