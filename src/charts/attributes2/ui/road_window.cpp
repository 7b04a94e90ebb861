/*
 * Sorts the numbers of each draw into three roads and shows the counts, their compositions and the
 * sums per road. JxGc() fills roads_, which the data list, the charts, the side table and the
 * query read. The distribution grid instead takes its column order and colours from roadColumns()
 * and the reds from state_. view_mode_ decides which count is charted and what the side table
 * holds, so it must be up to date before showTab(), xb() or redrawChart() runs. The sum chart also
 * depends on the radio button checked in Frame1.
 */
#include "charts/attributes2/ui/road_window.h"

#include "charts/attributes2/count_chart.h"
#include "platform/ui/digital.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/option_change.h"

#include <QSignalBlocker>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace xylp {

namespace {

// The roads listed here go by the last digit, so 10 is a 0-road number although 10 divided by 3
// leaves 1. The digits of a code stand in the order road 2, road 0, road 1, the same order as the
// query boxes. The letters are plain text here, while the list headings come from
// compositionLetter(), so a change to the letters concerns both places.
const QString kLegend = QStringLiteral(
    "说明：201是指号码尾数除3所得余数分别为2、0和1；2路号码：2 5 8 12 15 18 22 25 28 32 0路号码： 3 6 9 10 13 16 19 20 "
    "23 26 29 30 33  1路号码：1 4 7 11 14 17 21 24 27 31:A为231 表示2个2路号码3个0路号1个1路号码，B为222，C为132，"
    "D为312，E为213，F为141，G为123，H为321，I为330，J为240，K为114，L为033，M为024，N为303，O为411，P为042，Q为204，"
    "R为150 ");

ChartWindowSpec roadSpec()
{
    ChartWindowSpec setup;
    setup.title = QStringLiteral("201走势");
    // The position of a tab is its mode: 1 is the data list, 2 to 4 the counts of roads 2, 0 and
    // 1, 5 the distribution and 6 the sums. chartedCounts() and showTab() rely on this order.
    setup.tabs = {QStringLiteral("数据列表"), QStringLiteral("2路号码走势"), QStringLiteral("0路号码走势"),
                  QStringLiteral("1路号码走势"), QStringLiteral("分布图"), QStringLiteral("和值")};
    setup.usageNote = kLegend;
    setup.qhxzVariant = QhxzVariant::C;
    setup.fromListName = QStringLiteral("Combo5");
    setup.toListName = QStringLiteral("Combo6");
    setup.queryLabel = QStringLiteral("阵容：");
    // Five leading columns and 18 letter columns make 23; sjlbColumns() sets the same figure.
    setup.dataListColumns = 23;
    setup.redsWidth = 2000;
    setup.spanMovesOnEveryTab = true;
    return setup;
}

}  // namespace

Form2::Form2(SharedState& state, QWidget* parent) : ChartWindow(state, roadSpec(), parent)
{
    setObjectName(QStringLiteral("Form2"));
    // The controls must exist before load(): Text2, Text3 and the radio buttons are null until
    // then, and the query and chosenRoad() use them without a check.
    buildRoadControls();
    load();
}

