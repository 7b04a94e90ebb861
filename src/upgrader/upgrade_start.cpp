#include "upgrader/upgrade_start.h"

#include "platform/close_channel.h"
#include "platform/package_files.h"
#include "platform/package_install.h"
#include "platform/single_instance.h"
#include "platform/ui/shell.h"
#include "upgrader/run_copy.h"
#include "upgrader/upgrade_course.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

namespace xylp::upgrader {

QString tempFolderOf(const QString& programFolder) { return QDir(programFolder).filePath(QStringLiteral("temp")); }

QFileInfoList upgradeDownloadFolders(const QString& programFolder)
{
    // temp/ itself is never followed as a link.
    if (!ownTempFolder(programFolder)) return {};
    return QDir(tempFolderOf(programFolder))
        .entryInfoList({kDownloadFolderPrefix + QStringLiteral("??????")}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden);
}

void removeEarlierUpgradeFolders(const QString& programFolder, InstallerSource kept)
{
    const QString source = kept == InstallerSource::Keep ? installedProductSource() : QString();
    for (const QFileInfo& earlier : upgradeDownloadFolders(programFolder)) {
        if (!source.isEmpty() && isInstalledFolder(source, earlier.filePath())) continue;
        QDir(earlier.filePath()).removeRecursively();
    }
}

void removeOlderVersionsFreedFiles(const QString& programFolder, OlderFreedFiles which)
{
    // temp/ itself is never followed as a link.
    const QFileInfo temp(tempFolderOf(programFolder));
    if (!ownTempFolder(programFolder) || !temp.isDir()) return;
    const QDir folder(temp.filePath());
    const QDir::Filters entries = QDir::Files | QDir::System | QDir::Hidden;  // (links too, never what they lead to)
    const QString freed = QStringLiteral(".freed");
    const QString copy = freed + QStringLiteral(".copy");
    for (const QFileInfo& entry : folder.entryInfoList({QLatin1Char('*') + freed, QLatin1Char('*') + copy,
                                                        QLatin1Char('*') + freed + QStringLiteral(".from")},
                                                       entries)) {
        if (entry.isDir() && !entry.isSymLink()) continue;
        const QString name = entry.fileName();
        const QString file = name.left(name.lastIndexOf(freed) + freed.size());
        // Its moving aside was ended midway: its path may be empty, and it the only copy of a file
        // a program loads.
        const QFileInfo moved(folder.filePath(file)), itsCopy(folder.filePath(file + QStringLiteral(".copy")));
        if (which == OlderFreedFiles::Spent && (moved.exists() || moved.isSymLink()) && (itsCopy.exists() || itsCopy.isSymLink()))
            continue;
        QFile::remove(entry.filePath());
    }
}

void removeUpgradeLeftovers(const QString& programFolder, InstallerSource source)
{
    removeOlderVersionsFreedFiles(programFolder);
    SingleInstance lock(kUpgradeTitle, programFolder);
    if (lock.tryAcquire()) removeEarlierUpgradeFolders(programFolder, source);
}

void removeProductLeftovers(const QString& programFolder, const QString& productCode)
{
    removeOlderVersionsFreedFiles(programFolder, OlderFreedFiles::All);
    for (const QFileInfo& folder : upgradeDownloadFolders(programFolder)) {
        // A package that cannot be read counts as another product's.
        const QString package = QDir(folder.filePath()).filePath(kPackageName);
        if (QFileInfo(package).isFile() && packageProperty(package, QStringLiteral("ProductCode")).compare(productCode, Qt::CaseInsensitive) != 0)
            continue;
        QDir(folder.filePath()).removeRecursively();
    }
}

namespace {

// What a start does about an upgrade ended midway, and its one outcome: not run (an upgrade of the
// folder runs and owns its journal), or run, with what stood at the upgrade lock's path (no running
// upgrade: named, never obeyed) and what could not be put back or was set aside.
struct Recovery {
    bool ran = false;
    QString obstacle;
    QStringList unrecovered;

