/*
 * Builds a window that follows the blue numbers by zone and by column, with a hit trend and an
 * omission chart for whichever one is selected. The constructor makes the grids and both chart
 * tabs, then calls fbt(); showTab() redraws the chart tab that was opened. A redraw prepares and
 * draws the hit series first, then the omission series. The steppers of a tab call the same
 * redraw, so a new selection passes through the whole chain.
 */
#include "charts/attributes1/ui/blue_zone_window.h"

#include "platform/ui/flex_grid.h"
#include "platform/ui/picture_box.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace xylp {

form14::form14(SharedState& state, QWidget* parent)
    : ZoneTrendWindow(state, blueEightZones(), QStringLiteral("蓝球八区间"),
                      {QStringLiteral("分布图"), QStringLiteral("行走势图"), QStringLiteral("列走势图")}, 12, parent)
{
    setObjectName(QStringLiteral("form14"));
    addGrids(QStringLiteral("MSFlexGrid1"), 4, 2895, 2175);
    buildZoneTab();
    buildColumnTab();
    fitWidth();
    view_window_ = 40;
    fbt();
}

void form14::buildZoneTab()
{
    QFrame* f = tabFrame(2);
    zoneTrend = addTrendChart(f, QStringLiteral("Picture1"), QRect(60, 0, 9975, 3135), {}, QStringLiteral("Label2"), 3500,
                              {{QStringLiteral("Label1_2"), QStringLiteral("出现")}, {QStringLiteral("Label1_0"), QStringLiteral("不出现")}},
                              {QStringLiteral("Label5"), QStringLiteral("Label6"), QStringLiteral("Label4")});
    zoneOmission = addOmissionChart(f, QStringLiteral("Picture2"), QRect(60, 3150, 9975, 3135), {}, {4, 5, 6});
    zonePad = addNumberPad(f, Groups::Zones, 3135, 0, kPadBoxes, QStringLiteral("Check4"), 0, {60, 6330, 1000, 0, 980, 330, 1});
    auto* pick = addButton(f, QStringLiteral("蓝球智能推荐"), QStringLiteral("蓝球智能推荐"), QRect(8200, 6300, 1800, 400), {});
    connect(pick, &QPushButton::clicked, this, [this] { recommend(); });
    addSteppers(f, Groups::Zones, QRect(10200, 6300, 600, 400), [this] { redrawZoneTab(); });
}

void form14::buildColumnTab()
{
    QFrame* f = tabFrame(3);
    columnTrend = addTrendChart(f, QStringLiteral("Picture3"), QRect(60, 0, 9975, 3135),
                                {QStringLiteral("Label11"), QStringLiteral("列走势图")}, QStringLiteral("Label7"), 3500,
                                {{QStringLiteral("Label1_3"), QStringLiteral("1")}, {QStringLiteral("Label1_1"), QStringLiteral("0")}},
                                {QStringLiteral("Label9"), QStringLiteral("Label10"), QStringLiteral("Label8")});
    columnOmission = addOmissionChart(f, QStringLiteral("Picture4"), QRect(60, 3150, 9975, 3255),
                                      {QStringLiteral("Label12"), QStringLiteral("遗漏值")}, {7, 8, 9});
    columnPad = addNumberPad(f, Groups::Columns, 3135, 0, kPadBoxes, QStringLiteral("Check1"), 6, {100, 20, 2500, 0, 2400, 330, 1},
                             QRect(60, 6420, 9000, 380));
    addSteppers(f, Groups::Columns, QRect(10200, 6380, 600, 400), [this] { redrawColumnTab(); });
}

void form14::showTab(int tab)
{
    // Tab 1 has no branch: nothing is redrawn here for it and view_mode_ keeps its last value.
    if (tab == 2) {
        view_mode_ = 2;
        redrawZoneTab();
    } else if (tab == 3) {
        view_mode_ = 3;
        redrawColumnTab();
    }
}

void form14::redrawZoneTab()
{
    h_zst();
    Display_hzst();
    h_ylz();
    Display_ylz();
}

void form14::redrawColumnTab()
{
    // L_ylz() reads column_hits_ and Display_Lylz() reads what L_ylz() stored, so the four calls
    // must keep this order.
    l_zst();
    Display_Lzst();
    L_ylz();
    Display_Lylz();
}

void form14::L_ylz() { column_omission_ = omissionsOf(column_hits_); }

void form14::Display_hzst()
{
    const TrendChart& c = zoneTrend;
    drawTrend(c, layout_.zoneTitle(selected_zone_), seriesAt(zone_hits_, selected_zone_), 1, 0.1, false);
    // A hit is drawn at 1 and a miss at 0, so the captions stand just above those two levels, at
    // 1.08 and 0.08.
    QLabel *shown = c.axis[0], *notShown = c.axis[1];
    place(shown, c.pic, 132, 1.08);
    place(notShown, c.pic, 130, 0.08);
    // The newest draw's number ends where the 不出现 caption beside it begins.
    QLabel* newest = c.draws.last;
    // With the caption at x 130 and a label 40 wide, the label moves to x 90. The max() holds it
    // at the left edge when the caption stands closer than the label is wide.
    if (newest->geometry().intersects(notShown->geometry()))
        newest->move(std::max(notShown->x() - newest->width(), 0), newest->y());
    showPercentages(zonePad.bars, zoneRecent(selected_zone_));
}

void form14::Display_ylz() { drawOmission(zoneOmission, seriesAt(zone_omission_, selected_zone_)); }

void form14::Display_Lzst()
{
    const TrendChart& c = columnTrend;
    drawTrend(c, layout_.columnTitle(selected_column_), seriesAt(column_hits_, selected_column_), 1, 0.1, false);
    place(c.axis[0], c.pic, 136, 1.08);
    place(c.axis[1], c.pic, 136, 0.08);
    showPercentages(columnPad.bars, recentCounts(seriesAt(column_hits_, selected_column_), state_.last_draw_index));
}

void form14::Display_Lylz()
{
    drawOmission(columnOmission, seriesAt(column_omission_, selected_column_));
}

void form14::recommend()
{
    // The recent blues are unticked after the zones are ticked, so a recent blue stays out even
    // when its zone is recommended. The reverse order could tick it again.
    tickZones(zonePad.groups, blueZoneRecommended);
    // The box index is the number less one: blue 16 is numbers[15]. Values outside 1..16 are
    // skipped, which keeps the index inside the pad.
    for (int b : recentBlues(state_, state_.last_draw_index))
        if (b >= 1 && b <= 16) zonePad.numbers[size_t(b - 1)]->setChecked(false);
}

}  // namespace xylp