void Form2::buildRoadControls()
{
    // This window names the frame's controls its own way: the distribution table is MSFlexGrid2,
    // the side table MSFlexGrid3, its note Label2 and the legend Label1.
    renameControls({{Label8, "Label4"},
                    {Label1, "scaleTop"},
                    {Label2, "scaleBottom"},
                    {MSFlexGrid3, "MSFlexGrid2"},
                    {MSFlexGrid2, "MSFlexGrid3"},
                    {Label9, "Label2"},
                    {Label4, "Label1"}});
    // The first label holds its caption whole; the row after it moves right as far as it needs.
    const int labelWidth = std::max(500, pixelsToTwips(Label8->sizeHint().width()) + 15);
    // The label starts at 120 and is at least 500 wide, so it ends at 620, where Text1 begins. A
    // label of 700 gives a shift of 200 and moves Text1 to 820; the rest of the row takes the same
    // shift, so the gaps stay as they are.
    const int after = labelWidth - 500;
    placeInTwips(Label8, 120, 180, labelWidth, 330);
    placeInTwips(Text1, 620 + after, 110, 450, 440);
    // The three starting values 2, 3 and 1 spell the composition 231, which the legend lists as A.
    Text1->setText(QStringLiteral("2"));
    Text2 = new QLineEdit(QStringLiteral("3"), Frame2);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text3 = new QLineEdit(QStringLiteral("1"), Frame2);
    Text3->setObjectName(QStringLiteral("Text3"));
    // One label before three boxes: the counts of the 2, 0 and 1 roads the query looks for.
    Text1->setAccessibleName(QStringLiteral("2路个数"));
    Text2->setAccessibleName(QStringLiteral("0路个数"));
    Text3->setAccessibleName(QStringLiteral("1路个数"));
    // The added boxes copy the font and palette of Text1, so the three look like one group.
    for (QLineEdit* box : {Text2, Text3}) {
        box->setFont(Text1->font());
        box->setPalette(Text1->palette());
    }
    placeInTwips(Text2, 1100 + after, 110, 450, 440);
    placeInTwips(Text3, 1580 + after, 110, 450, 440);
    placeInTwips(Label6, 2100 + after, 180, 300, 330);
    placeInTwips(fromList, 2400 + after, 130, 1500, 400);
    placeInTwips(Label7, 3950 + after, 180, 550, 330);
    placeInTwips(toList, 4500 + after, 130, 1500, 400);
    placeInTwips(Label10, 6050 + after, 180, 1100, 330);
    placeInTwips(Digital1, 7150 + after, 80, 1300, 500);
    placeInTwips(Label5, 8500 + after, 180, 300, 330);
    placeInTwips(queryButton, 9000 + after, 110, 1100, 440);

    // The side: the table, its note, the road-sum options and the span buttons.
    placeInTwips(MSFlexGrid2, 8450, 780, 3250, 3300);
    placeInTwips(Label9, 8450, 4130, 3250, 600);
    auto* Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    placeInTwips(Frame1, 8450, 4780, 3250, 650);
    const QStringList captions = {QStringLiteral("0路和"), QStringLiteral("1路和"), QStringLiteral("2路和")};
    // The index is also the road number, which chosenRoad() depends on. Radio buttons with the
    // same parent exclude each other in Qt, so Frame1 must hold only this one group.
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(captions[i], Frame1);
        o->setObjectName(QStringLiteral("Option1_%1").arg(i));
        o->setFont(songti(10.5));
        placeInTwips(o, 100 + i * 1050, 150, 1000, 350);
        // On the other tabs a click only changes the selection; hz_zs() reads it when the sum tab
        // is next shown.
        onOptionChange(o, this, [this] {
            // The sums of the chosen road are charted where the sum tab shows them.
            if (view_mode_ == 6) hz_zs();
        });
        Option1[size_t(i)] = o;
    }
    {
        // The handler is already connected, so checking the button unblocked would emit its signal
        // while the window is still being built.
        const QSignalBlocker byDesign(Option1[0]);  // chosen by the design, not by the user
        Option1[0]->setChecked(true);
    }
    placeUsageNote(120, 7040, 11580, 640);
}

void Form2::JxGc() { roads_ = roadSeries(state_); }

void Form2::sjlbColumns()
{
    const int first = std::max(state_.first_draw_index, 1);
    const int last = std::min(state_.last_draw_index, state_.draw_count);
    // This is the index of the totals row, the last one, hence totals + 1 rows. The lower limit of
    // 1 keeps that row below the heading when there is no draw to list.
    const int totals = std::max(state_.last_draw_index - state_.first_draw_index + 2, 1);
    MSFlexGrid1->setRows(totals + 1);
    MSFlexGrid1->setCols(23);
    MSFlexGrid1->setColWidth(0, 1200);
    MSFlexGrid1->setTextMatrix(0, 0, QStringLiteral("期数"));
    dataListColumn(2, QStringLiteral("2路号码个数"), 1200, numbersOf(roads_.road2_counts));
    dataListColumn(3, QStringLiteral("0路号码个数"), 1200, numbersOf(roads_.road0_counts));
    dataListColumn(4, QStringLiteral("1路号码个数"), 1200, numbersOf(roads_.road1_counts));
    const LetterColumns letters = letterColumns(roads_.composition_codes, first, last);
    // Redraw stays off while 18 columns are written for every draw. It is turned on again at the
    // end, so an early return in between would leave it off.
    MSFlexGrid1->setRedraw(false);
    for (int k = 0; k < 18; ++k) {
        // Columns 0 to 4 are taken, so k = 0 goes to column 5 and k = 17 to column 22, the last.
        // compositionLetter() counts from 1, the letter columns from 0.
        const int col = k + 5;
        MSFlexGrid1->setColWidth(col, 450);
        MSFlexGrid1->setTextMatrix(0, col, QString(compositionLetter(k + 1)));
        MSFlexGrid1->setCellAlignment(0, col, CellAlign::CenterTop);
        for (int d = first; d <= last; ++d) {
            MSFlexGrid1->setTextMatrix(d, col, letters.text(d, k));
            MSFlexGrid1->setCellAlignment(d, col, CellAlign::CenterTop);
            // The rows of letters start at the first listed draw, while the grid is addressed by
            // the draw index itself, so only this lookup subtracts first.
            const bool hit = letters.rows[size_t(d - first)][size_t(k)].hit;
            // Both cases set colours and weight explicitly, so refilling the list also overwrites
            // the look a cell had before.
            MSFlexGrid1->setCellBackColor(d, col, hit ? rgb(0, 0, 255) : rgb(255, 255, 255));
            MSFlexGrid1->setCellForeColor(d, col, hit ? rgb(255, 255, 255) : rgb(200, 200, 200));
            MSFlexGrid1->setCellFontBold(d, col, hit);
        }
        MSFlexGrid1->setTextMatrix(totals, col, letters.totalText(k));
        MSFlexGrid1->setCellAlignment(totals, col, CellAlign::CenterTop);
    }
    MSFlexGrid1->setTextMatrix(totals, 0, QStringLiteral("统计"));
    MSFlexGrid1->setCellAlignment(totals, 0, CellAlign::CenterTop);
    MSFlexGrid1->setRedraw(true);
}

