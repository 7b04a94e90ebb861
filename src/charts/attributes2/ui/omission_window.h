// form4: the omission window. How long the red numbers stay away: per draw the omission classes of
// its reds (0..9, and 10 for ten or more), their sum, list and number of distinct classes; per
// number its current omission. Tabs: the data list, the number grid, the omission-sum chart (which
// writes 遗漏和1/遗漏和2), the class-count, distinct-class, mixed-count and omission-hit charts, and
// the combined class chart. The side grid (here MSFlexGrid1) shows the current omissions, the
// query's distribution or the next-draw table; the data list is MSFlexGrid2.
#pragma once

#include "charts/attributes2/omission_charts.h"
#include "charts/attributes2/omission_stats.h"
#include "charts/template/ui/chart_window.h"

class QCheckBox;
class QTextEdit;

namespace xylp {

class form4 : public ChartWindow {
    Q_OBJECT

public:
    explicit form4(SharedState& state, QWidget* parent = nullptr);

    const OmissionStats& stats() const { return stats_; }
    const Series& mixed_count() const { return mixed_count_; }
    const std::array<QString, kOmissionClasses>& numbers_by_class() const { return numbers_by_class_; }
    int omission_value() const { return omission_value_; }
    int hits_window() const { return hits_window_; }
    OmissionChart current_chart() const { return current_chart_; }
    bool combined_drawn() const { return combined_drawn_; }
    QString lastBoundsError() const { return boundsError_; }

    // Compute members: current omission, statistics with distinct classes, mixed count.
    void Zqs_ps();
    void zq_zs();
    void zq_zs_hh();
    // The five charts of Picture1 and the combined chart of Picture2.
    void Zzq_tx();
    void G_tx();
    void ZQxy_Tx();
    void G_tx_hh();
    void Ylzj_Tx();
    void drawCombined();
    void ms4();  // the side grid of current omissions
    void toggle_number_labels();

    void xb() override;
    void fbt() override;
    void sjlb() override;  // `zzq_xb`
    void Cx_Gl() override;
    void left() override;
    void right() override;
    void up() override { stepClass(-1); }
    void down() override { stepClass(+1); }

protected:
    void compute() override;
    void showTab(int mode) override;
    void redrawChart() override;  // the chart of current_chart
    const Series& querySeries() const override { return stats_.omissionSum; }
    TextTable cxGlFrame() const override;

private:
    void loadWindow();
    void buildOwnControls();
    void drawLinePlan(const OmissionLinePlan& plan, OmissionChart chart);
    void writeSumBounds(const OmissionLinePlan& plan);
    void hideChartLabels();
    void placeLabel(QLabel* label, double x, double y, const QString& text);
    void stepClass(int step);
    void sortSideGrid();

    OmissionStats stats_;
    Series mixed_count_;
    std::array<QString, kOmissionClasses> numbers_by_class_;
    int hits_window_ = 0;
    int omission_value_ = 0;
    OmissionChart current_chart_ = OmissionChart::None;
    bool combined_drawn_ = false;
    int query_kinds_ = -1;  // kinds of the last query's distribution (-1 before the first)
    std::vector<int> sum_label_draws_;  // draws of the value labels the omission-sum chart placed
    QString boundsError_;

    // Controls of this window (the frame's are renamed in the constructor).
    QFrame* Frame4 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QPushButton* mixButton = nullptr;  // 遗漏层次混合分析
    QFrame* Frame1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* hitButton = nullptr;  // 查询遗漏中奖
    QLabel* Label18 = nullptr;
    QTextEdit* RichTextBox1 = nullptr;
    QCheckBox* showNumbers = nullptr;  // 显示号码
    PictureBox* Picture2 = nullptr;
    QLabel* chartTitle = nullptr;   // Label4 of the charts
    QLabel* newestLabel = nullptr;  // Label3
    QLabel* Label11 = nullptr;
};

}  // namespace xylp
