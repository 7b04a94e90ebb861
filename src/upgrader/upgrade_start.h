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

using Tell = std::function<void(const QString& text)>;

// The upgrade program started with this argument only ends an upgrade of the folder ended midway
// (Recovery::forWorkstation) and starts the workstation again; it shows no upgrade window.
inline const QString kFinishUpgradeArgument = QStringLiteral("--finish-upgrade");
// What a start's window (StatusWindow) says while a course ended midway is finished or undone.
inline const QString kRecoveringText = QStringLiteral("正在处理上次没有完成的升级，请稍候...");

// The channel on which a recovery says that it runs (Recovery::underWay).
inline const QString kRecoveryChannelTitle = QStringLiteral("xylpssq_sj recovery");

// What a start of either program does about an upgrade of its folder ended midway (its process
// killed, a crash, a power cut): one object for every start, with one order of locks (the
// workstation's instance lock first, then the folder's upgrade lock) and one outcome. Unless an
// upgrade of the folder runs now (its lock held), the course its journal shows unfinished is
// finished or undone (finishInterruptedPlacing), so that the folder is wholly the old or wholly the
// new version, and what upgrades left in temp/ goes (removeUpgradeLeftovers); while it does, it says
// so on a channel of its own (underWay); a channel that cannot be made is named, and the recovery
// goes on. Something at the upgrade lock's path that cannot be made a lock (a folder with files in
// it) is no running upgrade: it is named first (obstacle), and the recovery goes on (only the
// download folders stay).
class Recovery {
public:
    enum class Outcome {
        UpgradeRuns,  // an upgrade of the folder runs and owns its journal: nothing done
        Nothing,      // no course was left: what upgrades left in temp/ went
        Finished,     // the course had swapped every file: the old files went
        OldFilesLeft, // the course had swapped every file, but an old file could not go yet (held open by
                      // another program): the folder is whole; the journal stays for a later start or the
                      // next upgrade, texts() name the files, notice() says nothing of them
        Undone,       // the course was undone: the folder is the old version again
        Unfinished,   // a file could not be put back or removed yet: the journal stays, texts() name it
        SetAside,     // the journal is no course's this folder could have left: set aside, nothing done
        HandedOver,   // the workstation's start handed the course to the upgrade program
        NotStarted,   // the lock could not be had or the upgrade program not started: notice() says why
    };

    explicit Recovery(QString programFolder);

    // Any start, under the workstation's lock when its caller holds it: the recovery as above. What
    // the user is to be told is given to tell (when given) while the locks are still held, so that a
    // start of the workstation meanwhile is told that an upgrade is under way. Before it acts on a
    // course's journal it tells doing (when given) what it does.
    Recovery& run(const Tell& tell = {}, const Tell& doing = {});

    // The workstation's start, holding the folder's instance lock. A workstation holds its own
    // program and libraries loaded, and where a running program's files cannot be replaced
    // (handOver: kRunsFromCopy, on Windows) it cannot put back those the course swapped: when the
    // folder's journal shows a course that may have swapped files (swapping or undoing) and no
    // running upgrade owns it, it starts the folder's upgrade program with kFinishUpgradeArgument
    // (which runs from its run copy) and returns false (HandedOver, or NotStarted): this start
    // ends, and the upgrade program starts the workstation again once the folder is whole. A course
    // that swapped nothing yet (staging) or every file (finishing) touches no file the workstation
    // loads: it is ended here, as a journal no course could have written is set aside. Otherwise
    // run(), true. What the user is to be told is left in
    // notice, for the caller to show; empty when nothing. Before it acts on a course's journal it
    // tells doing (when given) what it does, for a window that says so while it does it.
    bool atWorkstationStart(bool handOver, QString* notice, const Tell& doing = {});

    // The upgrade program's start, before its window works on the folder. While a recovery runs
    // (underWay), nothing: false, and the caller waits for it and asks again. Otherwise true: holding
    // the workstation's instance lock unless its workstation runs (which has done it at its own
    // start), run(tell, doing).
    bool atUpgradeStart(const Tell& tell, const Tell& doing = {});

    // The upgrade program's kFinishUpgradeArgument: once the workstation that handed the course over
    // has ended (its instance lock free; waiting up to waitMs), run(tell), and when the folder is
    // whole again (every outcome but Unfinished; OldFilesLeft too) its workstation is started (a
    // start that fails given to tell). Returns false when
    // the lock could not be had (NotStarted: nothing done, nothing started; what stood in the way
    // given to tell).
    bool forWorkstation(const Tell& tell, int waitMs = 30000);

    Outcome outcome() const { return outcome_; }
    // What stood at the upgrade lock's path that is no lock; empty when nothing.
    const QString& obstacle() const { return obstacle_; }
    // The obstacle and a recovery channel that could not be made, then one text per file that could
    // not be put back or removed, or the text naming a journal set aside and where it went.
    QStringList texts() const;
    // One text per file that could not be put back or removed (OldFilesLeft: the old files left).
    const QStringList& unrecovered() const { return unrecovered_; }
    // The message they make for the user; empty when all went well (old files left to go later, the
    // folder whole, are no matter for the user).
    QString notice() const;

    // True while another start of the folder finishes or undoes an upgrade ended midway: the
    // recovery says so itself, answering on its channel while it runs (a lock held by a program
    // that does not answer is no recovery). Its folder is being put back.
    static bool underWay(const QString& programFolder);

private:
    void clear();
    // The obstacle and why nothing started, those of them there are.
    QStringList causes() const;

    QString programFolder_;
    Outcome outcome_ = Outcome::UpgradeRuns;
    QString obstacle_;
    QString unannounced_;  // why the recovery could not say on its channel that it runs
    QStringList unrecovered_;
    QString notStarted_;
};

// While one lives, every recovery runs `meanwhile` once it holds the folder's locks and before it
// puts anything back: what another start may do while a recovery runs (for tests).
class RecoveryMeanwhile : public ScriptedSeam<RecoveryMeanwhile> {
public:
    explicit RecoveryMeanwhile(std::function<void()> meanwhile) : meanwhile_(std::move(meanwhile)) {}
    void run() const { meanwhile_(); }

private:
    std::function<void()> meanwhile_;
};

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
