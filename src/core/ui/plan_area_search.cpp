// The formula search with its progress, the statistics grid, and the random formulas.
#include "core/ui/plan_area.h"

#include "core/formula_search.h"
#include "core/shared_state.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/msg_box.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QComboBox>
#include <QTabWidget>

namespace xylp {

namespace {
// How long the search runs between two looks at the window's events.
constexpr int kSearchSliceMs = 40;
}  // namespace

void PlanArea::RED_Search() { search(PlanKind::Red); }

void PlanArea::RXDM_Search() { search(PlanKind::Banker); }

void PlanArea::setSearching(bool on)
{
    searching_ = on;
    // While a search runs only the window's other parts stay usable; the plan controls wait.
    for (QWidget* w : std::initializer_list<QWidget*>{SSTab1_, Command2, Command3, Command15, Command16, Command17,
                                                      MSFlexGrid1, Option1_0, Option1_1, Option5_0, Option5_9,
                                                      refreshButton, Combo9, Text28})
        w->setEnabled(!on);
}

// Runs on the window's own thread, one step at a time, and lets events through about every 40 ms.
// The finished statistics go to the grid, whose sorted top rows then fill the slots.
void PlanArea::search(PlanKind kind)
{
    if (searching_) return;
    // Must come before the start draw is worked out: for red it sets shape_count_1, which the
    // message below tests.
    const std::optional<PlanSettings> settings = readSettings(kind);
    if (!settings) return;
    // A read error blocks the search only when Gs_Gs is 1 or less; with a larger count the search
    // goes on in spite of it.
    if (fixedMode() && state_.Gs_Gs <= 1 && !libraryError_.isEmpty()) {
        message(QStringLiteral("公式库无法读取，不能搜索公式。\n") + libraryError_);
        return;
    }
    const int start = planStartDraw(state_, Text28->text());
    if (start == 0) {
        message(state_.shape_count_1 == 0
                    ? QStringLiteral("没有选择计划期数，不能搜索公式。")
                    : QStringLiteral("起始期数“%1”不在已载入的开奖数据中，不能搜索公式。").arg(Text28->text().trimmed()));
        return;
    }

    const int slot = CT();
    if (slot >= 0) Text4[size_t(slot)]->clear();
    FormulaSearch search(state_, evaluator_, *settings, start, formulas(), state_.Gs_Gs);
    // A maximum of at least 1 is needed because QProgressBar shows a busy indicator for the range
    // 0 to 0.
    ProgressBar1->setRange(0, std::max(state_.Gs_Gs, 1));
    ProgressBar1->setValue(0);
    stopSearch_ = false;
    // Set before the first processEvents, so a timer tick, refresh, grid click or second search
    // arriving from there returns at once.
    setSearching(true);
    // processEvents may delete this object. The pointer is then null, and no member may be
    // touched, not even stopSearch_, which is why it is tested first.
    QPointer<PlanArea> alive(this);
    QElapsedTimer slice;
    slice.start();
    while (!search.done()) {
        ProgressBar1->setValue(search.next());
        search.step();
        if (slice.elapsed() >= kSearchSliceMs) {
            QCoreApplication::processEvents();
            if (!alive) return;  // the window went away meanwhile
            if (stopSearch_) break;
            slice.restart();
        }
    }
    // Must precede MSFlexGrid1_Click, which does nothing while searching_ is set. A stopped search
    // also gets its controls back, but leaves the grid as it was.
    setSearching(false);
    if (stopSearch_) return;
    ProgressBar1->setValue(ProgressBar1->maximum());

    show_tj(search.stats());
    MSFlexGrid1_Click();
    // The click has already refreshed the plan by selectedKind(); this computes it with the kind
    // that was searched.
    if (CT() >= 0) kind == PlanKind::Red ? RX15_DT() : RXDM_DT();
}

void PlanArea::show_tj(const std::vector<FormulaStats>& stats)
{
    FlexGrid* g = MSFlexGrid1;
    g->setRedraw(false);
    g->Clear();
    const int count = std::max(state_.Gs_Gs, 0);
    g->setCols(kSearchGridColumns);
    g->setRows(count + 2);
    for (int c = 0; c < kSearchGridColumns; ++c) {
        g->setTextMatrix(0, c, searchGridHeaders()[size_t(c)]);
        g->setColWidth(c, searchGridWidths()[size_t(c)]);
    }
    // Row i shows stats[i], and index 0 is skipped because row 0 holds the headings. With Gs_Gs at
    // 51 the grid has 53 rows: 1 to 50 are filled if stats reaches that far, 51 and 52 stay blank.
    for (int i = 1; i < count && size_t(i) < stats.size(); ++i) {
        const auto row = searchGridRow(i, stats[size_t(i)]);
        for (int c = 0; c < kSearchGridColumns; ++c) {
            g->setTextMatrix(i, c, row[size_t(c)]);
            g->setCellAlignment(i, c, CellAlign::CenterTop);
        }
    }
    g->setRedraw(true);
    gridHasResults_ = true;
}

void PlanArea::MSFlexGrid1_Click()
{
    // A click on a grid that holds no search yet would only empty the slots.
    if (!gridHasResults_ || searching_) return;
    FlexGrid* g = MSFlexGrid1;
    // Best rate first: the rates are compared as numbers.
    g->setRow(1);
    // The selection runs from row 1 to the last row, which keeps the headings out of the sort;
    // column 1 is the key.
    g->setRowSel(g->Rows() - 1);
    g->setCol(1);
    g->setColSel(1);
    g->Sort(GridSort::NumericDescending);
    g->setCol(0);
    for (int r = 1; r <= kPlanSlots; ++r) {
        const QString number = g->TextMatrix(r, 0);
        Text8[size_t(r - 1)]->setText(number);
        // Text9 gets the number only for now: the refresh below puts the formula itself into the
        // current slot, while the other slots go on showing the number.
        Text9[size_t(r - 1)]->setText(number);
    }
    refreshPlan();
}

void PlanArea::generateRandomFormulas()
{
    const RandomFormulaResult r = sjgs(state_, formulaShape(), Text18->text());
    // On failure List3 keeps the formulas it already shows.
    if (!r.ok) {
        message(r.message);
        return;
    }
    List3->clear();
    List3->addItems(r.formulas);
}

}  // namespace xylp
