/*
 * Runs the last-digit window on top of ChartWindow: jsgc computes the tail data, and the tabs,
 * charts and tables draw from that copy. showTab picks the view by number and records it in
 * view_mode_, which the arrows, the side table and the count labels read to decide what to redraw.
 * The line charts on Picture1 pass through drawTailChart, which sets the vertical bounds and
 * paints. Moving a chart changes view_window_ and draws again without computing the tails anew.
 * The query colours rows of the data list, and the ten boxes write into the shared kill list.
 */
#include "charts/distribution/ui/same_last_digit_window.h"

#include "charts/distribution/tail_tools.h"
#include "platform/ui/digital.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/option_change.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>

namespace xylp {

namespace {

ChartWindowSpec tailSpec()
{
    ChartWindowSpec setup;
    setup.title = QStringLiteral("尾数");
    // The tabs stand in the order of showTab's modes 1 to 7; moving one means renumbering the
    // cases there and the other tests of view_mode_.
    setup.tabs = {QStringLiteral("数据列表"), QStringLiteral("同尾组数"), QStringLiteral("各尾数走势"), QStringLiteral("异尾个数"),
                  QStringLiteral("尾数和"),   QStringLiteral("综合走势"), QStringLiteral("分布图")};
    setup.qhxzVariant = QhxzVariant::B;
    // Must cover columns 0 to 6, which sjlbColumns fills and colourDraws paints.
    setup.dataListColumns = 7;
    setup.redsHeader = QStringLiteral("开奖号码");
    setup.redsWidth = 1800;
    setup.dataListScrollBars = 3;
    setup.loadViewMode = 0;
    return setup;
}

// showTab puts one of these four notes into Label16 at a time, while layOut measures them all so
// that the longest still fits.
const QString kGroupsNote = QStringLiteral("说明：上表为同尾组数最后两期在历史上下期的出现情况");
const QString kOneTailNote = QStringLiteral("说明：上表为各尾数最后两期在历史上下期的出现情况");
const QString kDistinctNote = QStringLiteral("说明：上表为异尾个数最后两期在历史上下期的出现情况");
const QString kSumMatchNote = QStringLiteral("说明：上表数据的本期尾数和在以往开奖号码下期的分布情况；单击表头可排序");

}  // namespace

Form24::Form24(SharedState& state, QWidget* parent) : ChartWindow(state, tailSpec(), parent)
{
    setObjectName(QStringLiteral("Form24"));
    // Label16 and Label17 are second pointers to the frame's own labels, not new controls; a text
    // set through either name shows on the same label.
    Label16 = Label9;
    Label17 = Label4;
    chartTitle = new QLabel(Picture1);
    chartTitle->setFont(songti(12, true));
    chartTitle->setStyleSheet(QStringLiteral("color: blue;"));
    chartTitle->setAttribute(Qt::WA_TranslucentBackground);
    chartTitle->hide();
    // Only the object names change here. The C++ members keep the frame's names, so Label9 is
    // found as "Label16" and Label6 as "Label9".
    renameControls({{Label6, "Label9"}, {Label10, "Label12"}, {Label5, "Label10"}, {Label9, "Label16"},
                    {Label1, "Label5"}, {Label2, "Label6"}, {Label4, "Label17"}, {chartTitle, "Label4"}});
    Label6->setText(QStringLiteral("的数字从"));
    Label5->setText(QStringLiteral("次"));
    Text1->setText(QStringLiteral("0"));
    Label16->clear();
    Label17->setText(QStringLiteral("尾数组合分析可对任意组合尾数的个数进行分析，在各尾数之间用逗号隔开"));

    Picture2 = new PictureBox(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setBackColor(rgb(255, 255, 255));
    Picture2->hide();
    addView(Picture2);
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    // A starting text only; sjlbColumns replaces it with a preset taken from the loaded draws.
    Text2->setText(QStringLiteral("0,3,6,9"));
    Text2->setAccessibleName(QStringLiteral("尾数组合"));  // what 尾数组合分析 analyses
    combinationButton = new QPushButton(QStringLiteral("尾数组合分析"), this);
    combinationButton->setObjectName(QStringLiteral("尾数组合分析"));
    showNumbers = new QCheckBox(QStringLiteral("显示综合走势个数"), this);
    showNumbers->setObjectName(QStringLiteral("显示号码"));
    showNumbers->setStyleSheet(QStringLiteral("color: red;"));
    for (int t = 0; t <= 9; ++t) {
        Check1[size_t(t)] = new QCheckBox(QStringLiteral("除去尾数%1").arg(t), this);
        Check1[size_t(t)]->setObjectName(QStringLiteral("Check1_%1").arg(t));
        // t is captured by value, so each box keeps its own digit after the loop has ended.
        onOptionChange(Check1[size_t(t)], this, [this, t] { checkBoxClicked(t); });
    }
    connect(combinationButton, &QPushButton::clicked, this, &Form24::tail_combination_chart);
    onOptionChange(showNumbers, this, [this] { toggle_number_labels(); });
    // Every control must exist by now, since layOut places them all. load comes last and from this
    // constructor, because virtual calls reach Form24's overrides only once the base constructor
    // has finished.
    layOut();
    load();
}

// Positions and sizes are left, top, width and height in twips, which keeps the layout independent
// of the screen's resolution.
void Form24::layOut()
{
    setFixedSize(twipsToPixels(11880), twipsToPixels(8085));
    placeInTwips(Frame2, 120, 0, 8895, 615);
    placeInTwips(Label8, 100, 180, 450, 330);
    placeInTwips(Text1, 560, 110, 480, 400);
    placeInTwips(Label6, 1080, 180, 900, 330);
    placeInTwips(fromList, 1980, 110, 1450, 400);
    placeInTwips(Label7, 3460, 180, 500, 330);
    placeInTwips(toList, 3960, 110, 1450, 400);
    placeInTwips(Label10, 5440, 180, 900, 330);
    placeInTwips(Digital1, 6340, 80, 1000, 460);
    placeInTwips(Label5, 7370, 180, 300, 330);
    placeInTwips(queryButton, 7700, 110, 1000, 400);
    tabArea = QRect(120, 600, 8895, 6735);
    placeInTwips(TabStrip1, 120, 600, 8895, 330);
    placeOverTabs(Picture1, 350, 300);
    placeOverTabs(Picture2, 350, 300);
    placeInTwips(MSFlexGrid2, 9120, 120, 2655, 2295);
    placeInTwips(Label16, 9120, 2520, 2655, 735);
    placeInTwips(Text2, 9120, 4320, 1250, 400);
    placeInTwips(combinationButton, 10440, 4320, 1335, 400);
    placeInTwips(Label17, 9120, 4800, 2655, 800);
    // The notes have room below them for the lines the face in use needs.
    growToText(Label16, {kGroupsNote, kOneTailNote, kDistinctNote, kSumMatchNote});
    growToText(Label17);
    placeInTwips(showNumbers, 9360, 5760, 2400, 240);
    placeInTwips(Frame3, 9120, 6000, 2655, 1000);
    const std::array<QPushButton*, 4> moves{leftButton, rightButton, upButton, downButton};
    for (size_t i = 0; i < moves.size(); ++i) placeInTwips(moves[i], 100 + int(i) * 630, 250, 580, 500);
    // Ten boxes at a step of 1170: the last starts at 120 + 9 * 1170 = 10650 and ends at 11800,
    // just inside the window's 11880. A wider step would push it out.
    for (int t = 0; t <= 9; ++t) placeInTwips(Check1[size_t(t)], 120 + t * 1170, 7450, 1150, 300);
}

void Form24::qhxz()
{
    // Done before the frame's own step so that it already sees the new start. With no draws loaded
    // the index stays as it was.
    if (state_.draw_count > 0) state_.first_draw_index = 1;
    ChartWindow::qhxz();
}

// Recomputes all that depends on the loaded span. The selected tail goes back to 0, and the span
// is remembered for the one-tail pattern table in xb1.
void Form24::jsgc()
{
    // The namespace is spelled out because the member of the same name hides the free function.
    tails_ = xylp::jsgc(state_);
    attribute_values_ = tails_.tail_sum;
    // Fits the chart length to the new last draw, as the old one may belong to a different span.
    view_window_ = chartSpan(view_window_, state_.last_draw_index);
    selected_tail_ = 0;
    span_first_index_ = std::max(state_.first_draw_index, 1);
    span_last_index_ = state_.last_draw_index;
}

void Form24::sjlbColumns()
{
    // Row 0 is the header, so draw d stands in row d until the list is sorted.
    MSFlexGrid1->setRows(std::max(state_.draw_count, 0) + 1);
    MSFlexGrid1->setTextMatrix(0, 0, QStringLiteral("期数"));
    MSFlexGrid1->setColWidth(0, 1000);
    {
        // The draw column keeps its width unless the face in use needs more to show a draw whole.
        FlexGrid* g = MSFlexGrid1;
        const int first = std::max(state_.first_draw_index, 1);
        const QString draw = first < g->Rows() ? g->TextMatrix(first, 1) : QString();
        g->setColWidth(1, std::max(g->ColWidth(1), g->textWidthTwips(draw)));
    }
    dataListColumn(2, QStringLiteral("同尾数"), 2000, textsOf(tails_.group_text));
    dataListColumn(3, QStringLiteral("同尾组数"), 0, countsOf(tails_.group_count));
    dataListColumn(4, QStringLiteral("尾数分布"), 1500, textsOf(tails_.distinct_text));
    dataListColumn(5, QStringLiteral("相异个数"), 0, numbersOf(tails_.distinct_count));
    dataListColumn(6, QStringLiteral("尾数和"), 0, numbersOf(tails_.tail_sum));
    for (int c = 0; c <= 6; ++c) MSFlexGrid1->setCellAlignment(0, c, CellAlign::CenterTop);
    Text2->setText(tailCombinationPreset(tails_, state_.last_draw_index));
}

// Fills the distribution grid with one row for each draw and one column for each tail, tail t in
// column t + 1 because column 0 holds the draw number. Row 0 is the header and the totals follow
// the last draw: with 3 loaded draws there are 5 rows and the totals go into row 4.
void Form24::fbt()
{
    placeOverTabs(MSFlexGrid3, 350, 300, 100);
    MSFlexGrid3->setScrollBars(3);
    const TailDistribution t = tailDistribution(state_, tails_);
    FlexGrid* g = MSFlexGrid3;
    // Painting is held back while the cells are written and must be switched on again at the end.
    g->setRedraw(false);
    g->setRows(std::max(state_.draw_count, 0) + 2);
    g->setCols(11);
    g->setColAlignment(-1, CellAlign::CenterTop);
    g->setTextMatrix(0, 0, QStringLiteral("期数"));
    for (int tail = 0; tail <= 9; ++tail) {
        g->setColWidth(tail + 1, 750);
        g->setTextMatrix(0, tail + 1, QStringLiteral("尾数%1").arg(tail));
    }
    for (int d = t.firstDraw; d <= t.lastDraw; ++d) {
        g->setTextMatrix(d, 0, drawNumberLabel(state_, d));
        for (int tail = 0; tail <= 9; ++tail) {
            const auto cell = t.at(d, tail);
            if (cell.empty) {
                g->setTextMatrix(d, tail + 1, QString());
            } else if (cell.hit) {
                g->setTextMatrix(d, tail + 1, QStringLiteral("尾数%1").arg(tail));
                // Even tails are red and odd ones blue, so hits in neighbouring columns stay apart
                // to the eye.
                g->setCellBackColor(d, tail + 1, tail % 2 == 0 ? rgb(255, 0, 0) : rgb(0, 0, 255));
                g->setCellForeColor(d, tail + 1, rgb(255, 255, 255));
                g->setCellFontBold(d, tail + 1, true);
            } else {
                // A miss shows its count in pale grey, which leaves the hits standing out.
                g->setTextMatrix(d, tail + 1, QString::number(cell.count));
                g->setCellForeColor(d, tail + 1, rgb(200, 200, 200));
            }
        }
    }
    const int totals = std::max(state_.draw_count, 0) + 1;
    g->setTextMatrix(totals, 0, QStringLiteral("统计"));
    for (int tail = 0; tail <= 9; ++tail) g->setTextMatrix(totals, tail + 1, QString::number(t.totals[size_t(tail)]));
    g->setRedraw(true);
}

void Form24::Cx_Gl()
{
    // The frame fills the side table first, since fitSideTable measures the texts that are in it.
    ChartWindow::Cx_Gl();
    fitSideTable();
}

void Form24::Cx_Gl1()
{
    ChartWindow::Cx_Gl1();
    fitSideTable();
}

void Form24::fitSideTable()
{
    // This window's side table is narrower than the frame's: its columns take the width their
    // texts need, and the last one the room that is left, so 百分比 shows without scrolling.
    FlexGrid* g = MSFlexGrid2;
    std::vector<int> need(size_t(std::max(g->Cols(), 0)), 0);  // pixels
    for (int c = 0; c < g->Cols(); ++c)
        for (int r = 0; r < g->Rows(); ++r)
            need[size_t(c)] = std::max(need[size_t(c)], twipsToPixels(g->textWidthTwips(g->TextMatrix(r, c)) + 14));
    // A grid without columns has no last column to widen, and need.back() below would be
    // undefined.
    if (need.empty()) return;
    int total = 0;
    for (int w : need) total += w;
    // Room beside the vertical scroll bar, which a table of many kinds shows.
    const int room = g->width() - 2 * g->frameWidth() - g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g);
    // Needs of 40, 50 and 60 pixels in a room of 170 leave 20 over, so the last column becomes 80.
    // When the needs exceed the room, the columns keep them and the grid has to scroll.
    if (total <= room) need.back() += room - total;
    for (int c = 0; c < g->Cols(); ++c) g->setColumnWidth(c, need[size_t(c)]);
}

// Shows the view of a tab, draws it and fills its side table. The order within a case matters,
// because drawing and xb1 both depend on view_mode_.
void Form24::showTab(int mode)
{
    if (mode != 3) chartTitle->hide();
    switch (mode) {
    case 1:
        showOnly(MSFlexGrid1);
        view_mode_ = 1;
        break;
    case 2:
        showOnly(Picture1);
        Label16->setText(kGroupsNote);
        TXxs();
        // Set after TXxs, which leaves view_mode_ at 1; with that value xb1 would fill nothing.
        view_mode_ = 2;
        xb1();
        break;
    case 3:
        view_mode_ = 3;
        showOnly(Picture1);
        Label16->setText(kOneTailNote);
        Wszs();
        xb1();
        break;
    case 4:
        showOnly(Picture1);
        Label16->setText(kDistinctNote);
        view_mode_ = 4;
        TXxs_yw();
        xb1();
        break;
    case 5:
        // Set before drawing, because fc looks at this mode when drawTailChart calls it for the
        // tail sum.
        view_mode_ = 5;
        showOnly(Picture1);
        Wsh_zx();
        match_latest(tails_.tail_sum);
        Label16->setText(kSumMatchNote);
        break;
    case 6:
        view_mode_ = 6;
        showOnly(Picture2);
        Zh_zs();
        break;
    case 7:
        view_mode_ = 7;
        showOnly(MSFlexGrid3);
        break;
    default: break;
    }
    Label1->setVisible(Picture1->isVisible());
    Label2->setVisible(Picture1->isVisible());
}

QString Form24::conditionFor(int mode) const { return mode == 5 ? QStringLiteral("尾数和") : QString(); }

QString Form24::cxGlKind(int mode) const { return mode == 5 ? QStringLiteral("尾数和") : QString(); }

// Draws one series in Picture1. The bounds start from the chart kind's own maximum, are taken from
// the data for some kinds, and are then settled by tailChartScale; the result stays in view_max_
// and view_min_.
void Form24::drawTailChart(TailChart chart, const Series& series)
{
    preparePicture(Picture1);
    view_max_ = tailChartStartMax(chart);
    if (chart == TailChart::Distinct || chart == TailChart::Sum) {
        fc(series);  // writes 尾数和1/尾数和2 while view_mode is 5
    } else if (chart == TailChart::OneTail) {
        const ChartBounds b = chartBounds(series, state_.last_draw_index, view_window_, view_max_);
        view_max_ = b.max;
        view_min_ = b.min;
    }
    const ChartBounds scale = tailChartScale(chart, {view_max_, view_min_});
    view_max_ = scale.max;
    view_min_ = scale.min;
    LineChartStyle style = tailChartStyle(chart);
    if (style.valueLabels) {
        // Room under the lowest value for its label and the bottom scale label, which hang below
        // the level they mark.
        const int textPx = QFontMetrics(valueLabel(0)->font()).height();
        const double range = std::max(scale.max - scale.min, 1) + style.marginAbove;
        const int height = Picture1->height();
        // The margin must take textPx of the full height, so margin / (range + margin) = textPx /
        // height. With a range of 10, text of 20 pixels and a height of 420 it is 10 * 20 / 400 =
        // 0.5: 10.5 units on 420 pixels give 40 pixels a unit, and half a unit holds the text. The
        // height test keeps the divisor positive and the margin smaller than the range.
        if (height > 2 * textPx) style.marginBelow = std::max(style.marginBelow, range * textPx / double(height - textPx));
    }
    const LineChartPlan plan =
        planLineChart(series, state_.last_draw_index, chartSpan(view_window_, state_.last_draw_index), scale, style);
    drawPlan(mainSurface(), plan, style);
    showScaleLabels(plan);
    Label1->show();
    Label2->show();
    if (chart == TailChart::Combination) {
        // The value of every point printed 1.5 left of it, the first in black.
        Picture1->setDrawStyle(DrawStyle::Solid);
        // Runs one step past the circles: the newest draw has none, so its position is the end of
        // the last segment and its value comes from the series. Without segments nothing is
        // printed.
        for (size_t i = 0; i <= plan.circles.size() && !plan.segments.empty(); ++i) {
            const bool newest = i == plan.circles.size();
            const double x = newest ? plan.segments.back().x2 : plan.circles[i].x;
            const int value = newest ? seriesAt(series, state_.last_draw_index) : int(plan.circles[i].y);
            Picture1->setForeColor(i == 0 ? rgb(0, 0, 0) : paletteColour(12));
            Picture1->setCurrentX(x - 1.5);
            Picture1->setCurrentY(value);
            Picture1->Print(blankText(value) + u' ');
        }
    }
}

void Form24::showChartTitle(const QString& text)
{
    chartTitle->setText(text);
    // The label must take the size of its new text before its width is used for centring.
    chartTitle->adjustSize();
    chartTitle->move((Picture1->width() - chartTitle->width()) / 2, 4);
    chartTitle->show();
}

void Form24::TXxs()
{
    // Overwrites the mode showTab works with, which is why showTab sets 2 again afterwards and
    // redrawMoved treats 1 and 2 alike.
    view_mode_ = 1;
    drawTailChart(TailChart::Groups, tails_.group_count);
}

void Form24::Wszs()
{
    // Uses the tail chosen with up and down, so a change of selected_tail_ shows only after this
    // runs again.
    drawTailChart(TailChart::OneTail, tails_.tailCountSeries(selected_tail_));
    showChartTitle(QStringLiteral("尾数为%1走势图").arg(selected_tail_));
}

void Form24::TXxs_yw() { drawTailChart(TailChart::Distinct, tails_.distinct_count); }

void Form24::Wsh_zx() { drawTailChart(TailChart::Sum, tails_.tail_sum); }

void Form24::tail_combination_chart()
{
    // Mode 8 belongs to no tab. It lets redrawMoved come back here when the chart is moved.
    view_mode_ = 8;
    MSFlexGrid3->hide();
    MSFlexGrid1->hide();
    Picture2->hide();
    Picture1->show();
    // The digits are read from Text2 at each drawing, so moving the chart also picks up an edited
    // combination.
    drawTailChart(TailChart::Combination, tailCombinationSeries(state_, Text2->text()));
    showChartTitle(QStringLiteral("尾数为") + Text2->text() + QStringLiteral("走势图"));
}

// The frame's function takes a picture and a plan; the qualified call is needed because this
// member hides it.
void Form24::Zh_zs() { ChartWindow::Zh_zs(Picture2, combinedTailPlan(state_, tails_)); }

void Form24::toggle_number_labels()
{
    // The count labels belong to the combined trend in Picture2, so the box has no effect at once
    // in other views.
    if (view_mode_ == 6) showCountLabels(showNumbers->isChecked());
}

// Fills the side table for the view in view_mode_, which must be set before the call. Modes other
// than 2, 3 and 4 leave the table as it is.
void Form24::xb1()
{
    const int first = state_.first_draw_index, last = state_.last_draw_index;
    switch (view_mode_) {
    case 2:
        fillTable(MSFlexGrid2, nextDrawTable(nextDrawCounts(tails_.group_count, first, last), QStringLiteral("同尾种类")));
        break;
    case 4:
        fillTable(MSFlexGrid2, nextDrawTable(nextDrawCounts(tails_.distinct_count, first, last), QStringLiteral("异尾种类")));
        break;
    case 3:
        fillTable(MSFlexGrid2, tailPatternTable(state_, tails_, selected_tail_, span_first_index_, span_last_index_));
        break;
    default: break;
    }
}

void Form24::left() { move(-1); }
void Form24::right() { move(+1); }

void Form24::move(int step)
{
    const auto moved = tailChartMove(view_mode_, view_window_, step, state_.last_draw_index);
    // An empty result means there is no move to make in this view, so neither the window nor the
    // picture changes.
    if (!moved) return;
    view_window_ = *moved;
    redrawMoved();
}

// Draws the current chart again after a move. xb1 is not needed, since its tables cover the loaded
// span and not the stretch shown. Modes 3 and 8 write their title while drawing, whereas 4 and 5
// have none and hide it.
void Form24::redrawMoved()
{
    switch (view_mode_) {
    case 1:
    case 2: TXxs(); break;
    case 3: Wszs(); break;
    case 4: chartTitle->hide(); TXxs_yw(); break;
    case 5: chartTitle->hide(); Wsh_zx(); break;
    case 8: tail_combination_chart(); break;
    default: break;
    }
}

void Form24::up()
{
    // The tail changes in every view, but only the one-tail view redraws at once; elsewhere the
    // choice waits until that tab is opened. The side table depends on the tail too, so it follows
    // the chart.
    selected_tail_ = stepTail(selected_tail_, -1);
    if (view_mode_ != 3) return;
    Wszs();
    xb1();
}

void Form24::down()
{
    selected_tail_ = stepTail(selected_tail_, +1);
    if (view_mode_ != 3) return;
    Wszs();
    xb1();
}

void Form24::colourDraws(const std::vector<int>& draws, Colour colour)
{
    // Rows are found by their draw number, so a sorted data list is coloured right.
    std::map<QString, int> rows;
    // emplace keeps the first row if a draw number occurs twice.
    for (int r = 1; r < MSFlexGrid1->Rows(); ++r) rows.emplace(MSFlexGrid1->TextMatrix(r, 0), r);
    MSFlexGrid1->setRedraw(false);
    for (int d : draws) {
        const auto it = rows.find(drawNumberLabel(state_, d));
        // A draw the list doesn't show is skipped.
        if (it == rows.end()) continue;
        for (int c = 0; c <= 6; ++c) MSFlexGrid1->setCellBackColor(it->second, c, colour);
    }
    MSFlexGrid1->setRedraw(true);
}

// Colours the draws found for the digit in Text1 and shows how many there are. tailQuery returns
// the draws of all ten digits, and the rows painted are kept by digit so that the next query can
// undo them.
void Form24::run_query()
{
    const QueryRange range = queryRange(state_, fromList->currentText(), toList->currentText());
    const auto found = tailQuery(state_, range.from, range.to);
    // The old rows are cleared before the new ones are painted, otherwise a draw in both results
    // would lose its colour. query_tail_ starts at 10, so the first query clears nothing.
    if (query_tail_ >= 0 && query_tail_ <= 9) colourDraws(query_tail_rows_[size_t(query_tail_)], 0);
    // Halves go to the even neighbour: 2.5 asks for tail 2 and 3.5 for tail 4.
    const int digit = int(roundHalfEven(readLenient(Text1->text())));
    if (digit >= 0 && digit <= 9) {
        Digital1->setDigital(double(found[size_t(digit)].size()));
        colourDraws(found[size_t(digit)], kQueryColour);
        query_tail_rows_[size_t(digit)] = found[size_t(digit)];
    } else if (digit == 10) {
        Digital1->setDigital(0);
    }
    // Kept even when it is outside 0 to 9; the range test above guards its use as an index.
    query_tail_ = digit;
}

void Form24::checkBoxClicked(int tail)
{
    const bool ticked = Check1[size_t(tail)]->isChecked();
    // The list is indexed by the red itself: ticking tail 3 stores 3, 13, 23 and 33 at their own
    // places. Unticking empties those places, whoever filled them.
    for (int n : redsEndingIn(tail)) state_.kill_list[size_t(n)] = ticked ? OptNum(n) : OptNum();
}

}  // namespace xylp
