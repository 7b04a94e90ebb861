#include "upgrader/package_install.h"

#include "platform/conventions.h"
#include "platform/file_acts.h"
#include "platform/replace_file.h"
#include "upgrader/package_files.h"
#include "upgrader/placing_states.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QStorageInfo>
#include <algorithm>
#include <optional>
#include <vector>

namespace xylp {

namespace {

QString sizeInWords(qint64 bytes) { return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat); }

// True when path (which exists) is root or lies below it once every link is followed.
bool liesIn(const QString& path, const QString& root)
{
    const QString real = QFileInfo(path).canonicalFilePath();
    return !real.isEmpty() && (real.compare(root, nameCase()) == 0 || real.startsWith(root + QLatin1Char('/'), nameCase()));
}

// Sets the permissions of the file at path, never through a link nor on a file with another name.
void setOwnPermissions(const QString& path, QFileDevice::Permissions permissions, const QString& partner = QString())
{
    if (ownFile(path, partner)) QFile::setPermissions(path, permissions);
}

// Gives the owner of the file at path the writing (writable) or takes it back, and changes no other
// bit: what a course does to a read-only old file for its swap, and what its undoing takes back
// (madeWritable). Never through a link nor on a file with another name than path and partner.
void setOwnerWriting(const QString& path, bool writable, const QString& partner = QString())
{
    if (!ownFile(path, partner)) return;
    // (The "user" bits are what this process may do, not the file's own: never set from them.)
    const QFileDevice::Permissions own = QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
#ifdef _WIN32
    // (One read-only attribute stands for every writing bit.)
    const QFileDevice::Permissions writing = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
#else
    const QFileDevice::Permissions writing = QFileDevice::WriteOwner;
#endif
    const QFileDevice::Permissions wanted = writable ? own | QFileDevice::WriteOwner : own & ~writing;
    if (wanted != own) QFile::setPermissions(path, wanted);
}

// A file an undoing puts back (or made writable for its swap) read-only again where its course made
// it writable (madeWritable); nothing else of its permissions changes, whatever the journal says.
void restorePermissions(const QString& path, const PlacingEntry& e)
{
    if (e.madeWritable) setOwnerWriting(path, false);
}

// Removes a file that may be read-only (a link: the link itself). A file with another name than
// path and partner is never made writable.
bool removeEvenReadOnly(const QString& path, const QString& partner = QString())
{
    if (const RemovalRefused* refused = RemovalRefused::current(); refused && refused->paths.contains(path)) return false;
    setOwnPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::WriteUser, partner);
    return QFile::remove(path);
}

// Copies source to path, where there is no file yet, in chunks, the copy on the disk when this
// returns true; false with the cause. Each chunk but the last is a step of the course (a PlacingCut
// may end it between two).
bool copyToDisk(const QString& source, const QString& path, QString* cause)
{
    QFile in(source), out(path);
    if (!in.open(QIODevice::ReadOnly)) {
        *cause = in.errorString();
        return false;
    }
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        *cause = out.errorString();
        return false;
    }
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty()) {
            *cause = in.errorString();
            return false;
        }
        if (out.write(chunk) != chunk.size()) {
            *cause = out.errorString();
            return false;
        }
        if (!in.atEnd() && !placingGoesOn()) {
            *cause = QStringLiteral("升级中断");
            return false;
        }
    }
    if (!out.flush()) {
        *cause = out.errorString();
        return false;
    }
    return syncFile(out, cause);
}

// A second name for the file at path (a hard link), or where the disk has none a copy: written under
// a name of its own (keptCopyName) and renamed to kept once it is on the disk, so that kept never
// holds a part of the old file. False with the cause (a copy ended by a cut is left as it is).
bool keepUnder(const QString& path, const QString& kept, QString* cause)
{
    if (makeHardLink(path, kept)) return true;
    const QString copy = keptCopyName(kept);
    if (copyToDisk(path, copy, cause)) {
        setOwnPermissions(copy, QFile::permissions(path));
        if (renameReplacing(copy, kept, cause)) return true;
    }
    if (const PlacingCut* cut = PlacingCut::current(); !cut || !cut->ended()) QFile::remove(copy);
    return false;
}

