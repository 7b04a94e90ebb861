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

}  // namespace
