#include "run_benchmarks.h"

#include <cstddef>
#include <iostream>
#include <memory>
#include <string>

namespace xylp {

namespace {

// Passes everything on to the display reporter the command line chose and keeps the names of the
// benchmarks that reported an error.
class ErrorWatch : public benchmark::BenchmarkReporter {
public:
    ErrorWatch(benchmark::BenchmarkReporter& shown, const std::function<void(const BenchmarkRuns&)>& watch)
        : shown_(shown), watch_(watch)
    {
        SetOutputStream(&shown.GetOutputStream());
        SetErrorStream(&shown.GetErrorStream());
    }

    bool ReportContext(const Context& context) override { return shown_.ReportContext(context); }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // A repeated benchmark reports its aggregates (mean, median ...) beside its runs, or
            // alone (--benchmark_report_aggregates_only, --benchmark_display_aggregates_only):
            // either counts.
            if (run.run_type == Run::RT_Iteration || run.run_type == Run::RT_Aggregate) ++ran;
            if (run.error_occurred) failed.push_back(run.benchmark_name() + ": " + run.error_message);
        }
        if (watch_) watch_(runs);
        shown_.ReportRuns(runs);
    }

    void Finalize() override { shown_.Finalize(); }

    std::vector<std::string> failed;
    std::size_t ran = 0;  // runs and aggregates of a benchmark reported

private:
    benchmark::BenchmarkReporter& shown_;
    const std::function<void(const BenchmarkRuns&)>& watch_;
};

}  // namespace

BenchmarkOutcome runBenchmarks(const std::function<void(const BenchmarkRuns&)>& watch)
{
    // The reporter --benchmark_format names, made as RunSpecifiedBenchmarks makes it when given none.
    const std::unique_ptr<benchmark::BenchmarkReporter> shown(benchmark::CreateDefaultDisplayReporter());
    ErrorWatch reporter(*shown, watch);
    // None run when the filter matches no benchmark (Google Benchmark says so and returns 0), the
    // program registers none (a benchmark that has gone) or --benchmark_list_tests only names them:
    // none of which must pass as a clean run. What counts is the runs reported, not the benchmarks
    // matched (RunSpecifiedBenchmarks returns those).
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::size_t ran = reporter.ran;
    benchmark::Shutdown();
    BenchmarkOutcome outcome;
    outcome.console = dynamic_cast<benchmark::ConsoleReporter*>(shown.get()) != nullptr;
    for (const std::string& f : reporter.failed) std::cerr << "benchmark error: " << f << '\n';
    if (ran == 0) std::cerr << "benchmark error: no benchmark ran\n";
    outcome.status = reporter.failed.empty() && ran > 0 ? 0 : 1;
    return outcome;
}

}  // namespace xylp
