/*
 * Sets up the red-class frame for primes against composites and adds two grids to the tables it
 * already has. The data list reads the base's split_, whereas fbt1 and zhfbt go back to the shared
 * state and test the reds again with isPrimeMark. fbt fills the three tables together, so opening
 * a table tab just picks a grid through tableView. Charts come through drawChart, where the count
 * and the two sums take different routes.
 */
#include "charts/attributes1/ui/prime_composite_window.h"

#include "charts/attributes1/prime_composite.h"
#include "charts/attributes1/ui/position_table.h"
#include "platform/ui/flex_grid.h"

#include <QLabel>

namespace xylp {

namespace {

const QString kPrimeSum = QStringLiteral("质数和");
const QString kCompositeSum = QStringLiteral("合数和");

RedClassWindowSpec primeSpec()
{
    RedClassWindowSpec setup;
    // Has to precede the settings below: it replaces the whole frame and would wipe out any made
    // earlier.
    setup.frame = RedClassWindow::countDistributionFrame();
    ChartWindowSpec& f = setup.frame;
    f.title = QStringLiteral("质合");
    f.queryLabel = QStringLiteral("质数个数");
    f.tabs = {QStringLiteral("数据列表"), QStringLiteral("质数个数折线图"), QStringLiteral("质数个数分布图"),
              QStringLiteral("质数号码分布图"), QStringLiteral("质数和折线图"), QStringLiteral("合数和折线图"),
              QStringLiteral("质合分布图")};
    f.usageNote = QStringLiteral("说明：质数号码：2 3 5 7 11 13 17 19 23 29 31 ;") + QString(50, u' ')
                  + QStringLiteral("合数号码：1 4 6 8 9 10 12 14 15 16 18 20 21 22 24 25 26 27 28 30 32 33");
    f.qhxzVariant = QhxzVariant::C;
    f.dataListColumns = 8;
    f.redsHeader = QStringLiteral("红球号码");
    setup.inFirst = isPrime;
    // The defaults 4 and 5 do not fit here, because tab 4 holds a grid; chartOfTab would take it
    // for the first sum's chart.
    setup.firstSumTab = 5;
    setup.secondSumTab = 6;
    // With ratioSeparator left empty, the query compares the prime count itself, and Text1 opens
    // with the newest draw's count.
    setup.conditions = {QStringLiteral("质数个数"), kPrimeSum, kCompositeSum};
    setup.countNote = QStringLiteral("上表为质数个数的出现个数在最后两期在历史上下期的分布情况");
    setup.xbKind = QStringLiteral("质数值种类");
    return setup;
}

}  // namespace

Form10::Form10(SharedState& state, QWidget* parent) : RedClassWindow(state, primeSpec(), parent)
{
    setObjectName(QStringLiteral("Form10"));
    Label9->clear();
    Label8->setFont(songti(9));
    // The loop goes over the addresses of the members so that it can store the new grids in them.
    // Both must exist before load, as fbt1 and zhfbt write to them.
    for (FlexGrid** grid : {&MSFlexGrid4, &MSFlexGrid5}) {
        *grid = new FlexGrid(this);
        (*grid)->hide();
        addView(*grid);
    }
    MSFlexGrid4->setObjectName(QStringLiteral("MSFlexGrid4"));
    MSFlexGrid5->setObjectName(QStringLiteral("MSFlexGrid5"));
    // Three distribution tables, one per tab: named by what each distributes.
    MSFlexGrid3->setAccessibleName(QStringLiteral("质数个数分布表"));
    MSFlexGrid4->setAccessibleName(QStringLiteral("各位质合分布表"));
    MSFlexGrid5->setAccessibleName(QStringLiteral("质数号码分布表"));
    // A click anywhere that the grid reports sorts it in ascending numeric order; repeated clicks
    // do not reverse it.
    connect(MSFlexGrid3, &FlexGrid::Click, this, [this] { MSFlexGrid3->Sort(GridSort::NumericAscending); });
    load();
}

void Form10::fbt()
{
    ChartWindow::fbt();
    fbt1();
    zhfbt();
}

void Form10::sjlbColumns()
{
    // Columns 2 to 7 complete the eight declared in dataListColumns, counted from 0.
    dataListColumn(2, QStringLiteral("质数号码"), 1500, textsOf(split_.firstNumbers));
    dataListColumn(3, QStringLiteral("质数个数"), 1000, countsOf(split_.firstCount));
    dataListColumn(4, QStringLiteral("合数号码"), 2000, textsOf(split_.secondNumbers));
    dataListColumn(5, QStringLiteral("合数个数"), 0, numbersOf(split_.secondCount));
    dataListColumn(6, kPrimeSum, 0, countsOf(split_.firstSum));
    dataListColumn(7, kCompositeSum, 0, countsOf(split_.secondSum));
}

QWidget* Form10::tableView(int mode) const
{
    // Tabs 4 and 7 are this window's own; tabs 1 and 3 fall through to the base, which answers
    // null for the rest.
    if (mode == 4) return MSFlexGrid5;
    if (mode == 7) return MSFlexGrid4;
    return RedClassWindow::tableView(mode);
}

void Form10::showTab(int mode)
{
    RedClassWindow::showTab(mode);
    // Both labels disappear on the data list and show on the other tabs, the table tabs included.
    Label1->setVisible(mode != 1);
    Label2->setVisible(mode != 1);
}

void Form10::drawChart(int chart)
{
    // The count chart is left to TXxs; the sums share one style, and the result of chartSeries
    // goes on to the scale labels.
    if (chart == CountChart) {
        TXxs();
        return;
    }
    showScaleLabels(chartSeries(mainSurface(), seriesOf(chart), 1, classSumChartStyle(2)));
}

TextTable Form10::cxGlFrame() const
{
    TextTable t;
    // The three lists run in parallel, one entry per column.
    t.header = {QStringLiteral("种类"), QStringLiteral("质数值"), QStringLiteral("出现次数"), QStringLiteral("出现概率")};
    t.widths = {500, 700, 800, 870};
    t.bold = {false, true, false, false};
    return t;
}

void Form10::fbt1()
{
    placeOverTabs(MSFlexGrid5, 350, 300, 100);
    MSFlexGrid5->setScrollBars(3);
    MSFlexGrid5->setRedraw(false);
    // Row 0 is the heading, so draw d sits in row d and number n in column n: a 7 in draw 12 goes
    // to cell (12, 7).
    MSFlexGrid5->setRows(std::max(state_.draw_count, 0) + 1);
    MSFlexGrid5->setCols(state_.number_space_size + 1);
    MSFlexGrid5->setTextMatrix(0, 0, QStringLiteral("期数"));
    for (int n = 1; n <= state_.number_space_size; ++n) {
        MSFlexGrid5->setColWidth(n, 330);
        MSFlexGrid5->setTextMatrix(0, n, QString::number(n));
    }
    for (int d = std::max(state_.first_draw_index, 1); d <= std::min(state_.last_draw_index, state_.draw_count); ++d) {
        MSFlexGrid5->setTextMatrix(d, 0, drawNumberLabel(state_, d));
        MSFlexGrid5->setCellAlignment(d, 0, CellAlign::CenterCenter);
        for (int p = 1; p <= std::min(state_.numbers_per_draw, 6); ++p) {
            const int n = state_.red(d, p);
            // A 0 stands for no number here; writing it would overwrite the draw label in column
            // 0.
            if (!n) continue;
            MSFlexGrid5->setTextMatrix(d, n, QString::number(n));
            MSFlexGrid5->setCellAlignment(d, n, CellAlign::CenterCenter);
            // Composites keep their plain figure; the colours below are for primes.
            if (!isPrimeMark(n)) continue;
            MSFlexGrid5->setCellBackColor(d, n, rgb(255, 0, 0));
            MSFlexGrid5->setCellForeColor(d, n, rgb(255, 255, 255));
            MSFlexGrid5->setCellFontBold(d, n, true);
        }
    }
    MSFlexGrid5->setRedraw(true);
}

void Form10::zhfbt()
{
    placeOverTabs(MSFlexGrid4, 350, 300, 100);
    MSFlexGrid4->setFixedRows(2);
    // A non-zero mark selects the first name, so 质 goes with the odd column of a pair and 合 with
    // the even one.
    fillPositionTable(MSFlexGrid4, state_, positionMarks(state_, isPrimeMark), QStringLiteral("质"), QStringLiteral("合"));
}

}  // namespace xylp
