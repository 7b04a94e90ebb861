/*
 * Charts the sums of the draws, their last digits and their spread over bands. sums_ holds the
 * series of the kind chosen by radio button, while sixRedSums_ keeps the sums of kind 0 for the
 * data list, the counts and the band table. compute() sets both, and chooseKind() replaces only
 * sums_. Tabs 2 and 3 share Picture1, as a line chart and as a painted table of tails, so each
 * clears away what the other may have left. up() and down() move the rows of the tail table
 * through table_span_offset_.
 */
#include "charts/attributes2/ui/sum_window.h"

#include "charts/distribution/ui/disc_table_painter.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/option_change.h"

#include <QSignalBlocker>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace xylp {

namespace {

const QString kCountsNote = QStringLiteral("说明：上表中的数据是各和值出现的总次数，单击表可排序。");
const QString kQueryNote = QStringLiteral("说明：上表中数据为本期和值在以往出现此和值的下期出现情况。");
const QString kTailNote = QStringLiteral("说明：上表中的数据为和数尾最后两期出现个数在以往开奖中下期个数出现情况。");

// The tab order gives the modes 1 to 4 that showTab(), xb() and chooseKind() test. The colours
// named in the usage note are those of the mean lines in TXxs().
ChartWindowSpec sumSpec()
{
    ChartWindowSpec f;
    f.title = QStringLiteral("和值");
    f.tabs = {QStringLiteral("数据列表"), QStringLiteral("和值线形走势"), QStringLiteral("和值尾走势"), QStringLiteral("分布图")};
    f.usageNote = QStringLiteral("说明：和值为各位号码之和,图中蓝实线为10期和值均值，绿实线为所有期和值的均值。");
    f.valueLabelName = QStringLiteral("Label9");
    f.dataListColumns = 10;
    f.shareForm = ShareForm::Fixed;
    return f;
}

}  // namespace

Form21::Form21(SharedState& state, QWidget* parent) : ChartWindow(state, sumSpec(), parent)
{
    setObjectName(QStringLiteral("Form21"));
    // This window's names: the query bar is Frame1, the side note Label19, the footnote Label21.
    renameControls({{Frame2, "Frame1"}, {Label9, "Label19"}, {Label4, "Label21"}, {Label1, ""}, {Label2, ""}, {Label3_0, ""}});
    kindFrame = new QFrame(this);
    // The member Frame2 was renamed to Frame1 above, which frees this object name for the frame of
    // the kinds.
    kindFrame->setObjectName(QStringLiteral("Frame2"));
    kindFrame->setFrameShape(QFrame::StyledPanel);
    kindFrame->setGeometry(twipsRect(8450, 780, 3250, 1000));
    // The place in the frame follows the slot, not the kind, so the values in kSumKinds need not
    // be consecutive. Two options fit in a row: slot 3 lands at 1700, 360.
    int slot = 0;
    for (int kind : kSumKinds) {
        auto* option = new QRadioButton(sumKindCaption(kind), kindFrame);
        option->setObjectName(QStringLiteral("全部和值_%1").arg(kind));
        option->setFont(songti(9));
        option->setGeometry(twipsRect(100 + (slot % 2) * 1600, 60 + (slot / 2) * 300, 1550, 280));
        onOptionChange(option, this, [this, kind] { chooseKind(kind); });
        全部和值[kind] = option;
        ++slot;
    }
    {
        // Kind 0 is also what compute() starts with. Unblocked, the check would run chooseKind()
        // before the data is loaded.
        const QSignalBlocker byDesign(全部和值[0]);  // chosen by the design, not by the user
        全部和值[0]->setChecked(true);
    }
    MSFlexGrid2->setGeometry(twipsRect(8450, 1830, 3250, 2650));
    Label9->setGeometry(twipsRect(8450, 4530, 3250, 900));
    Label9->setText(kCountsNote);
    growToText(Label9, {kQueryNote, kTailNote});  // the lines of the longest note, above the span buttons
    // Loading comes after the controls are built and placed, since filling the window writes to
    // them.
    load();
    setWindowTitle(chartCaption(state_, spec_.title));
    MSFlexGrid2->show();
}

void Form21::compute()
{
    sums_ = sumSeries(state_, 0);
    // This copy keeps the kind 0 sums when chooseKind() later overwrites sums_.
    sixRedSums_ = sums_.sums;
    sum_counts_ = sumCounts(sixRedSums_, state_.first_draw_index, state_.last_draw_index);
    // 21 is the smallest offset, the limit up() also holds, so fresh data starts with the table at
    // its newest rows.
    table_span_offset_ = 21;
    Text1->setText(figureText(seriesAt(sums_.sums, state_.last_draw_index)));
}

