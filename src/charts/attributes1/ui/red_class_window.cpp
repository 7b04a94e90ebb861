/*
 * Carries the logic shared by windows that split the reds in two. compute derives the series, and
 * chartOfTab then decides for a tab whether showTab, redrawChart and the condition texts deal with
 * a chart or a table. A derived class supplies the class test, the tab numbers and drawChart.
 * Whether ratioSeparator is empty settles if the query works on counts or ratios.
 */
#include "charts/attributes1/ui/red_class_window.h"

#include "platform/ui/flex_grid.h"
#include "platform/ui/picture_box.h"

#include <QLabel>
#include <QLineEdit>

namespace xylp {

namespace {
// Works on a copy: classSpec_.frame keeps the frame as it was given, without these three settings.
ChartWindowSpec withClassFrame(ChartWindowSpec f)
{
    f.dataListScrollBars = 3;
    f.redsWidth = 2000;
    f.spanMovesOnEveryTab = true;
    return f;
}
}  // namespace

RedClassWindow::RedClassWindow(SharedState& state, const RedClassWindowSpec& setup, QWidget* parent)
    : ChartWindow(state, withClassFrame(setup.frame), parent), classSpec_(setup)
{
    // Room for the two-line notes of the distributions under the side table.
    MSFlexGrid2->setGeometry(MSFlexGrid2->x(), MSFlexGrid2->y(), MSFlexGrid2->width(), twipsToPixels(3650));
    Label9->setGeometry(Label9->x(), twipsToPixels(4480), Label9->width(), twipsToPixels(950));
}

ChartWindowSpec RedClassWindow::countDistributionFrame()
{
    ChartWindowSpec f;
    f.firstValue = 0;
    f.lastValue = 6;
    f.distributionColumnWidth = 490;
    f.distributionExtraWidth = 0;
    f.distributionTotalsBack = rgb(0, 0, 255);
    f.loadViewMode = 0;
    return f;
}

int RedClassWindow::chartOfTab(int mode) const
{
    // The count is fixed on tab 2, while the sum tabs come from the spec.
    if (mode == 2) return CountChart;
    if (mode == classSpec_.firstSumTab) return FirstSumChart;
    if (mode == classSpec_.secondSumTab) return SecondSumChart;
    return -1;
}

const Series& RedClassWindow::seriesOf(int chart) const
{
    if (chart == FirstSumChart) return split_.firstSum;
    if (chart == SecondSumChart) return split_.secondSum;
    return split_.firstCount;
}

QWidget* RedClassWindow::chartView(int chart) const { return Picture1; }

QWidget* RedClassWindow::tableView(int mode) const
{
    if (mode == 1) return MSFlexGrid1;
    if (mode == 3) return MSFlexGrid3;
    return nullptr;
}

QString RedClassWindow::ratioOf(int draw) const
{
    return ratioText(seriesAt(split_.firstCount, draw), seriesAt(split_.secondCount, draw), classSpec_.ratioSeparator);
}

void RedClassWindow::compute()
{
    split_ = splitReds(state_, classSpec_.inFirst);
    // The base's query reads the first counts from here when there is no separator.
    attribute_values_ = split_.firstCount;
    ratio_codes_ = ratioCodes(split_);
    const int newest = state_.last_draw_index;
    Text1->setText(classSpec_.ratioSeparator.isEmpty() ? emptyIfZero(seriesAt(split_.firstCount, newest)) : ratioOf(newest));
}

void RedClassWindow::showTab(int mode)
{
    const int chart = chartOfTab(mode);
    // A table tab ends here: nothing is drawn, and neither xb nor match_latest runs.
    if (chart < 0) {
        showOnly(tableView(mode));
        return;
    }
    showOnly(chartView(chart));
    if (chart == CountChart) setSideNote(classSpec_.countNote);
    drawChart(chart);
    // The count tab refills the next-draw table; a sum tab looks for its newest value instead.
    if (chart == CountChart) xb();
    else match_latest(seriesOf(chart));
}

void RedClassWindow::redrawChart()
{
    const int chart = chartOfTab(view_mode_);
    if (chart >= 0) drawChart(chart);
}

QString RedClassWindow::conditionFor(int mode) const
{
    const int chart = chartOfTab(mode);
    // The Chart value doubles as the list index; value() gives an empty string when the list is
    // too short.
    return chart >= 0 ? classSpec_.conditions.value(chart) : QString();
}

QString RedClassWindow::cxGlKind(int mode) const
{
    const int chart = chartOfTab(mode);
    if (chart == CountChart) return classSpec_.countKind;
    // Above 0 means a sum chart, which leaves out both the count and the -1 of a table tab.
    return chart > 0 ? classSpec_.conditions.value(chart) : QString();
}

const Series& RedClassWindow::querySeries() const
{
    // This test must agree with the ones in queryValue and queryValueText: ratio codes can be
    // compared with a ratio code, not with a plain count.
    return classSpec_.ratioSeparator.isEmpty() ? attribute_values_ : ratio_codes_;
}

double RedClassWindow::queryValue() const
{
    if (classSpec_.ratioSeparator.isEmpty()) return ChartWindow::queryValue();
    // The typed ratio is turned into the same kind of code that ratio_codes_ holds.
    return ratioCodeOf(Text1->text(), classSpec_.ratioSeparator);
}

QString RedClassWindow::queryValueText(int value) const
{
    if (classSpec_.ratioSeparator.isEmpty()) return ChartWindow::queryValueText(value);
    return isFigure(value) ? ratioCodeText(value, classSpec_.ratioSeparator) : QString();
}

}  // namespace xylp
