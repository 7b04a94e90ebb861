// Back-tests of kill formulas over a range of draws: at every draw of the range the formula is
// evaluated, its result becomes kill numbers and those are judged against the next draw. The last
// draw of the range is not judged; its kill numbers are the ones for the draw after the range.
// A draw succeeds only when every kill number misses it.
//
// Entry points (the formula workbench's two back-test keys): orderedRange, then
// runSingleBacktest (one formula with the window's kill settings) or runMultiBacktest (several
// formulas as red kills, each result taken modulo the number space).
#pragma once

#include "core/formula_kill.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace xylp {

class FormulaEvaluator;
struct SharedState;

struct BacktestRange {
    int first = 0;
    int last = 0;
    int judged() const { return last - first; }  // draws that have a following draw in the range
    int draws() const { return last - first + 1; }
};

// The range between two picked draw indexes, in order. Nothing when an end is not picked or not
// a loaded draw.
std::optional<BacktestRange> orderedRange(const SharedState& state, std::optional<int> a, std::optional<int> b);

// Success statistics of a run.
struct BacktestStats {
    int successes = 0;
    int longestSuccessRun = 0;
    int longestFailureRun = 0;
    int judged = 0;
    std::optional<double> rate() const;  // successes in percent of the judged draws
    void count(bool success);

private:
    int successRun_ = 0, failureRun_ = 0;
};

// A rate in the form "##.0": no leading zero, one decimal ("85.0", "5.3", ".0").
QString formatRate(double rate);
// The name box after a run: the name up to its first "," and ",近<judged>期成功率：<rate>%".
QString annotatedName(const QString& name, int judged, const QString& rateText);

// The verdict on the kills one draw made, judged against the next draw.
struct KillVerdict {
    bool success = false;  // every kill number missed (a draw without kill numbers fails)
    int successes = 0;     // kill numbers that missed
    int failures = 0;      // kill numbers that hit
};

struct SingleBacktestDraw {
    int draw = 0;
    QString result;                      // the formula's value at the draw
    Kill kill;                           // its kill numbers, for the next draw
    std::optional<KillVerdict> verdict;  // for every draw but the last of the range
};

struct SingleBacktest {
    BacktestRange range;
    std::vector<SingleBacktestDraw> draws;  // range.first .. range.last
    BacktestStats stats;
    const Kill& nextKill() const { return draws.back().kill; }
};

SingleBacktest runSingleBacktest(SharedState& state, FormulaEvaluator& evaluator, const QString& formula,
                                 const BacktestRange& range, const KillSettings& settings);

// The red kill number of a result in the several-formula test: the whole number nearest to it
// modulo the number space, 0 becoming the top number (66 kills 33, 34 kills 1, -5 kills 28).
int multiKillNumber(double value, int numberSpace);

struct MultiBacktest {
    BacktestRange range;
    // kills[i][d - range.first]: formula i's kill number at draw d; misses[i][...] for d < last.
    std::vector<std::vector<int>> kills;
    std::vector<std::vector<char>> misses;
    std::vector<char> overall;  // per judged draw: every formula's kill missed
    BacktestStats stats;
};

MultiBacktest runMultiBacktest(SharedState& state, FormulaEvaluator& evaluator, const QStringList& formulas,
                               const BacktestRange& range);

}  // namespace xylp