void Form21::sjlb()
{
    FlexGrid* g = MSFlexGrid1;
    placeOverTabs(g, 350, 300);
    g->setScrollBars(3);
    g->setRedraw(false);
    g->setCols(10);
    g->setRows(std::max(state_.last_draw_index - state_.first_draw_index + 2, 1));
    const QStringList header = {QStringLiteral("期数"), QStringLiteral("开奖号码"), QStringLiteral("和值"),
                                QStringLiteral("出现次数"), QStringLiteral("和值尾"), QStringLiteral("1-2位和值"),
                                QStringLiteral("3-4位和值"), QStringLiteral("5-6位和值"), QStringLiteral("1-6位和值"),
                                QStringLiteral("2-5位和值")};
    for (int c = 0; c < 10; ++c) {
        g->setColWidth(c, c == 0 ? 1200 : c == 1 ? 2200 : 1000);
        g->setTextMatrix(0, c, header[c]);
        g->setCellAlignment(0, c, CellAlign::CenterTop);
    }
    // The shared list is indexed by draw number from 1, hence the extra entry at 0. Draws outside
    // the analysis window keep an empty string.
    state_.draw_number_strings.assign(size_t(std::max(state_.draw_count, 0)) + 1, QString());
    // The listed sums must not follow the chosen kind, so they are swapped in a copy and sums_
    // stays as it is for the charts.
    SumSeries six = sums_;
    six.sums = sixRedSums_;
    for (int d = std::max(state_.first_draw_index, 1); d <= std::min(state_.last_draw_index, state_.draw_count); ++d) {
        const QStringList row = sumRowTexts(state_, six, sum_counts_, d);
        state_.draw_number_strings[size_t(d)] = row[1];
        // The width is measured once, on the first listed draw, and not for every row.
        if (d == std::max(state_.first_draw_index, 1)) {
            // The draw column keeps its width unless the face in use needs more to show a draw whole.
            g->setColWidth(1, std::max(2200, g->textWidthTwips(row[1])));
        }
        for (int c = 0; c < 10; ++c) {
            g->setTextMatrix(d, c, row[c]);
            g->setCellAlignment(d, c, CellAlign::CenterTop);
        }
    }
    g->setRedraw(true);
}

QString Form21::conditionFor(int mode) const { return mode == 2 ? QStringLiteral("和值") : QString(); }

void Form21::TXxs()
{
    LineChartStyle st = txxsStyle();
    st.marginAbove = st.marginBelow = 1;
    st.circleRadius = 0.4;
    st.grid = ChartGrid::DrawValues;
    st.gridColour = rgb(200, 200, 200);
    st.labelLastDraw = false;
    chartSeries(mainSurface(), sums_.sums, 1, st);
    // The pen is set again after charting so that the two mean lines come out solid and thin.
    Picture1->setDrawStyle(DrawStyle::Solid);
    Picture1->setDrawWidth(1);
    Picture1->Line(1, sums_.overallMean, 149, sums_.overallMean, rgb(0, 255, 0));
    Picture1->Line(1, sums_.recentMean, 149, sums_.recentMean, rgb(0, 0, 255));
}

void Form21::redrawChart()
{
    Picture1->Cls();
    Picture1->setDrawStyle(DrawStyle::Dot);
    if (view_mode_ == 2) TXxs();
}

// Tab 2 has no branch because showTab() and chooseKind() call run_query() there instead.
void Form21::xb()
{
    if (view_mode_ == 1) fillTable(MSFlexGrid2, sumCountTable(sum_counts_));
    else if (view_mode_ == 3) fillTable(MSFlexGrid2, tailNextTable(sums_.tails, state_.first_draw_index, state_.last_draw_index));
}

// Gives only the frame of the query table: headings, widths and a bold second column, without
// rows. The three lists are matched by position and must stay equally long.
TextTable Form21::cxGlFrame() const
{
    TextTable t;
    t.header = {QStringLiteral("种类"), QStringLiteral("和值"), QStringLiteral("出现次数"), QStringLiteral("出现概率")};
    t.widths = {500, 500, 800, 870};
    t.bold = {false, true, false, false};
    return t;
}

// xb() goes by view_mode_, so that must already equal the mode passed in. Tab 4 only shows the
// grid fbt() has filled.
void Form21::showTab(int mode)
{
    switch (mode) {
    case 1:
        showOnly(MSFlexGrid1);
        Label9->setText(kCountsNote);
        fc(sums_.sums);
        xb();
        break;
    case 2:
        showOnly(Picture1);
        Label9->setText(kQueryNote);
        TXxs();
        run_query();
        break;
    case 3:
        showOnly(Picture1);
        Label9->setText(kTailNote);
        czzs();
        xb();
        break;
    case 4: showOnly(MSFlexGrid3); break;
    default: break;
    }
}

