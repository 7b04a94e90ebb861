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

    const std::vector<Series>& zone_hits() const { return zone_hits_; }
    RecentCounts zoneRecent(int k) const { return recentCounts(seriesAt(zone_hits_, k), state_.last_draw_index); }

    void h_zst();
    void Display_hzst();
    void h_ylz();
    void Display_ylz();
    void l_zst();
    void Display_Lzst();
    void L_ylz();
    void Display_Lylz();
    void recommend();  // 蓝球智能推荐

protected:
    void showTab(int tab) override;

private:
    static const Series& seriesAt(const std::vector<Series>& s, int k);
    void buildZoneTab();
    void buildColumnTab();
    void redrawZoneTab();
    void redrawColumnTab();

    std::vector<Series> zone_hits_, zone_omission_, column_hits_, column_omission_;
    PictureBox* Picture1 = nullptr;
    PictureBox* Picture2 = nullptr;
    PictureBox* Picture3 = nullptr;
    PictureBox* Picture4 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label7 = nullptr;
    std::array<QLabel*, 10> Label1{};
    DrawLabels zoneDraws, columnDraws;
    Bars zoneBars, columnBars;
    std::vector<QCheckBox*> Check2, Check3, Check4, columnBoxes;
};

}  // namespace xylp
