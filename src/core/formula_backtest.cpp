/*
 * Runs kill formulas over a range of past draws and measures how often the numbers they name stay
 * out of the following draw. Both runs move the state's current draw through the range, evaluate
 * there and judge against the next draw. The verdicts go in draw order into BacktestStats, which
 * keeps the successes and the longest runs.
 */
#include "core/formula_backtest.h"

#include "core/formula_evaluator.h"
#include "core/shared_state.h"

#include <algorithm>
#include <cmath>

namespace xylp {

// The ends may come in either order: 7 and 3 give 3..7. A missing end, or one that is not a loaded
// draw, gives no range.
std::optional<BacktestRange> orderedRange(const SharedState& state, std::optional<int> a, std::optional<int> b)
{
    if (!a || !b) return std::nullopt;
    auto loaded = [&](int d) { return d >= 1 && d <= state.draw_count && d < state.draw_table.columns(); };
    if (!loaded(*a) || !loaded(*b)) return std::nullopt;
    return BacktestRange{std::min(*a, *b), std::max(*a, *b)};
}

std::optional<double> BacktestStats::rate() const
{
    if (judged <= 0) return std::nullopt;
    return successes * 100.0 / judged;
}

// Must be called in draw order, since each verdict ends the opposite run: two successes, a failure
// and a success leave a longest success run of 2. The judged count is set by the caller.
void BacktestStats::count(bool success)
{
    if (success) {
        ++successes;
        failureRun_ = 0;
        longestSuccessRun = std::max(longestSuccessRun, ++successRun_);
    } else {
        successRun_ = 0;
        longestFailureRun = std::max(longestFailureRun, ++failureRun_);
    }
}

QString formatRate(double rate)
{
    // One decimal, halves away from zero; the whole part is left out when it is 0.
    const long long tenths = std::llround(std::fabs(rate) * 10.0);
    const long long whole = tenths / 10;
    // The test on tenths keeps -0.04, which rounds to zero, from showing as "-.0".
    QString text = (rate < 0 && tenths != 0) ? QStringLiteral("-") : QString();
    if (whole != 0) text += QString::number(whole);
    return text + u'.' + QString::number(tenths % 10);
}

QString annotatedName(const QString& name, int judged, const QString& rateText)
{
    // The suffix starts with a comma, so cutting at the first comma replaces an earlier suffix
    // instead of adding a second one.
    return name.section(u',', 0, 0) + QStringLiteral(",近") + QString::number(judged) + QStringLiteral("期成功率：") +
           rateText + u'%';
}

SingleBacktest runSingleBacktest(SharedState& state, FormulaEvaluator& evaluator, const QString& formula,
                                 const BacktestRange& range, const KillSettings& settings)
{
    SingleBacktest run;
    run.range = range;
    run.stats.judged = range.judged();
    run.draws.reserve(size_t(range.draws()));
    for (int d = range.first; d <= range.last; ++d) {
        state.current_draw_index = d;
        SingleBacktestDraw row;
        row.draw = d;
        row.result = evaluator.EvaluateExpr(formula);
        row.kill = killNumbersOf(row.result, settings);
        // The last draw gets a result but no verdict: a range of 3..7 judges draws 3 to 6 against
        // draws 4 to 7.
        if (d < range.last) {
            KillVerdict v;
            for (double x : row.kill.numbers) {
                if (killMisses(settings.killType, x, state, d + 1))
                    ++v.successes;
                else
                    ++v.failures;
            }
            // One number that turns up fails the whole draw, and so does a formula that names no
            // number.
            v.success = !row.kill.numbers.empty() && v.failures == 0;
            run.stats.count(v.success);
            row.verdict = v;
        }
        run.draws.push_back(std::move(row));
    }
    return run;
}

int multiKillNumber(double value, int numberSpace)
{
    if (numberSpace <= 0) return 0;
    const int k = int(wholeModulo(value, numberSpace));
    // Remainder 0 stands for the highest number: in a space of 33, 66 gives 33 and 35 gives 2.
    return k == 0 ? numberSpace : k;
}

MultiBacktest runMultiBacktest(SharedState& state, FormulaEvaluator& evaluator, const QStringList& formulas,
                               const BacktestRange& range)
{
    MultiBacktest run;
    run.range = range;
    run.stats.judged = range.judged();
    const size_t n = size_t(range.draws());
    for (const QString& formula : formulas) {
        std::vector<int> kills(n);
        std::vector<char> misses(n - 1);
        for (int d = range.first; d <= range.last; ++d) {
            state.current_draw_index = d;
            const int k = multiKillNumber(evaluator.evaluateValue(formula).lenient(), state.number_space_size);
            kills[size_t(d - range.first)] = k;
            if (d < range.last) misses[size_t(d - range.first)] = killMisses(KillType::Red, k, state, d + 1);
        }
        run.kills.push_back(std::move(kills));
        run.misses.push_back(std::move(misses));
    }
    // Starting at 1 lets the loop below clear each draw on which some formula failed; with no
    // formulas every judged draw counts as a failure.
    run.overall.assign(n - 1, formulas.isEmpty() ? 0 : 1);
    for (const auto& misses : run.misses)
        for (size_t i = 0; i < misses.size(); ++i) run.overall[i] = run.overall[i] && misses[i];
    for (char ok : run.overall) run.stats.count(ok);
    return run;
}

}  // namespace xylp
