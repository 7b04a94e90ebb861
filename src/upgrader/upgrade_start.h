// What the start of either program of a folder does first about upgrades: an upgrade of the folder
// that was ended midway (its process killed, a crash, a power cut) is finished or undone, so that
// the folder is wholly the old or wholly the new version, and what upgrades left in temp/ goes.
#pragma once

#include "core/shared_state.h"

#include <QFileInfoList>
#include <QString>
#include <QStringList>

namespace xylp::upgrader {

inline const QString& kUpgradeTitle = kUpgradeProgramTitle;

// An upgrade's download folder in temp/: this name and six characters QTemporaryDir picks.
inline const QString kDownloadFolderPrefix = QStringLiteral("ssq_sj-");

// The download folder Windows Installer keeps as the installed product's source stays for a repair
// (Keep); the removal of the product takes it too (Remove).
enum class InstallerSource { Keep, Remove };

// Unless an upgrade of the folder runs now (its lock is held): ends an upgrade the folder's journal
// shows unfinished (finishInterruptedPlacing, the paths of this process's own files freed first
// where that is needed), then removes what upgrades left in temp/ (removeUpgradeLeftovers). Both
// programs call it when they start. Returns one text per file that could not be put back, or the
// text naming a journal acted on in nothing and where it went.
QStringList recoverInterruptedUpgrade(const QString& programFolder);
// recoverInterruptedUpgrade, with a message giving each of its texts.
void recoverInterruptedUpgradeAtStart(const QString& programFolder);

// What earlier upgrades of the program folder left in its temp/: the files they moved aside for the
// installer (removeFreedFiles) and, unless an upgrade of the folder runs now, the folders they
// downloaded into.
void removeUpgradeLeftovers(const QString& programFolder, InstallerSource source = InstallerSource::Keep);

// The removal of the installed copy (productCode): what its upgrades left in temp/ goes with it, the
// files moved aside and every download folder but one holding another product's package (an
// upgrade to it under way, whose installer removes this product first and reads its package from
// there); the user's own files there stay.
void removeProductLeftovers(const QString& programFolder, const QString& productCode);

// The folders upgrades of the program folder downloaded into (in its temp/), earlier ones and a
// running one's.
QFileInfoList upgradeDownloadFolders(const QString& programFolder);

// The folders earlier upgrades downloaded into go; only the holder of the folder's upgrade lock
// calls it, so no running upgrade still uses one.
void removeEarlierUpgradeFolders(const QString& programFolder, InstallerSource kept = InstallerSource::Keep);

// The program folder's temp/.
QString tempFolderOf(const QString& programFolder);

}  // namespace xylp::upgrader
