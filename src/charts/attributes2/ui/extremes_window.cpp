/*
 * Charts the smallest red, the largest red and their difference per draw on top of the ChartWindow
 * frame. compute() fills extremes_, and the list columns, the query and the charts read from it
 * afterwards. A chart tab goes from showTab() to drawChart(), which first sets query_kind_ and
 * then plans and draws the series that querySeries() returns for it, so chart and query work on
 * the same data. showTab() runs the query last, because by then the chart has put the newest value
 * into Text1.
 */
#include "charts/attributes2/ui/extremes_window.h"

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
#include <cmath>

namespace xylp {

namespace {

ChartWindowSpec extremesSpec()
{
    ChartWindowSpec setup;
    setup.title = QStringLiteral("跨度");
    setup.tabs = {QStringLiteral("数据表"), QStringLiteral("最大值"), QStringLiteral("最小值"), QStringLiteral("跨度走势图")};
    setup.usageNote = QStringLiteral("说明：极差为最大值与最小值之差");
    setup.qhxzVariant = QhxzVariant::C;
    setup.valueLabelName = QStringLiteral("Label4");
    // Columns 0 (期数) and 1 (the reds), then 2 to 4 filled by sjlbColumns(); a further column there
    // needs a higher count here.
    setup.dataListColumns = 5;
    setup.redsHeader = QStringLiteral("红球号码");
    setup.redsWidth = 3000;
    setup.dataListScrollBars = 2;
    setup.shareForm = ShareForm::Fixed;  // "##,##0.00" and "%"
    return setup;
}

}  // namespace

Form13::Form13(SharedState& state, QWidget* parent) : ChartWindow(state, extremesSpec(), parent)
{
    setObjectName(QStringLiteral("Form13"));
    buildExtremeControls();
    // Called here because virtual calls made while the base constructor runs would not reach
    // Form13's overrides.
    load();
    // This window's caption has no blank between the product title and the version.
    setWindowTitle(QStringLiteral("跨度分析--第") + drawNumberLabel(state_, state_.last_draw_index) + QStringLiteral("期(总第")
                   + QString::number(state_.draw_count) + QStringLiteral("期)") + QString(10, u' ') + kProductTitle
                   + state_.version_text);
}

// Rearranges widgets the base constructor has made. The three new option buttons get Frame2 as
// parent, which deletes them with itself.
void Form13::buildExtremeControls()
{
    // This window's names: the note under the side table Label1, the footnote Label2.
    renameControls({{Label1, "scaleTop"}, {Label2, "scaleBottom"}, {Label9, "Label1"}, {Label4, "Label2"}});
    setSideNote(QStringLiteral("说明：上表为下期分布情况:(点击表头可进行排序)"));
    Label8->hide();
    const std::array<std::pair<const char*, QString>, 3> options = {
        {{"最大值_0", QStringLiteral("最大值")}, {"最小值_1", QStringLiteral("最小值")}, {"极差", QStringLiteral("跨度")}}};
    // The buttons start at 120, 1080 and 2040 twips; the last one ends at 2990, just before Text1
    // at 3000.
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(options[size_t(i)].second, Frame2);
        o->setObjectName(QString::fromUtf8(options[size_t(i)].first));
        o->setFont(songti(10.5));
        placeInTwips(o, 120 + i * 960, 160, 950, 360);
        options_[size_t(i)] = o;
    }
    // An option's index is not its query kind: index 0 is the maximum (kind 2), index 1 the
    // minimum (kind 1), index 2 the span (kind 3).
    onOptionChange(options_[0], this, [this] { chooseQuery(2); });
    onOptionChange(options_[1], this, [this] { chooseQuery(1); });
    onOptionChange(options_[2], this, [this] { chooseQuery(3); });
    placeInTwips(Text1, 3000, 110, 600, 440);
    Text1->setAccessibleName(QStringLiteral("查询值"));  // the value of the option chosen before it
    placeInTwips(Label6, 3650, 180, 300, 330);
    placeInTwips(fromList, 3950, 130, 1450, 400);
    placeInTwips(Label7, 5450, 180, 550, 330);
    placeInTwips(toList, 6000, 130, 1450, 400);
    placeInTwips(Label10, 7500, 180, 1100, 330);
    placeInTwips(Digital1, 8600, 80, 1150, 500);
    placeInTwips(Label5, 9800, 180, 300, 330);
    placeInTwips(queryButton, 10150, 110, 1100, 440);
}

// extremes_ must be filled before span_chart(), which reads it through querySeries() and leaves
// query_kind_ at 3.
void Form13::compute()
{
    extremes_ = extremeSeries(state_);
    attribute_values_ = extremes_.span_series;
    span_chart();
}

void Form13::sjlbColumns()
{
    MSFlexGrid1->setColWidth(0, 1200);
    MSFlexGrid1->setTextMatrix(0, 0, QStringLiteral("期数"));
    dataListColumn(2, QStringLiteral("最小值"), 1200, numbersOf(extremes_.min_series));
    dataListColumn(3, QStringLiteral("最大值"), 1200, numbersOf(extremes_.max_series));
    dataListColumn(4, QStringLiteral("极差"), 1200, numbersOf(extremes_.span_series));
    showOnly(MSFlexGrid1);
}

