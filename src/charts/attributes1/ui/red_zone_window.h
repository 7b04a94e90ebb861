// Form34: the red eleven-zone window. Six grids of the newest draws (tab "分布图"), the trend,
// percentages and omission of one zone with the number pad, the zone boxes, the recommendation
// "11区间智能推荐", the kill "11区间智能杀码" (into the shared kill list) and "重置" (tab 2), the
// trend of one of three columns (tab 3) and the zone kinds with their curve (tab 4).
#pragma once

#include "charts/attributes1/ui/zone_trend_window.h"

namespace xylp {

class Form34 : public ZoneTrendWindow {
    Q_OBJECT

public:
    explicit Form34(SharedState& state, QWidget* parent = nullptr);

    const ZoneKinds& zoneKinds() const { return kinds_; }
    // The plan of the last zone-kind curve.
    const LineChartPlan& lastKindCurve() const { return lastKindCurve_; }

    void Display_hzst();
    void Display_ylz();
    void Display_Lzst();
    void lzl();
    void Display_lzl();
    void Display_lzlqx();
    void recommend();  // 智能推荐
    void kill();       // qjxm
    void reset();      // 重置

protected:
    void showTab(int tab) override;

private:
    void buildZoneTab();
    void buildColumnTab();
    void buildKindTab();
    void redrawZoneTab();
    // Moves the shared span by `step` when it stays inside 0..last_draw_index - 1.
    bool moveSpan(int step);

    ZoneKinds kinds_;
    LineChartPlan lastKindCurve_;
    TrendChart zoneTrend, columnTrend;
    OmissionChart zoneOmission;
    NumberPad zonePad;
    PictureBox* Picture4 = nullptr;
    FlexGrid* MSFlexGrid2 = nullptr;
    std::array<QLabel*, 4> Label18{};
    DrawLabels kindDraws;
};

}  // namespace xylp
