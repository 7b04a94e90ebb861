/*
 * Shows how the reds of each draw spread over the remainders left by a divisor from 3 to 9. The
 * pair divisor_ and remainder_ is the shared choice: the two combo boxes or up and down set it,
 * JxGc turns it into series_, and the data list, the line chart and the next-draw table read
 * series_, so JxGc has to run before them. The combined chart needs only the divisor, and the
 * distribution grids are filled for every divisor at load. The constructor builds the controls
 * first and then runs loadWindow, which starts at divisor 3, remainder 0.
 */
#include "charts/attributes2/ui/remainder_window.h"

#include "charts/attributes2/ui/chart_points.h"
#include "charts/template/data_list.h"
#include "platform/ui/digital.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/option_change.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

namespace xylp {

namespace {

ChartWindowSpec remainderSpec()
{
    ChartWindowSpec f;
    f.title = QStringLiteral("余数走势图");
    f.tabs = {QStringLiteral("数据列表"), QStringLiteral("线性走势"), QStringLiteral("综合走势")};
    // showTab relies on this order: after the three fixed tabs divisor n has mode n + 1, so 3 is
    // mode 4 and 9 is mode 10.
    for (int n = kFirstDivisor; n <= kLastDivisor; ++n) f.tabs << QStringLiteral("除%1分布图").arg(n);
    f.usageNote = QStringLiteral("说明：点击右上角的选择框可看其它余数走势.");
    f.fromListName = QString();
    f.toListName = QString();
    f.dataListColumns = 4;
    f.redsHeader = QStringLiteral("红球号码");
    f.redsWidth = 2000;
    f.spanMovesOnEveryTab = true;
    f.redrawAtSpanEnds = true;
    return f;
}

QLabel* redLabel(QWidget* parent, const QString& text, const QRect& r)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(r);
    l->setFont(ChartWindow::songti(12, true));
    l->setStyleSheet(QStringLiteral("color: red;"));
    return l;
}

}  // namespace

