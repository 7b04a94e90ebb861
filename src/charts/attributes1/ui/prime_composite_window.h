// Form10: the prime/composite window. The reds of each draw split into primes (2, 3, 5, .., 31)
// and composites (1 included): a data list of eight columns, the prime-count chart (tab 2), its
// distribution table (tab 3), the grid of the drawn numbers with the primes marked (tab 4), the
// prime-sum and composite-sum charts (tabs 5, 6) and the prime/composite grid by position (tab 7).
// 查询 looks for the prime count.
#pragma once

#include "charts/attributes1/ui/red_class_window.h"

namespace xylp {

class Form10 : public RedClassWindow {
    Q_OBJECT

public:
    explicit Form10(SharedState& state, QWidget* parent = nullptr);

    // `fbt1`: the grid of the drawn numbers, one column per number, the marked primes in red.
    void fbt1();
    // `zhfbt`: the prime/composite grid by position.
    void zhfbt();

protected:
    void sjlbColumns() override;
    void fbt() override;  // the distribution table, then fbt1 and zhfbt
    void showTab(int mode) override;
    QWidget* tableView(int mode) const override;
    void drawChart(int chart) override;  // TXxs, TXxs_zsh, TXxs_hsh
    int chartFloor() const override { return 1; }
    TextTable cxGlFrame() const override;

private:
    FlexGrid* MSFlexGrid4 = nullptr;  // by position (tab 7)
    FlexGrid* MSFlexGrid5 = nullptr;  // drawn numbers (tab 4)
};

}  // namespace xylp
