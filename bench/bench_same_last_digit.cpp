// The same-last-digit window's opening computation over the whole shipped history (`jsgc`, the
// data-list texts, the tail distribution table) against the plain red pass in the same run.
#include "charts/distribution/tail_data.h"
#include "charts/distribution/tail_tools.h"
#include "plain_red_pass.h"
#include "support/shipped_history.h"

#include <benchmark/benchmark.h>

namespace {

void BM_OpeningComputation(benchmark::State& st)
{
    using namespace xylp;
    SharedState s = xylp::test::shippedHistory();
    for (auto _ : st) {
        const TailData t = jsgc(s);
        benchmark::DoNotOptimize(tailDistribution(s, t));
        benchmark::DoNotOptimize(tailCombinationPreset(t, s.last_draw_index));
    }
    st.counters["draws"] = s.draw_count;
}
BENCHMARK(BM_OpeningComputation)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_PlainRedPass)->Unit(benchmark::kMicrosecond);

}  // namespace
