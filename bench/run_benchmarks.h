// Runs the registered benchmarks for every benchmark program (main.cpp, or a program's own main)
// so that a benchmark that reports an error (State::SkipWithError) fails the program, and so does a
// run of no benchmark at all (a filter that matches none, a program that registers none, a run that
// only lists them): Google Benchmark's own main returns 0 then, and a broken guard or a lost
// benchmark would pass CI unseen.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace xylp {

using BenchmarkRuns = std::vector<benchmark::BenchmarkReporter::Run>;

struct BenchmarkOutcome {
    int status = 0;        // the program's exit status: 1 when any benchmark reported an error or none ran
    bool console = false;  // the runs were shown in the console format (--benchmark_format=console)
};

// Runs the benchmarks the command line selects (benchmark::Initialize has read it), shown in the
// format it asks for and written to --benchmark_out as usual, names each benchmark that reported
// an error on stderr (and says so when none ran), and calls `watch` with every group of runs shown. Then benchmark::Shutdown.
BenchmarkOutcome runBenchmarks(const std::function<void(const BenchmarkRuns&)>& watch = {});

}  // namespace xylp