QString cannotReplace(const QString& target, const QString& cause)
{
    return QStringLiteral("无法替换“%1”：%2").arg(shownPath(target), cause);
}

// What undoing or finishing a course could not do: files that could not be put back or removed now
// (the journal stays, so that the next start tries again), each named; new files no list names, which
// stay where they are, each named; ended: a PlacingCut ended it midway, as the end of its process would
// (nothing more is done).
struct CourseLeft {
    QStringList unrecovered, stayed;
    bool ended = false;
};

// The paths a list of the program's files names, and the folders they lie in, compared as the file
// system compares names (letter case ignored only where it ignores it: a user's Program_Files.txt
// is no program_files.txt on Linux); always with the record of the program's files, which every
// course writes (a folder's first upgrade adds it).
struct ListedFiles {
    explicit ListedFiles(const QStringList& list)
    {
        files.insert(key(kProgramFilesRecord));
        for (const QString& path : list) {
            files.insert(key(path));
            for (qsizetype at = path.indexOf(QLatin1Char('/')); at > 0; at = path.indexOf(QLatin1Char('/'), at + 1)) folders.insert(key(path.left(at)));
        }
    }
    bool namesFile(const QString& path) const { return files.contains(key(path)); }
    bool namesFolder(const QString& path) const { return folders.contains(key(path)); }
    void addFolder(const QString& path) { folders.insert(key(path)); }

private:
    static QString key(const QString& path) { return nameCase() == Qt::CaseInsensitive ? path.toLower() : path; }
    QSet<QString> files, folders;
};

// Puts folder back as the course of journal found it, the newest entry first, by what found says is
// at each entry's paths: each copy and each file written beside its target removed, each swapped
// file's old file back at its path, each new file removed where listed names it (any other stays and
// is named: a user's shipped file put in where the folder had none is the user's once it is there),
// the folders made removed where they are folders of listed and empty. Each step leaves the folder in
// a state of the table (placing_states.h), so it may be ended and run again. Permissions are set only
// on a file put back or made writable for its swap (restorePermissions).
CourseLeft undoCourse(const QString& folder, const PlacingJournal& journal, const std::vector<EntryHeld>& found, const RenameStep& rename,
                      const ListedFiles& listed)
{
    const QDir root(folder);
    CourseLeft left;
    for (size_t i = journal.files.size(); i-- > 0;) {
        const PlacingEntry& e = journal.files[i];
        const EntryHeld& f = found[i];
        const QString target = root.filePath(e.target);
        for (const auto& [held, written] : {std::pair{f.copy, e.kept.isEmpty() ? QString() : keptCopyName(e.kept)}, std::pair{f.staged, e.staged}}) {
            if (held == Held::Absent) continue;
            removeEvenReadOnly(root.filePath(written));
            if ((left.ended = !placingGoesOn())) return left;
        }
        switch (entryKind(e)) {
        case EntryKind::Added:
            if (f.target != Held::New) break;
            if (!listed.namesFile(e.target) || isUsersFile(e.target)) {
                left.stayed << QStringLiteral("“%1”不是程序文件清单上的文件，留在原处").arg(shownPath(target));
                break;
            }
            // (A library the programs load by that name may be the one they start with.)
            if (programsNeed(e.target)) {
                left.stayed << QStringLiteral("“%1”与程序运行所需的文件同名，留在原处").arg(shownPath(target));
                break;
            }
            if (!removeEvenReadOnly(target)) left.unrecovered << QStringLiteral("无法删除新文件“%1”").arg(shownPath(target));
            if ((left.ended = !placingGoesOn())) return left;
            break;
        case EntryKind::Replaced:
        case EntryKind::MovedAside: {
            if (f.kept == Held::Absent) {
                // Perhaps made writable for its swap (only once every new file was written), not swapped
                // yet: its own permissions again.
                if (f.target == Held::Old && !e.newDigest.isEmpty()) restorePermissions(target, e);
                break;
            }
            const QString kept = root.filePath(e.kept);
            QString cause;
            if (f.target == Held::Old) {
                // The target is still the old file. Its second name goes; where it cannot (a name of a
                // program loaded by the process undoing this on Windows) it takes the target's place
                // (it holds the target's very bytes; a program's name can be renamed).
                if (!removeEvenReadOnly(kept, target) && !rename(kept, target, &cause)) {
                    left.unrecovered << QStringLiteral("无法删除“%1”").arg(shownPath(kept));
                    continue;
                }
            } else if (!rename(kept, target, &cause)) {
                left.unrecovered << QStringLiteral("无法放回“%1”（%2），原文件现在是“%3”").arg(shownPath(target), cause, shownPath(kept));
                continue;
            }
            restorePermissions(target, e);
            if ((left.ended = !placingGoesOn())) return left;
            break;
        }
        }
    }
    // (Only a folder a list of the program's files needs, and never one the program writes its own
    // files into: it needs them.)
    for (auto it = journal.folders.crbegin(); it != journal.folders.crend(); ++it)
        if (listed.namesFolder(*it) && !isMadeByProgram(*it + QLatin1Char('/'))) QDir().rmdir(root.filePath(*it));
    return left;
}

