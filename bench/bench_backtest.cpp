// Back-testing kill formulas over the whole history: one formula with the workbench's settings,
// and ten formulas together.
#include "core/formula_backtest.h"
#include "core/formula_evaluator.h"
#include "core/shared_state.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <random>

namespace {

// A history of `count` random draws, oldest first at index 1.
void loadHistory(xylp::SharedState& s, int count)
{
    // The fixed seed repeats the same draws on each call, so the 500-draw history equals the first
    // 500 draws of the 5000-draw one.
    std::mt19937 gen(11);
    // One extra slot, because draws start at index 1 and the last one sits at index count.
    s.draw_table.allocate(count + 1);
    for (int d = 1; d <= count; ++d) {
        std::vector<int> reds(33);
        for (int i = 0; i < 33; ++i) reds[size_t(i)] = i + 1;
        std::shuffle(reds.begin(), reds.end(), gen);
        // After the shuffle the first six entries are distinct reds; only these are sorted, and
        // the other 27 go unused.
        std::sort(reds.begin(), reds.begin() + 6);
        // Numbers rise with d and roll over every 153 draws: d = 152 gives 2000153, d = 153 gives
        // 2001001.
        const int number = 2000000 + (d / 153) * 1000 + d % 153 + 1;
        s.draw_table.set(0, d, number, QString::number(number));
        for (int p = 1; p <= 6; ++p) s.draw_table.set(p, d, reds[size_t(p - 1)], xylp::twoDigit(reds[size_t(p - 1)]));
        const int blue = int(gen() % 16) + 1;
        s.draw_table.set(7, d, blue, xylp::twoDigit(blue));
    }
    s.draw_count = count;
    s.first_draw_index = 1;
    s.last_draw_index = count;
}

// The single back-test runs only the first entry, so reordering the list changes what it measures.
const QStringList kFormulas = {"abs(PR6<1>-R6)", "HZ%33+AC", "(R1+R2)*3", "Abs(JHGS*57+R2&R1)", "KD+QZ",
                               "CFH(1,1)+R5",    "sqr(HZ)*7", "MAX-MIN+WSH", "(HZ*AC)^2",         "P(R1+R2)<1>+B1"};

void BM_SingleBacktest(benchmark::State& st)
{
    xylp::SharedState s;
    loadHistory(s, int(st.range(0)));
    // Built outside the timed loop, so its construction is not measured and one evaluator serves
    // every iteration.
    xylp::FormulaEvaluator evaluator(s);
    xylp::KillSettings settings;
    settings.partCount = "3";
    const xylp::BacktestRange range{1, s.draw_count};
    for (auto _ : st) {
        auto run = xylp::runSingleBacktest(s, evaluator, kFormulas[0], range, settings);
        benchmark::DoNotOptimize(run.stats.successes);
    }
    st.SetItemsProcessed(st.iterations() * st.range(0));
}
BENCHMARK(BM_SingleBacktest)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_MultiBacktest(benchmark::State& st)
{
    xylp::SharedState s;
    loadHistory(s, int(st.range(0)));
    xylp::FormulaEvaluator evaluator(s);
    const xylp::BacktestRange range{1, s.draw_count};
    for (auto _ : st) {
        auto run = xylp::runMultiBacktest(s, evaluator, kFormulas, range);
        benchmark::DoNotOptimize(run.stats.successes);
    }
    // An item is one formula at one draw: 500 draws with ten formulas count as 5000 per iteration,
    // which keeps the rate comparable with the single back-test.
    st.SetItemsProcessed(st.iterations() * st.range(0) * kFormulas.size());
}
BENCHMARK(BM_MultiBacktest)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
