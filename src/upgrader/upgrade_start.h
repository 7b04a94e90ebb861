// What the start of either program of a folder does first about upgrades: an upgrade of the folder
// that was ended midway (its process killed, a crash, a power cut) is finished or undone, so that
// the folder is wholly the old or wholly the new version, and what upgrades left in temp/ goes.
#pragma once

#include "core/shared_state.h"
#include "platform/scripted_seam.h"

#include <QFileInfoList>
#include <QString>
#include <QStringList>
#include <functional>

namespace xylp::upgrader {

inline const QString& kUpgradeTitle = kUpgradeProgramTitle;

// An upgrade's download folder in temp/: this name and six characters QTemporaryDir picks.
inline const QString kDownloadFolderPrefix = QStringLiteral("ssq_sj-");

// The download folder Windows Installer keeps as the installed product's source stays for a repair
// (Keep); the removal of the product takes it too (Remove).
enum class InstallerSource { Keep, Remove };

// Unless an upgrade of the folder runs now (its lock is held): ends an upgrade the folder's journal
// shows unfinished (finishInterruptedPlacing), then removes what upgrades left in temp/
// (removeUpgradeLeftovers). Both programs call it when they start; the upgrade program from its run
// copy (run_copy.h), which holds nothing of the folder, so every file of it can be put back.
// Something at the upgrade lock's path that cannot be made a lock (a folder with files in it) is
// no running upgrade: its text comes first, naming it, and the recovery goes on (only the download
// folders stay). Returns that text and one per file that could not be put back, or the text naming
// a journal acted on in nothing and where it went.
QStringList recoverInterruptedUpgrade(const QString& programFolder);
// recoverInterruptedUpgrade, and the message its texts make for the user (empty when all went
// well). The caller shows it.
QString recoverInterruptedUpgradeAtStart(const QString& programFolder);

// True while another start of the folder finishes or undoes an upgrade ended midway: the recovery
// says so itself, answering on a channel of its own while it runs (a lock held by a program that
// does not answer is no recovery). Its folder is being put back.
bool recoveryUnderWay(const QString& programFolder);

// The upgrade program's start, before its window works on the folder. While a recovery runs
// (recoveryUnderWay), nothing: false, and the caller waits for it and asks again. Otherwise true:
// holding the folder's upgrade lock and, unless its workstation runs (which has done it at its own
// start), the workstation's instance lock, an upgrade ended midway is finished or undone and what
// upgrades left goes; what the user is to be told is given to tell while both are still held (a
// start of the workstation meanwhile is told that an upgrade is under way).
using Tell = std::function<void(const QString& text)>;
bool recoverAtUpgradeStart(const QString& programFolder, const Tell& tell);

// While one lives, every recovery runs `meanwhile` once it holds the folder's locks and before it
// puts anything back: what another start may do while a recovery runs (for tests).
class RecoveryMeanwhile : public ScriptedSeam<RecoveryMeanwhile> {
public:
    explicit RecoveryMeanwhile(std::function<void()> meanwhile) : meanwhile_(std::move(meanwhile)) {}
    void run() const { meanwhile_(); }

private:
    std::function<void()> meanwhile_;
};

// The upgrade program started with this argument only ends an upgrade of the folder ended midway
// (finishUpgradeForWorkstation) and starts the workstation again; it shows no upgrade window.
inline const QString kFinishUpgradeArgument = QStringLiteral("--finish-upgrade");

// What the workstation's start does about an upgrade ended midway, holding the folder's instance
// lock. A workstation holds its own program and libraries loaded, and where a running program's
// files cannot be replaced (handOver: kRunsFromCopy, on Windows) it cannot put back those the
// course swapped: when the folder's journal shows a course no running upgrade owns, it starts the
// folder's upgrade program with kFinishUpgradeArgument (which runs from its run copy) and returns
// false: this start ends, and the upgrade program starts the workstation again once the folder is
// whole. Otherwise recoverInterruptedUpgradeAtStart, true. What the user is to be told (the
// upgrade program could not be started, a file could not be put back) is left in notice, for the
// caller to show; empty when nothing.
bool recoverAtWorkstationStart(const QString& programFolder, bool handOver, QString* notice);
bool recoverAtWorkstationStart(const QString& programFolder, QString* notice);

// The upgrade program's kFinishUpgradeArgument: once the workstation that handed the course over
// has ended (its instance lock free; waiting up to waitMs), the course is finished or undone
// (recoverInterruptedUpgradeAtStart, its failures given to tell while the workstation's lock is
// still held), and when the folder is whole again its workstation is started (a start that fails
// given to tell). Returns false when the lock could not be had (nothing done, nothing started;
// what stood in the way given to tell).
bool finishUpgradeForWorkstation(const QString& programFolder, const Tell& tell, int waitMs = 30000);

// What earlier upgrades of the program folder left in its temp/: what older versions moved aside
// (removeOlderVersionsFreedFiles) and, unless an upgrade of the folder runs now, the folders they
// downloaded into.
void removeUpgradeLeftovers(const QString& programFolder, InstallerSource source = InstallerSource::Keep);

// The removal of the installed copy (productCode): what its upgrades left in temp/ goes with it, all
// that older versions moved aside and every download folder but one holding another product's package (an
// upgrade to it under way, whose installer removes this product first and reads its package from
// there); the user's own files there stay.
void removeProductLeftovers(const QString& programFolder, const QString& productCode);

// The upgrade program of an older version ran from the program folder and moved the files it held
// aside into temp/ for the installer: "<name>.<id>.freed", its record "<...>.freed.from" and, until
// its path held a copy again, that copy "<...>.freed.copy". This version moves nothing aside and
// puts none of them back: Spent removes each of them but a moved-aside file whose moving was ended
// midway (its copy still beside it: its path may be empty and it the only copy of a file a program
// loads), which stays with its record and copy; All (the removal of the program) removes them all.
// Only entries directly in temp/, a link itself and never what it leads to; temp/ itself is never
// followed as a link. A file that cannot be removed (still in use) stays for a later start.
enum class OlderFreedFiles { Spent, All };
void removeOlderVersionsFreedFiles(const QString& programFolder, OlderFreedFiles which = OlderFreedFiles::Spent);

// The folders upgrades of the program folder downloaded into (in its temp/), earlier ones and a
// running one's.
QFileInfoList upgradeDownloadFolders(const QString& programFolder);

// The folders earlier upgrades downloaded into go; only the holder of the folder's upgrade lock
// calls it, so no running upgrade still uses one.
void removeEarlierUpgradeFolders(const QString& programFolder, InstallerSource kept = InstallerSource::Keep);

// The program folder's temp/.
QString tempFolderOf(const QString& programFolder);

}  // namespace xylp::upgrader
