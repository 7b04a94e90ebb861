// The number ranking over the shipped history: one ranking at the newest draw, the history
// statistics over the whole history (one ranking per draw), and counting the fifteen residue
// classes of the same draws alone.
#include "numbers/number_ranking.h"
#include "support/shipped_history.h"

#include <benchmark/benchmark.h>

namespace {

using namespace xylp;

void BM_OneRanking(benchmark::State& st)
{
    const SharedState s = xylp::test::shippedHistory();
    for (auto _ : st) benchmark::DoNotOptimize(rankNumbers(s, s.last_draw_index, 33));
    st.counters["draws"] = s.draw_count;
}
BENCHMARK(BM_OneRanking)->Unit(benchmark::kMicrosecond);

void BM_HistoryStatistics(benchmark::State& st)
{
    const SharedState s = xylp::test::shippedHistory();
    for (auto _ : st) benchmark::DoNotOptimize(historyStatistics(s, s.last_draw_index, 33));
    st.counters["rankings"] = s.last_draw_index - 2;
}
BENCHMARK(BM_HistoryStatistics)->Unit(benchmark::kMillisecond);

// The floor of the history: the fifteen class counts of every draw, once.
void BM_ClassCountsAlone(benchmark::State& st)
{
    const SharedState s = xylp::test::shippedHistory();
    for (auto _ : st) {
        long total = 0;
        for (int d = 1; d <= s.last_draw_index; ++d)
            for (const ResidueClass& c : residueClasses()) total += classCount(s, d, c);
        benchmark::DoNotOptimize(total);
    }
    st.counters["draws"] = s.draw_count;
}
BENCHMARK(BM_ClassCountsAlone)->Unit(benchmark::kMicrosecond);

}  // namespace