// The old files kept to the end go; the names of those that stay (each named with why).
CourseLeft removeKeptFiles(const QString& folder, const PlacingJournal& journal)
{
    CourseLeft left;
    for (const PlacingEntry& e : journal.files) {
        const QString kept = QDir(folder).filePath(e.kept);
        if (e.kept.isEmpty() || !pathTaken(kept)) continue;
        if (!removeEvenReadOnly(kept)) left.unrecovered << QStringLiteral("无法删除旧文件“%1”").arg(shownPath(kept));
        if ((left.ended = !placingGoesOn())) return left;
    }
    return left;
}

// One course of putting files in place, undone as a whole when any step fails.
class PlacingCourse {
public:
    // look: what was looked at in folder before (each file's digest kept, so that none is hashed twice).
    PlacingCourse(QString folder, const RenameStep& rename, FolderLook& look) : folder_(std::move(folder)), rename_(rename), look_(look) {}

    bool fail(const QString& text, QString* message)
    {
        // A course ended by a cut stops as its process would: nothing more is done.
        if (const PlacingCut* cut = PlacingCut::current(); cut && cut->ended()) {
            *message = text;
            return false;
        }
        QStringList left;
        if (journaled_) {
            QString cause;
            // (Undone all the same: the journal on the disk still names every file.)
            if (!writePlacingPhase(folder_, journal_, PlacingPhase::Undoing, &cause)) left << cause;
            // (Its own files are the package's, as the caller has checked it: its list with the built-in one.)
            QStringList listed = builtInShippedFiles();
            for (const PlacingEntry& e : journal_.files)
                if (entryKind(e) == EntryKind::Added) listed << e.target;
            ListedFiles own(listed);
            for (const QString& made : journal_.folders) own.addFolder(made);  // (made by this very course)
            const CourseLeft undone = undoCourse(folder_, journal_, lookAtCourse(folder_, journal_, nullptr), rename_, own);
            if (undone.ended) {
                *message = text;
                return false;
            }
            if (undone.unrecovered.isEmpty()) QFile::remove(placingJournalPath(folder_));
            left << undone.unrecovered << undone.stayed;
        }
        *message = text + (left.isEmpty() ? QStringLiteral("；程序文件夹保持原样") : QStringLiteral("；") + left.join(QStringLiteral("；")));
        return false;
    }

