// What a user waits for when a chart window opens: Form6 built and shown offscreen on the whole
// shipped history with its grids filled, against filling bare QTableWidgets with the same number
// of cells (the same texts) in the same run. The ratio of the two is the cost of the window over
// the grid work it cannot avoid.
#include "charts/attributes1/ui/ac_value_window.h"
#include "core/databases.h"
#include "core/draw_loader.h"
#include "core/shared_state.h"
#include "platform/ui/flex_grid.h"

#include <QApplication>
#include <QDir>
#include <QTableWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace xylp;

// The shipped program folder copied to a temporary folder, its history loaded, its databases made.
struct OpenFixture {
    QTemporaryDir dir;
    SharedState state;

    OpenFixture()
    {
        const QString from = QStringLiteral(XYLP_SOURCE_DIR "/program");
        QDir().mkpath(dir.path() + QStringLiteral("/data"));
        for (const QString& name : QDir(from + QStringLiteral("/data")).entryList(QDir::Files))
            QFile::copy(from + QStringLiteral("/data/") + name, dir.path() + QStringLiteral("/data/") + name);
        state.program_folder = dir.path();
        state.db_password = QStringLiteral("bench-window-open");
        loaddata(state, QStringLiteral("99999"));
        ensureDatabases(state.dataFolder(), state.db_password);
    }
};

OpenFixture& fixture()
{
    static OpenFixture f;
    return f;
}

// The grids of an opened window: their sizes and texts.
struct GridShape {
    int rows = 0;
    int cols = 0;
    QStringList texts;
};

std::vector<GridShape> gridsOf(QWidget& window)
{
    std::vector<GridShape> out;
    for (FlexGrid* g : window.findChildren<FlexGrid*>()) {
        GridShape s{g->Rows(), g->Cols(), {}};
        for (int r = 0; r < s.rows; ++r)
            for (int c = 0; c < s.cols; ++c) s.texts << g->TextMatrix(r, c);
        out.push_back(std::move(s));
    }
    return out;
}

void openForm6(benchmark::State& st)
{
    SharedState& state = fixture().state;
    long cells = 0;
    for (auto _ : st) {
        auto w = std::make_unique<Form6>(state);
        w->show();
        QCoreApplication::processEvents();
        st.PauseTiming();
        cells = 0;
        for (const GridShape& g : gridsOf(*w)) cells += long(g.rows) * g.cols;
        w.reset();
        QCoreApplication::processEvents();
        st.ResumeTiming();
    }
    st.counters["cells"] = double(cells);
}
BENCHMARK(openForm6)->Unit(benchmark::kMillisecond);

// The same grids as bare QTableWidgets: one item per cell with the window's texts, then shown.
void bareTableFill(benchmark::State& st)
{
    std::vector<GridShape> shapes;
    {
        auto w = std::make_unique<Form6>(fixture().state);
        w->show();
        QCoreApplication::processEvents();
        shapes = gridsOf(*w);
    }
    long cells = 0;
    for (auto _ : st) {
        QWidget host;
        cells = 0;
        for (const GridShape& g : shapes) {
            auto* t = new QTableWidget(g.rows, g.cols, &host);
            for (int r = 0, i = 0; r < g.rows; ++r)
                for (int c = 0; c < g.cols; ++c) t->setItem(r, c, new QTableWidgetItem(g.texts[i++]));
            cells += long(g.rows) * g.cols;
        }
        host.show();
        QCoreApplication::processEvents();
    }
    st.counters["cells"] = double(cells);
}
BENCHMARK(bareTableFill)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