void Form21::chooseKind(int kind)
{
    // The series is replaced first, because the charts and the side table below read it.
    sums_ = sumSeries(state_, kind);
    // Marking the button here lets code call this with a kind directly; a kind without a button is
    // simply not marked.
    if (auto it = 全部和值.find(kind); it != 全部和值.end()) {
        const QSignalBlocker shownOnly(it->second);  // the program shows the kind; the handler is running
        it->second->setChecked(true);
    }
    // The picture is drawn on every tab, but shows only where a tab shows it.
    if (view_mode_ == 2) {
        TXxs();
        // The box gets the last sum of the new kind before the query runs, so it no longer shows a
        // figure of the previous kind.
        Text1->setText(figureText(seriesAt(sums_.sums, state_.last_draw_index)));
        run_query();
    } else if (view_mode_ == 3) {
        czzs();
        xb();
    }
}

void Form21::down()
{
    // The listed rows never reach before draw 1.
    if (table_span_offset_ + 1 > state_.last_draw_index - 1) return;
    ++table_span_offset_;
    czzs();
}

void Form21::up()
{
    // The step is taken first and then undone at the limit: from 21 it falls to 20, is put back to
    // 21, and nothing is repainted.
    --table_span_offset_;
    if (table_span_offset_ < 21) {
        table_span_offset_ = 21;
        return;
    }
    czzs();
}

void Form21::czzs()
{
    PictureBox* pic = Picture1;
    pic->Cls();
    pic->setAutoRedraw(true);
    pic->setDrawStyle(DrawStyle::Solid);
    pic->setDrawWidth(1);
    placeOverTabs(pic, 350, 400);
    pic->setForeColor(rgb(0, 0, 0));
    Text1->setText(figureText(seriesAt(sums_.tails, state_.last_draw_index)));
    // The labels belong to the line chart, which uses the same picture, and would otherwise lie
    // over the table.
    hideValueLabels(mainSurface());
    tailTable_ = sumTailTable(sums_.sums, sums_.tails, state_.last_draw_index, table_span_offset_,
                              [this](int d) { return drawNumberLabel(state_, d); });
    paintDiscTable(*pic, tailTable_);
    // The painter may leave its own pen and fill behind, so they are put back to plain settings
    // for whatever is drawn next.
    pic->setDrawWidth(1);
    pic->setFillStyle(FillStyle::Transparent);
    pic->setForeColor(rgb(0, 0, 0));
}

void Form21::fbt()
{
    FlexGrid* g = MSFlexGrid3;
    placeOverTabs(g, 350, 300);
    g->setScrollBars(3);
    // The bands are built from the kind 0 sums, so choosing another kind does not change this
    // grid.
    const DistributionTable t = sumBandTable(sixRedSums_, state_.first_draw_index, state_.last_draw_index);
    g->setRedraw(false);
    g->setCols(11);
    // One heading row, one row per draw and one totals row: 100 draws give 102 rows, with the
    // totals in row 101.
    g->setRows(std::max(state_.draw_count, 0) + 2);
    g->setColAlignment(-1, CellAlign::CenterTop);
    g->setTextMatrix(0, 0, QStringLiteral("期数"));
    // Column 0 holds the draw label, so the 11 columns leave room for ten bands; a larger
    // kSumBands needs more columns.
    for (int k = 0; k < kSumBands; ++k) {
        g->setColWidth(k + 1, std::max(700, g->textWidthTwips(sumBandHeader(k))));
        g->setTextMatrix(0, k + 1, sumBandHeader(k));
    }
    for (int d = t.firstDraw; d <= t.lastDraw; ++d) {
        g->setTextMatrix(d, 0, drawNumberLabel(state_, d));
        for (int k = 0; k < kSumBands; ++k) {
            const auto cell = t.at(d, k);
            if (cell.empty) continue;
            // A hit shows the sum itself in white on red, a miss the number supplied by the table
            // in grey.
            if (cell.hit) {
                g->setTextMatrix(d, k + 1, QString::number(seriesAt(sixRedSums_, d)));
                g->setCellBackColor(d, k + 1, rgb(255, 0, 0));
                g->setCellForeColor(d, k + 1, rgb(255, 255, 255));
                g->setCellFontBold(d, k + 1, true);
            } else {
                g->setTextMatrix(d, k + 1, QString::number(cell.number));
                g->setCellForeColor(d, k + 1, rgb(200, 200, 200));
            }
        }
    }
    const int totals = g->Rows() - 1;
    g->setTextMatrix(totals, 0, QStringLiteral("统计"));
    // A band that was never hit gets a blank total, not a 0.
    for (int k = 0; k < kSumBands; ++k)
        g->setTextMatrix(totals, k + 1, t.totals[size_t(k)] ? QString::number(t.totals[size_t(k)]) : QString());
    g->setRedraw(true);
}

}  // namespace xylp