void Form2::fbt()
{
    placeOverTabs(MSFlexGrid3, 350, 300);
    MSFlexGrid3->setScrollBars(3);
    MSFlexGrid3->setRedraw(false);
    // Only headings, draw labels and hits are written below, so marks of an earlier fill would
    // survive without this.
    MSFlexGrid3->Clear();
    // Two heading rows push draw d down to row d + 1: with 100 draws there are 102 rows and draw
    // 100 lands in row 101, the last.
    MSFlexGrid3->setRows(std::max(state_.draw_count, 0) + 2);
    MSFlexGrid3->setCols(state_.number_space_size + 1);
    MSFlexGrid3->setFixedRows(2);
    const auto cell = [this](int r, int c, const QString& text) {
        MSFlexGrid3->setTextMatrix(r, c, text);
        MSFlexGrid3->setCellAlignment(r, c, CellAlign::CenterTop);
    };
    cell(0, 0, QStringLiteral("类型-"));
    cell(1, 0, QStringLiteral("号码-"));
    // The grid has number_space_size columns besides the label column, so roadColumns() must not
    // hold more entries than that.
    const auto& columns = roadColumns();
    for (size_t i = 0; i < columns.size(); ++i) {
        const int col = int(i) + 1;
        MSFlexGrid3->setColWidth(col, std::max(370, MSFlexGrid3->textWidthTwips(columns[i].roadText)));
        cell(0, col, columns[i].roadText);
        cell(1, col, twoDigit(columns[i].number));
    }
    for (int d = std::max(state_.first_draw_index, 1); d <= std::min(state_.last_draw_index, state_.draw_count); ++d) {
        cell(d + 1, 0, drawNumberLabel(state_, d));
        for (int p = 1; p <= state_.numbers_per_draw; ++p) {
            const int n = state_.red(d, p);
            // A 0 means no number at this position, so there is nothing to mark.
            if (!n) continue;
            // The column is searched by number, because its place follows the order of
            // roadColumns() and cannot be worked out from n.
            for (size_t i = 0; i < columns.size(); ++i) {
                if (columns[i].number != n) continue;
                const int col = int(i) + 1;
                cell(d + 1, col, QString::number(n));
                MSFlexGrid3->setCellBackColor(d + 1, col, columns[i].hitColour);
                MSFlexGrid3->setCellForeColor(d + 1, col, rgb(255, 255, 255));
                MSFlexGrid3->setCellFontBold(d + 1, col, true);
            }
        }
    }
    MSFlexGrid3->setRedraw(true);
}

// Tab 3 gives road 0 and tab 4 road 1; any other mode falls back to road 2, so callers check the
// mode where that matters. The reference points into roads_, whose contents JxGc() replaces.
const Series& Form2::chartedCounts() const
{
    return view_mode_ == 3 ? roads_.road0_counts : view_mode_ == 4 ? roads_.road1_counts : roads_.road2_counts;
}

void Form2::TXxs()
{
    chartSeries(mainSurface(), chartedCounts(), 1, countChartStyle());
    Label1->hide();
    Label2->hide();
}

// Tab 1 lists the compositions and tabs 2 to 4 the next-draw table of the charted count. That
// table covers the whole analysis window, not just the draws on the chart. On tabs 5 and 6 the
// side table keeps what it held.
void Form2::xb()
{
    if (view_mode_ == 1) {
        setSideNote(QStringLiteral("说明：上表为201各期出现个数的组合情况,单击表头可排序！"));
        xb1(roads_.composition_table);
    } else if (view_mode_ >= 2 && view_mode_ <= 4) {
        fillTable(MSFlexGrid2, nextDrawTable(nextDrawCounts(chartedCounts(), state_.first_draw_index, state_.last_draw_index),
                                             QStringLiteral("种类")));
    }
}

