#include "upgrader/run_copy.h"

#include "platform/conventions.h"
#include "platform/file_acts.h"
#include "platform/instance_key.h"
#include "platform/process_start.h"
#include "platform/single_instance.h"
#include "upgrader/package_install.h"
#include "upgrader/upgrade_course.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

namespace xylp::upgrader {

namespace {

// The folders of Qt's plugins in a program folder (its qt.conf makes Qt look for them there).
const QStringList kPluginFolders = {QStringLiteral("platforms"),    QStringLiteral("styles"),
                                    QStringLiteral("imageformats"), QStringLiteral("tls"),
                                    QStringLiteral("printsupport"), QStringLiteral("iconengines"),
                                    QStringLiteral("networkinformation")};

// The lock under which starts remove earlier run copies and make their own.
const QString kRunCopiesLockTitle = QStringLiteral("xylpssq_sj run copies");

// (The one link rule: a symbolic link, a junction or any other reparse point.)
bool isLink(const QFileInfo& info) { return pathKind(info.filePath()) == PathKind::Link; }

// The files of programFolder of a run copy's kind, relative to it: the plain ones, which the copy
// is made of, and the links (a linked folder by its own name), which it leaves out.
struct CopyKind {
    QStringList files, links;

    CopyKind(const QString& programFolder, const QString& programName) : programFolder_(programFolder)
    {
        add(QString(), {programName});
        add(QString(), {QStringLiteral("*.dll"), QStringLiteral("qt.conf")});
        for (const QString& plugins : kPluginFolders) add(plugins, {QStringLiteral("*.dll")});
        add(QStringLiteral("translations"), {QStringLiteral("*.qm")});
        files.removeDuplicates();
        links.removeDuplicates();
    }

private:
    // Those of folder (relative to programFolder) whose names match patterns.
    void add(const QString& folder, const QStringList& patterns)
    {
        const QFileInfo here(QDir(programFolder_).filePath(folder));
        if (!folder.isEmpty() && isLink(here)) links << folder;
        if (!folder.isEmpty() && (isLink(here) || !here.isDir())) return;
        for (const QFileInfo& file : QDir(here.filePath()).entryInfoList(patterns, QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
            (isLink(file) ? links : files) << (folder.isEmpty() ? file.fileName() : folder + QLatin1Char('/') + file.fileName());
    }

    QString programFolder_;
};

// Tries to take lock for up to waitMs.
bool takeWithin(SingleInstance& lock, int waitMs)
{
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (lock.tryAcquire()) return true;
        if (deadline.hasExpired()) return false;
        QThread::msleep(20);
    }
}

}  // namespace

ProgramStart readProgramStart(const QStringList& arguments, const QString& programDir)
{
    ProgramStart start{programDir, {}, false};
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == kProgramFolderArgument && i + 1 < arguments.size()) {
            if (start.named) start.fault = QStringLiteral("“%1”只能给出一次").arg(kProgramFolderArgument);
            start.programFolder = arguments[++i];
            start.named = true;
            continue;
        }
        start.arguments << arguments[i];
    }
    // Its own folder named is no run copy's start: the program runs from the folder it works on.
    if (start.named && !folderIdentity(programDir).isEmpty() && folderIdentity(programDir) == folderIdentity(start.programFolder))
        start.named = false;
    return start;
}

bool isProgramFolder(const QString& folder, const QString& runningProgram)
{
    for (const QString& program : {kWorkstationProgram, kUpgradeProgram})
        if (pathKind(QDir(folder).filePath(program)) != PathKind::File) return false;
    // (Its run copy was made from that file a moment ago.)
    return sameBytes(QDir(folder).filePath(kUpgradeProgram), runningProgram);
}

QStringList runCopyArguments(const QString& programFolder, const QStringList& arguments)
{
    return QStringList{kProgramFolderArgument, QDir::toNativeSeparators(programFolder)} + arguments;
}

QStringList runCopyFiles(const QString& programFolder, const QString& programName) { return CopyKind(programFolder, programName).files; }

