// A formula search over a 1,000-formula library on 3,000 draws: from the second draw (the whole
// history) and over the default period of 30 draws, for both plan kinds; and the derivation of
// one plan's numbers.
#include "core/formula_evaluator.h"
#include "core/formula_search.h"
#include "core/plan_numbers.h"
#include "core/random_formula.h"
#include "core/shared_state.h"
#include "bench_smoke.h"

#include <benchmark/benchmark.h>

namespace {

// 3,000 draws of six distinct reds and a blue from a fixed seed.
void loadDraws(xylp::SharedState& s, int count)
{
    s.draw_table.allocate(count + 1);
    unsigned seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % unsigned(n));
    };
    for (int d = 1; d <= count; ++d) {
        const int number = (2003 + (d - 1) / 153) * 1000 + (d - 1) % 153 + 1;
        s.draw_table.set(0, d, number, QString::number(number));
        bool used[34] = {};
        for (int f = 1; f <= 6; ++f) {
            int r;
            do r = next(33) + 1; while (used[r]);
            used[r] = true;
            s.draw_table.set(f, d, r, xylp::twoDigit(r));
        }
        const int blue = next(16) + 1;
        s.draw_table.set(7, d, blue, xylp::twoDigit(blue));
    }
    s.draw_count = count;
    s.first_draw_index = 1;
    s.last_draw_index = count;
    s.shape_count_1 = 30;
}

// A library of 1,000 formulas of every random shape, line 1 a title.
QStringList library()
{
    xylp::ProgramRandom random;
    QStringList out{QStringLiteral("公式库")};
    for (int i = 0; i < benchSize(1000, 12); ++i) out << xylp::SjFun(random, xylp::FormulaShape(i % 6 + 1));
    return out;
}

void BM_FormulaSearch(benchmark::State& st)
{
    xylp::SharedState s;
    loadDraws(s, benchSize(3000, 100));
    const QStringList formulas = library();
    xylp::FormulaEvaluator evaluator(s);
    xylp::PlanSettings settings;
    settings.kind = st.range(1) ? xylp::PlanKind::Banker : xylp::PlanKind::Red;
    settings.count = st.range(1) ? 1 : 10;
    settings.chase = 5;
    const int start = st.range(0) ? 2 : s.last_draw_index - 30;
    long long plans = 0;
    for (auto _ : st) {
        xylp::FormulaSearch search(s, evaluator, settings, start, formulas, int(formulas.size()));
        search.run();
        plans = 0;
        for (const auto& f : search.stats()) plans += f.plans;
        benchmark::DoNotOptimize(plans);
    }
    st.counters["plans"] = double(plans);
    st.SetLabel(std::string(st.range(0) ? "whole history" : "30 draws") + (st.range(1) ? ", banker" : ", red 10"));
}
BENCHMARK(BM_FormulaSearch)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

void BM_PlanEntries(benchmark::State& st)
{
    const QString value = xylp::planValueText(1234.56789012345);
    for (auto _ : st) benchmark::DoNotOptimize(xylp::planEntries(value, 10));
}
BENCHMARK(BM_PlanEntries);

}  // namespace
