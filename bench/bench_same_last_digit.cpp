// The same-last-digit window's opening computation over the whole shipped history (`jsgc`, the
// data-list texts, the tail distribution table) against one plain pass over the six reds of every
// draw in the same run.
#include "charts/distribution/tail_data.h"
#include "charts/distribution/tail_tools.h"
#include "shipped_history.h"

#include <benchmark/benchmark.h>

namespace {

void BM_OpeningComputation(benchmark::State& st)
{
    using namespace xylp;
    SharedState s = shippedHistory();
    for (auto _ : st) {
        const TailData t = jsgc(s);
        benchmark::DoNotOptimize(tailDistribution(s, t));
        benchmark::DoNotOptimize(tailCombinationPreset(t, s.last_draw_index));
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
            for (int p = 1; p <= 6; ++p) sum += s.red(d, p) % 10;
        benchmark::DoNotOptimize(sum);
    }
    st.counters["draws"] = s.draw_count;
}
BENCHMARK(BM_PlainPassOverReds)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
