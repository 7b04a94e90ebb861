// What a user waits for when a window opens: every window the main window can open (the registry's
// list of names, so a new window is measured without being named here), opened through the registry
// as a toolbar button opens it, on a 3,500-draw history, up to its first paint offscreen, then
// closed. Beside each window that has grids, the same grids filled as bare QTableWidgets (one item
// per cell, the window's texts, the window's grid sizes and places) and shown: the grid work a
// window cannot avoid. After the run a table of both, their ratio, the cells, the widgets and labels
// each window creates, what opening it adds to the resident size and the heap it holds while open
// is printed, ready for docs/PERFORMANCE.md: on stdout with the console format, on stderr with
// --benchmark_format=json or csv (stdout then holds only that). A window that does not open and
// paint is a benchmark error: the program exits with 1.
//
// XYLP_BENCH_SMOKE set: a 60-draw history (a quick check that every window opens, for CI).
// XYLP_BENCH_WINDOWS: only the windows named (comma separated). QT_QPA_PLATFORM: offscreen unless set.
#include "platform/ui/flex_grid.h"
#include "run_benchmarks.h"
#include "window_program.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <set>
#include <memory>
#include <vector>

namespace {

using namespace xylp;
using namespace xylp::bench;

bool smoke() { return !qEnvironmentVariableIsEmpty("XYLP_BENCH_SMOKE"); }

// One grid of an opened window: place, size, column widths, row height and texts.
struct GridShape {
    QRect geometry;
    int rows = 0;
    int cols = 0;
    std::vector<int> widths;
    int rowHeight = 0;
    QStringList texts;
};

// What one window is made of, from its first opening.
struct WindowShape {
    QSize size;
    std::vector<GridShape> grids;
    long cells = 0;
    int widgets = 0;
    int labels = 0;
    double residentMb = 0;  // resident size it added, opened on its own
    double heldMb = 0;      // heap it holds while open
    bool opened = false;
};

std::map<QString, WindowShape> shapes;

WindowShape shapeOf(QWidget& window, bool withTexts)
{
    WindowShape s;
    s.size = window.size();
    s.widgets = int(window.findChildren<QWidget*>().size());
    s.labels = int(window.findChildren<QLabel*>().size());
    for (FlexGrid* g : window.findChildren<FlexGrid*>()) {
        GridShape grid{QRect(g->mapTo(&window, QPoint(0, 0)), g->size()), g->Rows(), g->Cols(), {}, 0, {}};
        for (int c = 0; c < grid.cols; ++c) grid.widths.push_back(g->columnWidth(c));
        grid.rowHeight = grid.rows > 1 ? g->rowHeight(1) : grid.rows > 0 ? g->rowHeight(0) : 0;
        if (withTexts) grid.texts.reserve(grid.rows * grid.cols);
        for (int r = 0; withTexts && r < grid.rows; ++r)
            for (int c = 0; c < grid.cols; ++c) grid.texts << g->TextMatrix(r, c);
        s.cells += long(grid.rows) * grid.cols;
        s.grids.push_back(std::move(grid));
    }
    return s;
}

// The heap in use in MB (freed memory the allocator keeps for reuse not counted).
double heapInUseMb() { return double(mallinfo2().uordblks) / (1024.0 * 1024.0); }

// A line of /proc/self/status in MB ("VmRSS", "VmHWM").
double procStatusMb(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(prefix)) return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

void openWindow(benchmark::State& st, const QString& name)
{
    for (auto _ : st) {
        QWidget* w = openPainted(name);
        if (!w) {
            st.SkipWithError("the window did not open and paint");
            break;
        }
        st.PauseTiming();
        closeWindow(w);
        st.ResumeTiming();
    }
    const WindowShape& s = shapes[name];
    st.counters["cells"] = double(s.cells);
    st.counters["widgets"] = s.widgets;
    st.counters["labels"] = s.labels;
}

// The window's grids as bare QTableWidgets in a plain window of its size, filled and shown, with
// the window's column widths and row height (so the same cells are painted) and no headers.
void bareFill(benchmark::State& st, const QString& name)
{
    const WindowShape& s = shapes[name];
    for (auto _ : st) {
        auto host = std::make_unique<QWidget>();
        host->resize(s.size);
        for (const GridShape& g : s.grids) {
            auto* t = new QTableWidget(g.rows, g.cols, host.get());
            t->setGeometry(g.geometry);
            t->horizontalHeader()->hide();
            t->verticalHeader()->hide();
            if (g.rowHeight > 0) t->verticalHeader()->setDefaultSectionSize(g.rowHeight);
            for (int c = 0; c < g.cols; ++c) t->setColumnWidth(c, g.widths[size_t(c)]);
            for (int r = 0, i = 0; r < g.rows; ++r)
                for (int c = 0; c < g.cols; ++c, ++i)
                    if (i < g.texts.size() && !g.texts[i].isEmpty()) t->setItem(r, c, new QTableWidgetItem(g.texts[i]));
        }
        PaintWatch watch;
        host->installEventFilter(&watch);
        host->show();
        waitForPaint(watch);
        host->removeEventFilter(&watch);
        st.PauseTiming();
        host.reset();
        QCoreApplication::processEvents();
        st.ResumeTiming();
    }
    st.counters["cells"] = double(s.cells);
}

// Keeps each benchmark's time (the median when repeated) for the summary table.
class Summary {
public:
    std::map<std::string, double> ms;

