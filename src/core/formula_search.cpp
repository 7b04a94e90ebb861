/*
 * Replays formulas over past draws and keeps running counts of how their plans ended. Each step
 * takes the next formula number and hands the walker a callback that feeds the completed plans, in
 * walk order, into that number's counters; the plan still open at the end is not counted. The grid
 * functions turn those counters into table cells.
 */
#include "core/formula_search.h"

#include "core/shared_state.h"

#include <algorithm>

namespace xylp {

void FormulaStats::add(bool hit)
{
    ++plans;
    if (hit) {
        ++hits;
        currentMissRun = 0;
        // Incremented before the comparison, so the run includes this plan: the results hit, hit,
        // miss, hit leave a current run of 1 and a longest of 2.
        longestHitRun = std::max(longestHitRun, ++currentHitRun);
    } else {
        ++misses;
        longestMissRun = std::max(longestMissRun, ++currentMissRun);
        currentHitRun = 0;
    }
}

FormulaSearch::FormulaSearch(SharedState& state, FormulaEvaluator& evaluator, const PlanSettings& settings,
                             int startDraw, const QStringList& formulas, int formulaCount)
    : walker_(state, evaluator),
      settings_(settings),
      start_(startDraw),
      formulas_(formulas),
      count_(std::max(formulaCount, 0)),
      stats_(size_t(count_) + 1)
{
}

void FormulaSearch::step()
{
    if (done()) return;
    const int number = next_++;
    // The number is already used up here, so an unusable start or a short list still lets run()
    // finish.
    if (start_ < 1 || number >= formulas_.size()) return;
    FormulaStats& stats = stats_[size_t(number)];
    walker_.walk(formulas_[number], settings_, start_, [&stats](const Plan& plan) { stats.add(plan.hit); });
}

void FormulaSearch::run()
{
    while (!done()) step();
}

const std::array<QString, kSearchGridColumns>& searchGridHeaders()
{
    static const std::array<QString, kSearchGridColumns> headers = {
        QStringLiteral("公式"),     QStringLiteral("成功率"),   QStringLiteral("挂"),       QStringLiteral("计划数"),
        QStringLiteral("当前连挂"), QStringLiteral("最大连挂"), QStringLiteral("当前连中"), QStringLiteral("最大连中"),
    };
    return headers;
}

const std::array<int, kSearchGridColumns>& searchGridWidths()
{
    static const std::array<int, kSearchGridColumns> widths = {500, 700, 400, 600, 800, 800, 800, 800};
    return widths;
}

std::array<QString, kSearchGridColumns> searchGridRow(int number, const FormulaStats& s)
{
    // The column headed "计划数" shows the hits, as it always has.
    return {QString::number(number),         rateText(s.hits, s.plans),
            QString::number(s.misses),       QString::number(s.hits),
            QString::number(s.currentMissRun), QString::number(s.longestMissRun),
            QString::number(s.currentHitRun),  QString::number(s.longestHitRun)};
}

}  // namespace xylp
