// The fractal-shape load over the whole shipped history (program/data): the ranks of every draw,
// the classification of every draw, the texts, the forecast, the fresh scores and the picks,
// beside the ranking of every draw alone, and the scoring window's re-score.
#include "numbers/fractal_shapes.h"
#include "numbers/number_counts.h"
#include "numbers/scoring_rules.h"
#include "numbers/strength_rank.h"
#include "support/shipped_history.h"

#include <benchmark/benchmark.h>

namespace {

using namespace xylp;

SharedState& history()
{
    static SharedState s = xylp::test::shippedHistory();
    return s;
}

void BM_RankEveryDrawAlone(benchmark::State& st)
{
    const SharedState& s = history();
    for (auto _ : st) {
        StrengthRanks r = rankAnalysisWindow(s);
        benchmark::DoNotOptimize(r);
    }
    st.counters["draws"] = s.last_draw_index;
}
BENCHMARK(BM_RankEveryDrawAlone)->Unit(benchmark::kMillisecond);

void BM_FractalLoad(benchmark::State& st)
{
    SharedState& s = history();
    for (auto _ : st) {
        FractalTables t = computeFractal(s);
        benchmark::DoNotOptimize(t);
    }
    st.counters["draws"] = s.last_draw_index;
}
BENCHMARK(BM_FractalLoad)->Unit(benchmark::kMillisecond);

void BM_Rescore(benchmark::State& st)
{
    SharedState& s = history();
    for (auto _ : st) {
        rescoreNumbers(s);
        benchmark::DoNotOptimize(s.number_scores);
    }
}
BENCHMARK(BM_Rescore)->Unit(benchmark::kMillisecond);

}  // namespace
