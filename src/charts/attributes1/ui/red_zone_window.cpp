/*
 * Lays out the tabs of the red eleven-zone window and redraws whichever tab is opened. The base
 * class supplies the widgets, the counted series and the shared chart drawing; this class chooses
 * positions, value ranges and the order of work. Each redraw first recounts from the shared state
 * and then paints, because the Display functions only read the stored series. One chart span
 * serves the zone, column and kind charts, so a move made on one tab also shows on the others once
 * they are opened.
 */
#include "charts/attributes1/ui/red_zone_window.h"

#include "charts/template/ui/chart_window.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/picture_box.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace xylp {

namespace {

// The axis labels of the zone trend by level 0..3: Label1(0), Label1(2), Label1(1), Label1(3).
constexpr int kZoneAxis[] = {0, 2, 1, 3};

// Hides a picture while it is drawn and shows it again however the drawing ends.
struct HiddenWhileDrawn {
    // The widget is not owned; it must be non-null and outlive the guard.
    explicit HiddenWhileDrawn(QWidget* w) : w_(w) { w_->hide(); }
    ~HiddenWhileDrawn() { w_->show(); }
    QWidget* w_;
};

}  // namespace

// The order matters: fitWidth() measures the children of the tab frames, so it runs only after the
// grids and the three tabs are built. The span is set before any chart is drawn, and fbt() fills
// the grids because the first tab is visible from the start.
Form34::Form34(SharedState& state, QWidget* parent)
    : ZoneTrendWindow(state, redElevenZones(), QStringLiteral("双色球11区间红球走势图"),
                      {QStringLiteral("分布图"), QStringLiteral("行区间线性走势"), QStringLiteral("列区间线性走势"),
                       QStringLiteral("区间种类线性图")},
                      6, parent)
{
    setObjectName(QStringLiteral("Form34"));
    addGrids(QStringLiteral("MSFlexGrid3"), 3, 3855, 2895);
    buildZoneTab();
    buildColumnTab();
    buildKindTab();
    fitWidth();
    view_window_ = chartSpan(40, state_.last_draw_index);
    fbt();
}

void Form34::buildZoneTab()
{
    QFrame* f = tabFrame(2);
    std::vector<NamedText> axis;
    // The entries go in by level, whatever their label index, because Display_hzst() places
    // axis[level] at height level. Level 1 is thus Label1_2 and level 2 is Label1_1.
    for (int level = 0; level <= 3; ++level)
        axis.push_back({QStringLiteral("Label1_%1").arg(kZoneAxis[level]), QString::number(level)});
    zoneTrend = addTrendChart(f, QStringLiteral("Picture1"), QRect(60, 0, 9975, 3135), {}, QStringLiteral("Label2"), 3500, axis,
                              {QStringLiteral("Label5"), QStringLiteral("Label6"), QStringLiteral("Label4")});
    zoneOmission = addOmissionChart(f, QStringLiteral("Picture2"), QRect(60, 3150, 9975, 2655),
                                    {QStringLiteral("Label1_7"), QStringLiteral("遗漏值:")}, {4, 5, 6});
    // The number boxes stand 11 to a column, so with eleven zones each row of the pad holds one
    // zone: 4, 15 and 26 share a row. The zone boxes use one box per column and no vertical step,
    // which puts them side by side, 900 twips apart.
    zonePad = addNumberPad(f, Groups::Zones, 3300, 1, {40, 40, 480, 290, 470, 280, 11}, QStringLiteral("Check1"), 0,
                           {60, 5850, 900, 0, 890, 330, 1});
    auto* pick = addButton(f, QStringLiteral("智能推荐"), QStringLiteral("11区间智能推荐"), QRect(60, 6250, 2400, 480),
                           QStringLiteral("rgb(255,255,128)"));
    auto* killButton = addButton(f, QStringLiteral("qjxm"), QStringLiteral("11区间智能杀码"), QRect(2550, 6250, 2400, 480),
                                 QStringLiteral("rgb(128,255,255)"));
    auto* resetButton = addButton(f, QStringLiteral("重置"), QStringLiteral("重置"), QRect(5050, 6250, 900, 480),
                                  QStringLiteral("rgb(255,192,255)"));
    for (QPushButton* b : {pick, killButton}) b->setFont(ChartWindow::songti(14.25, true));
    resetButton->setFont(ChartWindow::songti(12, true));
    connect(pick, &QPushButton::clicked, this, [this] { recommend(); });
    connect(killButton, &QPushButton::clicked, this, [this] { kill(); });
    connect(resetButton, &QPushButton::clicked, this, [this] { reset(); });
    const QString blue = QStringLiteral("rgb(0,0,255)");
    auto* comL = addButton(f, QStringLiteral("ComL"), QStringLiteral("◀"), QRect(7000, 6250, 600, 480), blue);
    auto* comR = addButton(f, QStringLiteral("ComR"), QStringLiteral("▶"), QRect(7700, 6250, 600, 480), blue);
    comL->setAccessibleName(QStringLiteral("左移"));  // an arrow sign alone tells nothing
    comR->setAccessibleName(QStringLiteral("右移"));
    connect(comL, &QPushButton::clicked, this, [this] {
        if (moveSpan(-1)) redrawZoneTab();
    });
    connect(comR, &QPushButton::clicked, this, [this] {
        if (moveSpan(1)) redrawZoneTab();
    });
    // The chosen zone feeds both charts and the percentages, so a step redraws the whole tab.
    addSteppers(f, Groups::Zones, QRect(8600, 6250, 600, 480), [this] { redrawZoneTab(); });
}

