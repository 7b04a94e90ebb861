#include "run_benchmarks.h"

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

namespace benchmark {
// Set by benchmark::Initialize from the command line; the library defines them, its header does not
// declare them.
extern bool FLAGS_benchmark_report_aggregates_only;
extern bool FLAGS_benchmark_display_aggregates_only;
extern std::string FLAGS_benchmark_out;
extern std::string FLAGS_benchmark_out_format;
}  // namespace benchmark

namespace xylp {

namespace {

using benchmark::BenchmarkReporter;

// Shows a benchmark's runs to a reporter as Google Benchmark does, by its aggregates alone (mean,
// median ...) when asked to: the runs of a benchmark are held until its aggregates come (then only
// those are shown) or another benchmark's runs or the end do (it had none: its runs are shown).
class Shown : public BenchmarkReporter {
public:
    Shown(BenchmarkReporter& to, bool aggregatesOnly, std::function<void(const BenchmarkRuns&)> watch = {})
        : to_(to), aggregatesOnly_(aggregatesOnly), watch_(std::move(watch))
    {
        SetOutputStream(&to.GetOutputStream());
        SetErrorStream(&to.GetErrorStream());
    }

    bool ReportContext(const Context& context) override
    {
        // The file a run is written to (--benchmark_out) is given to this reporter, not to `to`.
        to_.SetOutputStream(&GetOutputStream());
        to_.SetErrorStream(&GetErrorStream());
        return to_.ReportContext(context);
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        const bool aggregates = std::all_of(runs.begin(), runs.end(),
                                            [](const Run& run) { return run.run_type == Run::RT_Aggregate; });
        if (aggregates && aggregatesOnly_) held_.clear();
        showHeld();
        if (aggregatesOnly_ && !aggregates)
            held_ = runs;
        else
            show(runs);
    }

    void Finalize() override
    {
        showHeld();
        to_.Finalize();
    }

private:
    void show(const std::vector<Run>& runs)
    {
        if (watch_) watch_(runs);
        to_.ReportRuns(runs);
    }
    void showHeld()
    {
        if (!held_.empty()) show(std::exchange(held_, {}));
    }

    BenchmarkReporter& to_;
    const bool aggregatesOnly_;
    const std::function<void(const BenchmarkRuns&)> watch_;
    std::vector<Run> held_;
};

// Sees every run, each repetition of a repeated benchmark included, keeps the names of the
// benchmarks that reported an error and passes the runs on to be shown.
class ErrorWatch : public BenchmarkReporter {
public:
    explicit ErrorWatch(BenchmarkReporter& shown) : shown_(shown)
    {
        SetOutputStream(&shown.GetOutputStream());
        SetErrorStream(&shown.GetErrorStream());
    }

    bool ReportContext(const Context& context) override { return shown_.ReportContext(context); }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration) ++ran;
            if (run.error_occurred) failed.push_back(run.benchmark_name() + ": " + run.error_message);
        }
        shown_.ReportRuns(runs);
    }

    void Finalize() override { shown_.Finalize(); }

    std::vector<std::string> failed;
    std::size_t ran = 0;  // runs of a benchmark reported

private:
    BenchmarkReporter& shown_;
};

// The reporter --benchmark_out_format names, made as RunSpecifiedBenchmarks makes it when given none;
// none for a format it does not know (it names the format then).
std::unique_ptr<BenchmarkReporter> fileReporter(const std::string& format)
{
    if (format == "console") return std::make_unique<benchmark::ConsoleReporter>(benchmark::ConsoleReporter::OO_None);
    if (format == "json") return std::make_unique<benchmark::JSONReporter>();
    BENCHMARK_DISABLE_DEPRECATED_WARNING
    if (format == "csv") return std::make_unique<benchmark::CSVReporter>();
    BENCHMARK_RESTORE_DEPRECATED_WARNING
    return nullptr;
}

}  // namespace

BenchmarkOutcome runBenchmarks(const std::function<void(const BenchmarkRuns&)>& watch)
{
    // Read by their aggregates alone (--benchmark_report_aggregates_only,
    // --benchmark_display_aggregates_only), a repeated benchmark's repetitions never reach a
    // reporter, and an error in one of them would pass unseen: Google Benchmark reports every run
    // here, and the display and the file show the aggregates alone as the command line asked.
    const bool fileAggregatesOnly = benchmark::FLAGS_benchmark_report_aggregates_only;
    const bool displayAggregatesOnly = fileAggregatesOnly || benchmark::FLAGS_benchmark_display_aggregates_only;
    benchmark::FLAGS_benchmark_report_aggregates_only = false;
    benchmark::FLAGS_benchmark_display_aggregates_only = false;

    // The reporter --benchmark_format names, made as RunSpecifiedBenchmarks makes it when given none.
    const std::unique_ptr<BenchmarkReporter> display(benchmark::CreateDefaultDisplayReporter());
    Shown shown(*display, displayAggregatesOnly, watch);
    ErrorWatch reporter(shown);
    // The file needs a reporter of its own only to leave the repetitions out; RunSpecifiedBenchmarks
    // makes one when there is a file and it is given none.
    std::unique_ptr<BenchmarkReporter> file;
    std::unique_ptr<Shown> shownInFile;
    if (fileAggregatesOnly && !benchmark::FLAGS_benchmark_out.empty()) file = fileReporter(benchmark::FLAGS_benchmark_out_format);
    if (file) shownInFile = std::make_unique<Shown>(*file, true);
    // None run when the filter matches no benchmark (Google Benchmark says so and returns 0), the
    // program registers none (a benchmark that has gone) or --benchmark_list_tests only names them:
    // none of which must pass as a clean run. What counts is the runs reported, not the benchmarks
    // matched (RunSpecifiedBenchmarks returns those).
    benchmark::RunSpecifiedBenchmarks(&reporter, shownInFile.get());
    const std::size_t ran = reporter.ran;
    benchmark::Shutdown();
    BenchmarkOutcome outcome;
    outcome.console = dynamic_cast<benchmark::ConsoleReporter*>(display.get()) != nullptr;
    for (const std::string& f : reporter.failed) std::cerr << "benchmark error: " << f << '\n';
    if (ran == 0) std::cerr << "benchmark error: no benchmark ran\n";
    outcome.status = reporter.failed.empty() && ran > 0 ? 0 : 1;
    return outcome;
}

}  // namespace xylp
