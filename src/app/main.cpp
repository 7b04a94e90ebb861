// The workstation's program: start-up, then the window system's message loop.
#include "app/window_catalog.h"
#include "core/ui/startup.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/qt_translation.h"
#include "platform/ui/reading_order.h"
#include "platform/ui/shown_controls_only.h"
#include "platform/ui/text_box_start.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("xylp_ssq"));
    xylp::installQtTranslation(app);
    xylp::installTextBoxStart(app);
    xylp::installShownControlsOnly(app);
    xylp::installReadingOrder(app);
    // No application display name: the window system would append it to every caption.
    xylp::MsgBox::setDefaultTitle(xylp::kProductTitle);
    xylp::installWindowCatalog(xylp::programWindowCatalog());
    xylp::Workstation workstation;
    if (!workstation.start()) return 0;
    return app.exec();
}