    // Checks the folders and notes the missing ones; false with the cause when one leads out of
    // the program folder.
    bool checkFolders(const QStringList& relatives, QString* cause)
    {
        root_ = QFileInfo(folder_).canonicalFilePath();
        if (root_.isEmpty() || !QFileInfo(root_).isDir()) {
            *cause = QStringLiteral("程序文件夹“%1”不存在").arg(shownPath(folder_));
            return false;
        }
        QStringList sorted = relatives;
        sorted.sort();  // a parent before the folders in it
        // Every folder that is there is checked before any is made: a refusal makes nothing.
        for (const QString& relative : sorted) {
            const QFileInfo there(QDir(root_).filePath(relative));
            if (pathTaken(there.filePath()) && (!there.isDir() || !liesIn(there.filePath(), root_))) {
                *cause = QStringLiteral("“%1”不是程序文件夹内的文件夹").arg(shownPath(QDir(folder_).filePath(relative)));
                return false;
            }
            if (!there.exists() && !journal_.folders.contains(relative)) journal_.folders << relative;
        }
        return true;
    }

    // The journal names every file before anything is written; then the folders are made.
    bool begin(const std::vector<IncomingFile>& files, const QStringList& obsolete, QString* cause)
    {
        const QDir folder(folder_);
        for (const IncomingFile& file : files) {
            const QString target = folder.filePath(file.relative);
            const QFileInfo old(target);
            const bool hadOld = pathTaken(target);
            // (The "user" bits are what this process may do, not the file's own: not kept.)
            const int own = hadOld ? int(old.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser)) : 0;
            // The old file's bytes, which the journal names for a later start to know it by.
            const QByteArray oldDigest = hadOld ? look_.digest(file.relative, look_.at(file.relative)) : QByteArray();
            if (hadOld && oldDigest.isEmpty()) {
                *cause = cannotReplace(target, QStringLiteral("无法读取"));
                return false;
            }
            journal_.files.push_back({file.relative, folder.relativeFilePath(besideName(target, "new")),
                                      hadOld ? folder.relativeFilePath(besideName(target, "old")) : QString(), own, std::max<qint64>(file.size, 0),
                                      oldDigest, QByteArray(), QString(), hadOld ? old.size() : -1,
                                      hadOld && !(old.permissions() & QFileDevice::WriteOwner)});
            keys_.push_back(file.key);
        }
        for (const QString& relative : obsolete) {
            const QFileInfo old(folder.filePath(relative));
            // (A file with another name elsewhere, a hard link, is never the course's to remove.)
            if (!old.isFile() || !ownFile(old.filePath())) continue;
            const QByteArray oldDigest = look_.digest(relative, look_.at(relative));
            if (oldDigest.isEmpty()) continue;
            const int own = int(old.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser));
            journal_.files.push_back({relative, QString(), folder.relativeFilePath(besideName(old.filePath(), "old")), own, 0, oldDigest,
                                      QByteArray(), QString(), old.size(), !(old.permissions() & QFileDevice::WriteOwner)});
        }
        // Nothing the recovery would refuse is begun (a path through a link, a name of no program file):
        // the first writing is checked.
        if (!writePlacingPhase(folder_, journal_, PlacingPhase::Staging, cause, true)) return false;
        journaled_ = true;
        for (const QString& relative : journal_.folders) {
            const QString path = QDir(root_).filePath(relative);
            if (QFileInfo(path).isDir()) continue;
            if (!QDir().mkdir(path) || !liesIn(path, root_)) {
                *cause = QStringLiteral("无法建立文件夹“%1”").arg(shownPath(QDir(folder_).filePath(relative)));
                return false;
            }
        }
        return true;
    }

    bool stage(const WriteStagedFiles& write, QString* message)
    {
        std::vector<StagedFile> staged;
        for (size_t i = 0; i < keys_.size(); ++i) staged.push_back({keys_[i], path(journal_.files[i].staged)});
        QString key, cause;
        if (!write(staged, &key, &cause))
            return fail(key.isEmpty() ? QStringLiteral("无法写入新版本的文件：%1").arg(cause)
                                      : QStringLiteral("无法写入“%1”：%2").arg(shownPath(targetOf(key)), cause),
                        message);
        for (size_t i = 0; i < staged.size(); ++i) {
            // What the swap leaves at the target, named before it: the new file's bytes and which file it is.
            PlacingEntry& e = journal_.files[i];
            e.newDigest = ownFile(staged[i].path) ? fileDigest(staged[i].path) : QByteArray();
            e.newFile = identityText(fileIdentity(staged[i].path, Follow::None));
            e.size = QFileInfo(staged[i].path).size();  // what was written, whatever the package said
            if (e.newDigest.isEmpty() || e.newFile.isEmpty())
                return fail(QStringLiteral("无法写入“%1”：新文件没有写出").arg(shownPath(targetOf(staged[i].key))), message);
        }
        if (!writePlacingPhase(folder_, journal_, PlacingPhase::Swapping, &cause)) return fail(cause, message);
        return true;
    }

    // Each target swapped for its new file in one replacing rename, its old file kept under a second
    // name; each obsolete file moved aside.
    bool swap(QString* message)
    {
        for (const PlacingEntry& e : journal_.files) {
            const QString target = path(e.target);
            QString cause;
            if (!e.kept.isEmpty()) {
                // A read-only file is replaced as any other: its owner may write it for the swap (its
                // kept old self keeps that only until an undoing takes it back).
                if (e.madeWritable) setOwnerWriting(target, true);
                const bool kept = e.staged.isEmpty() ? rename_(target, path(e.kept), &cause) : keepUnder(target, path(e.kept), &cause);
                if (!kept) return fail(cannotReplace(target, cause), message);
                if (!placingGoesOn()) return fail(QStringLiteral("升级中断"), message);
            }
            if (e.staged.isEmpty()) continue;
            if (!rename_(path(e.staged), target, &cause)) return fail(cannotReplace(target, cause), message);
            if (!placingGoesOn()) return fail(QStringLiteral("升级中断"), message);
        }
        // Done: the old files go (one that cannot stays named in the journal for the next start).
        // (Only a journal that says so lets a later start finish rather than undo: without it the
        // kept old files must stay, and the course is undone.)
        QString cause;
        if (!writePlacingPhase(folder_, journal_, PlacingPhase::Finishing, &cause)) return fail(cause, message);
        if (!placingGoesOn()) return fail(QStringLiteral("升级中断"), message);
        const CourseLeft left = removeKeptFiles(folder_, journal_);
        if (left.ended) return fail(QStringLiteral("升级中断"), message);
        if (left.unrecovered.isEmpty()) QFile::remove(placingJournalPath(folder_));
        return true;
    }

