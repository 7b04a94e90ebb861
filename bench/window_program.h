// The program the window benchmarks open their windows in: the shipped program folder in a
// temporary folder, a history of the newest draws, the main window's registry of windows, and a
// window opened through it up to its first paint, as a toolbar button opens it.
#pragma once

#include "app/window_catalog.h"
#include "core/databases.h"
#include "core/draw_loader.h"
#include "core/shared_state.h"
#include "core/ui/main_window.h"
#include "platform/settings_store.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/input_box.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/qt_translation.h"
#include "platform/ui/shell.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace xylp::bench {

// Offscreen unless a platform is named (xcb under Xvfb shows what a desktop adds). Before the
// application is made.
inline void offscreenUnlessNamed()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The application as the program sets it up (its name, Qt's Chinese texts, every window of the
// program), and the benchmark's command line read: false when it holds arguments the benchmark
// does not know.
inline bool startWindowBenchmarks(QApplication& app, int& argc, char** argv)
{
    QApplication::setApplicationName(QStringLiteral("xylp_ssq"));
    installQtTranslation(app);
    installWindowCatalog(programWindowCatalog());
    benchmark::Initialize(&argc, argv);
    return !benchmark::ReportUnrecognizedArguments(argc, argv);
}

// The shipped program folder copied to a temporary folder with its databases, a history of the
// newest draws loaded, and the main window built on it (not shown: only its registry is used).
// Message boxes, file dialogs, input boxes and shell launches answer at once.
struct Program {
    QTemporaryDir dir;
    QTemporaryDir settingsRoot;
    SharedState state;
    MsgBox::Script boxes;
    FileDialogs::Script files;
    InputBox::Script inputs;
    Shell::Script shell;
    std::unique_ptr<Form1> main;

    explicit Program(int draws)
    {
        const QString from = QStringLiteral(XYLP_SOURCE_DIR "/program");
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString to = dir.path() + file.mid(from.size());
            QDir().mkpath(QFileInfo(to).path());
            QFile::copy(file, to);
        }
        for (const char* work : {"temp", "tzh", "pf", "ycsz"}) QDir(dir.path()).mkdir(QString::fromLatin1(work));
        state.settings = SettingsStore(settingsRoot.path());
        state.program_folder = dir.path();
        state.db_password = ensureDatabasePassword(state.settings, state.dataFolder());
        ensureDatabases(state.dataFolder(), state.db_password);
        this->draws = draws;
        reload();
        Form1::Services services;
        services.isOnline = [] { return false; };
        services.endProgram = [] {};
        main = std::make_unique<Form1>(state, services);
    }

    WindowRegistry& windows() { return main->windows(); }

    // The history as it was before a window changed it (the data-management window loads the
    // count in its own box; some windows move the analysis window).
    void reload() { loaddata(state, QString::number(draws + 1)); }  // "N" keeps the newest N - 1 draws

    int draws = 0;
};

inline Program* program = nullptr;

// Records the first paint of one window.
class PaintWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// Runs the event loop until the widget has been painted once (at most a few seconds).
inline bool waitForPaint(const PaintWatch& watch)
{
    QElapsedTimer clock;
    clock.start();
    while (!watch.painted && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return watch.painted;
}

// Opens a window through the registry as the main window does, up to its first paint.
inline QWidget* openPainted(const QString& name)
{
    PaintWatch watch;
    const QMetaObject::Connection hook = QObject::connect(
        &program->windows(), &WindowRegistry::windowCreated, &watch,
        [&watch](const QString&, QWidget* w) { w->installEventFilter(&watch); });
    QWidget* w = program->windows().show(name);
    if (w) waitForPaint(watch);
    QObject::disconnect(hook);
    if (w) w->removeEventFilter(&watch);
    return watch.painted ? w : nullptr;
}

// Closes a window as its 关闭 or the title bar's close does, up to its deletion.
inline void shutWindow(QWidget* w)
{
    QPointer<QWidget> open(w);
    if (open) open->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (open) delete open.data();  // a window that hides rather than closes
    QCoreApplication::processEvents();
}

// Closes a window and puts the history back as it was before the window opened.
inline void closeWindow(QWidget* w)
{
    shutWindow(w);
    program->reload();
}

}  // namespace xylp::bench
