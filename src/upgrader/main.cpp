// The upgrade program: one window that fetches, checks and opens the installer package.
#include "core/shared_state.h"
#include "core/vendor.h"
#include "platform/settings_store.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/program_conventions.h"
#include "upgrader/ui/upgrade_window.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("xylpssq_sj"));
    xylp::installProgramConventions(app);
    // No application display name, as the workstation: the window system would append it.
    xylp::MsgBox::setDefaultTitle(xylp::kProductTitle);
    const xylp::SettingsStore settings;  // the settings of application xylp_ssq
    const xylp::VendorSettings vendor = xylp::readVendorSettings(settings);
    const QString keySetting = settings.value(xylp::kSettingsApp, xylp::kSettingsSection, xylp::upgrader::kPublicKeySetting);
    // What an earlier upgrade left for its installer (see Form1::openPackage), unless still in use.
    xylp::upgrader::removeUpgradeLeftovers(QCoreApplication::applicationDirPath());
    xylp::upgrader::Form1 window(QCoreApplication::applicationDirPath(), vendor.address, keySetting);
    window.show();
    return app.exec();
}