    QStringList texts() const { return (obstacle.isEmpty() ? QStringList() : QStringList{obstacle}) + unrecovered; }
    // The message for the user; empty when all went well.
    QString notice() const
    {
        QStringList lines;
        if (!obstacle.isEmpty()) lines << obstacle;
        if (!unrecovered.isEmpty()) lines << QStringLiteral("上次升级没有完成：\n") + unrecovered.join(u'\n');
        return lines.join(u'\n');
    }
};

// Unless an upgrade of the folder runs (its lock held by it): what a course ended midway left is
// finished or undone, and what upgrades left in temp/ goes. The caller holds the workstation's lock.
Recovery recoverUnlessAnUpgradeRuns(const QString& programFolder)
{
    Recovery recovery;
    SingleInstance lock(kUpgradeTitle, programFolder);
    const bool held = lock.tryAcquire();
    recovery.obstacle = held ? QString() : lock.obstacle();
    if (!held && recovery.obstacle.isEmpty()) return recovery;  // the upgrade running owns its journal
    recovery.ran = true;
    if (const RecoveryMeanwhile* script = RecoveryMeanwhile::current()) script->run();
    removeOlderVersionsFreedFiles(programFolder);
    // (Nothing to end where no course was ended midway.)
    recovery.unrecovered = finishInterruptedPlacing(programFolder);
    // (Only the holder of the upgrade lock: no running upgrade still uses one.)
    if (held) removeEarlierUpgradeFolders(programFolder);
    return recovery;
}

}  // namespace

QStringList recoverInterruptedUpgrade(const QString& programFolder) { return recoverUnlessAnUpgradeRuns(programFolder).texts(); }

QString recoverInterruptedUpgradeAtStart(const QString& programFolder) { return recoverUnlessAnUpgradeRuns(programFolder).notice(); }

bool recoveryUnderWay(const QString& programFolder)
{
    SingleInstance upgrade(kUpgradeTitle, programFolder);
    return !upgrade.tryAcquire() && upgrade.obstacle().isEmpty() && !CloseChannel::answers(kUpgradeTitle, programFolder);
}

namespace {

// Holding the workstation's lock: unless an upgrade runs (false), recovers and gives tell what is
// to be said while the locks are still held, so that a start of the workstation meanwhile is told
// that an upgrade is under way.
bool recoverUnderBothLocks(const QString& programFolder, const Tell& tell)
{
    const Recovery recovery = recoverUnlessAnUpgradeRuns(programFolder);
    if (!recovery.ran) return false;
    if (const QString notice = recovery.notice(); !notice.isEmpty()) tell(notice);
    return true;
}

}  // namespace

bool recoverAtUpgradeStart(const QString& programFolder, const Tell& tell)
{
    // Under the workstation's lock, as the workstation does it: no workstation of the folder reads
    // it meanwhile. A workstation that runs has done it at its own start; a running upgrade owns
    // the folder (this window opens, and its 开始升级程序 says so).
    SingleInstance workstation(kProductTitle, programFolder);
    if (workstation.tryAcquire() && recoverUnderBothLocks(programFolder, tell)) return true;
    return !recoveryUnderWay(programFolder);
}

bool recoverAtWorkstationStart(const QString& programFolder, bool handOver, QString* notice)
{
    notice->clear();
    if (handOver && placingInterrupted(programFolder)) {
        // (Something at the upgrade lock's path that is no lock is no running upgrade either.)
        SingleInstance lock(kUpgradeTitle, programFolder);
        if (lock.tryAcquire() || !lock.obstacle().isEmpty()) {
            // (Its own run copy, made by its start, holds nothing of the folder.)
            QString cause;
            if (Shell::start(QDir(programFolder).filePath(kUpgradeProgram), {kFinishUpgradeArgument}, QString(), &cause)) return false;
            *notice = QStringLiteral("上次升级没有完成，无法启动升级程序完成它：") + cause;
            return false;
        }
    }
    *notice = recoverInterruptedUpgradeAtStart(programFolder);
    return true;
}

bool recoverAtWorkstationStart(const QString& programFolder, QString* notice)
{
    return recoverAtWorkstationStart(programFolder, kRunsFromCopy, notice);
}

bool finishUpgradeForWorkstation(const QString& programFolder, const Tell& tell, int waitMs)
{
    {
        // Under the workstation's lock, as the workstation's own start would do it.
        SingleInstance workstation(kProductTitle, programFolder);
        const QDeadlineTimer deadline(waitMs);
        while (!workstation.tryAcquire()) {
            if (deadline.hasExpired()) {
                // Nothing done, nothing started: the user is told why, in the window's own words.
                tell(workstation.obstacle().isEmpty()
                         ? QStringLiteral("上次升级没有完成，主程序没有退出，升级程序没有处理它。请关闭主程序后再启动主程序。")
                         : QStringLiteral("上次升级没有完成，升级程序没有处理它：") + workstation.obstacle());
                return false;
            }
            QThread::msleep(100);
        }
        recoverUnderBothLocks(programFolder, tell);
    }
    if (placingInterrupted(programFolder)) return true;  // (told; the workstation would hand it back)
    QString cause;
    if (!Shell::start(QDir(programFolder).filePath(kWorkstationProgram), {}, QString(), &cause))
        tell(cause);
    return true;
}

}  // namespace xylp::upgrader
