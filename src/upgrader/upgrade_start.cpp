#include "upgrader/upgrade_start.h"

#include "platform/close_channel.h"
#include "platform/file_acts.h"
#include "platform/process_start.h"
#include "platform/single_instance.h"
#include "platform/whole_file.h"
#include "upgrader/package_files.h"
#include "upgrader/package_install.h"
#include "upgrader/placing_states.h"
#include "upgrader/run_copy.h"
#include "upgrader/upgrade_course.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QSemaphore>
#include <QThread>

#include <memory>

namespace xylp::upgrader {

QString tempFolderOf(const QString& programFolder) { return QDir(programFolder).filePath(QStringLiteral("temp")); }

QFileInfoList upgradeDownloadFolders(const QString& programFolder)
{
    // temp/ itself is never followed as a link.
    if (!ownTempFolder(programFolder)) return {};
    // (A folder of its own only: never a link, a junction or another reparse point.)
    QFileInfoList folders = QDir(tempFolderOf(programFolder))
                                .entryInfoList({kDownloadFolderPrefix + QStringLiteral("??????")}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    folders.removeIf([](const QFileInfo& folder) { return pathKind(folder.filePath()) != PathKind::Folder; });
    return folders;
}

void removeEarlierUpgradeFolders(const QString& programFolder, InstallerSource kept)
{
    const QString source = kept == InstallerSource::Keep ? installedProductSource() : QString();
    for (const QFileInfo& earlier : upgradeDownloadFolders(programFolder)) {
        if (!source.isEmpty() && isInstalledFolder(source, earlier.filePath())) continue;
        removeTree(earlier.filePath());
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
        if (pathKind(entry.filePath()) == PathKind::Folder) continue;
        const QString name = entry.fileName();
        const QString file = name.left(name.lastIndexOf(freed) + freed.size());
        // Its moving aside was ended midway: its path may be empty, and it the only copy of a file
        // a program loads.
        const QFileInfo moved(folder.filePath(file)), itsCopy(folder.filePath(file + QStringLiteral(".copy")));
        if (which == OlderFreedFiles::Spent && pathTaken(moved.filePath()) && pathTaken(itsCopy.filePath())) continue;
        removeTree(entry.filePath());  // (a link itself, never what it leads to)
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
        removeTree(folder.filePath());
    }
}

namespace {

// While one lives, the recovery of the folder answers on its channel (kRecoveryChannelTitle), from a
// thread of its own (the recovery itself keeps the caller's thread busy): another start asking
// whether a recovery runs is told so by the recovery itself, never guessed from a lock nobody
// answers for.
class RecoveryAnnounced {
public:
    explicit RecoveryAnnounced(const QString& programFolder)
    {
        if (!QCoreApplication::instance()) return;  // (nothing to answer with)
        thread_ = std::make_unique<Listening>(programFolder);
        thread_->start();
        thread_->listening.acquire();
    }
    // What kept the channel from being made; empty while it answers (or without an application).
    QString obstacle() const { return thread_ ? thread_->obstacle : QString(); }
    ~RecoveryAnnounced()
    {
        if (!thread_) return;
        thread_->quit();
        thread_->wait();
    }
    RecoveryAnnounced(const RecoveryAnnounced&) = delete;
    RecoveryAnnounced& operator=(const RecoveryAnnounced&) = delete;

private:
    class Listening : public QThread {
    public:
        explicit Listening(QString programFolder) : programFolder_(std::move(programFolder)) {}
        QSemaphore listening;
        QString obstacle;  // set before listening is released

    protected:
        void run() override
        {
            CloseChannel channel(kRecoveryChannelTitle, programFolder_);
            if (!channel.listen()) obstacle = channel.obstacle();
            listening.release();
            exec();
        }

    private:
        QString programFolder_;
    };
    std::unique_ptr<Listening> thread_;
};

// Whether the folder's journal shows a course that may have swapped a file: one that swapped nothing
// yet (staging) or every file (finishing) touches none a running workstation loads, and nor does
// setting aside a journal no course could have written.
bool mayHaveSwappedFiles(const QString& programFolder)
{
    const QString journal = placingJournalPath(programFolder);
    if (pathKind(journal) != PathKind::File) return false;
    const std::optional<QByteArray> text = readWholeFile(journal, kMaxPlacingJournalBytes);
    QString fault;
    const std::optional<PlacingJournal> course = text ? parsePlacingJournal(*text, &fault) : std::nullopt;
    return course && swappedIn(course->phase) == Swapped::Some;
}

}  // namespace

Recovery::Recovery(QString programFolder) : programFolder_(std::move(programFolder)) {}

QStringList Recovery::causes() const
{
    QStringList causes{obstacle_, unannounced_, notStarted_};
    causes.removeAll(QString());
    return causes;
}

QStringList Recovery::texts() const { return causes() + unrecovered_; }

QString Recovery::notice() const
{
    QStringList lines = causes();
    if (!unrecovered_.isEmpty() && outcome_ != Outcome::OldFilesLeft)
        lines << QStringLiteral("上次升级没有完成：\n") + unrecovered_.join(u'\n');
    return lines.join(u'\n');
}

void Recovery::clear()
{
    outcome_ = Outcome::UpgradeRuns;
    obstacle_.clear();
    unannounced_.clear();
    unrecovered_.clear();
    notStarted_.clear();
}

Recovery& Recovery::run(const Tell& tell, const Tell& doing)
{
    clear();
    SingleInstance lock(kUpgradeTitle, programFolder_);
    const bool held = lock.tryAcquire();
    obstacle_ = held ? QString() : lock.obstacle();
    if (!held && obstacle_.isEmpty()) return *this;  // the upgrade running owns its journal
    const RecoveryAnnounced announced(programFolder_);
    const bool interrupted = placingInterrupted(programFolder_);
    // (Unannounced, another start meanwhile does not wait for it: said where a course is put back.)
    if (interrupted && !announced.obstacle().isEmpty())
        unannounced_ = announced.obstacle() + QStringLiteral("上次没有完成的升级照常处理，但处理期间启动的升级程序不会等它处理完毕。");
    if (doing && interrupted) doing(kRecoveringText);
    if (const RecoveryMeanwhile* script = RecoveryMeanwhile::current()) script->run();
    removeOlderVersionsFreedFiles(programFolder_);
    // (Nothing to end where no course was ended midway.)
    PlacingEnd end = PlacingEnd::Nothing;
    unrecovered_ = finishInterruptedPlacing(programFolder_, systemRename(), &end);
    switch (end) {
    case PlacingEnd::Nothing: outcome_ = Outcome::Nothing; break;
    case PlacingEnd::Finished: outcome_ = Outcome::Finished; break;
    case PlacingEnd::OldFilesLeft: outcome_ = Outcome::OldFilesLeft; break;
    case PlacingEnd::Undone: outcome_ = Outcome::Undone; break;
    case PlacingEnd::Unfinished: outcome_ = Outcome::Unfinished; break;
    case PlacingEnd::SetAside: outcome_ = Outcome::SetAside; break;
    }
    // (Only the holder of the upgrade lock: no running upgrade still uses one.)
    if (held) removeEarlierUpgradeFolders(programFolder_);
    if (const QString said = notice(); tell && !said.isEmpty()) tell(said);
    return *this;
}

bool Recovery::underWay(const QString& programFolder) { return CloseChannel::answers(kRecoveryChannelTitle, programFolder); }

bool Recovery::atUpgradeStart(const Tell& tell, const Tell& doing)
{
    // Under the workstation's lock, as the workstation does it: no workstation of the folder reads
    // it meanwhile. A workstation that runs has done it at its own start; a running upgrade owns
    // the folder (this window opens, and its 开始升级程序 says so).
    SingleInstance workstation(kProductTitle, programFolder_);
    if (workstation.tryAcquire() && run(tell, doing).outcome() != Outcome::UpgradeRuns) return true;
    return !underWay(programFolder_);
}

bool Recovery::atWorkstationStart(bool handOver, QString* notice, const Tell& doing)
{
    clear();
    notice->clear();
    if (handOver && placingInterrupted(programFolder_) && mayHaveSwappedFiles(programFolder_)) {
        // (Something at the upgrade lock's path that is no lock is no running upgrade either.)
        SingleInstance lock(kUpgradeTitle, programFolder_);
        if (lock.tryAcquire() || !lock.obstacle().isEmpty()) {
            // (Its own run copy, made by its start, holds nothing of the folder.)
            QString cause;
            outcome_ = Outcome::HandedOver;
            if (ProcessStart::start(QDir(programFolder_).filePath(kUpgradeProgram), {kFinishUpgradeArgument}, QString(), &cause)) return false;
            outcome_ = Outcome::NotStarted;
            notStarted_ = QStringLiteral("上次升级没有完成，无法启动升级程序完成它：") + cause;
            *notice = notStarted_;
            return false;
        }
    }
    *notice = run({}, doing).notice();
    return true;
}

bool Recovery::forWorkstation(const Tell& tell, int waitMs)
{
    clear();
    {
        // Under the workstation's lock, as the workstation's own start would do it.
        SingleInstance workstation(kProductTitle, programFolder_);
        const QDeadlineTimer deadline(waitMs);
        while (!workstation.tryAcquire()) {
            if (deadline.hasExpired()) {
                // Nothing done, nothing started: the user is told why, in the window's own words.
                outcome_ = Outcome::NotStarted;
                notStarted_ = workstation.obstacle().isEmpty()
                                  ? QStringLiteral("上次升级没有完成，主程序没有退出，升级程序没有处理它。请关闭主程序后再启动主程序。")
                                  : QStringLiteral("上次升级没有完成，升级程序没有处理它：") + workstation.obstacle();
                tell(notStarted_);
                return false;
            }
            QThread::msleep(100);
        }
        run(tell);
    }
    // (Told; the workstation would hand it back. Old files left to go later leave the folder whole.)
    if (placingInterrupted(programFolder_) && outcome_ != Outcome::OldFilesLeft) return true;
    QString cause;
    if (!ProcessStart::start(QDir(programFolder_).filePath(kWorkstationProgram), {}, QString(), &cause))
        tell(cause);
    return true;
}

}  // namespace xylp::upgrader
