#include "upgrader/upgrade_start.h"

#include "platform/package_files.h"
#include "platform/package_install.h"
#include "platform/ui/msg_box.h"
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
    if (temp.isSymLink() || temp.isJunction() || !temp.isDir()) return;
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

QStringList recoverInterruptedUpgrade(const QString& programFolder)
{
    SingleInstance lock(kUpgradeTitle, programFolder);
    if (!lock.tryAcquire()) return {};  // the upgrade running owns its journal
    removeOlderVersionsFreedFiles(programFolder);
    QStringList unrecovered;
    if (placingInterrupted(programFolder)) unrecovered = finishInterruptedPlacing(programFolder);
    removeEarlierUpgradeFolders(programFolder);
    return unrecovered;
}

void recoverInterruptedUpgradeAtStart(const QString& programFolder)
{
    const QStringList unrecovered = recoverInterruptedUpgrade(programFolder);
    if (!unrecovered.isEmpty())
        MsgBox::show(nullptr, QStringLiteral("上次升级没有完成：\n") + unrecovered.join(u'\n'), MsgBox::Buttons::Ok,
                     MsgBox::Icon::Warning, QStringLiteral("系统提示"));
}

bool recoverAtWorkstationStart(const QString& programFolder, bool handOver)
{
    if (handOver && placingInterrupted(programFolder)) {
        SingleInstance lock(kUpgradeTitle, programFolder);
        if (lock.tryAcquire()) {
            // (Its own run copy, made by its start, holds nothing of the folder.)
            QString cause;
            if (Shell::start(QDir(programFolder).filePath(kUpgradeProgram), {kFinishUpgradeArgument}, QString(), &cause)) return false;
            MsgBox::show(nullptr, QStringLiteral("上次升级没有完成，无法启动升级程序完成它：") + cause, MsgBox::Buttons::Ok,
                         MsgBox::Icon::Warning, QStringLiteral("系统提示"));
            return false;
        }
    }
    recoverInterruptedUpgradeAtStart(programFolder);
    return true;
}

bool recoverAtWorkstationStart(const QString& programFolder) { return recoverAtWorkstationStart(programFolder, kRunsFromCopy); }

bool finishUpgradeForWorkstation(const QString& programFolder, int waitMs)
{
    {
        // Under the workstation's lock, as the workstation's own start would do it.
        SingleInstance workstation(kProductTitle, programFolder);
        const QDeadlineTimer deadline(waitMs);
        while (!workstation.tryAcquire()) {
            if (deadline.hasExpired()) return false;
            QThread::msleep(100);
        }
        recoverInterruptedUpgradeAtStart(programFolder);
    }
    if (placingInterrupted(programFolder)) return true;  // (told; the workstation would hand it back)
    QString cause;
    if (!Shell::start(QDir(programFolder).filePath(kWorkstationProgram), {}, QString(), &cause))
        MsgBox::show(nullptr, cause, MsgBox::Buttons::Ok, MsgBox::Icon::Warning, QStringLiteral("系统提示"));
    return true;
}

}  // namespace xylp::upgrader
