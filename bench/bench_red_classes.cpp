// Opening the odd/even, prime/composite and big/small windows' computation over the whole shipped
// history (program/data): the class split of every draw, the ratio codes the query searches, and
// the odd/even window's parity details (ratio texts, patterns and how often each recurs).
#include "charts/attributes1/big_small.h"
#include "charts/attributes1/odd_even.h"
#include "charts/attributes1/prime_composite.h"
#include "charts/attributes1/red_classes.h"
#include "support/shipped_history.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SplitReds(benchmark::State& st)
{
    using namespace xylp;
    const SharedState s = xylp::test::shippedHistory();
    const RedClass classes[] = {isOdd, isPrime, isBig};
    for (auto _ : st) {
        for (RedClass c : classes) {
            const RedClassSeries split = splitReds(s, c);
            benchmark::DoNotOptimize(ratioCodes(split));
        }
    }
    st.counters["draws"] = s.draw_count;
}
BENCHMARK(BM_SplitReds)->Unit(benchmark::kMicrosecond);

void BM_ParityDetails(benchmark::State& st)
{
    using namespace xylp;
    const SharedState s = xylp::test::shippedHistory();
    const RedClassSeries split = splitReds(s, isOdd);
    for (auto _ : st) benchmark::DoNotOptimize(parityDetails(s, split));
    st.counters["draws"] = s.draw_count;
}
BENCHMARK(BM_ParityDetails)->Unit(benchmark::kMicrosecond);

}  // namespace
