// Form6: the AC value window. The chart-window frame over the AC value of every draw: data list
// with the columns "AC值" and "出现次数", the AC chart on tab 2 (writing `AC值1`/`AC值2`), the
// distribution table over the values 0..10, and the query.
#pragma once

#include "charts/template/ui/chart_window.h"

#include <array>

namespace xylp {

class Form6 : public ChartWindow {
    Q_OBJECT

public:
    explicit Form6(SharedState& state, QWidget* parent = nullptr);

    const std::array<int, 21>& ac_value_counts() const { return ac_value_counts_; }
    // `acvalue`: the AC value of every draw of the analysis window; Text1 gets the newest one.
    void acvalue();

protected:
    void compute() override { acvalue(); }
    void sjlbColumns() override;
    QString conditionFor(int mode) const override;
    QString tabNote(int mode) const override;
    void xb() override;
    int queryColumns() const override { return 4; }
    TextTable cxGlFrame() const override;

private:
    std::array<int, 21> ac_value_counts_{};
};

}  // namespace xylp
