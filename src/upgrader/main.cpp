// The upgrade program: one window that fetches, checks and opens the installer package.
#include "core/shared_state.h"
#include "core/vendor.h"
#include "platform/held_files.h"
#include "platform/settings_store.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/program_conventions.h"
#include "upgrader/ui/upgrade_window.h"

#include <QApplication>
#include <QDir>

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
    // The files an earlier upgrade moved aside (see Form1::openPackage), unless still in use.
    xylp::removeFreedFiles(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("temp")));
    xylp::upgrader::Form1 window(QCoreApplication::applicationDirPath(), vendor.address, keySetting);
    window.show();
    return app.exec();
}
