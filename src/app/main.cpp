// The workstation's program: start-up, then the window system's message loop.
#include "app/window_catalog.h"
#include "core/ui/startup.h"
#include "platform/ui/msg_box.h"
#include "platform/start_log.h"
#include "platform/ui/program_conventions.h"
#include "upgrader/run_copy.h"
#include "upgrader/upgrade_start.h"

#include <QApplication>

int main(int argc, char** argv)
{
    xylp::logStartStep("main entered");
    xylp::matchPatternsWithoutJit();
    QApplication app(argc, argv);
    xylp::logStartStep("application made");
    QApplication::setApplicationName(QStringLiteral("xylp_ssq"));
    xylp::installProgramConventions(app);
    // No application display name: the window system would append it to every caption.
    xylp::MsgBox::setDefaultTitle(xylp::kProductTitle);
    xylp::installWindowCatalog(xylp::programWindowCatalog());
    // Once the folder's instance lock is held, an upgrade of this folder ended midway is finished or
    // undone before anything reads its files (on Windows by the upgrade program, which starts this
    // program again); what upgrades left in temp/ goes.
    xylp::StartupOptions options;
    options.recoverUpgrade = [](const QString& folder, QString* notice, const xylp::upgrader::Tell& doing) {
        return xylp::upgrader::Recovery(folder).atWorkstationStart(xylp::upgrader::kRunsFromCopy, notice, doing);
    };
    xylp::Workstation workstation(options);
    if (!workstation.start()) return 0;
    return app.exec();
}
