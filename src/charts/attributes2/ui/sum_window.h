// Form21: the sum window. The sum of a draw's reds (all six, or a pair of positions chosen with
// `全部和值`): the data list with every kind of sum, the line chart with the mean lines (tab 2,
// writing 和值1/和值2), the sum-tail chart (tab 3), the band table (tab 4), the side tables of
// `xb` and the query.
#pragma once

#include "charts/attributes2/sum_series.h"
#include "charts/attributes2/sum_tail_chart.h"
#include "charts/template/ui/chart_window.h"

#include <map>

class QRadioButton;

namespace xylp {

class Form21 : public ChartWindow {
    Q_OBJECT

public:
    explicit Form21(SharedState& state, QWidget* parent = nullptr);

    const SumSeries& sums() const { return sums_; }
    int table_span_offset() const { return table_span_offset_; }
    const std::vector<int>& sum_counts() const { return sum_counts_; }
    const DiscTable& lastTailChart() const { return tailTable_; }
    // Click of `全部和值`(index).
    void chooseKind(int kind);
    void czzs();  // the sum-tail chart

    void TXxs() override;
    void xb() override;
    void fbt() override;
    void sjlb() override;
    void up() override;
    void down() override;

protected:
    void compute() override;  // `jsgc`
    void showTab(int mode) override;
    void redrawChart() override;
    bool movesSpanOn(int mode) const override { return mode == 2 || mode == 4; }
    QString conditionFor(int mode) const override;
    const Series& querySeries() const override { return sums_.sums; }
    int queryColumns() const override { return 5; }
    TextTable cxGlFrame() const override;

private:
    SumSeries sums_;
    Series sixRedSums_;
    std::vector<int> sum_counts_;
    int table_span_offset_ = 21;
    DiscTable tailTable_;
    QFrame* kindFrame = nullptr;  // Frame2
    std::map<int, QRadioButton*> 全部和值;
};

}  // namespace xylp
