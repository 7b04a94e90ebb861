/*
 * Joins the stored vendor address and the path into one URL and asks the shell to open it.
 */
#include "core/ui/vendor_page.h"

#include "core/shared_state.h"
#include "core/vendor.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/shell.h"

#include <QApplication>

namespace xylp {

void openVendorPage(QWidget* parent, const SettingsStore& settings, const QString& path)
{
    const QString address = vendorUrl(readVendorSettings(settings).address, path);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString cause;
    const bool opened = Shell::open(address, &cause);
    // Restored before the message box, since the override cursor covers the whole application and
    // would stay over the dialog.
    QApplication::restoreOverrideCursor();
    if (!opened)
        MsgBox::show(parent, QStringLiteral("Unable to load '") + address + QStringLiteral("' : ") + cause,
                     MsgBox::Buttons::Ok, MsgBox::Icon::None, kProductTitle);
}

}  // namespace xylp
