// The number distribution window's opening computation with the span set to the whole shipped
// history (grid model with its summary rows, the gaps of `zq_zs`, the frequency counts), against
// one plain pass over the six reds of every draw in the same run.
#include "charts/distribution/number_distribution.h"
#include "shipped_history.h"

#include <benchmark/benchmark.h>

namespace {

void BM_OpeningComputation(benchmark::State& st)
{
    using namespace xylp;
    const SharedState s = shippedHistory();
    const DistributionSpan span{s.first_draw_index, s.last_draw_index};
    for (auto _ : st) {
        benchmark::DoNotOptimize(numberDistribution(s, span));
        benchmark::DoNotOptimize(PositionGaps::compute(s));
        benchmark::DoNotOptimize(frequencyCounts(s, span));
    }
    st.counters["draws"] = s.draw_count;
}
BENCHMARK(BM_OpeningComputation)->Unit(benchmark::kMicrosecond);

void BM_PlainPassOverReds(benchmark::State& st)
{
    using namespace xylp;
    const SharedState s = shippedHistory();
    for (auto _ : st) {
        long sum = 0;
        for (int d = 1; d <= s.last_draw_index; ++d)
            for (int p = 1; p <= 6; ++p) sum += s.red(d, p);
        benchmark::DoNotOptimize(sum);
    }
    st.counters["draws"] = s.draw_count;
}
BENCHMARK(BM_PlainPassOverReds)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
