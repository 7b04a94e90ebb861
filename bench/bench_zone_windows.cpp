// Opening computations of the zone, cold/warm/hot and neighbour-distance windows over the whole
// shipped history, beside one plain pass that reads the six reds of every draw into 33 counters.
#include "charts/attributes1/cold_warm_hot.h"
#include "charts/attributes1/neighbour_distance.h"
#include "charts/attributes1/zone_counts.h"
#include "charts/template/data_list.h"
#include "charts/template/distribution_table.h"
#include "charts/template/line_chart.h"
#include "plain_red_pass.h"

#include <benchmark/benchmark.h>

namespace {

using namespace xylp;

BENCHMARK(BM_PlainRedPass)->Unit(benchmark::kMicrosecond);

// Form23: classification, current classes and the data table's texts (reds, shape columns).
void BM_ColdWarmHotOpening(benchmark::State& st)
{
    SharedState s = xylp::test::shippedHistory();
    const ColdWarmHotSettings settings{int(st.range(0)), 2, 2, 2};
    for (auto _ : st) {
        const ColdWarmHot r = calculateColdWarmHot(s, settings);
        fillDrawNumberStrings(s);
        const DistributionTable shapes = distributionTable(r.shape_class, 1, s.last_draw_index, 1, 16);
        benchmark::DoNotOptimize(shapes.totals.data());
        benchmark::DoNotOptimize(combinationTable(r.composition_count));
    }
    st.counters["draws"] = s.draw_count;
}
BENCHMARK(BM_ColdWarmHotOpening)->Arg(11)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Form9: zone counts, the range count of the line chart and the combined chart's plan.
void BM_ZoneOpening(benchmark::State& st)
{
    const SharedState s = xylp::test::shippedHistory();
    for (auto _ : st) {
        benchmark::DoNotOptimize(zoneCountSeries(s));
        benchmark::DoNotOptimize(rangeCountPerDraw(s, 1, 7));
        benchmark::DoNotOptimize(planZoneCombinedChart(s));
    }
    st.counters["draws"] = s.draw_count;
}
BENCHMARK(BM_ZoneOpening)->Unit(benchmark::kMicrosecond);

// Form28: the chosen distance, neighbour sums and largest gaps, and the next-value table.
void BM_NeighbourDistanceOpening(benchmark::State& st)
{
    const SharedState s = xylp::test::shippedHistory();
    for (auto _ : st) {
        const Series chosen = chosenDistances(s, 1, 2);
        benchmark::DoNotOptimize(neighbourDistances(s));
        benchmark::DoNotOptimize(singleValueNextTable(chosen, 1, s.last_draw_index, 33, QStringLiteral("号距种类")));
    }
    st.counters["draws"] = s.draw_count;
}
BENCHMARK(BM_NeighbourDistanceOpening)->Unit(benchmark::kMicrosecond);

}  // namespace
