// What a screen reader's table review costs, and what it leaves for the closing of the window: a
// window opened through the registry as a toolbar button opens it, on a 3,500-draw history, Qt's
// accessibility active as a screen reader makes it; every cell of every table a reader reaches read
// through the accessibility interface as a table review reads it (the tables found by walking the
// window's accessible tree from the window down, as a reader walks it, each shown table's cellAt and
// the cell's text, row by row; a grid's header panes are parts of its table, not tables a reader
// meets); then the window closed.
//   read/<window>          the review (counter cells: the cells read; per_cell: the time per cell)
//   close/unread/<window>  the closing of the window as it opened
//   close/read/<window>    the closing of the window after the review: as long as unread
// and the same on grids alone, 40 columns and a growing number of rows, for each kind of grid
// (FlexGrid, VirtualGrid): read/<kind>/<rows> and close/read/<kind>/<rows>, whose time per cell
// stays the same as the grid grows.
//
// Windows: those named in XYLP_BENCH_WINDOWS (comma separated), else every window of the registry
// that opens with cells in a grid. XYLP_BENCH_SMOKE set: a 60-draw history, only 重号 (Form15) and
// small grids. QT_QPA_PLATFORM: offscreen unless set.
#include "bench_smoke.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/virtual_grid.h"
#include "run_benchmarks.h"
#include "support/filled_grids.h"
#include "support/screen_reader.h"
#include "window_program.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QAbstractItemView>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

using namespace xylp;
using namespace xylp::bench;

constexpr int kGridColumns = 40;

// Reads every cell of the view as a table review does; the number of cells read, or -1 when the
// view offers no accessible table.
long readEveryCell(QAbstractItemView* view)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
    QAccessibleTableInterface* table = iface ? iface->tableInterface() : nullptr;
    if (!table) return -1;
    long read = 0;
    const int rows = table->rowCount(), cols = table->columnCount();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (QAccessibleInterface* cell = table->cellAt(r, c)) {
                benchmark::DoNotOptimize(cell->text(QAccessible::Name));
                ++read;
            }
        }
    }
    return read;
}

// Every table a screen reader reaches in the window: the shown tables of its accessible tree (a
// table's cells are read as its cells, not walked again).
long readEveryTable(QAccessibleInterface* at)
{
    if (!at || at->state().invisible) return 0;
    if (at->tableInterface())
        if (auto* view = qobject_cast<QAbstractItemView*>(at->object())) return std::max(readEveryCell(view), 0L);
    long read = 0;
    for (int i = 0; i < at->childCount(); ++i) read += readEveryTable(at->child(i));
    return read;
}

long readEveryGrid(QWidget* window) { return readEveryTable(QAccessible::queryAccessibleInterface(window)); }

// The cells of the window's grids as it opens.
long cellsOf(QWidget* window)
{
    long cells = 0;
    for (FlexGrid* g : window->findChildren<FlexGrid*>()) cells += long(g->Rows()) * g->Cols();
    for (VirtualGrid* g : window->findChildren<VirtualGrid*>()) cells += long(g->Rows()) * g->Cols();
    return cells;
}

void perCell(benchmark::State& st, long cells)
{
    st.counters["cells"] = double(cells);
    st.counters["per_cell"] = benchmark::Counter(double(cells), benchmark::Counter::kIsIterationInvariantRate |
                                                                    benchmark::Counter::kInvert);
}

// Opens the window (not timed); nullptr, the benchmark told, when it does not open and paint.
QWidget* openUntimed(benchmark::State& st, const QString& name)
{
    st.PauseTiming();
    QWidget* w = openPainted(name);
    if (!w) st.SkipWithError("the window did not open and paint");
    return w;
}

void readWindow(benchmark::State& st, const QString& name)
{
    long cells = 0;
    for (auto _ : st) {
        QWidget* w = openUntimed(st, name);
        if (!w) break;
        st.ResumeTiming();
        cells = readEveryGrid(w);
        st.PauseTiming();
        closeWindow(w);
        st.ResumeTiming();
    }
    perCell(st, cells);
}