void Form34::buildColumnTab()
{
    QFrame* f = tabFrame(3);
    std::vector<NamedText> axis;
    for (int v = 0; v <= 6; ++v) axis.push_back({QStringLiteral("Axis_%1").arg(v), QString::number(v)});
    columnTrend = addTrendChart(f, QStringLiteral("Picture3"), QRect(60, 0, 11535, 5415),
                                {QStringLiteral("Label11"), QStringLiteral("列走势图")}, QStringLiteral("Label7"), 4500, axis,
                                {QStringLiteral("Label9"), QStringLiteral("Label10"), QStringLiteral("Label8")});
    addSteppers(f, Groups::Columns, QRect(9800, 5550, 600, 480), [this] {
        l_zst();
        Display_Lzst();
    });
}

void Form34::buildKindTab()
{
    QFrame* f = tabFrame(4);
    Picture4 = addPicture(f, QStringLiteral("Picture4"), QRect(60, 0, 7575, 6015));
    auto* title = addLabel(Picture4, QStringLiteral("Label16"), QStringLiteral("区间种类曲线图"), LabelStyle::Plain);
    title->setFont(ChartWindow::songti(10.5, true));
    title->adjustSize();
    title->move(4, 2);
    // The texts run 6, 5, 4, 3, the order in which Display_lzlqx() places them from the top down.
    for (int i = 0; i < 4; ++i)
        Label18[size_t(i)] = addLabel(Picture4, QStringLiteral("Label18_%1").arg(i), QString::number(6 - i), LabelStyle::Axis);
    kindDraws = {addLabel(Picture4, QStringLiteral("Label15"), QString(), LabelStyle::Small),
                 addLabel(Picture4, QStringLiteral("Line1"), QStringLiteral("----"), LabelStyle::Plain),
                 addLabel(Picture4, QStringLiteral("Label17"), QString(), LabelStyle::Small)};
    MSFlexGrid2 = new FlexGrid(f);
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->setAccessibleName(QStringLiteral("区间种类表"));  // each draw's zone kind, beside its chart
    MSFlexGrid2->setGeometry(twipsRect(7750, 0, 3735, 5895));
    const QString blue = QStringLiteral("rgb(0,0,255)");
    auto* left = addButton(f, QStringLiteral("left"), QStringLiteral("◀"), QRect(3000, 6100, 600, 450), blue);
    auto* right = addButton(f, QStringLiteral("right"), QStringLiteral("▶"), QRect(3700, 6100, 600, 450), blue);
    left->setAccessibleName(QStringLiteral("左移"));
    right->setAccessibleName(QStringLiteral("右移"));
    // moveSpan() stands first in the condition, so the span moves whatever the view mode. Only the
    // curve is redrawn, since the table does not depend on the span.
    connect(left, &QPushButton::clicked, this, [this] {
        if (moveSpan(-1) && view_mode_ == 4) Display_lzlqx();
    });
    connect(right, &QPushButton::clicked, this, [this] {
        if (moveSpan(1) && view_mode_ == 4) Display_lzlqx();
    });
}

// Returns false and changes nothing at either end, which lets callers skip the redraw. With
// last_draw_index 100 a span of 99 cannot grow; with no draws only 0 is accepted.
bool Form34::moveSpan(int step)
{
    const int moved = view_window_ + step;
    if (moved < 0 || moved > std::max(state_.last_draw_index - 1, 0)) return false;
    view_window_ = moved;
    return true;
}

// The mode is stored first because the steppers act only while it matches their tab. Tab 1 has no
// case: its grids are filled by fbt().
void Form34::showTab(int tab)
{
    view_mode_ = tab;
    switch (tab) {
    case 2: redrawZoneTab(); break;
    case 3:
        l_zst();
        Display_Lzst();
        break;
    case 4:
        lzl();
        Display_lzl();
        Display_lzlqx();
        break;
    default: break;
    }
}

// h_zst() must come before h_ylz(), which derives the omissions from the zone hits.
void Form34::redrawZoneTab()
{
    h_zst();
    Display_hzst();
    h_ylz();
    Display_ylz();
}

void Form34::Display_hzst()
{
    const TrendChart& c = zoneTrend;
    const HiddenWhileDrawn hidden(c.pic);
    c.pic->setBackColor(rgb(255, 255, 255));
    // A zone of three numbers gets 0 to 3 hits per draw, hence the top of 3. This call also sets
    // the picture's scale, which place() needs for the axis labels below.
    drawTrend(c, layout_.zoneTitle(selected_zone_), seriesAt(zone_hits_, selected_zone_), 3, 0.3, true);
    for (int level = 0; level <= 3; ++level) place(c.axis[size_t(level)], c.pic, 137, level + 0.25);
    showPercentages(zonePad.bars, zoneRecent(selected_zone_));
}

