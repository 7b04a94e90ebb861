// A benchmark that reports an error: its program must exit with 1 (see run_benchmarks.h).
#include <benchmark/benchmark.h>

namespace {

void BM_ReportsAnError(benchmark::State& st)
{
    for (auto _ : st) st.SkipWithError("the guard saw a wrong result");
}
BENCHMARK(BM_ReportsAnError);

void BM_Passes(benchmark::State& st)
{
    for (auto _ : st) benchmark::DoNotOptimize(st.iterations());
}
BENCHMARK(BM_Passes);

// Reports an error in its second repetition only: a run repeated and read by its aggregates alone
// must fail all the same.
void BM_ReportsAnErrorOnce(benchmark::State& st)
{
    static int repetition = 0;
    const bool fails = ++repetition == 2;
    for (auto _ : st) {
        if (fails) st.SkipWithError("the guard saw a wrong result in one repetition");
        benchmark::DoNotOptimize(st.iterations());
    }
}
BENCHMARK(BM_ReportsAnErrorOnce);

}  // namespace