void closeWindowTimed(benchmark::State& st, const QString& name, bool read)
{
    for (auto _ : st) {
        QWidget* w = openUntimed(st, name);
        if (!w) break;
        if (read) readEveryGrid(w);
        st.ResumeTiming();
        shutWindow(w);
        st.PauseTiming();
        program->reload();
        st.ResumeTiming();
    }
}

// A grid of each kind, `rows` by kGridColumns, every cell holding a number.
struct GridKind {
    const char* name;
    std::function<std::unique_ptr<QAbstractItemView>(int rows)> make;
};

QString cellNumber(int row, int col) { return QString::number(row * 7 + col); }

const GridKind kKinds[] = {
    {"FlexGrid", [](int rows) -> std::unique_ptr<QAbstractItemView> { return test::filledFlexGrid(rows, kGridColumns, cellNumber); }},
    {"VirtualGrid", [](int rows) -> std::unique_ptr<QAbstractItemView> { return test::filledVirtualGrid(rows, kGridColumns, cellNumber); }},
};

std::unique_ptr<QAbstractItemView> shownGrid(const GridKind& kind, int rows)
{
    std::unique_ptr<QAbstractItemView> g = kind.make(rows);
    g->resize(800, 600);
    g->show();
    QCoreApplication::processEvents();
    return g;
}

void readGrid(benchmark::State& st, const GridKind& kind)
{
    long cells = 0;
    for (auto _ : st) {
        st.PauseTiming();
        std::unique_ptr<QAbstractItemView> g = shownGrid(kind, int(st.range(0)));
        st.ResumeTiming();
        cells = readEveryCell(g.get());
        st.PauseTiming();
        g.reset();
        st.ResumeTiming();
    }
    perCell(st, cells);
}

void closeReadGrid(benchmark::State& st, const GridKind& kind)
{
    long cells = 0;
    for (auto _ : st) {
        st.PauseTiming();
        std::unique_ptr<QAbstractItemView> g = shownGrid(kind, int(st.range(0)));
        cells = readEveryCell(g.get());
        st.ResumeTiming();
        g.reset();
    }
    perCell(st, cells);
}

}  // namespace

int main(int argc, char** argv)
{
    offscreenUnlessNamed();
    QApplication app(argc, argv);
    if (!startWindowBenchmarks(app, argc, argv)) return 1;
    // What a screen reader does: the platform's accessibility on, its interfaces kept while in use.
    if (!test::activateAccessibility()) {
        std::fprintf(stderr, "the platform's accessibility cannot be made active\n");
        return 1;
    }

    Program prog(benchSize(3500, 60));
    program = &prog;

    QStringList names = qEnvironmentVariable("XYLP_BENCH_WINDOWS").split(u',', Qt::SkipEmptyParts);
    if (names.isEmpty() && benchSmoke()) names << QStringLiteral("Form15");
    if (names.isEmpty()) {
        for (const QString& name : prog.windows().availableNames()) {
            QWidget* w = openPainted(name);
            const bool hasCells = w && cellsOf(w) > 0;
            if (w) closeWindow(w);
            if (hasCells) names << name;
        }
    }
    // Opening a window takes far longer than what is timed: a few iterations each.
    const int iterations = benchSize(3, 1);
    for (const QString& name : names) {
        const std::string n = name.toStdString();
        benchmark::RegisterBenchmark(("read/" + n).c_str(), [name](benchmark::State& st) { readWindow(st, name); })
            ->Iterations(iterations)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        for (const bool read : {false, true})
            benchmark::RegisterBenchmark(((read ? "close/read/" : "close/unread/") + n).c_str(),
                                         [name, read](benchmark::State& st) { closeWindowTimed(st, name, read); })
                ->Iterations(iterations)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    }
    for (const GridKind& kind : kKinds) {
        const std::string k = kind.name;
        for (const auto& [what, run] : {std::pair{"read/", &readGrid}, std::pair{"close/read/", &closeReadGrid}})
            benchmark::RegisterBenchmark((what + k).c_str(), [&kind, run = run](benchmark::State& st) { run(st, kind); })
                ->RangeMultiplier(4)
                ->Range(benchSize(250, 25), benchSize(4000, 100))
                ->Iterations(iterations)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    }
    const BenchmarkOutcome outcome = runBenchmarks();
    program = nullptr;
    return outcome.status;
}
