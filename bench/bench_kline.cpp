// The red K-line engine over the whole shipped history (program/data, 3,674 draws): the ranking of
// every draw (counts, strength values, ranks), the opening computation of the red K-line window
// (counts, the newest 101 ranks, the rank curve of number 1 with its extremes and hits per rank,
// the averages) and the series of all 33 numbers that one scan computes, each beside the counting
// pass alone.
#include "numbers/number_counts.h"
#include "numbers/red_kline.h"
#include "numbers/red_number_series.h"
#include "numbers/strength_rank.h"
#include "support/shipped_history.h"

#include <benchmark/benchmark.h>

namespace {

using namespace xylp;

const SharedState& history()
{
    static const SharedState s = xylp::test::shippedHistory();
    return s;
}

void BM_CountingPass(benchmark::State& st)
{
    const SharedState& s = history();
    for (auto _ : st) {
        NumberCounts c = NumberTimes(s, s.last_draw_index);
        benchmark::DoNotOptimize(c);
    }
    st.counters["draws"] = s.last_draw_index;
}
BENCHMARK(BM_CountingPass)->Unit(benchmark::kMillisecond);

void BM_RankEveryDraw(benchmark::State& st)
{
    const SharedState& s = history();
    for (auto _ : st) {
        const NumberCounts c = NumberTimes(s, s.last_draw_index);
        StrengthRanks r(c, 1, s.last_draw_index);
        benchmark::DoNotOptimize(r);
    }
    st.counters["draws"] = s.last_draw_index;
}
BENCHMARK(BM_RankEveryDraw)->Unit(benchmark::kMillisecond);

void BM_OpenRedKline(benchmark::State& st)
{
    const SharedState& s = history();
    for (auto _ : st) {
        const RedKlineData k = loadRedKline(s);
        const RankCurve c = rankCurve(k, 1, 40, 1);
        const RankAverages a = rankAverages(k, c);
        benchmark::DoNotOptimize(c);
        benchmark::DoNotOptimize(a);
    }
}
BENCHMARK(BM_OpenRedKline)->Unit(benchmark::kMillisecond);

// What one scan of the red window computes: every number's series at the newest draw (rank curve,
// averages, strength lines, KDJ, BIAS, omissions, report statistics, star points).
void BM_SeriesOfEveryNumber(benchmark::State& st)
{
    const SharedState& s = history();
    const RedKlineData k = loadRedKline(s);
    for (auto _ : st) {
        int points = 0;
        for (int n = 1; n <= 33; ++n) points += redNumberSeries(s, k, n, 40).starPoints;
        benchmark::DoNotOptimize(points);
    }
}
BENCHMARK(BM_SeriesOfEveryNumber)->Unit(benchmark::kMillisecond);

}  // namespace
