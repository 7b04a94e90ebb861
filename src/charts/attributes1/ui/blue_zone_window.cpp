#include "charts/attributes1/ui/blue_zone_window.h"

#include "platform/ui/flex_grid.h"
#include "platform/ui/picture_box.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace xylp {

namespace {

QStringList numberCaptions(int count)
{
    QStringList c;
    for (int n = 1; n <= count; ++n) c << QString::number(n);
    return c;
}

}  // namespace

form14::form14(SharedState& state, QWidget* parent)
    : ZoneTrendWindow(state, blueEightZones(), QStringLiteral("蓝球八区间"),
                      {QStringLiteral("分布图"), QStringLiteral("行走势图"), QStringLiteral("列走势图")}, 12, parent)
{
    setObjectName(QStringLiteral("form14"));
    tabFrame(1)->setObjectName(QStringLiteral("Frame1"));
    tabFrame(2)->setObjectName(QStringLiteral("Frame2"));
    tabFrame(3)->setObjectName(QStringLiteral("Frame6"));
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
    Picture1 = addPicture(f, QStringLiteral("Picture1"), QRect(60, 0, 9975, 3135));
    Picture2 = addPicture(f, QStringLiteral("Picture2"), QRect(60, 3150, 9975, 3135));
    Label2 = addLabel(Picture1, QStringLiteral("Label2"), QString(), LabelStyle::Title);
    Label2->move(twipsToPixels(3500), 2);
    Label1[2] = addLabel(Picture1, QStringLiteral("Label1_2"), QStringLiteral("出现"), LabelStyle::Axis);
    Label1[0] = addLabel(Picture1, QStringLiteral("Label1_0"), QStringLiteral("不出现"), LabelStyle::Axis);
    zoneDraws = {addLabel(Picture1, QStringLiteral("Label5"), QString(), LabelStyle::Small),
                 addLabel(Picture1, QStringLiteral("Label6"), QStringLiteral("----"), LabelStyle::Plain),
                 addLabel(Picture1, QStringLiteral("Label4"), QString(), LabelStyle::Small)};
    Label1[4] = addLabel(Picture2, QStringLiteral("Label1_4"), QString(), LabelStyle::Axis);
    Label1[5] = addLabel(Picture2, QStringLiteral("Label1_5"), QStringLiteral("0"), LabelStyle::Axis);
    Label1[6] = addLabel(Picture2, QStringLiteral("Label1_6"), QString(), LabelStyle::Axis);

    auto* barFrame = new QFrame(f);
    barFrame->setObjectName(QStringLiteral("Frame5"));
    barFrame->setGeometry(twipsRect(10100, 0, 1500, 3135));
    zoneBars = addBars(barFrame, {0, 1, 2}, {5, 4, 0});
    auto* pad = new QFrame(f);
    pad->setObjectName(QStringLiteral("Frame4"));
    pad->setGeometry(twipsRect(10100, 3150, 1500, 3135));
    Check2 = addCheckBoxes(pad, QStringLiteral("Check2"), 0, numberCaptions(16),
                           [](int i) { return QRect(100 + (i / 8) * 700, 80 + (i % 8) * 370, 650, 330); });
    QStringList zones;
    for (int k = 1; k <= 8; ++k) zones << layout_.zoneCaption(k);
    Check4 = addCheckBoxes(f, QStringLiteral("Check4"), 0, zones, [](int i) { return QRect(60 + i * 1000, 6330, 980, 330); });
    fitPad(Check2, 8);
    fitRow(Check4);
    fitColumn({barFrame, pad}, Check4);
    linkBoxes(Check4, [this](int g) { return std::vector<QCheckBox*>{Check2[size_t(g)], Check2[size_t(g) + 8]}; });
    auto* pick = addButton(f, QStringLiteral("蓝球智能推荐"), QStringLiteral("蓝球智能推荐"), QRect(8200, 6300, 1800, 400), {});
    connect(pick, &QPushButton::clicked, this, [this] { recommend(); });
    auto* up = addButton(f, QStringLiteral("up"), QStringLiteral("▲"), QRect(10200, 6300, 600, 400), QStringLiteral("rgb(128,128,255)"));
    auto* down = addButton(f, QStringLiteral("down"), QStringLiteral("▼"), QRect(10900, 6300, 600, 400), QStringLiteral("rgb(128,128,255)"));
    connect(up, &QPushButton::clicked, this, [this] {
        if (view_mode_ != 2) return;
        if (--selected_zone_ < 1) selected_zone_ = layout_.zones;
        redrawZoneTab();
    });
    connect(down, &QPushButton::clicked, this, [this] {
        if (view_mode_ != 2) return;
        if (++selected_zone_ > layout_.zones) selected_zone_ = 1;
        redrawZoneTab();
    });
}

