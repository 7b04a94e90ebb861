// The upgrade program: one window that fetches, checks and opens the installer package. Started
// with --remove-leftovers <product code> (by the removal of the installed copy, before the
// program's files go), it clears what upgrades left in temp/ instead and ends.
#include "core/shared_state.h"
#include "core/vendor.h"
#include "platform/package_files.h"
#include "platform/settings_store.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/program_conventions.h"
#include "platform/single_instance.h"
#include "upgrader/ui/upgrade_window.h"
#include "upgrader/upgrade_course.h"
#include "upgrader/upgrade_start.h"

#include <QApplication>
#include <QDir>
#include <cstring>
#include <memory>

namespace {

// The removal of the installed copy: what its upgrades left in temp/ goes with the program
// (removeProductLeftovers); the user's own files there stay.
int removeLeftovers(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString productCode = QCoreApplication::arguments().value(2);
    if (!productCode.isEmpty()) xylp::upgrader::removeProductLeftovers(QCoreApplication::applicationDirPath(), productCode);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // (Ended as the upgrade program ends, once its application is gone.)
    if (argc == 3 && std::strcmp(argv[1], "--remove-leftovers") == 0) return xylp::upgrader::endProcess(removeLeftovers(argc, argv));
    int code = 0;
    {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("xylpssq_sj"));
        xylp::installProgramConventions(app);
        // No application display name, as the workstation: the window system would append it.
        xylp::MsgBox::setDefaultTitle(xylp::kProductTitle);
        const xylp::SettingsStore settings;  // the settings of application xylp_ssq
        const xylp::VendorSettings vendor = xylp::readVendorSettings(settings);
        const QString keySetting = settings.value(xylp::kSettingsApp, xylp::kSettingsSection, xylp::upgrader::kPublicKeySetting);
        // An upgrade ended midway is finished or undone; what earlier ones left goes (see
        // Form1::openPackage), unless still in use. Under the workstation's lock, as the workstation
        // does it: no workstation of the folder reads it meanwhile. A workstation that runs has done
        // it at its own start.
        {
            xylp::SingleInstance workstation(xylp::kProductTitle, QCoreApplication::applicationDirPath());
            if (workstation.tryAcquire()) xylp::upgrader::recoverInterruptedUpgradeAtStart(QCoreApplication::applicationDirPath());
        }
        std::unique_ptr<xylp::upgrader::HandOff> handOff;
        {
            xylp::upgrader::Form1 window(QCoreApplication::applicationDirPath(), vendor.address, keySetting);
            window.show();
            code = app.exec();
            handOff = window.takeHandOff();
        }
        // The installer the package was handed to writes into the folder after the window has gone:
        // the folder's locks stay held until it has ended, done or cancelled, so no workstation starts
        // on files being replaced (a start meanwhile is told to wait); then the files it installed are
        // checked, and what is not right is named once the locks are free.
        if (handOff) {
            QApplication::setQuitOnLastWindowClosed(false);
            const QString fault = xylp::upgrader::awaitInstaller(*handOff);
            handOff.reset();
            if (!fault.isEmpty())
                xylp::MsgBox::show(nullptr, fault, xylp::MsgBox::Buttons::Ok, xylp::MsgBox::Icon::Warning, QStringLiteral("系统提示"));
        }
    }
    // The window, its locks and files and the application are gone: the process ends here.
    return xylp::upgrader::endProcess(code);
}
