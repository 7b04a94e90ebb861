// form14: the blue eight-zone window. Twelve grids of the newest draws (tab "分布图"), the trend,
// percentages and omission of one zone (tab "行走势图") with the number pad, the zone boxes and the
// recommendation "蓝球智能推荐", and the same for one of the two columns (tab "列走势图").
#pragma once

#include "charts/attributes1/ui/zone_trend_window.h"

namespace xylp {

class form14 : public ZoneTrendWindow {
    Q_OBJECT

public:
    explicit form14(SharedState& state, QWidget* parent = nullptr);

    void Display_hzst();
    void Display_ylz();
    void Display_Lzst();
    void L_ylz();
    void Display_Lylz();
    void recommend();  // 蓝球智能推荐

protected:
    void showTab(int tab) override;

private:
    void buildZoneTab();
    void buildColumnTab();
    void redrawZoneTab();
    void redrawColumnTab();

    // The number pads of both tabs: two columns of eight.
    static constexpr BoxGrid kPadBoxes{100, 80, 700, 370, 650, 330, 8};

    std::vector<Series> column_omission_;
    TrendChart zoneTrend, columnTrend;
    OmissionChart zoneOmission, columnOmission;
    NumberPad zonePad, columnPad;
};

}  // namespace xylp