private:
    QString path(const QString& relative) const { return QDir(folder_).filePath(relative); }
    QString targetOf(const QString& key) const
    {
        const auto at = std::find(keys_.begin(), keys_.end(), key);
        return at == keys_.end() ? QString() : path(journal_.files[size_t(at - keys_.begin())].target);
    }

    QString folder_, root_;
    const RenameStep& rename_;
    FolderLook& look_;
    PlacingJournal journal_;
    bool journaled_ = false;
    std::vector<QString> keys_;  // the key of each file's entry, in the entries' order
};

}  // namespace

RenameStep systemRename() { return renameReplacing; }

namespace {
// A path as Windows compares it: one kind of separator, "." and ".." resolved, no trailing
// separator.
QString comparable(const QString& path)
{
    // (Windows' separator on every system: the record is Windows' own text.)
    QString clean = QDir::cleanPath(QString(path.trimmed()).replace(QLatin1Char('\\'), QLatin1Char('/')));
    while (clean.size() > 1 && clean.endsWith(QLatin1Char('/')) && !clean.endsWith(QLatin1String(":/"))) clean.chop(1);
    return clean;
}

}  // namespace

bool isInstalledFolder(const QString& recorded, const QString& folder)
{
    if (recorded.trimmed().isEmpty()) return false;
    const QString installed = folderIdentity(recorded.trimmed()), running = folderIdentity(folder);
    if (!installed.isEmpty() && !running.isEmpty()) return installed == running;
    return comparable(recorded).compare(comparable(folder), Qt::CaseInsensitive) == 0;
}

