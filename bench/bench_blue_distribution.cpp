// The blue distribution window's opening grid model over the whole shipped history and its
// tail-digit table plan with the heat states, against one plain pass over the blue of every draw
// in the same run.
#include "charts/distribution/blue_distribution.h"
#include "support/shipped_history.h"

#include <benchmark/benchmark.h>

namespace {

void BM_BlueGridModel(benchmark::State& st)
{
    const xylp::SharedState s = xylp::test::shippedHistory();
    for (auto _ : st) benchmark::DoNotOptimize(xylp::blueDistributionGrid(s));
    st.counters["draws"] = s.draw_count;
}
BENCHMARK(BM_BlueGridModel)->Unit(benchmark::kMicrosecond);

void BM_BlueTailTablePlan(benchmark::State& st)
{
    const xylp::SharedState s = xylp::test::shippedHistory();
    for (auto _ : st) benchmark::DoNotOptimize(xylp::discTablePlan(xylp::blueTailTable(s)));
    st.counters["rows"] = 124;
}
BENCHMARK(BM_BlueTailTablePlan)->Unit(benchmark::kMicrosecond);

void BM_PlainPassOverBlues(benchmark::State& st)
{
    const xylp::SharedState s = xylp::test::shippedHistory();
    for (auto _ : st) {
        long sum = 0;
        for (int d = 1; d <= s.last_draw_index; ++d) sum += s.blue(d);
        benchmark::DoNotOptimize(sum);
    }
    st.counters["draws"] = s.draw_count;
}
BENCHMARK(BM_PlainPassOverBlues)->Unit(benchmark::kMicrosecond);

}  // namespace
