// Form34's opening and tab computations over the whole shipped history (zone and column hits,
// recent counts, every zone's omissions, zone kinds), beside one plain pass over the six reds of
// every draw.
#include "charts/attributes1/zone_trends.h"
#include "plain_red_pass.h"

#include <benchmark/benchmark.h>

namespace {

using namespace xylp;

BENCHMARK(BM_PlainRedPass)->Unit(benchmark::kMicrosecond);

void BM_RedZoneTabs(benchmark::State& st)
{
    const SharedState s = xylp::test::shippedHistory();
    const ZoneLayout red = redElevenZones();
    for (auto _ : st) {
        const auto hits = zoneHits(s, red);
        benchmark::DoNotOptimize(columnHits(s, red));
        for (int k = 1; k <= red.zones; ++k) {
            benchmark::DoNotOptimize(recentCounts(hits[size_t(k)], s.last_draw_index));
            benchmark::DoNotOptimize(omissions(hits[size_t(k)], 1, s.last_draw_index));
        }
        benchmark::DoNotOptimize(zoneKinds(hits, 1, s.last_draw_index));
    }
    st.counters["draws"] = s.draw_count;
}
BENCHMARK(BM_RedZoneTabs)->Unit(benchmark::kMicrosecond);

}  // namespace
