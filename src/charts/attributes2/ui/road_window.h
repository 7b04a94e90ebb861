// Form2: the "201" road window. Tabs: the data list with the road counts and composition letters,
// one line chart per road count, the road distribution table, and the road-sum chart of the road
// chosen in Frame1. The side table MSFlexGrid3 holds the composition kinds (tab 1) or the
// next-draw table of the charted road count (tabs 2-4); 查询 counts the draws of a composition.
// The road-count charts write nothing into 缩水条件: the table has no pair for them.
#pragma once

#include "charts/attributes2/road.h"
#include "charts/template/ui/chart_window.h"

#include <array>

class QRadioButton;

namespace xylp {

class Form2 : public ChartWindow {
    Q_OBJECT

public:
    explicit Form2(SharedState& state, QWidget* parent = nullptr);

    const RoadSeries& roads() const { return roads_; }

    // `JxGc`: the roads of every draw of the analysis window.
    void JxGc();
    // The road-sum chart of the road Frame1 names, with its bounds (`fc_hz`).
    void hz_zs();
    void fc_hz(int road);
    void run_query() override;
    void TXxs() override;
    void xb() override;
    void fbt() override;

protected:
    void compute() override { JxGc(); }
    void sjlbColumns() override;
    void showTab(int mode) override;
    void redrawChart() override;

private:
    void buildRoadControls();
    const Series& chartedCounts() const;  // the road count of the tab shown (2, 3, 4)
    int chosenRoad() const;

    RoadSeries roads_;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    std::array<QRadioButton*, 3> Option1{};
};

}  // namespace xylp
