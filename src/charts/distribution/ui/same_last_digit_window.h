// Form24, the same-last-digit window: the chart-window frame over the last digits of the reds.
// Seven tabs (data list, same-tail groups, one tail, distinct tails, tail sum, combined trend,
// distribution table), the tail-combination chart, the tail query, the next-draw pattern tables
// and ten boxes that put the reds of a digit into the kill list.
#pragma once

#include "charts/distribution/tail_charts.h"
#include "charts/template/ui/chart_window.h"

#include <array>

class QCheckBox;

namespace xylp {

class Form24 : public ChartWindow {
    Q_OBJECT

public:
    explicit Form24(SharedState& state, QWidget* parent = nullptr);

    const TailData& tails() const { return tails_; }
    int selected_tail() const { return selected_tail_; }
    int query_tail() const { return query_tail_; }

    // Members, as the controls run them.
    void jsgc();
    void qhxz() override;  // the analysis window starts again at the first loaded draw
    void TXxs() override;
    void Wszs();
    void TXxs_yw();
    void Wsh_zx();
    void tail_combination_chart();  // 尾数组合分析
    void Zh_zs();
    void toggle_number_labels();    // 显示号码
    void xb1();
    void run_query() override;      // tail_query
    void left() override;
    void right() override;
    void up() override;
    void down() override;
    void fbt() override;
    void Cx_Gl() override;
    void Cx_Gl1() override;

protected:
    void compute() override { jsgc(); }
    void sjlbColumns() override;
    void xb() override {}
    void showTab(int mode) override;
    QString conditionFor(int mode) const override;
    QString cxGlKind(int mode) const override;

private:
    void layOut();
    void drawTailChart(TailChart chart, const Series& series);
    void showChartTitle(const QString& text);  // centred at the top of Picture1
    void move(int step);
    void redrawMoved();
    void checkBoxClicked(int tail);
    void colourDraws(const std::vector<int>& draws, Colour colour);
    void fitSideTable();

    TailData tails_;
    int selected_tail_ = 0;
    int span_first_index_ = 0, span_last_index_ = 0;
    int query_tail_ = 10;
    std::array<std::vector<int>, 10> query_tail_rows_;

    // The frame's controls under this window's names.
    QLabel* Label16 = nullptr;   // the note under MSFlexGrid2
    QLabel* Label17 = nullptr;   // under Text2
    QLabel* chartTitle = nullptr;  // Label4 on Picture1
    PictureBox* Picture2 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* combinationButton = nullptr;  // 尾数组合分析
    QCheckBox* showNumbers = nullptr;          // 显示号码
    std::array<QCheckBox*, 10> Check1{};
};

}  // namespace xylp