bool repairFiles(const QString& folder, const std::vector<ExpectedFile>& expected, QStringList* repaired, QString* message,
                 const RenameStep& rename)
{
    std::vector<IncomingFile> other;
    QHash<QString, QString> sources;
    QStringList folders;
    for (const ExpectedFile& file : expected) {
        if (sameBytes(QDir(folder).filePath(file.relative), file.source)) continue;
        other.push_back({file.relative, file.relative, QFileInfo(file.source).size()});
        sources.insert(file.relative, file.source);
        // (Each folder on the way, a parent first: the missing ones are made.)
        for (qsizetype at = file.relative.indexOf(QLatin1Char('/')); at > 0; at = file.relative.indexOf(QLatin1Char('/'), at + 1))
            if (!folders.contains(file.relative.left(at))) folders << file.relative.left(at);
    }
    if (repaired) repaired->clear();
    if (other.empty()) return true;
    const WriteStagedFiles copy = [&sources](const std::vector<StagedFile>& staged, QString* failedKey, QString* cause) {
        for (const StagedFile& file : staged) {
            *failedKey = file.key;
            if (!copyToDisk(sources.value(file.key), file.path, cause)) return false;
            if (!placingGoesOn()) {
                *cause = QStringLiteral("升级中断");
                return false;
            }
        }
        failedKey->clear();
        return true;
    };
    QString cause;
    if (!putFilesInPlace(folder, folders, other, copy, &cause, rename)) {
        QStringList names;
        for (const IncomingFile& file : other) names << QStringLiteral("“%1”").arg(shownPath(QDir(folder).filePath(file.relative)));
        *message = QStringLiteral("%1不是应有的版本，无法修复：%2").arg(names.join(QStringLiteral("、")), cause);
        return false;
    }
    if (repaired)
        for (const IncomingFile& file : other) *repaired << file.relative;
    return true;
}

QByteArray fileDigest(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file)) return QByteArray();
    return hash.result().toHex();
}

bool sameBytes(const QString& a, const QString& b)
{
    QFile first(a), second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) || first.size() != second.size()) return false;
    while (!first.atEnd()) {
        const QByteArray chunk = first.read(1 << 20);
        if (chunk.isEmpty() || second.read(chunk.size()) != chunk) return false;
    }
    return true;
}

QString spaceFault(const QString& folder, const std::vector<IncomingFile>& files)
{
    qint64 needed = 0;
    for (const IncomingFile& file : files) needed += std::max<qint64>(file.size, 0);
    const QStorageInfo disk(folder);
    if (disk.isValid() && disk.bytesAvailable() >= 0 && needed > disk.bytesAvailable())
        return QStringLiteral("磁盘空间不足：新版本的文件共%1，“%2”所在的磁盘只有%3可用")
            .arg(sizeInWords(needed), shownPath(folder), sizeInWords(disk.bytesAvailable()));
    return QString();
}

namespace {
QStringList endCourse(const QString& folder, const PlacingJournal& journal, const std::vector<EntryHeld>& found, const QString& fault,
                      const QStringList& programFiles, const RenameStep& rename, PlacingEnd& how);

// The course of putFilesInPlace once no journal stands in its way.
bool placeFiles(const QString& folder, const QStringList& folders, const std::vector<IncomingFile>& files,
                const WriteStagedFiles& write, QString* message, const RenameStep& rename, const QStringList& obsolete, FolderLook& look)
{
    PlacingCourse course(folder, rename, look);
    QString cause;
    if (!course.checkFolders(folders, &cause) || !course.begin(files, obsolete, &cause)) return course.fail(cause, message);
    return course.stage(write, message) && course.swap(message);
}
}  // namespace

