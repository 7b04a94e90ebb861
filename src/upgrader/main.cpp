// The upgrade program: one window that fetches, checks and opens the installer package. Started
// with --remove-leftovers <product code> (by the removal of the installed copy, before the
// program's files go), it clears what upgrades left in temp/ instead and ends. Where a running
// program's files cannot be replaced (Windows), a start from the program folder starts a run copy
// of the program outside it (run_copy.h) and ends; the copy works on the folder its arguments name.
#include "core/shared_state.h"
#include "core/vendor.h"
#include "platform/conventions.h"
#include "platform/process_end.h"
#include "platform/settings_store.h"
#include "platform/single_instance.h"
#include "platform/start_log.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/program_conventions.h"
#include "platform/ui/status_window.h"
#include "upgrader/package_files.h"
#include "upgrader/run_copy.h"
#include "upgrader/ui/upgrade_window.h"
#include "upgrader/upgrade_course.h"
#include "upgrader/upgrade_start.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <memory>
#include <optional>

namespace {

// A warning the upgrade program gives outside its window.
void tellUser(const QString& text)
{
    xylp::MsgBox::show(nullptr, text, xylp::MsgBox::Buttons::Ok, xylp::MsgBox::Icon::Warning, QStringLiteral("系统提示"));
}

// The upgrade window on the program folder, and the wait for the installer it hands the package to.
int runUpgradeWindow(QApplication& app, const QString& folder)
{
    int code = 0;
    const xylp::SettingsStore settings;  // the settings of application xylp_ssq
    const xylp::VendorSettings vendor = xylp::readVendorSettings(settings);
    const QString keySetting = settings.value(xylp::kSettingsApp, xylp::kSettingsSection, xylp::upgrader::kPublicKeySetting);
    std::unique_ptr<xylp::upgrader::HandOff> handOff;
    {
        xylp::upgrader::Form1 window(folder, vendor.address, keySetting);
        // An upgrade ended midway is finished or undone before the window works on the folder
        // (after another start's recovery, when one runs); what earlier ones left goes (see
        // Form1::openPackage), unless still in use. The window is shown first, painted before the
        // recovery keeps this thread.
        xylp::showPaintedNow(&window);
        xylp::logStartStep("upgrade window shown");
        window.recoverFolder();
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
        if (!fault.isEmpty()) tellUser(fault);
    }
    return code;
}

}  // namespace