QString runCopyLack(const QString& programFolder, const QString& programName)
{
    const CopyKind kind(programFolder, programName);
    const QDir folder(programFolder);
    const auto missing = [&folder](const QString& needed) {
        return QStringLiteral("程序文件夹中没有“%1”，升级程序的运行副本缺少它无法启动").arg(shownPath(folder.filePath(needed)));
    };
    if (!kind.files.contains(programName) && !kind.links.contains(programName)) return missing(programName);
    if (!kind.links.isEmpty())
        return QStringLiteral("“%1”是一个链接，升级程序的运行副本不含链接，缺少它就可能无法启动；请把它换成它所指的文件或文件夹本身")
            .arg(shownPath(folder.filePath(kind.links[0])));
    if (!kind.files.contains(kPlatformPlugin)) return missing(kPlatformPlugin);
    return QString();
}

QString runCopiesPlace(QString* why)
{
    const QString instances = instanceFolder(why);
    if (instances.isEmpty()) return QString();
    const QString place = QDir(instances).filePath(QStringLiteral("xylp_ssq"));
    const QFileInfo info(place);
    if (isLink(info) || (info.exists() && !info.isDir()) || !QDir().mkpath(place)) {
        if (why) *why = QStringLiteral("无法使用文件夹“%1”").arg(shownPath(place));
        return QString();
    }
    return place;
}

QString makeRunCopy(const QString& programFolder, const QStringList& files, const QString& place, QString* cause)
{
    QTemporaryDir copy(QDir(place).filePath(kRunCopyPrefix + QStringLiteral("XXXXXX")));
    if (!copy.isValid() || !restrictToOwner(copy.path())) {
        *cause = QStringLiteral("无法在“%1”建立文件夹：%2").arg(shownPath(place), copy.isValid() ? QStringLiteral("无法设置权限") : copy.errorString());
        return QString();
    }
    for (const QString& relative : files) {
        const QString to = copy.filePath(relative);
        QFile from(QDir(programFolder).filePath(relative));
        if (!QDir().mkpath(QFileInfo(to).absolutePath()) || !from.copy(to)) {
            *cause = QStringLiteral("无法把“%1”复制到“%2”：%3").arg(shownPath(from.fileName()), shownPath(to), from.errorString());
            return QString();  // (the folder goes with copy)
        }
        // Its own, removable by the next start whatever the original's attributes.
        QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    copy.setAutoRemove(false);
    return copy.path();
}

void removeEarlierRunCopies(const QString& place)
{
    if (isLink(QFileInfo(place))) return;
    const QFileInfoList copies =
        QDir(place).entryInfoList({kRunCopyPrefix + QStringLiteral("??????")}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& copy : copies) {
        if (isLink(copy)) continue;
        SingleInstance running(kRunCopyLockTitle, copy.filePath());
        if (running.tryAcquire()) removeTree(copy.filePath());
    }
}

bool startRunCopy(const QString& programFolder, const QString& programName, const QStringList& arguments,
                  const QString& place, QString* cause, int waitMs)
{
    // A copy that could not start is never made: the program's own box would say why in Qt's words.
    if (*cause = runCopyLack(programFolder, programName); !cause->isEmpty()) return false;
    // (Without the lock of the place, another start is at it: its copies and this one's stay.)
    SingleInstance making(kRunCopiesLockTitle, place);
    if (takeWithin(making, waitMs)) removeEarlierRunCopies(place);
    const QString copy = makeRunCopy(programFolder, runCopyFiles(programFolder, programName), place, cause);
    if (copy.isEmpty()) return false;
    if (!ProcessStart::start(QDir(copy).filePath(programName), runCopyArguments(programFolder, arguments), copy, cause)) {
        removeTree(copy);
        return false;
    }
    // Until the copy holds its lock, no other start may take its folder for an earlier one's.
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        {
            SingleInstance probe(kRunCopyLockTitle, copy);
            if (!probe.tryAcquire()) return true;
        }
        if (deadline.hasExpired()) break;
        QThread::msleep(20);
    }
    // (Its folder stays: a copy that starts late still finds its files; the next start removes it.)
    *cause = QStringLiteral("升级程序的运行副本“%1”启动后%2秒内没有开始运行").arg(shownPath(QDir(copy).filePath(programName))).arg((waitMs + 999) / 1000);
    return false;
}

std::unique_ptr<SingleInstance> holdRunCopy(const QString& runFolder, int waitMs)
{
    auto lock = std::make_unique<SingleInstance>(kRunCopyLockTitle, runFolder);
    return takeWithin(*lock, waitMs) ? std::move(lock) : nullptr;
}

}  // namespace xylp::upgrader