bool putFilesInPlace(const QString& folder, const QStringList& folders, const std::vector<IncomingFile>& files,
                     const WriteStagedFiles& write, QString* message, const RenameStep& rename, const QStringList& obsolete)
{
    if (const QString fault = spaceFault(folder, files); !fault.isEmpty()) {
        *message = fault + QStringLiteral("；程序文件夹保持原样");
        return false;
    }
    // The journal is written in temp/ before anything else: never through a link.
    if (!ownTempFolder(folder)) {
        *message = QStringLiteral("“%1”不是程序文件夹内的文件夹；程序文件夹保持原样").arg(shownPath(QDir(folder).filePath(QStringLiteral("temp"))));
        return false;
    }
    // An earlier course whose files could not all be put back keeps its journal: nothing else is
    // written before it is ended.
    QString setAside;
    // (What is looked at here keeps each file's digest for the course: no file is hashed twice.)
    FolderLook look(folder);
    if (placingInterrupted(folder)) {
        // (One no course of this program wrote, or that the folder does not fit, blocks nothing: it
        // goes aside, and the message says where. One whose every file is new ends here: only its
        // old files are left to go.)
        QString fault;
        if (const std::optional<PlacingJournal> earlier = readPlacingJournal(folder, &fault); !earlier) {
            setAside = setPlacingJournalAside(folder, fault, AsideWhy::NotACourses);
        } else if (const std::vector<EntryHeld> found = lookAtCourse(look, *earlier, &fault);
                   !fault.isEmpty() || swappedIn(earlier->phase) == Swapped::All) {
            // (Ended as finishInterruptedPlacing ends it, by what was found: each file is read once.)
            PlacingEnd end = PlacingEnd::Nothing;
            removeHalfWrittenJournals(folder);
            const QStringList said = endCourse(folder, *earlier, found, fault, builtInShippedFiles(), rename, end);
            if (!fault.isEmpty()) setAside = said.join(QStringLiteral("；"));
            // (Old files still held open: every file is whole, so the journal goes aside, and this
            // course removes them with the other leftovers once its own files are in place.)
            if (end == PlacingEnd::OldFilesLeft) setAside = setPlacingJournalAside(folder, said.join(QStringLiteral("；")), AsideWhy::OldFilesLeft);
        }
    }
    if (placingInterrupted(folder)) {
        *message = QStringLiteral("上次升级没有完成（“%1”），请重新启动程序后再升级；程序文件夹保持原样").arg(shownPath(placingJournalPath(folder)));
        return false;
    }
    QString failed;
    const bool done = placeFiles(folder, folders, files, write, &failed, rename, obsolete, look);
    // Every program file is whole now: what courses set aside left beside them goes.
    if (done) removeLeftoversOfJournalsSetAside(folder);
    if (setAside.isEmpty()) *message = failed;
    else *message = setAside + (setAside.endsWith(u'。') ? QString() : QStringLiteral("；")) + (done ? QStringLiteral("升级已完成") : failed);
    return done;
}

void removeLeftoversOfJournalsSetAside(const QString& folder)
{
    const QDir root(folder);
    FolderLook look(folder);
    for (const JournalAside& aside : journalsSetAside(folder, AsideWhy::NotACourses))
        for (const PlacingEntry& e : aside.journal.files) {
            // Each while it holds what the journal names (a part of a new file is named by nothing).
            // (Only the two names looked at: no other file's bytes are read.)
            if (!e.newDigest.isEmpty() && look.stagedHeld(e) == Held::New) removeEvenReadOnly(root.filePath(e.staged));
            if (look.keptHeld(e) == Held::Old) removeEvenReadOnly(root.filePath(e.kept));
        }
    removeOldFilesOfFinishedCourses(folder);
}

void removeOldFilesOfFinishedCourses(const QString& folder)
{
    const QDir root(folder);
    FolderLook look(folder);
    for (const JournalAside& aside : journalsSetAside(folder, AsideWhy::OldFilesLeft)) {
        // Each old file while it holds the old bytes the journal names; the journal goes with the
        // last of them (one holding other bytes is no longer the course's).
        bool left = false;
        for (const PlacingEntry& e : aside.journal.files) {
            if (e.kept.isEmpty() || look.keptHeld(e) != Held::Old) continue;
            removeEvenReadOnly(root.filePath(e.kept));
            left = left || pathTaken(root.filePath(e.kept));
        }
        if (!left) removeTree(aside.path);
    }
}