void Form13::chooseQuery(int kind)
{
    query_kind_ = kind;
    // Turns the kind back into the option's index: 2 gives 0, 1 gives 1, and everything else the
    // span button at 2.
    QRadioButton* option = options_[size_t(kind == 2 ? 0 : kind == 1 ? 1 : 2)];
    const QSignalBlocker shownOnly(option);  // the program shows the choice; the handler is running
    option->setChecked(true);
    Text1->setAccessibleName(QStringLiteral("查询") + option->text());
    // Kind 3 leaves the focus alone, so compute(), which comes here through span_chart(), does not
    // move it.
    if (kind != 3) Text1->setFocus();
    Text1->setText(figureText(seriesAt(querySeries(), state_.last_draw_index)));
}

// Returns a reference, so the case before a first choice (kind 0) needs an empty series that
// outlives the call.
const Series& Form13::querySeries() const
{
    static const Series none;
    switch (query_kind_) {
    case 1: return extremes_.min_series;
    case 2: return extremes_.max_series;
    case 3: return extremes_.span_series;
    default: return none;
    }
}

// The kind can be fixed at Span because drawChart() calls fc() for that chart alone; the other two
// take their bounds from extremeBounds() directly.
ChartBounds Form13::fcBounds(const Series& series) const
{
    return extremeBounds(ExtremeChart::Span, series, state_.last_draw_index, view_window_, state_.number_space_size);
}

QString Form13::conditionFor(int mode) const { return mode == 4 ? QStringLiteral("极差") : QString(); }

void Form13::drawChart(ExtremeChart kind)
{
    // Must come before querySeries(), which picks the series by the kind set here.
    chooseQuery(kind == ExtremeChart::Max ? 2 : kind == ExtremeChart::Min ? 1 : 3);
    placeOverTabs(Picture1, 350, 300);
    Picture1->Cls();
    Picture1->setAutoRedraw(true);
    const Series& series = querySeries();
    ChartBounds bounds;
    if (kind == ExtremeChart::Span) {
        fc(series);  // max_min_swc: the span bounds, written on the span tab
        bounds = {view_max_, view_min_};
    } else {
        bounds = extremeBounds(kind, series, state_.last_draw_index, view_window_, state_.number_space_size);
        pos_max_ = bounds.max;
        pos_min_ = bounds.min;
    }
    LineChartPlan plan = extremeChart(kind, series, state_.last_draw_index, view_window_, bounds, state_.number_space_size);
    // The middle level is taken out of the plan before drawPlan() and drawn below as a solid blue
    // line of width 2; a plan without one gets the line at 0.
    const double middle = plan.middleLevel.value_or(0);
    plan.middleLevel.reset();
    drawPlan(mainSurface(), plan, extremeChartStyle(kind));
    scaleTop_ = plan.top;
    scaleBottom_ = plan.bottom;
    Picture1->setDrawStyle(DrawStyle::Solid);
    Picture1->setDrawWidth(2);
    Picture1->Line(plan.left, middle, plan.right, middle, rgb(0, 0, 255));
    init();
}

// Adds a dotted line halfway up Picture1's current scale, so the scale must be set first. A scale
// that falls from top to bottom works too: top 34 and height -34 give 17.
void Form13::init()
{
    Picture1->setDrawStyle(DrawStyle::Dot);
    Picture1->setDrawWidth(1);
    const double y = Picture1->ScaleTop() + Picture1->ScaleHeight() / 2;
    Picture1->Line(Picture1->ScaleLeft(), y, Picture1->ScaleLeft() + Picture1->ScaleWidth(), y, rgb(0, 0, 255));
}

void Form13::max_chart() { drawChart(ExtremeChart::Max); }

void Form13::min_chart() { drawChart(ExtremeChart::Min); }

void Form13::span_chart()
{
    showOnly(Picture1);
    drawChart(ExtremeChart::Span);
}

void Form13::showTab(int mode)
{
    switch (mode) {
    // The list returns at once; the chart tabs break out of the switch to run the query on the
    // value just put into Text1.
    case 1: showOnly(MSFlexGrid1); return;
    case 2: showOnly(Picture1); max_chart(); break;
    case 3: showOnly(Picture1); min_chart(); break;
    case 4: span_chart(); break;
    default: return;
    }
    run_query();
}

void Form13::redrawChart()
{
    if (view_mode_ == 2) max_chart();
    else if (view_mode_ == 3) min_chart();
    else if (view_mode_ == 4) span_chart();
}

void Form13::right()
{
    // At the end of the range spanRight() yields nothing and the window stays, but the chart is
    // still redrawn.
    if (const auto moved = spanRight(view_window_, state_.last_draw_index)) view_window_ = *moved;
    redrawChart();
}

void Form13::left()
{
    if (view_mode_ < 2 || view_mode_ > 4) return;
    Picture1->Cls();
    hideValueLabels(mainSurface());
    view_window_ = chartSpan(view_window_, state_.last_draw_index) - 1;
    if (view_window_ > 0) redrawChart();
    else view_window_ = chartSpan(10, state_.last_draw_index);
}

TextTable Form13::cxGlFrame() const
{
    TextTable t;
    t.header = {QStringLiteral("种类"), QStringLiteral("数字"), QStringLiteral("出现次数"), QStringLiteral("出现概率")};
    t.widths = {500, 500, 800, 870};
    t.bold = {false, true, false, false};
    return t;
}

void Form13::Cx_Gl()
{
    ChartWindow::Cx_Gl();
    // Runs after the base has filled the table, since the row count is known only then; row 0 is
    // the header.
    for (int r = 1; r < MSFlexGrid2->Rows(); ++r) MSFlexGrid2->setCellForeColor(r, 1, rgb(255, 0, 0));  // the value in red
}

}  // namespace xylp