void form14::buildColumnTab()
{
    QFrame* f = tabFrame(3);
    Picture3 = addPicture(f, QStringLiteral("Picture3"), QRect(60, 0, 9975, 3135));
    Picture4 = addPicture(f, QStringLiteral("Picture4"), QRect(60, 3150, 9975, 3255));
    addLabel(Picture3, QStringLiteral("Label11"), QStringLiteral("列走势图"), LabelStyle::Small)->move(4, 2);
    Label7 = addLabel(Picture3, QStringLiteral("Label7"), QString(), LabelStyle::Title);
    Label7->move(twipsToPixels(3500), 2);
    Label1[3] = addLabel(Picture3, QStringLiteral("Label1_3"), QStringLiteral("1"), LabelStyle::Axis);
    Label1[1] = addLabel(Picture3, QStringLiteral("Label1_1"), QStringLiteral("0"), LabelStyle::Axis);
    columnDraws = {addLabel(Picture3, QStringLiteral("Label9"), QString(), LabelStyle::Small),
                   addLabel(Picture3, QStringLiteral("Label10"), QStringLiteral("----"), LabelStyle::Plain),
                   addLabel(Picture3, QStringLiteral("Label8"), QString(), LabelStyle::Small)};
    addLabel(Picture4, QStringLiteral("Label12"), QStringLiteral("遗漏值"), LabelStyle::Small)->move(4, 2);
    Label1[7] = addLabel(Picture4, QStringLiteral("Label1_7"), QString(), LabelStyle::Axis);
    Label1[8] = addLabel(Picture4, QStringLiteral("Label1_8"), QStringLiteral("0"), LabelStyle::Axis);
    Label1[9] = addLabel(Picture4, QStringLiteral("Label1_9"), QString(), LabelStyle::Axis);

    auto* barFrame = new QFrame(f);
    barFrame->setObjectName(QStringLiteral("Frame9"));
    barFrame->setGeometry(twipsRect(10100, 0, 1500, 3135));
    columnBars = addBars(barFrame, {9, 10, 11}, {11, 10, 9});
    auto* pad = new QFrame(f);
    pad->setObjectName(QStringLiteral("Frame10"));
    pad->setGeometry(twipsRect(10100, 3150, 1500, 3135));
    Check3 = addCheckBoxes(pad, QStringLiteral("Check3"), 0, numberCaptions(16),
                           [](int i) { return QRect(100 + (i / 8) * 700, 80 + (i % 8) * 370, 650, 330); });
    auto* boxes = new QFrame(f);
    boxes->setObjectName(QStringLiteral("Frame7"));
    boxes->setGeometry(twipsRect(60, 6420, 9000, 380));
    columnBoxes = addCheckBoxes(boxes, QStringLiteral("Check1"), 6, {layout_.columnTitle(1), layout_.columnTitle(2)},
                                [](int i) { return QRect(100 + i * 2500, 20, 2400, 330); });
    fitPad(Check3, 8);
    fitRow(columnBoxes);
    fitColumn({barFrame, pad}, {});
    linkBoxes(columnBoxes, [this](int g) {
        std::vector<QCheckBox*> members;
        for (int i = 0; i < 8; ++i) members.push_back(Check3[size_t(g * 8 + i)]);
        return members;
    });
    auto* up = addButton(f, QStringLiteral("l_up"), QStringLiteral("▲"), QRect(10200, 6380, 600, 400), QStringLiteral("rgb(128,128,255)"));
    auto* down = addButton(f, QStringLiteral("l_down"), QStringLiteral("▼"), QRect(10900, 6380, 600, 400), QStringLiteral("rgb(128,128,255)"));
    connect(up, &QPushButton::clicked, this, [this] {
        if (view_mode_ != 3) return;
        if (--selected_column_ < 1) selected_column_ = layout_.columns;
        redrawColumnTab();
    });
    connect(down, &QPushButton::clicked, this, [this] {
        if (view_mode_ != 3) return;
        if (++selected_column_ > layout_.columns) selected_column_ = 1;
        redrawColumnTab();
    });
}

void form14::showTab(int tab)
{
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
    l_zst();
    Display_Lzst();
    L_ylz();
    Display_Lylz();
}

void form14::L_ylz() { column_omission_ = omissionsOf(column_hits_); }

void form14::Display_hzst()
{
    Label2->setText(layout_.zoneTitle(selected_zone_));
    Label2->adjustSize();
    drawTrend(Picture1, seriesAt(zone_hits_, selected_zone_), 1, 0.1, zoneDraws, false);
    place(Label1[2], Picture1, 132, 1.08);
    place(Label1[0], Picture1, 130, 0.08);
    // The newest draw's number ends where the 不出现 caption beside it begins.
    QLabel* newest = zoneDraws.last;
    if (newest->geometry().intersects(Label1[0]->geometry()))
        newest->move(std::max(Label1[0]->x() - newest->width(), 0), newest->y());
    showPercentages(zoneBars, zoneRecent(selected_zone_));
}

void form14::Display_ylz() { drawOmission(Picture2, seriesAt(zone_omission_, selected_zone_), Label1[4], Label1[5], Label1[6]); }

void form14::Display_Lzst()
{
    Label7->setText(layout_.columnTitle(selected_column_));
    Label7->adjustSize();
    drawTrend(Picture3, seriesAt(column_hits_, selected_column_), 1, 0.1, columnDraws, false);
    place(Label1[3], Picture3, 136, 1.08);
    place(Label1[1], Picture3, 136, 0.08);
    showPercentages(columnBars, recentCounts(seriesAt(column_hits_, selected_column_), state_.last_draw_index));
}

void form14::Display_Lylz()
{
    drawOmission(Picture4, seriesAt(column_omission_, selected_column_), Label1[7], Label1[8], Label1[9]);
}

void form14::recommend()
{
    h_zst();
    for (int k = 1; k <= layout_.zones; ++k) {
        QCheckBox* box = Check4[size_t(k - 1)];
        box->setChecked(false);
        if (blueZoneRecommended(zoneRecent(k))) box->setChecked(true);
    }
    for (int b : recentBlues(state_, state_.last_draw_index))
        if (b >= 1 && b <= 16) Check2[size_t(b - 1)]->setChecked(false);
}

}  // namespace xylp
