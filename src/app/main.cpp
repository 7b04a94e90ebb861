// The workstation's program: start-up, then the window system's message loop.
#include "core/ui/startup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("xylp_ssq"));
    QApplication::setApplicationDisplayName(xylp::kProductTitle);
    xylp::Workstation workstation;
    if (!workstation.start()) return 0;
    return app.exec();
}