    void take(const xylp::BenchmarkRuns& runs)
    {
        using Run = benchmark::BenchmarkReporter::Run;
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            if (aggregate && run.aggregate_name != "median") continue;
            const std::string key = run.run_name.function_name;
            if (!aggregate && ms.count(key) && repeated_.count(key)) continue;
            ms[key] = run.GetAdjustedRealTime();  // in the benchmark's unit, milliseconds
            if (aggregate) repeated_.insert(key);
        }
    }

private:
    std::set<std::string> repeated_;
};

}  // namespace

int main(int argc, char** argv)
{
    offscreenUnlessNamed();
    QApplication app(argc, argv);
    if (!startWindowBenchmarks(app, argc, argv)) return 1;

    const int draws = smoke() ? 60 : 3500;
    Program prog(draws);
    program = &prog;

    // Every window opened once, on its own, before the measured runs: what it is made of and what
    // it adds to the resident size; then the peak resident size of the program. A second round
    // keeps the texts of the grids for the bare fills (after the peak is read: they are not the
    // program's).
    QStringList names = prog.windows().availableNames();
    // XYLP_BENCH_WINDOWS names the windows to measure (comma separated) when only some are wanted.
    const QStringList wanted = qEnvironmentVariable("XYLP_BENCH_WINDOWS").split(u',', Qt::SkipEmptyParts);
    if (!wanted.isEmpty()) names = wanted;
    for (const QString& name : names) {
        const double before = procStatusMb("VmRSS"), heapBefore = heapInUseMb();
        QWidget* w = openPainted(name);
        WindowShape s = w ? shapeOf(*w, false) : WindowShape{};
        s.opened = w != nullptr;
        s.residentMb = procStatusMb("VmRSS") - before;
        s.heldMb = heapInUseMb() - heapBefore;
        shapes[name] = std::move(s);
        if (w) closeWindow(w);
    }
    const double peakMb = procStatusMb("VmHWM");
    for (const QString& name : names) {
        WindowShape& s = shapes[name];
        if (s.cells == 0) continue;
        if (QWidget* w = openPainted(name)) {
            s.grids = shapeOf(*w, true).grids;
            closeWindow(w);
        }
    }

    for (const QString& name : names) {
        benchmark::RegisterBenchmark(("open/" + name).toStdString().c_str(), [name](benchmark::State& st) { openWindow(st, name); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        if (shapes[name].cells > 0)
            benchmark::RegisterBenchmark(("bare/" + name).toStdString().c_str(), [name](benchmark::State& st) { bareFill(st, name); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    }
    Summary summary;
    const BenchmarkOutcome outcome = runBenchmarks([&summary](const BenchmarkRuns& runs) { summary.take(runs); });

    // The table follows the console format on stdout; beside JSON or CSV it goes to stderr, so that
    // stdout holds only what --benchmark_format asked for.
    std::FILE* out = outcome.console ? stdout : stderr;
    std::fprintf(out, "\n%d draws. | window | opening | cells | widgets | labels | bare grid fill | ratio | resident added | heap held |\n",
                draws);
    std::fprintf(out, "|---|---|---|---|---|---|---|---|---|\n");
    for (const QString& name : names) {
        const WindowShape& s = shapes[name];
        const std::string key = name.toStdString();
        const auto open = summary.ms.find("open/" + key), bare = summary.ms.find("bare/" + key);
        if (open == summary.ms.end()) continue;
        const bool hasBare = bare != summary.ms.end() && bare->second > 0;
        std::fprintf(out, "| %s | %.0f ms | %ld | %d | %d | %s | %s | %.1f MB | %.1f MB |\n", key.c_str(), open->second, s.cells,
                    s.widgets, s.labels, hasBare ? QByteArray::number(bare->second, 'f', 0).append(" ms").constData() : "-",
                    hasBare ? QByteArray::number(open->second / bare->second, 'f', 1).constData() : "-", s.residentMb, s.heldMb);
    }
    std::fprintf(out, "\npeak resident size after opening every window once: %.0f MB\n", peakMb);
    for (const QString& name : names)
        if (!shapes[name].opened) std::fprintf(out, "did not open and paint: %s\n", name.toStdString().c_str());
    program = nullptr;
    return outcome.status;
}
