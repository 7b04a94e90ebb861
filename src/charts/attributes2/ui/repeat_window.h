// Form15: the repeat-number window. The data list shows each draw's repeats of the draw before,
// tab 2 charts the repeat count (writing 重复号1/重复号2), tab 3 is the grid of numbers drawn in
// two successive draws, and the table at the right counts each number's repeats. 查询 counts the
// draws of a range that repeated the number in Text1.
#pragma once

#include "charts/attributes2/repeat_numbers.h"
#include "charts/template/ui/chart_window.h"

namespace xylp {

class Form15 : public ChartWindow {
    Q_OBJECT

public:
    explicit Form15(SharedState& state, QWidget* parent = nullptr);

    const RepeatSeries& repeats() const { return repeats_; }

    void JxGc();
    void init();  // the per-number table MSFlexGrid3
    void txzs();  // the distribution grid MSFlexGrid2
    void TXxs() override;
    void xb() override {}
    void fbt() override;
    void run_query() override;

protected:
    void compute() override;
    void sjlbColumns() override;
    void showTab(int mode) override;
    QString conditionFor(int mode) const override;
    // The chart shows the view_window newest draws.
    int planSpan() const override { return view_window_ - 1; }
    int boundsSpan() const override { return view_window_ - 1; }

private:
    RepeatSeries repeats_;
};

}  // namespace xylp
