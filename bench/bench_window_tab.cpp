// What one Tab press costs in a window of many controls: the program's reading order (the key sent
// to the focused control, as the window system sends it) against Qt's own focus chain in the same
// window (the window asked for its next control, as Qt's Tab does). Windows of 1,000 text boxes: all
// side by side on the window; all inside one nest of 6 frames (a frame in a frame, six deep); and
// each inside a nest of 6 frames of its own (7,000 widgets). The reading order collects the
// window's controls afresh on every press, each widget once, so its cost grows with the widgets, not
// with their depth.
//
// XYLP_BENCH_SMOKE set: 100 text boxes. QT_QPA_PLATFORM: offscreen unless set.
#include "bench_smoke.h"
#include "platform/ui/program_conventions.h"
#include "run_benchmarks.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kColumns = 25;
constexpr int kBoxWidth = 60, kBoxHeight = 20;

// A window whose focus chain Qt can be asked to walk.
class TestWindow : public QWidget {
public:
    bool nextByQt() { return focusNextPrevChild(true); }
};

// `controls` text boxes in rows of 25 inside `depth` frames nested in one another: one nest around
// them all, or (`nestEach`) one around each box. Shown and active, the focus on the first box.
std::unique_ptr<TestWindow> makeWindow(int controls, int depth, bool nestEach)
{
    auto window = std::make_unique<TestWindow>();
    const QSize size(kColumns * kBoxWidth, (controls / kColumns + 1) * kBoxHeight);
    window->resize(size);
    const auto nest = [depth](QWidget* parent, QRect place) {
        for (int d = 0; d < depth; ++d) {
            auto* frame = new QFrame(parent);
            frame->setGeometry(place);
            parent = frame;
            place = QRect(QPoint(0, 0), place.size());
        }
        return parent;
    };
    QWidget* shared = nestEach ? nullptr : nest(window.get(), QRect(QPoint(0, 0), size));
    QLineEdit* first = nullptr;
    for (int i = 0; i < controls; ++i) {
        const QRect place((i % kColumns) * kBoxWidth, (i / kColumns) * kBoxHeight, kBoxWidth, kBoxHeight);
        auto* box = new QLineEdit(nestEach ? nest(window.get(), place) : shared);
        box->setGeometry(nestEach ? QRect(0, 0, kBoxWidth, kBoxHeight) : place);
        if (!first) first = box;
    }
    window->show();
    window->activateWindow();
    QElapsedTimer waited;
    waited.start();
    while (QApplication::activeWindow() != window.get() && waited.elapsed() < 5000) QApplication::processEvents();
    first->setFocus(Qt::OtherFocusReason);
    return window;
}

int controls() { return benchSize(1000, 100); }

// The shapes: {frames deep, a nest for each box (1) or one for all (0)}.
void shapes(benchmark::internal::Benchmark* b)
{
    b->Args({0, 0})->Args({6, 0})->Args({6, 1})->ArgNames({"depth", "nestEach"})->Unit(benchmark::kMicrosecond);
}

void BM_TabInReadingOrder(benchmark::State& state)
{
    const auto window = makeWindow(controls(), int(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        QWidget* focus = QApplication::focusWidget();
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(focus, &tab);
        QWidget* now = QApplication::focusWidget();
        // Let go of the key, as a press on the keyboard does: a key still held when the next
        // window takes the focus would do nothing there.
        state.PauseTiming();
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(now, &release);
        state.ResumeTiming();
        if (now == focus) {
            state.SkipWithError("Tab did not move the focus");
            break;
        }
    }
    state.counters["widgets"] = double(window->findChildren<QWidget*>().size());
}
BENCHMARK(BM_TabInReadingOrder)->Apply(shapes);

void BM_TabInQtsChain(benchmark::State& state)
{
    const auto window = makeWindow(controls(), int(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        QWidget* focus = QApplication::focusWidget();
        window->nextByQt();
        if (QApplication::focusWidget() == focus) {
            state.SkipWithError("Qt's chain did not move the focus");
            break;
        }
    }
    state.counters["widgets"] = double(window->findChildren<QWidget*>().size());
}
BENCHMARK(BM_TabInQtsChain)->Apply(shapes);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    xylp::installProgramConventions(app);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    return xylp::runBenchmarks().status;
}
