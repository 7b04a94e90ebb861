// The workstation started on the program folder its first argument names, with the settings
// folder its second names, as the program starts it (an upgrade ended midway finished or undone
// under its lock; without the start-up downloads): prints
// "started" and runs until its input ends or a close request closes it; refused, it prints
// "refused: " and what it said, and ends with exit code 1. Tests start it as a second program of
// the user, in an environment and with a spelling of the folder of their own.
#include "app/window_catalog.h"
#include "core/ui/startup.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/program_conventions.h"
#include "upgrader/upgrade_start.h"

#include <QApplication>
#include <QMetaObject>
#include <cstdio>
#include <thread>

int main(int argc, char** argv)
{
    xylp::matchPatternsWithoutJit();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) return 2;
    xylp::installProgramConventions(app);
    xylp::MsgBox::setDefaultTitle(xylp::kProductTitle);
    xylp::installWindowCatalog(xylp::programWindowCatalog());
    xylp::MsgBox::Script said;  // what it says is printed, never waited on
    // (Its program is not in the folder: it puts back what an upgrade ended midway left itself.)
    xylp::Workstation workstation({arguments[1], arguments[2], true,
                                   [](const QString& folder, QString* notice, const xylp::upgrader::Tell&) {
                                       return xylp::upgrader::Recovery(folder).atWorkstationStart(false, notice);
                                   }});
    if (!workstation.start()) {
        std::printf("refused: %s\n", said.texts().join(u'|').toUtf8().constData());
        return 1;
    }
    std::puts("started");
    std::fflush(stdout);
    std::thread([&app] {
        char buffer[256];
        while (std::fread(buffer, 1, sizeof buffer, stdin) > 0) {}
        QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
    }).detach();
    return app.exec();
}