Form17::Form17(SharedState& state, QWidget* parent) : ChartWindow(state, remainderSpec(), parent)
{
    setObjectName(QStringLiteral("Form17"));
    // No query bar: the frame's query controls are hidden and nameless; its chart labels are
    // Label5/Label6 and its note is Label3.
    renameControls({{Frame2, ""}, {Label8, ""}, {Text1, ""}, {Label6, ""}, {fromList, ""}, {Label7, ""}, {toList, ""},
                    {Label10, ""}, {Digital1, ""}, {Label5, ""}, {queryButton, ""}, {Label1, "Label5"},
                    {Label2, "Label6"}, {Label4, "Label3"}, {Label3_0, ""}, {Label9, ""}});
    Frame2->hide();
    Label9->hide();
    // Without the query bar the tab strip stands at the top; the views over it end above the
    // bottom note (the data list lies 400 twips below the strip's top, as high as the strip).
    tabArea = QRect(120, 120, 8200, 6360);
    TabStrip1->setGeometry(twipsRect(120, 120, 8200, 330));
    placeOverTabs(Picture1, 350, 300);
    TabStrip1->setTabToolTip(1, QStringLiteral("此图为号码出现个数的线性走势"));
    disconnect(MSFlexGrid1, nullptr, this, nullptr);  // no grid sorts a click here
    disconnect(MSFlexGrid2, nullptr, this, nullptr);

    choiceFrame = new QFrame(this);
    // The name is free because renameControls has blanked it on the frame's own Frame2.
    choiceFrame->setObjectName(QStringLiteral("Frame2"));
    choiceFrame->setFrameShape(QFrame::StyledPanel);
    choiceFrame->setGeometry(twipsRect(8450, 120, 3250, 600));
    redLabel(choiceFrame, QStringLiteral("除"), twipsRect(100, 150, 300, 300));
    Combo1 = new QComboBox(choiceFrame);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(twipsRect(450, 120, 1000, 360));
    redLabel(choiceFrame, QStringLiteral("余"), twipsRect(1600, 150, 300, 300));
    Combo2 = new QComboBox(choiceFrame);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setGeometry(twipsRect(1950, 120, 1000, 360));
    // 除 [n] 余 [r] reads as one phrase: each list is named for what it sets, the divisor and the
    // remainder, not by the one sign before it.
    Combo1->setAccessibleName(QStringLiteral("除数"));
    Combo2->setAccessibleName(QStringLiteral("余数"));
    // A drop-down list of 3..9 that cannot be typed into (0 would divide by zero).
    for (int n = kFirstDivisor; n <= kLastDivisor; ++n) Combo1->addItem(QString::number(n));
    // activated comes only from a choice by the user, so setCurrentIndex in loadWindow, showTab
    // and stepRemainder does not run these handlers; such code calls the steps it needs itself.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });

    MSFlexGrid2->setGeometry(twipsRect(8450, 780, 3250, 1700));  // the remainder table
    MSFlexGrid10 = new FlexGrid(this);
    MSFlexGrid10->setObjectName(QStringLiteral("MSFlexGrid10"));
    MSFlexGrid10->setGeometry(twipsRect(8450, 2550, 3250, 2550));
    MSFlexGrid10->setRows(0);
    MSFlexGrid10->setCols(0);
    MSFlexGrid2->setAccessibleName(QStringLiteral("余数号码表"));
    MSFlexGrid10->setAccessibleName(QStringLiteral("余数下期分布"));
    showNumbers = new QCheckBox(QStringLiteral("显示综合走势个数"), this);
    showNumbers->setObjectName(QStringLiteral("显示号码"));
    showNumbers->setGeometry(twipsRect(8450, 5150, 3250, 300));
    onOptionChange(showNumbers, this, [this] {
        if (view_mode_ == 3) showCountLabels(showNumbers->isChecked());
    });

    // Slot n - 3 holds the grid of divisor n. The frame's MSFlexGrid3 serves divisor 3, and the
    // loop adds slots 1 to 6 for 4 to 9.
    divisorGrids[0] = MSFlexGrid3;
    MSFlexGrid3->setAccessibleName(QStringLiteral("除3分布表"));
    for (int n = 4; n <= kLastDivisor; ++n) {
        auto* g = new FlexGrid(this);
        g->setObjectName(QStringLiteral("MSFlexGrid%1").arg(n));
        g->setAccessibleName(QStringLiteral("除%1分布表").arg(n));
        addView(g);
        divisorGrids[size_t(n - kFirstDivisor)] = g;
    }
    Picture2 = new PictureBox(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setBackColor(rgb(255, 255, 255));
    placeOverTabs(Picture2, 350, 300);
    addView(Picture2);
    // Has to follow the creation of the controls, as it hides Picture2 and every entry of
    // divisorGrids and fills Combo2.
    loadWindow();
    nameGrids();
}

FlexGrid* Form17::grid(int divisor) const
{
    return divisor >= kFirstDivisor && divisor <= kLastDivisor ? divisorGrids[size_t(divisor - kFirstDivisor)] : nullptr;
}

void Form17::loadWindow()
{
    Picture1->hide();
    Picture2->hide();
    for (FlexGrid* g : divisorGrids) g->hide();
    view_mode_ = 1;
    setWindowTitle(chartCaptionTitled(state_, spec_.title));
    view_window_ = initialViewWindow(state_);
    Combo1->setCurrentIndex(0);
    // Must match the first entry of Combo1, selected just above, because no handler copies the
    // combo's value here.
    divisor_ = 3;
    fillRemainderCombo();
    Label1->hide();
    Label2->hide();
    Setgrid();
    Setgrid_head();
    JxGc();
    Displayrecord();
    remainderList();
    fbt();
    // Keeps the tab change below from reaching the strip's listeners; the data list is already
    // filled and only needs showing.
    const QSignalBlocker quiet(TabStrip1);
    TabStrip1->setCurrentIndex(0);
    MSFlexGrid1->show();
}

// Offers 0 to divisor_ - 1 and goes back to 0, since the old remainder may not exist any more: 8
// is valid for divisor 9 but not for 3.
void Form17::fillRemainderCombo()
{
    const QSignalBlocker quiet(Combo2);
    Combo2->clear();
    for (int k = 0; k < divisor_; ++k) Combo2->addItem(QString::number(k));
    Combo2->setCurrentIndex(0);
    remainder_ = 0;
}

void Form17::Setgrid()
{
    ChartWindow::Setgrid();
    placeOverTabs(MSFlexGrid1, 400, 0);
    for (int c = 1; c <= 3; ++c) MSFlexGrid1->setColWidth(c, 2000);
}

// Call it after a change of divisor_ or remainder_ and before reading series_; nothing else here
// renews it.
void Form17::JxGc() { series_ = remainderSeries(state_, divisor_, remainder_); }

void Form17::Displayrecord()
{
    sjlb();
    placeOverTabs(MSFlexGrid1, 400, 0);
    // The heading takes the combos' texts, not the members, so both boxes must show the current
    // choice before this runs.
    const QString header = QStringLiteral("除") + Combo1->currentText() + QStringLiteral("余") + Combo2->currentText()
                           + QStringLiteral("号码分布");
    dataListColumn(2, header, 0, textsOf(series_.numbers));
    dataListColumn(3, QStringLiteral("出现个数"), 0, countsOf(series_.count));
}

// Depends on the divisor and the number space alone, so a new remainder needs no refill. value(k)
// yields an empty text if the table has fewer entries than the divisor.
void Form17::remainderList()
{
    TextTable t;
    t.header = {QStringLiteral("类型"), QStringLiteral("号码")};
    t.widths = {MSFlexGrid2->ColWidth(0), 2500};
    const QStringList numbers = remainderTable(divisor_, state_.number_space_size);
    for (int k = 0; k < divisor_; ++k)
        t.rows.push_back({QStringLiteral("除%1余%2").arg(divisor_).arg(k), numbers.value(k)});
    fillTable(MSFlexGrid2, t);
    for (int r = 1; r <= divisor_; ++r) MSFlexGrid2->setCellAlignment(r, 1, CellAlign::LeftTop);
}

void Form17::xb()
{
    fillTable(MSFlexGrid10, nextDrawTable(nextDrawCounts(series_.count, state_.first_draw_index, state_.last_draw_index),
                                          QStringLiteral("种类")));
}

void Form17::showTab(int mode)
{
    if (mode >= 4) {
        // Mode 6, for instance, is divisor 5 and entry 2 of Combo1. Combo1_Click is then called
        // directly to bring divisor_ and the remainder table into line.
        const int n = mode - 1;
        showOnly(grid(n));
        const QSignalBlocker quiet(Combo1);
        Combo1->setCurrentIndex(n - kFirstDivisor);
        Combo1_Click();
        return;
    }
    showOnly(mode == 1 ? static_cast<QWidget*>(MSFlexGrid1) : mode == 2 ? static_cast<QWidget*>(Picture1) : Picture2);
    if (mode == 2) {
        txzs_remainder();
        xb();
    } else if (mode == 3) {
        Zh_zs_remainder();
    }
}

// view_mode_ decides which view is recomputed; the remainder table follows in every mode. Modes
// from 4 up match no branch: fbt has filled their grids for every divisor.
void Form17::Combo1_Click()
{
    divisor_ = Combo1->currentText().toInt();
    fillRemainderCombo();
    if (view_mode_ == 1) {
        JxGc();
        Displayrecord();
    } else if (view_mode_ == 2) {
        JxGc();
        txzs_remainder();
        xb();
    } else if (view_mode_ == 3) {
        JxGc();
        Zh_zs_remainder();
    }
    remainderList();
}

// Redraws neither the combined chart nor the remainder table, as both cover all remainders of the
// divisor at once.
void Form17::Combo2_Click()
{
    divisor_ = Combo1->currentText().toInt();
    remainder_ = Combo2->currentText().toInt();
    JxGc();
    Displayrecord();
    txzs_remainder();
    xb();
}

void Form17::up() { stepRemainder(-1); }

void Form17::down() { stepRemainder(+1); }

// Wraps round at both ends: with divisor 5, down from 4 gives 0 and up from 0 gives 4.
void Form17::stepRemainder(int step)
{
    remainder_ += step;
    if (remainder_ < 0) remainder_ = divisor_ - 1;
    if (remainder_ > divisor_ - 1) remainder_ = 0;
    // Comes before Displayrecord, which reads its heading from this box.
    Combo2->setCurrentIndex(remainder_);
    JxGc();
    Displayrecord();
    txzs_remainder();
}

void Form17::txzs_remainder()
{
    Picture1->setAutoRedraw(true);
    Picture1->setDrawWidth(1);
    Picture1->Cls();
    placeOverTabs(Picture1, 310, 0);
    max_min(series_.count);
    LineChartStyle st;
    st.scaleLeft = 10;
    st.scaleRight = 100;
    st.marginAbove = st.marginBelow = 0.1;
    st.xStart = 0;
    st.xStep = 2;
    st.circleRadius = 0.3;
    st.circleColour = rgb(0, 0, 0);
    st.lineColour = paletteColour(12);
    st.gridColour = paletteColour(9);
    st.valueLabels = false;
    // From 40 draws on, a window past draw_count - 1 is replaced by 0 for this plan only: with 100
    // draws 99 is kept and 100 becomes 0. view_window_ itself does not change, and below 40 draws
    // it is passed as it is.
    const bool guarded = state_.draw_count >= 40 && view_window_ > state_.draw_count - 1;
    const ChartBounds bounds{int(state_.chart_max_value), int(state_.chart_min_value)};
    LineChartPlan plan = planLineChart(series_.count, state_.last_draw_index, guarded ? 0 : view_window_, bounds, st);
    plan.left = 5;  // the level lines start at x = 5
    Picture1->Scale(10, plan.top, 100, plan.bottom);
    Picture1->setBackColor(rgb(255, 255, 255));
    Picture1->setDrawStyle(DrawStyle::Dot);
    for (double y : plan.gridLevels) Picture1->Line(5, y, 100, y, st.gridColour);
    drawChartPoints(Picture1, plan, st);
    Label1->setText(QString::number(bounds.max));
    Label1->adjustSize();
    Label1->move(2, 2);
    Label2->setText(QString::number(bounds.min));
    Label2->adjustSize();
    Label2->move(2, Picture1->height() - Label2->height() - 2);
    Label1->show();
    Label2->show();
    Picture1->setAutoRedraw(false);
}

void Form17::Zh_zs_remainder()
{
    CombinedChartInput in;
    in.classes = divisor_;
    in.bandHeight = 5;
    // Each remainder gets a band of 5 units, with 2 more above the top line: divisor 7 gives a top
    // line at 35 and a scale top of 37.
    in.scaleTop = 5.0 * divisor_ + 2;
    in.topLine = 5.0 * divisor_;
    in.frameColour = in.gridColour = paletteColour(9);
    for (int k = 0; k < divisor_; ++k) in.bandNames << QStringLiteral("余") + blankText(k);
    in.bandNameLeft = 2;
    in.bandNameDy = 0;
    in.counts = remainderBandCounts(state_, divisor_);
    Zh_zs(Picture2, planCombinedChart(in));
}

// Works from state_ alone, not from the combo choice, so one pass fills the grids of all seven
// divisors.
void Form17::fbt()
{
    for (int n = kFirstDivisor; n <= kLastDivisor; ++n) {
        FlexGrid* g = grid(n);
        const RemainderGrid t = remainderGrid(state_, n);
        placeOverTabs(g, 350, 300, 100);
        g->setScrollBars(3);
        g->setRedraw(false);
        // One row beyond the draws for the heading; a negative draw_count still leaves that row.
        g->setRows(std::max(state_.draw_count, 0) + 1);
        g->setCols(n + 2);
        g->setColAlignment(-1, CellAlign::CenterTop);
        g->setTextMatrix(0, 0, QStringLiteral("期数"));
        g->setTextMatrix(0, 1, QStringLiteral("开奖号码"));
        g->setColWidth(1, 2000);
        for (int k = 0; k < n; ++k) {
            g->setTextMatrix(0, k + 2, QStringLiteral("除%1余%2").arg(n).arg(k));
            g->setColWidth(k + 2, 800);
        }
        // Entry 0 of draws is skipped so that the index equals the grid row, row 0 being the
        // heading.
        for (int row = 1; row < int(t.draws.size()); ++row) {
            const int d = t.draws[size_t(row)];
            g->setTextMatrix(row, 0, drawNumberLabel(state_, d));
            g->setTextMatrix(row, 1, t.drawTexts[size_t(row)]);
            for (int k = 0; k < n; ++k) {
                // Cells are looked up by draw index d, not by grid row. A hit stands white on its
                // remainder's colour, any other number grey on white.
                const auto cell = t.cells.at(d, k);
                g->setTextMatrix(row, k + 2, cell.empty ? QString() : QString::number(cell.number));
                g->setCellFontBold(row, k + 2, true);
                g->setCellBackColor(row, k + 2, cell.hit ? remainderHitColour(n, k) : rgb(255, 255, 255));
                g->setCellForeColor(row, k + 2, cell.hit ? rgb(255, 255, 255) : rgb(200, 200, 200));
            }
        }
        g->setRedraw(true);
    }
}

}  // namespace xylp
