// Form22: the back-test range and the two back-tests with their grid and chart.
#include "core/ui/formula_workbench_window.h"

#include "core/shared_state.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/picture_box.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <array>

namespace xylp {

namespace {

// Success is red and failure blue here; runSingleBacktest also uses the success colour for its
// "全对" cell.
constexpr Colour kSuccessColour = rgb(255, 0, 0);
constexpr Colour kFailureColour = rgb(0, 0, 255);
const QString kSuccessMark = QStringLiteral("√");
const QString kFailureMark = QStringLiteral("×");

// Text and colour come from the same flag, so a cell cannot show the mark of one outcome in the
// colour of the other.
void writeMark(FlexGrid* grid, int row, int col, bool success)
{
    grid->setTextMatrix(row, col, success ? kSuccessMark : kFailureMark);
    grid->setCellForeColor(row, col, success ? kSuccessColour : kFailureColour);
}

// Sequence number, draw number and the draw's numbers (left-aligned) in one row.
void writeDrawCells(FlexGrid* grid, const SharedState& state, int row, int sequence, int d)
{
    grid->setTextMatrix(row, 0, QString::number(sequence));
    grid->setTextMatrix(row, 1, state.drawNumberText(d));
    grid->setTextMatrix(row, 2, drawBallsText(state, d, BallsText::PlusBlue));
    grid->setCellAlignment(row, 2, CellAlign::LeftCenter);
}

// Gives an empty text when the statistics hold no rate, so the cell stays blank instead of showing
// a figure.
QString backtestRateText(const BacktestStats& stats)
{
    const auto rate = stats.rate();
    return rate ? formatRate(*rate) + u'%' : QString();
}

// The closing rows of a run from `row` on: successes, rate, longest success run, longest failure
// run, each label in `labelCol` and its value in the column after it.
void writeStatistics(FlexGrid* g, int row, int labelCol, const std::array<const char*, 4>& labels, const BacktestStats& s)
{
    const QString values[4] = {QString::number(s.successes), backtestRateText(s),
                               QString::number(s.longestSuccessRun) + QStringLiteral("期"),
                               QString::number(s.longestFailureRun) + QStringLiteral("期")};
    // Fills rows `row` to `row + 3`, so the caller must already have given the grid at least `row
    // + 4` rows.
    for (int i = 0; i < 4; ++i) {
        g->setTextMatrix(row + i, labelCol, QString::fromUtf8(labels[size_t(i)]));
        g->setTextMatrix(row + i, labelCol + 1, values[i]);
    }
}

}  // namespace

void Form22::fillRangeLists()
{
    // Newest draw first; the range starts as the newest 101 draws (100 judged).
    const QStringList draws = state_.drawNumberTexts(std::max(state_.first_draw_index, 1), state_.last_draw_index, true);
    for (QComboBox* c : {Combo1, Combo2}) {
        c->clear();
        c->addItems(draws);
    }
    // Both ends are dropped first, so when the loaded draws give no valid last index the range
    // stays unset and the span label is empty.
    range_first_.reset();
    range_last_.reset();
    if (state_.last_draw_index >= 1 && state_.last_draw_index <= state_.draw_count) {
        range_last_ = state_.last_draw_index;
        range_first_ = std::max({state_.last_draw_index - 100, state_.first_draw_index, 1});
        // The list runs from newest to oldest, so a draw's index is its distance from the last
        // draw: with last 500 and first 400 the index is 100. Setting the index in code does not
        // emit textActivated, which is why both ends are stored directly above.
        Combo1->setCurrentIndex(state_.last_draw_index - *range_first_);
        Combo2->setCurrentIndex(0);
    }
    showRangeSpan();
}

// Turns the chosen or typed draw number back into a draw index by comparing texts from the oldest
// draw on. A text that matches no draw leaves the earlier end as it was. The ends may be picked in
// reverse order; checkedRange() sorts them when a run starts.
void Form22::pickRange(bool first, const QString& text)
{
    const QString wanted = text.trimmed();
    for (int d = std::max(state_.first_draw_index, 1); d <= state_.last_draw_index; ++d) {
        if (state_.drawNumberText(d) != wanted) continue;
        (first ? range_first_ : range_last_) = d;
        break;
    }
    showRangeSpan();
}

void Form22::showRangeSpan()
{
    // The absolute value covers ends picked in reverse. The span is one less than the number of
    // draws: 400 to 500 covers 101 draws and shows 100, the number that can be judged by a
    // following draw.
    Label7_3->setText(range_first_ && range_last_ ? QString::number(std::abs(*range_last_ - *range_first_)) : QString());
}

// Both back-tests get their range here. An empty result means the user has already been told, so
// callers just return.
std::optional<BacktestRange> Form22::checkedRange()
{
    const auto range = orderedRange(state_, range_first_, range_last_);
    if (!range) {
        MsgBox::show(this, QStringLiteral("请先在“分析从”和“期到”中选择已载入的期号。"));
        return std::nullopt;
    }
    // Reading `*range_first_` relies on orderedRange() giving a range only when both ends are set.
    // The span label needs no update, since swapping the ends leaves the distance unchanged.
    if (*range_first_ != range->first) {  // a reversed range is put in order
        range_first_ = range->first;
        range_last_ = range->last;
        Combo1->setEditText(state_.drawNumberText(range->first));
        Combo2->setEditText(state_.drawNumberText(range->last));
    }
    return range;
}

// Resets the grid to the nine-column layout of the single-formula run. Heading 5 stays blank
// because runSingleBacktest() puts the chosen kill type there, and that method also raises the row
// count to fit the range.
void Form22::Showgrid()
{
    FlexGrid* g = MSFlexGrid1;
    g->Clear();
    g->setCols(9);
    g->setRows(5);
    const char* const headers[9] = {"序号", "期数", "号码", "运算结果", "取位结果", "", "正确", "正确数", "错误数"};
    for (int c = 0; c < 9; ++c) {
        g->setTextMatrix(0, c, QString::fromUtf8(headers[c]));
        g->setColAlignment(c, CellAlign::CenterCenter);
    }
    g->setColWidth(0, 500);
    g->setColWidth(2, 2400);
    for (int c = 6; c <= 8; ++c) g->setColWidth(c, 800);
}

// Reads the formula and settings from the widgets, runs the calculation, then fills the grid, the
// formula's note and the chart. The early returns come before the grid is touched, so a refused
// run leaves the former result on screen.
void Form22::runSingleBacktest()
{
    const QString formula = Text1->text();
    if (formula.trimmed().isEmpty()) {
        MsgBox::show(this, QStringLiteral("请先输入公式。"));
        return;
    }
    const auto range = checkedRange();
    if (!range) return;
    const KillSettings settings = killSettings();
    // The `xylp::` prefix is needed: inside the class the plain name finds this member instead of
    // the free function.
    const SingleBacktest run = xylp::runSingleBacktest(state_, evaluator_, formula, *range, settings);

    FlexGrid* g = MSFlexGrid1;
    g->setRedraw(false);
    Showgrid();
    const int n = range->draws();
    // One heading row, n draws, one row for the coming draw and four statistics rows. For 101
    // draws that is 107 rows: draws in 1 to 101, the next kill in 102, statistics in 103 to 106.
    g->setRows(n + 6);
    g->setTextMatrix(0, 5, killTypes_->checkedButton() ? killTypes_->checkedButton()->text() : QString());
    g->setColWidth(5, 1000);
    for (int r = 0; r < n; ++r) {
        const SingleBacktestDraw& draw = run.draws[size_t(r)];
        // The sequence number starts at 0 while the row starts at 1 below the heading.
        writeDrawCells(g, state_, r + 1, r, draw.draw);
        g->setTextMatrix(r + 1, 3, draw.result);
        // What this draw predicts for the next one goes into the next row.
        g->setTextMatrix(r + 2, 4, draw.kill.shown);
        g->setTextMatrix(r + 2, 5, draw.kill.shown);
        // Without a verdict the prediction is still shown, but the mark and both counts stay
        // blank.
        if (!draw.verdict) continue;
        const KillVerdict& v = *draw.verdict;
        writeMark(g, r + 2, 6, v.success);
        // The counts are written only for a success. If 3 kills were requested and 3 succeeded,
        // column 7 says "全对" in red; with 2 of them it shows 2.
        if (v.success) {
            const bool all = v.successes == draw.kill.requested;
            g->setTextMatrix(r + 2, 7, all ? QStringLiteral("全对") : QString::number(v.successes));
            if (all) g->setCellForeColor(r + 2, 7, kSuccessColour);
            g->setTextMatrix(r + 2, 8, QString::number(v.failures));
        }
    }
    // The loop has already written the last draw's prediction into this row, so the label and the
    // next kill must be set after it to replace those texts.
    const int last = n + 1;
    g->setTextMatrix(last, 4, QStringLiteral("下期杀码:"));
    g->setTextMatrix(last, 5, run.nextKill().shown);
    writeStatistics(g, last + 1, 4, {"成功数:", "成功率", "最大连对", "最大连错"}, run.stats);
    g->setRedraw(true);

    // The box's own text goes in and the annotated one comes out, so a second run starts from the
    // name the first one left. Without a rate the name is kept.
    if (const auto rate = run.stats.rate()) Text5->setText(annotatedName(Text5->text(), range->judged(), formatRate(*rate)));
    // Kept so that eventFilter() can draw the chart again when its size changes.
    lastRun_ = run;
    ZS(run);
}

// Draws the successes of each judged draw as a line chart. The value at x = d belongs to the
// prediction made from draw d, which the grid shows one row lower, beside the draw that decides
// it. The picture is wiped first, so the method can be called repeatedly for the same run.
void Form22::ZS(const SingleBacktest& run)
{
    PictureBox* p = Picture1;
    const BacktestRange& range = run.range;
    // Takes a draw index, not a position; a draw without a verdict counts as a default
    // KillVerdict.
    auto count = [&](int d) { return double(run.draws[size_t(d - range.first)].verdict.value_or(KillVerdict{}).successes); };
    p->setBackColor(rgb(255, 255, 255));
    p->Cls();
    p->setDrawWidth(1);
    p->setAutoRedraw(true);
    p->Scale(range.first, 4, range.last > range.first ? range.last : range.first + 1, -1);
    p->setDrawStyle(DrawStyle::Dot);
    for (int y = 0; y <= 3; ++y) p->Line(range.first, y, std::max(range.last, range.first + 1), y, rgb(0, 100, 0));
    p->setDrawStyle(DrawStyle::Solid);
    auto label = [&](int d) {
        p->setCurrentX(d);
        p->setCurrentY(count(d));
        p->Print(plainText(count(d)));
    };
    // Each step also draws the segment to i + 1, so it ends two before the last draw, which has no
    // following draw in the range. For 400 to 500 the final segment runs from 498 to 499, and 499
    // gets its label after the loop.
    for (int i = range.first; i <= range.last - 2; ++i) {
        p->setDrawWidth(2);
        p->Circle(i, count(i), 0.02, rgb(0, 100, 255));
        label(i);
        p->Line(i, count(i), i + 1, count(i + 1), rgb(255, 0, 0));
    }
    if (range.last - 1 >= range.first) label(range.last - 1);
}

// Judges each selected formula and their combined outcome over one range. It leaves the formula
// note, lastRun_ and the chart alone, so the chart keeps showing the latest single-formula run.
void Form22::runMultiBacktest()
{
    QStringList formulas;
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->isSelected()) formulas << List1->item(i)->text();
    if (formulas.isEmpty()) {
        MsgBox::show(this, QStringLiteral("请先在公式列表中选择要分析的公式。"));
        return;
    }
    const auto range = checkedRange();
    if (!range) return;
    const MultiBacktest run = xylp::runMultiBacktest(state_, evaluator_, formulas, *range);

