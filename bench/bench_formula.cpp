// Formula evaluation over a whole history, the hot path of the back-tests and the formula search:
// one formula evaluated at every draw of 3,000, and a search-sized run of 500 random formulas.
#include "core/formula_evaluator.h"
#include "core/random_formula.h"
#include "core/shared_state.h"
#include "bench_smoke.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>

namespace {

using namespace xylp;

const int kDraws = benchSize(3000, 100);

// A history of kDraws draws from a fixed seed: six distinct sorted reds and a blue each.
void fillHistory(SharedState& state)
{
    ProgramRandom random;
    state.draw_table.allocate(kDraws + 1);
    for (int d = 1; d <= kDraws; ++d) {
        std::array<int, 6> reds{};
        for (int k = 0; k < 6; ++k) {
            int n = 0;
            do n = random.nextInt(1, 33);
            while (std::find(reds.begin(), reds.begin() + k, n) != reds.begin() + k);
            reds[size_t(k)] = n;
        }
        std::sort(reds.begin(), reds.end());
        const int drawNo = (2003 + (d - 1) / 153) * 1000 + (d - 1) % 153 + 1;
        state.draw_table.set(0, d, drawNo, QString::number(drawNo));
        for (int k = 0; k < 6; ++k) state.draw_table.set(k + 1, d, reds[size_t(k)], twoDigit(reds[size_t(k)]));
        const int blue = random.nextInt(1, 16);
        state.draw_table.set(7, d, blue, twoDigit(blue));
    }
    state.draw_count = kDraws;
    state.first_draw_index = 1;
    state.last_draw_index = kDraws;
}

const char* const kLibraryFormulas[] = {
    "abs(PR6<1>-R6)",
    "R1+R2*3",
    "(HZ%10)&KD",
    "Abs(JHGS*57+R2&R1)",
    "CFH(1,1)+AC-WSZS",
    "(R1*1234567+R2*2000000+R3*200000+1250000)*42",
    "Abs(Sin(R3+R1)^57)",
};

// Evaluations per second of one library formula at every draw, read as a number as the plan walk
// reads it.
void BM_LibraryFormulaOverHistory(benchmark::State& bench)
{
    SharedState state;
    fillHistory(state);
    FormulaEvaluator evaluator(state);
    const QString formula = QString::fromLatin1(kLibraryFormulas[bench.range(0)]);
    bench.SetLabel(kLibraryFormulas[bench.range(0)]);
    for (auto _ : bench) {
        double total = 0;
        for (int d = 2; d <= kDraws; ++d) {
            state.current_draw_index = d;
            total += evaluator.evaluateValue(formula).lenient();
        }
        benchmark::DoNotOptimize(total);
    }
    bench.SetItemsProcessed(bench.iterations() * (kDraws - 1));
}
BENCHMARK(BM_LibraryFormulaOverHistory)->DenseRange(0, int(std::size(kLibraryFormulas)) - 1);

// The same through the text result, as the workbench shows it.
void BM_FormulaTextOverHistory(benchmark::State& bench)
{
    SharedState state;
    fillHistory(state);
    FormulaEvaluator evaluator(state);
    const QString formula = QStringLiteral("abs(PR6<1>-R6)");
    for (auto _ : bench) {
        for (int d = 2; d <= kDraws; ++d) {
            state.current_draw_index = d;
            benchmark::DoNotOptimize(evaluator.EvaluateExpr(formula));
        }
    }
    bench.SetItemsProcessed(bench.iterations() * (kDraws - 1));
}
BENCHMARK(BM_FormulaTextOverHistory);

// A search in random mode: 500 generated formulas, each at every draw, on a fresh evaluator (so
// every formula is compiled once within the run).
void BM_RandomFormulaSearch(benchmark::State& bench)
{
    SharedState state;
    fillHistory(state);
    const QStringList formulas = sjgs(state, kDefaultFormulaShape, QStringLiteral("500")).formulas;
    for (auto _ : bench) {
        FormulaEvaluator evaluator(state);
        double total = 0;
        for (const QString& f : formulas) {
            for (int d = 2; d <= kDraws; ++d) {
                state.current_draw_index = d;
                total += evaluator.evaluateValue(f).lenient();
            }
        }
        benchmark::DoNotOptimize(total);
    }
    bench.SetItemsProcessed(bench.iterations() * formulas.size() * (kDraws - 1));
}
BENCHMARK(BM_RandomFormulaSearch)->Unit(benchmark::kMillisecond);

// Compiling new texts: each of 500 generated formulas evaluated once on a fresh evaluator.
void BM_CompileNewFormulas(benchmark::State& bench)
{
    SharedState state;
    fillHistory(state);
    const QStringList formulas = sjgs(state, FormulaShape::Shape1, QStringLiteral("500")).formulas;
    for (auto _ : bench) {
        FormulaEvaluator evaluator(state);
        for (const QString& f : formulas) {
            state.current_draw_index = kDraws;
            benchmark::DoNotOptimize(evaluator.evaluateValue(f));
        }
    }
    bench.SetItemsProcessed(bench.iterations() * formulas.size());
}
BENCHMARK(BM_CompileNewFormulas);

}  // namespace
