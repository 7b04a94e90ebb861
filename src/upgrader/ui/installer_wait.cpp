#include "upgrader/ui/installer_wait.h"

#include "core/shared_state.h"
#include "platform/close_channel.h"
#include "platform/single_instance.h"
#include "platform/ui/msg_box.h"
#include "upgrader/package_files.h"
#include "upgrader/ui/upgrade_window.h"

#include <QDir>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

#ifdef _WIN32
#include <windows.h>
#include <msi.h>
#endif

namespace xylp::upgrader {

RefusedStartNotice::RefusedStartNotice(const QString& programFolder)
    : channel_(new CloseChannel(kUpgradeProgramTitle, programFolder, this))
{
    connect(channel_, &CloseChannel::closeRequested, this, &RefusedStartNotice::show);
}

RefusedStartNotice::~RefusedStartNotice() = default;

bool RefusedStartNotice::listen()
{
    // Made now, before the installer runs: whatever showing it loads is loaded before.
    if (!box_) box_ = MsgBox::makeBox(nullptr, kUpgradeUnderWay, MsgBox::Buttons::Ok, MsgBox::Icon::Information, QStringLiteral("系统提示"));
    box_->setWindowModality(Qt::NonModal);
    // Nor does it keep the upgrade window's event loop running when that window closes while it
    // shows (it closes with the window, and the program goes on to wait for the installer).
    box_->setAttribute(Qt::WA_QuitOnClose, false);
    return channel_->listen();
}

QString RefusedStartNotice::obstacle() const { return channel_->obstacle(); }

QMessageBox* RefusedStartNotice::box() const { return box_ && box_->isVisible() ? box_.get() : nullptr; }

void RefusedStartNotice::show()
{
    // Never modal: the upgrade goes on while it shows, and it goes with the upgrade.
    if (!box_) return;
    box_->show();
    box_->raise();
    box_->activateWindow();
}

void RefusedStartNotice::dismiss() { box_.reset(); }

namespace {

// Whether the product of package is installed now (the installer installed it, rather than being
// cancelled or failing): Windows only.
bool packageInstalled(const QString& package)
{
#ifdef _WIN32
    const QString product = packageProperty(package, QStringLiteral("ProductCode"));
    return !product.isEmpty() && MsiQueryProductStateW(reinterpret_cast<LPCWSTR>(product.utf16())) == INSTALLSTATE_DEFAULT;
#else
    Q_UNUSED(package);
    return false;
#endif
}

}  // namespace

QString awaitInstaller(HandOff& handOff, int pollMs)
{
    if (!handOff.installer.ended()) {
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // (A lock's file removed meanwhile is made again, as the workstation keeps its own.)
            for (SingleInstance* lock : {handOff.courseLock.get(), handOff.mainLock.get()})
                if (lock) lock->keep();
        });
        poll.start(pollMs);
        // The events handled one wait at a time, never in an event loop of its own: once the
        // application has been told to exit, such a loop returns at once, and nothing would keep the
        // locks or tell a refused start while this waited on.
        while (!handOff.installer.ended()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QString fault;
    if (handOff.package && packageInstalled(handOff.package->path())) {
        QStringList repaired;
        // The package checked and handed over, still exactly those bytes: its files are the measure.
        if (!handOff.package->holds(handOff.checked))
            fault = QStringLiteral("无法检查程序文件：升级包“%1”已被改动").arg(QDir::toNativeSeparators(handOff.package->path()));
        else
            repairInstalledProgramFiles(handOff.package->path(), handOff.programFolder,
                                        QDir(QFileInfo(handOff.package->path()).absolutePath()).filePath(QStringLiteral("check")), &repaired,
                                        &fault);
    }
    if (handOff.notice) handOff.notice->dismiss();
    return fault;
}

}  // namespace xylp::upgrader