QStringList finishInterruptedPlacing(const QString& folder, const RenameStep& rename, PlacingEnd* end)
{
    return finishInterruptedPlacing(folder, builtInShippedFiles(), rename, end);
}

namespace {
// The course of journal ended as finishInterruptedPlacing says, once found holds what lookAtCourse
// found at its paths and fault the first misfit (each file's bytes read once).
QStringList endCourse(const QString& folder, const PlacingJournal& journal, const std::vector<EntryHeld>& found,
                      const QString& fault, const QStringList& programFiles, const RenameStep& rename, PlacingEnd& how)
{
    const QString path = placingJournalPath(folder);
    how = PlacingEnd::SetAside;
    // Everything is looked at before anything is done: a file the course could not have left as
    // it is makes the journal go aside, and nothing is touched.
    if (!fault.isEmpty()) return {setPlacingJournalAside(folder, fault, AsideWhy::DoesNotFit, journal.phase)};
    CourseLeft left;
    QStringList said;
    how = PlacingEnd::Unfinished;
    const bool finishing = swappedIn(journal.phase) == Swapped::All;
    if (finishing) {
        // Every file is new: the old files go. One that cannot yet (held open by another program)
        // stays named in the journal, and goes at a later start.
        left = removeKeptFiles(folder, journal);
        if (!left.unrecovered.isEmpty()) left.unrecovered.last() += QStringLiteral("，下次启动时或下次升级时再删除");
    } else {
        PlacingJournal undoing = journal;
        QString cause;
        // (Undone all the same: the journal on the disk names every file as well.)
        if (journal.phase != PlacingPhase::Undoing) {
            if (!writePlacingPhase(folder, undoing, PlacingPhase::Undoing, &cause)) said << cause;
            if (!placingGoesOn()) return said;
        }
        left = undoCourse(folder, undoing, found, rename, ListedFiles(programFiles));
    }
    // (Ended midway as its process would be: the next start finishes it.)
    if (left.ended) return said;
    // One that could not be put back or removed keeps the journal for the next start.
    if (!left.unrecovered.isEmpty()) {
        if (finishing) how = PlacingEnd::OldFilesLeft;
        return said + left.unrecovered;
    }
    QFile::remove(path);
    how = finishing ? PlacingEnd::Finished : PlacingEnd::Undone;
    return said + left.stayed;
}
}  // namespace

QStringList finishInterruptedPlacing(const QString& folder, const QStringList& programFiles, const RenameStep& rename, PlacingEnd* end)
{
    PlacingEnd ignored;
    PlacingEnd& how = end ? *end : ignored;
    how = PlacingEnd::Nothing;
    // (A journal being written when its course was ended: never its journal, and never read.)
    removeHalfWrittenJournals(folder);
    if (!placingInterrupted(folder)) {
        // Every program file is whole: old files an earlier course could not remove yet go now.
        removeOldFilesOfFinishedCourses(folder);
        return {};
    }
    QString fault;
    how = PlacingEnd::SetAside;
    const std::optional<PlacingJournal> journal = readPlacingJournal(folder, &fault);
    if (!journal) return {setPlacingJournalAside(folder, fault, AsideWhy::NotACourses)};
    const std::vector<EntryHeld> found = lookAtCourse(folder, *journal, &fault);
    return endCourse(folder, *journal, found, fault, programFiles, rename, how);
}

bool placingGoesOn()
{
    PlacingCut* cut = PlacingCut::current();
    if (!cut) return true;
    if (cut->ended_.load() || cut->left_.fetch_sub(1) <= 1) cut->ended_.store(true);
    return !cut->ended_.load();
}

}  // namespace xylp
