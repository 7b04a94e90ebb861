/*
 * Shows how many numbers each draw repeats from the draw before it. JxGc() derives repeats_ from
 * the shared state, and the data list, the chart, the per-number table and the query all read that
 * one series, so compute() has to run before them. The distribution grid is the exception: it
 * marks its cells from state_ directly. fbt() fills both that grid and the per-number table, while
 * showTab() only switches the visible widget and draws the chart for tab 2.
 */
#include "charts/attributes2/ui/repeat_window.h"

#include "charts/attributes2/count_chart.h"
#include "charts/attributes2/ui/number_grid.h"
#include "platform/ui/digital.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/picture_box.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace xylp {

namespace {

// The order of the tabs fixes the mode numbers 1 to 3 that showTab() and conditionFor() test.
ChartWindowSpec repeatSpec()
{
    ChartWindowSpec setup;
    setup.title = QStringLiteral("重号");
    setup.tabs = {QStringLiteral("数据列表"), QStringLiteral("重号个数"), QStringLiteral("分布图")};
    setup.usageNote = QStringLiteral("说明：重号为与上期相同的号码");
    setup.dataListColumns = 5;
    setup.redsWidth = 3000;
    setup.dataListScrollBars = 2;
    return setup;
}

}  // namespace

Form15::Form15(SharedState& state, QWidget* parent) : ChartWindow(state, repeatSpec(), parent)
{
    setObjectName(QStringLiteral("Form15"));
    // This window's names: the distribution grid MSFlexGrid2, the per-number table MSFlexGrid3,
    // the note under the tab strip Label1.
    renameControls({{MSFlexGrid3, "MSFlexGrid2"},
                    {MSFlexGrid2, "MSFlexGrid3"},
                    {Label1, "scaleTop"},
                    {Label2, "scaleBottom"},
                    {Label4, "Label1"}});
    Label9->hide();
    placeInTwips(Frame2, 120, 60, 10500, 660);
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("close"));
    placeInTwips(close, 10800, 180, 900, 440);
    connect(close, &QPushButton::clicked, this, [this] { close_to_main(); });
    // Renaming changes object names, not members: the member MSFlexGrid2 is still the side table,
    // though its object name is now MSFlexGrid3.
    placeInTwips(MSFlexGrid2, 8450, 780, 3250, 4600);
    load();
}

void Form15::JxGc() { repeats_ = repeatSeries(state_); }

void Form15::compute()
{
    JxGc();
    attribute_values_ = repeats_.repeat_count;
    // The query box starts with the first red of the last draw, or blank when the draw table holds
    // none there.
    Text1->setText(state_.draw_table.isEmpty(1, state_.last_draw_index) ? QString()
                                                                       : QString::number(state_.red(state_.last_draw_index, 1)));
}

void Form15::sjlbColumns()
{
    const int first = std::max(state_.first_draw_index, 1);
    MSFlexGrid1->setRowHeight(-1, 280);
    MSFlexGrid1->setColWidth(0, 1200);
    MSFlexGrid1->setTextMatrix(0, 0, QStringLiteral("期数"));
    dataListColumn(2, QStringLiteral("重复号码"), 1500, textsOf(repeats_.repeat_text));
    dataListColumn(3, QStringLiteral("重复个数"), 1000, countsOf(repeats_.repeat_count));
    const int perDraw = state_.numbers_per_draw;
    // A draw of 6 numbers with 2 repeats shows 4 new ones. The first draw of the window stays
    // blank, as does a draw whose repeat count is no figure.
    dataListColumn(4, QStringLiteral("新码个数"), 0, [this, first, perDraw](int d) {
        const int repeats = seriesAt(repeats_.repeat_count, d);
        return d > first && isFigure(repeats) ? QString::number(perDraw - repeats) : QString();
    });
}

void Form15::fbt()
{
    txzs();
    init();
}

void Form15::txzs()
{
    placeOverTabs(MSFlexGrid3, 350, 300, 100);
    const int first = std::max(state_.first_draw_index, 1), last = std::min(state_.last_draw_index, state_.draw_count);
    fillNumberGrid(MSFlexGrid3, state_, [this, first, last](int d) {
        // The set gives the marks in ascending order and without duplicates; the grid filler takes
        // a vector.
        const std::set<int> m = repeatGridMarks(state_, d, first, last);
        return std::vector<int>(m.begin(), m.end());
    });
}

void Form15::init()
{
    const int numbers = state_.number_space_size;
    // The counts are indexed by the number itself, so entry n belongs to number n and the vector
    // must reach index numbers.
    const std::vector<int> counts = repeatCounts(repeats_, state_.first_draw_index, state_.last_draw_index, numbers);
    int total = 0;
    for (int c : counts) total += c;
    TextTable t;
    t.header = {QStringLiteral("号码"), QStringLiteral("重复次数"), QStringLiteral("百分比")};
    t.widths = {400, 1000, 1000};
    for (int n = 1; n <= numbers; ++n) {
        const int c = counts[size_t(n)];
        // A number's share is taken of all repeats, not of the draws: 3 repeats out of 60 give 5.
        // With no repeats at all the share is 0, which avoids dividing by zero.
        t.rows.push_back({QString::number(n), c ? QString::number(c) : QString(),
                          repeatShareText(total ? 100.0 * c / total : 0)});
    }
    fillTable(MSFlexGrid2, t);
}

void Form15::TXxs()
{
    LineChartStyle style = countChartStyle();
    style.blankZeroLabels = true;  // a draw without repeats: at 0 with an empty label
    chartSeries(mainSurface(), repeats_.repeat_count, 1, style);
    Label1->hide();
    Label2->hide();
}

void Form15::showTab(int mode)
{
    // The cast gives the nested conditionals a common type, since FlexGrid and PictureBox pointers
    // do not convert to each other.
    showOnly(mode == 1 ? MSFlexGrid1 : mode == 2 ? static_cast<QWidget*>(Picture1) : mode == 3 ? MSFlexGrid3 : nullptr);
    if (mode == 2) TXxs();
}

QString Form15::conditionFor(int mode) const { return mode == 2 ? QStringLiteral("重复号") : QString(); }

void Form15::run_query()
{
    const QueryRange range = queryRange(state_, fromList->currentText(), toList->currentText());
    const std::vector<int> found = repeatQuery(repeats_, range.from, range.to, readLenient(Text1->text()));
    // The 5 is the column count set as dataListColumns in repeatSpec(); the two must change
    // together.
    colourQueryRows(found, 5);
    Digital1->setDigital(double(found.size()));
}

}  // namespace xylp
