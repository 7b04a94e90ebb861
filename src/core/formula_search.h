// The formula search: every formula of the library (or of the random list) is walked as a plan of
// the chosen kind from the start draw, and its completed plans are counted: hits, misses, and the
// current and longest runs of each. The statistics grid shows them, best rate first after a sort.
#pragma once

#include "core/plan_backtest.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace xylp {

struct SharedState;
class FormulaEvaluator;

// The statistics of one formula over the completed plans of its walk, in walk order.
struct FormulaStats {
    int plans = 0;
    int hits = 0;
    int misses = 0;
    int currentMissRun = 0;
    int longestMissRun = 0;
    int currentHitRun = 0;
    int longestHitRun = 0;

    void add(bool hit);
};

// One search, run formula by formula so a window can show its progress between steps. Formula
// numbers 1 .. formulaCount - 1 are searched (number k is formulas[k]; number 0 never is); a number
// past the end of the list has no plans.
class FormulaSearch {
public:
    FormulaSearch(SharedState& state, FormulaEvaluator& evaluator, const PlanSettings& settings, int startDraw,
                  const QStringList& formulas, int formulaCount);

    int formulaCount() const { return count_; }  // Gs_Gs
    int next() const { return next_; }            // the formula number the next step searches
    bool done() const { return next_ >= count_; }
    void step();
    void run();

    // Entries 0 .. formulaCount (entry 0 and the last stay empty).
    const std::vector<FormulaStats>& stats() const { return stats_; }

private:
    PlanWalker walker_;
    PlanSettings settings_;
    int start_;
    QStringList formulas_;
    int count_;
    int next_ = 1;
    std::vector<FormulaStats> stats_;
};

// The statistics grid: eight columns with their headers and widths in twips, and the cells of the
// row of formula `number` (the rate is empty for a formula without completed plans).
constexpr int kSearchGridColumns = 8;
const std::array<QString, kSearchGridColumns>& searchGridHeaders();
const std::array<int, kSearchGridColumns>& searchGridWidths();
std::array<QString, kSearchGridColumns> searchGridRow(int number, const FormulaStats& stats);

}  // namespace xylp
