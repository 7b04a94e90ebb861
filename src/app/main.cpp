// The workstation's program: start-up, then the window system's message loop.
#include "app/window_catalog.h"
#include "core/ui/startup.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/program_conventions.h"
#include "upgrader/upgrade_start.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("xylp_ssq"));
    xylp::installProgramConventions(app);
    // No application display name: the window system would append it to every caption.
    xylp::MsgBox::setDefaultTitle(xylp::kProductTitle);
    xylp::installWindowCatalog(xylp::programWindowCatalog());
    // An upgrade of this folder ended midway is finished or undone before anything reads its
    // files; what upgrades left in temp/ goes.
    xylp::upgrader::recoverInterruptedUpgradeAtStart(QCoreApplication::applicationDirPath());
    xylp::Workstation workstation;
    if (!workstation.start()) return 0;
    return app.exec();
}