// Road 0 is also the answer when neither of the other buttons is checked, so the result is a valid
// index into road_sums.
int Form2::chosenRoad() const
{
    if (Option1[1]->isChecked()) return 1;
    if (Option1[2]->isChecked()) return 2;
    return 0;
}

// Leaves the limits of the newest view_window_ draws in view_max_ and view_min_, which hz_zs()
// hands to the chart plan; it must therefore run before the plan is made.
void Form2::fc_hz(int road)
{
    const ChartBounds b = chartBounds(roads_.road_sums[size_t(road)], state_.last_draw_index, view_window_, 1);
    view_max_ = b.max;
    view_min_ = b.min;
}

void Form2::hz_zs()
{
    placeOverTabs(Picture1, 450, 300);
    Picture1->Cls();
    Picture1->setAutoRedraw(true);
    Picture1->setDrawWidth(1);
    Picture1->setDrawStyle(DrawStyle::Dot);
    Picture1->setForeColor(rgb(0, 0, 0));
    const int road = chosenRoad();
    fc_hz(road);
    const Series& sums = roads_.road_sums[size_t(road)];
    const LineChartStyle style = roadSumStyle();
    LineChartPlan plan = planLineChart(sums, state_.last_draw_index, view_window_, {view_max_, view_min_}, style);
    // The values are printed on the chart, not shown by value labels.
    const std::vector<ChartLabel> values = std::move(plan.labels);
    // A vector that has been moved from is valid but its contents are unspecified; clearing it
    // makes sure that drawPlan() gets no labels.
    plan.labels.clear();
    drawPlan(mainSurface(), plan, style);
    // The chart began with dotted lines; the guide lines below are to be solid.
    Picture1->setDrawStyle(DrawStyle::Solid);
    Picture1->setDrawWidth(1);
    for (double y : roadSumGuides(plan.bounds)) Picture1->Line(plan.left, y, plan.right, y, rgb(0, 0, 200));
    Picture1->setForeColor(rgb(0, 0, 0));
    Picture1->setFontSize(12);
    for (const ChartLabel& v : values) {
        const int sum = seriesAt(sums, v.draw + 1);
        // A sum of 0 gets no figure on the chart.
        if (!sum) continue;
        Picture1->setCurrentX(v.x);
        Picture1->setCurrentY(v.y);
        Picture1->Print(QString::number(sum));
    }
    Label1->hide();
    Label2->hide();
}

// The mode picks the widget and the note, but TXxs() and xb() look at view_mode_. The two must
// agree on entry, or the chart and the note would speak of different roads. Tab 5 only shows its
// grid, which fbt() fills.
void Form2::showTab(int mode)
{
    static const QStringList notes = {
        QStringLiteral("说明：上表为2路号码最后两期出现个数在历史上下期的出现情况。"),
        QStringLiteral("说明：上表为0路号码最后两期出现个数在历史上下期的出现情况。"),
        QStringLiteral("说明：上表为1路号码最后两期出现个数在历史上下期的出现情况。"),
    };
    switch (mode) {
    case 1:
        showOnly(MSFlexGrid1);
        xb();
        break;
    case 2:
    case 3:
    case 4:
        showOnly(Picture1);
        setSideNote(notes[mode - 2]);
        TXxs();
        xb();
        break;
    case 5:
        showOnly(MSFlexGrid3);
        break;
    case 6:
        showOnly(Picture1);
        hz_zs();
        break;
    default:
        break;
    }
}

// Tabs 2 to 4 and tab 6 share Picture1, so the mode decides which chart is drawn again; the
// remaining tabs have no picture.
void Form2::redrawChart()
{
    if (view_mode_ >= 2 && view_mode_ <= 4) TXxs();
    else if (view_mode_ == 6) hz_zs();
}

void Form2::run_query()
{
    const QueryRange range = queryRange(state_, fromList->currentText(), toList->currentText());
    // The boxes are passed in the order road 2, road 0, road 1. The starting values therefore look
    // for draws with two, three and one numbers of these roads.
    const std::vector<int> found = compositionQuery(roads_, range.from, range.to, readLenient(Text1->text()),
                                                    readLenient(Text2->text()), readLenient(Text3->text()));
    // The width is read from the grid, so the colouring covers the letter columns too.
    colourQueryRows(found, MSFlexGrid1->Cols());
    Digital1->setDigital(double(found.size()));
}

}  // namespace xylp