    const int m = int(formulas.size());
    const int n = range->draws();
    // Columns 0 to 2 describe the draw and the m formulas follow, so four formulas take columns 3
    // to 6 and the overall result column 7.
    const int overallCol = m + 3;
    FlexGrid* g = MSFlexGrid1;
    g->setRedraw(false);
    g->Clear();
    g->setCols(m + 4);
    // Heading, n draws, the row for the coming draw, an empty row and four statistics rows, which
    // start at n + 3.
    g->setRows(7 + n);
    for (int c = 0; c < m + 4; ++c) g->setColAlignment(c, CellAlign::CenterCenter);
    g->setTextMatrix(0, 0, QStringLiteral("序号"));
    g->setTextMatrix(0, 1, QStringLiteral("期数"));
    g->setTextMatrix(0, 2, QStringLiteral("开奖号码"));
    for (int j = 0; j < m; ++j) g->setTextMatrix(0, 3 + j, formulas[j]);
    g->setTextMatrix(0, overallCol, QStringLiteral("综合情况"));
    g->setColWidth(2, 2400);
    for (int r = 1; r <= n; ++r) {
        const int i = r - 1;
        writeDrawCells(g, state_, r, r - 1, range->first + i);
        if (i >= n - 1) continue;  // the last draw of the range is not judged
        // Indexed by formula, then by position in the range. The mark goes one row down, beside
        // the draw that decides the prediction.
        for (int j = 0; j < m; ++j) writeMark(g, r + 1, 3 + j, run.misses[size_t(j)][size_t(i)]);
        writeMark(g, r + 1, overallCol, run.overall[size_t(i)]);
    }
    g->setTextMatrix(n + 1, 2, QStringLiteral("下期杀码:"));
    // The last kill of each formula comes from the final draw of the range and so applies to the
    // draw after it.
    for (int j = 0; j < m; ++j) g->setTextMatrix(n + 1, 3 + j, QString::number(run.kills[size_t(j)].back()));
    writeStatistics(g, n + 3, 2, {"总成功数:", "总成功率:", "总最大连对:", "总最大连错:"}, run.stats);
    g->setRedraw(true);
}

}  // namespace xylp
