// What one Tab press costs in a window of many controls: the program's reading order (the key sent
// to the focused control, as the window system sends it) against Qt's own focus chain in the same
// window (the window asked for its next control, as Qt's Tab does). Two windows of 1,000 text boxes:
// all side by side on the window, and each inside 6 frames nested one in another (7,000 widgets).
// The reading order collects the window's controls afresh on every press, so its cost grows with
// the widgets; it is meant to grow in step with them, not with their depth.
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

// `controls` text boxes in rows of 25, each inside `depth` frames nested in one another, shown and
// active with the focus on the first box.
std::unique_ptr<TestWindow> makeWindow(int controls, int depth)
{
    auto window = std::make_unique<TestWindow>();
    window->resize(kColumns * kBoxWidth, (controls / kColumns + 1) * kBoxHeight);
    QLineEdit* first = nullptr;
    for (int i = 0; i < controls; ++i) {
        QWidget* parent = window.get();
        QRect place((i % kColumns) * kBoxWidth, (i / kColumns) * kBoxHeight, kBoxWidth, kBoxHeight);
        for (int d = 0; d < depth; ++d) {
            auto* frame = new QFrame(parent);
            frame->setGeometry(place);
            parent = frame;
            place = QRect(0, 0, kBoxWidth, kBoxHeight);
        }
        auto* box = new QLineEdit(parent);
        box->setGeometry(place);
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

// state.range(0): the frames around each text box.
void BM_TabInReadingOrder(benchmark::State& state)
{
    const auto window = makeWindow(controls(), int(state.range(0)));
    for (auto _ : state) {
        QWidget* focus = QApplication::focusWidget();
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(focus, &tab);
        if (QApplication::focusWidget() == focus) {
            state.SkipWithError("Tab did not move the focus");
            break;
        }
    }
    state.counters["widgets"] = double(window->findChildren<QWidget*>().size());
}
BENCHMARK(BM_TabInReadingOrder)->Arg(0)->Arg(6)->Unit(benchmark::kMicrosecond);

void BM_TabInQtsChain(benchmark::State& state)
{
    const auto window = makeWindow(controls(), int(state.range(0)));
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
BENCHMARK(BM_TabInQtsChain)->Arg(0)->Arg(6)->Unit(benchmark::kMicrosecond);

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
