#include "upgrader/upgrade_start.h"

#include "platform/held_files.h"
#include "platform/package_files.h"
#include "platform/package_install.h"
#include "platform/ui/msg_box.h"
#include "platform/single_instance.h"
#include "upgrader/upgrade_course.h"

#include <QDir>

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

void removeUpgradeLeftovers(const QString& programFolder, InstallerSource source)
{
    removeFreedFiles(tempFolderOf(programFolder));
    SingleInstance lock(kUpgradeTitle, programFolder);
    if (lock.tryAcquire()) removeEarlierUpgradeFolders(programFolder, source);
}

void removeProductLeftovers(const QString& programFolder, const QString& productCode)
{
    removeFreedFiles(tempFolderOf(programFolder));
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
    // First a file whose freeing was ended midway goes back to its path, so the course finds the
    // folder as it left it; what earlier starts freed for good goes.
    removeFreedFiles(tempFolderOf(programFolder));
    QStringList unrecovered;
    if (placingInterrupted(programFolder)) {
        // On Windows this process's own files (its program and libraries) can be renamed but not
        // replaced while it runs: their paths are freed first.
        QStringList failures = freeHeldFiles(programFolder, tempFolderOf(programFolder));
        unrecovered = finishInterruptedPlacing(programFolder);
        if (!unrecovered.isEmpty()) unrecovered += failures;
    }
    // (This process's own files freed just now stay until the next start.)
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

}  // namespace xylp::upgrader