void Form34::Display_ylz()
{
    const HiddenWhileDrawn hidden(zoneOmission.pic);
    drawOmission(zoneOmission, seriesAt(zone_omission_, selected_zone_));
}

void Form34::Display_Lzst()
{
    const TrendChart& c = columnTrend;
    // A single column can take all six reds of a draw, so the scale runs from 0 to 6.
    drawTrend(c, layout_.columnTitle(selected_column_), seriesAt(column_hits_, selected_column_), 6, 0.4, false);
    for (int v = 0; v <= 6; ++v) place(c.axis[size_t(v)], c.pic, 137, v + 0.3);
}

void Form34::lzl()
{
    // The kinds are derived from zone_hits_, so the hits are counted anew first.
    h_zst();
    kinds_ = xylp::zoneKinds(zone_hits_, state_.first_draw_index, state_.last_draw_index);
}

void Form34::Display_lzl()
{
    FlexGrid* g = MSFlexGrid2;
    g->setRedraw(false);
    g->Clear();
    g->setCols(6);
    // Row 0 is the header and row d belongs to draw d, so the draw index serves as the row number.
    // Rows of draws before the first chosen one stay blank.
    g->setRows(std::max(state_.draw_count, 0) + 1);
    g->setColWidth(1, 1700);
    g->setColWidth(2, 1000);
    const auto cell = [g](int r, int c, const QString& text) {
        g->setTextMatrix(r, c, text);
        g->setCellAlignment(r, c, CellAlign::CenterTop);
    };
    const QStringList header = {QStringLiteral("期数"), QStringLiteral("区间分布情况"), QStringLiteral("种类为3"),
                                QStringLiteral("种类为4"), QStringLiteral("种类为5"), QStringLiteral("种类为6")};
    for (int c = 0; c < 6; ++c) cell(0, c, header[c]);
    // The lower bound of 1 protects the header row, and the upper one keeps d within the rows just
    // set.
    for (int d = std::max(state_.first_draw_index, 1); d <= std::min(state_.last_draw_index, state_.draw_count); ++d) {
        cell(d, 0, drawNumberLabel(state_, d));
        cell(d, 1, kinds_.list[size_t(d)]);
        const int kind = kinds_.count[size_t(d)];
        // Kinds 3 to 6 go to columns 2 to 5, so kind 4 is written in column 3. Other kinds leave
        // these four columns blank.
        if (kind >= 3 && kind <= 6) cell(d, kind - 1, QString::number(kind));
    }
    g->setRedraw(true);
}

void Form34::Display_lzlqx()
{
    PictureBox* pic = Picture4;
    pic->setAutoRedraw(true);
    pic->Cls();
    pic->Scale(10, 3.4, 140, -0.4);
    showDrawLabels(pic, kindDraws, -0.4);
    for (int i = 0; i < 4; ++i) place(Label18[size_t(i)], pic, 134, 3 - i + 0.3);
    pic->setDrawWidth(1);
    pic->setDrawStyle(DrawStyle::Dot);
    for (int y = 0; y <= 3; ++y) pic->Line(10, y, 140, y, rgb(0, 0, 0));
    // The chart's heights 0 to 3 stand for kinds 3 to 6, so a count of 5 is drawn at 2, level with
    // the label "5". The series keeps its length so that its index is still the draw index.
    Series shifted(kinds_.count.size(), 0);
    for (size_t d = 0; d < shifted.size(); ++d) shifted[d] = kinds_.count[d] - 3;
    LineChartStyle st = trendStyle();
    st.circleRadius = 0.5;
    lastKindCurve_ = planLineChart(shifted, state_.last_draw_index, view_window_, {3, 0}, st);
    pic->setDrawStyle(DrawStyle::Solid);
    pic->setDrawWidth(2);
    ChartWindow::drawPoints(pic, lastKindCurve_, st);
}

void Form34::recommend() { tickZones(zonePad.groups, redZoneRecommended); }

void Form34::kill()
{
    // The rule reads the recent counts of each zone, so the hits must be current.
    h_zst();
    for (int k = 1; k <= layout_.zones; ++k) {
        QCheckBox* box = zonePad.groups[size_t(k - 1)];
        box->setChecked(false);
        if (!redZoneKilled(zoneRecent(k))) continue;
        box->setChecked(true);
        // The numbers of a zone lie layout_.zones apart: zone 4 of eleven enters 4, 15 and 26.
        // Each number is stored at its own index.
        for (int n = k; n <= layout_.numbers(); n += layout_.zones) state_.kill_list[size_t(n)] = n;
    }
}

void Form34::reset()
{
    // A ticked box emits toggled when cleared, and linkBoxes() then carries the change to the
    // number pad; a box already clear emits nothing.
    for (QCheckBox* box : zonePad.groups) box->setChecked(false);
}

}  // namespace xylp
