// The number distribution window's opening computation with the span set to the whole shipped
// history (grid model with its summary rows, the gaps of `zq_zs`, the frequency counts), against
// the plain red pass in the same run.
#include "charts/distribution/number_distribution.h"
#include "plain_red_pass.h"
#include "support/shipped_history.h"

#include <benchmark/benchmark.h>

namespace {

void BM_OpeningComputation(benchmark::State& st)
{
    using namespace xylp;
    const SharedState s = xylp::test::shippedHistory();
    const DistributionSpan span{s.first_draw_index, s.last_draw_index};
    for (auto _ : st) {
        benchmark::DoNotOptimize(numberDistribution(s, span));
        benchmark::DoNotOptimize(PositionGaps::compute(s));
        benchmark::DoNotOptimize(frequencyCounts(s, span));
    }
    st.counters["draws"] = s.draw_count;
}
BENCHMARK(BM_OpeningComputation)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_PlainRedPass)->Unit(benchmark::kMicrosecond);

}  // namespace