int main(int argc, char** argv)
{
    xylp::logStartStep("main entered");
    xylp::matchPatternsWithoutJit();
    // What this start was asked, read before anything else is loaded: the program folder it works
    // on and what to do there.
    xylp::upgrader::ProgramStart start;
    std::unique_ptr<xylp::SingleInstance> runCopy;  // held while this run copy runs
    QString notStarted;                              // why no run copy could be made
    bool removal = false, notAProgramFolder = false, copyFirst = false, unlockedCopy = false;
    {
        QCoreApplication core(argc, argv);
        start = xylp::upgrader::readProgramStart(QCoreApplication::arguments(), QCoreApplication::applicationDirPath());
        // (The folder named twice is none: nothing is touched, told below.)
        notAProgramFolder = !start.fault.isEmpty() ||
                            (start.named && !xylp::upgrader::isProgramFolder(start.programFolder, QCoreApplication::applicationFilePath()));
        if (xylp::upgrader::kRunsFromCopy && start.named) {
            runCopy = xylp::upgrader::holdRunCopy(QCoreApplication::applicationDirPath());
            // (Without its lock a later start may take this copy's folder away while it runs.)
            unlockedCopy = !runCopy;
        }
        removal = start.arguments.size() == 2 && start.arguments[0] == QStringLiteral("--remove-leftovers");
        if (notAProgramFolder || unlockedCopy) {
            // Nothing of a folder that is no program folder, or from a run copy without its lock, is
            // touched (told below).
        } else if (removal) {
            // The removal of the installed copy: what its upgrades left in temp/ goes with the
            // program (removeProductLeftovers); the user's own files there stay. It moves no program
            // file, and the removal waits for it here.
            if (!start.arguments[1].isEmpty()) xylp::upgrader::removeProductLeftovers(start.programFolder, start.arguments[1]);
        } else {
            copyFirst = xylp::upgrader::kRunsFromCopy && !start.named;
        }
    }
    xylp::logStartStep("start read");
    if (copyFirst) {
        // Nothing of the program folder is loaded while the course moves its files: the course
        // runs in a run copy, and this start ends once it runs. Making the copy (the program, its
        // libraries and Qt's) takes a while: a window says so meanwhile.
        QApplication app(argc, argv);
        xylp::installProgramConventions(app);
        xylp::logStartStep("application made");
        // (A start handed a course ended midway says what it starts for.)
        const bool finishing = start.arguments == QStringList{xylp::upgrader::kFinishUpgradeArgument};
        const xylp::StatusWindow status(finishing ? xylp::upgrader::kRecoveringText : QStringLiteral("正在启动升级程序，请稍候..."));
        xylp::logStartStep("status window shown");
        const QString place = xylp::upgrader::runCopiesPlace(&notStarted);
        const bool relocated = !place.isEmpty() &&
                               xylp::upgrader::startRunCopy(start.programFolder, QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
                                                            start.arguments, place, &notStarted);
        // Ended at once, its window with it: the run copy may put this very program file back
        // (a course ended midway), which it cannot while this process holds it. (Taking the
        // window system's application down first kept it for seconds under Wine.)
        xylp::logStartStep(relocated ? "run copy started" : "no run copy");
        if (relocated) return xylp::endProcess(0);
    }
    // (Ended as the upgrade program ends, once its application is gone.)
    if (removal && !notAProgramFolder && !unlockedCopy) return xylp::endProcess(0);
    const QString folder = start.programFolder;
    int code = 0;
    {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("xylpssq_sj"));
        xylp::logStartStep("application made");
        xylp::installProgramConventions(app);
        // No application display name, as the workstation: the window system would append it.
        xylp::MsgBox::setDefaultTitle(xylp::kProductTitle);
        if (notAProgramFolder) {
            tellUser(!start.fault.isEmpty() ? start.fault + QStringLiteral("，升级程序没有启动。")
                                            : QStringLiteral("“%1”不是本程序的程序文件夹，升级程序没有启动。").arg(xylp::shownPath(folder)));
            code = 1;
        } else if (unlockedCopy) {
            tellUser(QStringLiteral("升级程序的运行副本“%1”无法取得它的锁，升级程序没有启动。请重新启动升级程序。")
                         .arg(xylp::shownPath(QCoreApplication::applicationDirPath())));
            code = 1;
        } else if (xylp::upgrader::kRunsFromCopy && !start.named) {
            // Never from the folder itself instead. A course handed over stays for a later start:
            // the folder may hold some files of each version.
            tellUser(start.arguments == QStringList{xylp::upgrader::kFinishUpgradeArgument}
                         ? QStringLiteral("上次升级没有完成，程序文件夹中的文件可能一部分是新版本、一部分是旧版本；无法建立升级程序的运行副本完成它：") +
                               notStarted + QStringLiteral("。请排除这个问题后再启动主程序，上次的升级会在那时处理完毕。")
                         : QStringLiteral("无法建立升级程序的运行副本，升级程序没有启动：") + notStarted);
            code = 1;
        } else if (start.arguments == QStringList{xylp::upgrader::kFinishUpgradeArgument}) {
            // Handed over by the workstation's start: the course ended midway is finished or undone,
            // and the workstation started again. (When the workstation never ends, that is told.)
            // A window says so meanwhile: the wait for the workstation and the recovery take a while.
            // It goes before a box says anything.
            std::optional<xylp::StatusWindow> status(std::in_place, xylp::upgrader::kRecoveringText);
            const auto tellAfterStatus = [&status](const QString& text) {
                status.reset();
                tellUser(text);
            };
            if (!xylp::upgrader::Recovery(folder).forWorkstation(tellAfterStatus)) code = 1;
        } else {
            code = runUpgradeWindow(app, folder);
        }
    }
    runCopy.reset();
    // The window, its locks and files and the application are gone: the process ends here.
    return xylp::endProcess(code);
}
