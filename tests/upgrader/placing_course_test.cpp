// The course that puts a version's files into a program folder, cut at every step, and what the
// next start does with what it left: the table of the states each step leaves, walked; every other
// state refused; what a journal copied from another copy, a user's file or a name no list holds
// makes the recovery do; old files held open; the leftovers of a refused course.
#include "platform/conventions.h"
#include "platform/replace_file.h"
#include "support/temp_program.h"
#include "upgrader/package_files.h"
#include "upgrader/package_install.h"
#include "upgrader/placing_states.h"

#include "platform/file_acts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace xylp::placing_course_test {

QByteArray sha(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(); }

// Every file below folder but the journals, with its bytes after whether its owner may not write it
// ("<read-only> ") and may run it ("<runs> ").
std::map<QString, QByteArray> filesOf(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next(), relative = QDir(folder).relativeFilePath(path);
        if (relative.startsWith(QLatin1String("temp/upgrade.journal"))) continue;
        QFile file(path);
        const QFileDevice::Permissions mode = QFile::permissions(path);
        files[relative] = QByteArray(mode & QFileDevice::WriteOwner ? "" : "<read-only> ") + (mode & QFileDevice::ExeOwner ? "<runs> " : "") +
                          (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
    }
    return files;
}

std::string shown(const std::map<QString, QByteArray>& files)
{
    QStringList lines;
    for (const auto& [path, bytes] : files) lines << path + ": " + QString::fromUtf8(bytes.left(40));
    return lines.join(u'\n').toStdString();
}

// A copy of the program and its upgrade: a.dll and d.dll replaced, sub/b.dll added (in a folder the
// course makes), c.dll only moved aside (the new version no longer has it). Each new file written
// is a step of the course, in the order of the journal.
struct Course {
    test::TempProgramFolder folder;
    QStringList listed = {"a.dll", "sub/b.dll", "d.dll", "c.dll"};  // the programs' list of their files
    std::map<QString, QByteArray> newBytes = {{"a.dll", "new a"}, {"sub/b.dll", "new b"}, {"d.dll", "new d"}};
    std::map<QString, QByteArray> oldBytes = {{"a.dll", "old a"}, {"d.dll", "old d"}, {"c.dll", "old c"}};

    explicit Course(const QByteArray& oldA = "old a")
    {
        oldBytes["a.dll"] = oldA;
        for (const auto& [path, bytes] : oldBytes) folder.writeBytes(path, bytes);
    }
    bool run(QString* message, const RenameStep& rename = systemRename())
    {
        std::vector<IncomingFile> files;
        for (const char* name : {"a.dll", "sub/b.dll", "d.dll"}) {
            const QString path = QString::fromLatin1(name);
            files.push_back({path, path, newBytes.at(path).size()});
        }
        const WriteStagedFiles write = [this](const std::vector<StagedFile>& staged, QString* key, QString* cause) {
            for (const StagedFile& file : staged) {
                QFile out(file.path);
                if (!out.open(QIODevice::NewOnly) || out.write(newBytes.at(file.key)) != newBytes.at(file.key).size()) return false;
                out.close();
                if (!placingGoesOn()) {
                    *key = file.key;
                    *cause = QStringLiteral("升级中断");
                    return false;
                }
            }
            return true;
        };
        return putFilesInPlace(folder.path(), {"sub"}, files, write, message, rename, {"c.dll"});
    }
    std::map<QString, QByteArray> version(bool isNew) const
    {
        std::map<QString, QByteArray> files;
        for (const auto& [path, bytes] : isNew ? newBytes : oldBytes) files[path] = bytes;
        return files;
    }
};

// The states of the table reached, by their row and the phase of the journal.
using Reached = std::set<std::pair<size_t, PlacingPhase>>;

// Notes the row of the table each entry of the folder's journal is in; a state in no row fails.
// Where the journal says undoing, the entries undone are the last ones (the undoing goes newest
// first): an entry with nothing of its course left before one still to undo fails.
void noteStates(const QString& folder, Reached& reached, const std::string& when)
{
    if (!placingInterrupted(folder)) return;
    QString fault;
    const std::optional<PlacingJournal> journal = readPlacingJournal(folder, &fault);
    ASSERT_TRUE(journal) << when << ": " << qPrintable(fault);
    QString misfit;
    const std::vector<EntryHeld> held = lookAtCourse(folder, *journal, &misfit);
    EXPECT_EQ(misfit, "") << when;
    bool undoneBefore = false;
    for (size_t i = 0; i < held.size(); ++i) {
        const PlacingEntry& e = journal->files[i];
        if (const PlacingState* row = placingStateOf(entryKind(e), held[i], journal->phase))
            reached.insert({size_t(row - placingStates().data()), journal->phase});
        if (journal->phase != PlacingPhase::Undoing || entryKind(e) == EntryKind::MovedAside) continue;
        const bool undone = held[i] == EntryHeld{entryKind(e) == EntryKind::Added ? Held::Absent : Held::Old};
        EXPECT_TRUE(undone || !undoneBefore) << when << ": " << qPrintable(e.target) << " still to undo after an entry undone";
        undoneBefore = undoneBefore || undone;
    }
}

// Runs a course set up by start, cut after each of its steps in turn, and each next start's recovery
// cut after each of its steps in turn: every state found is a row of the table (noted in reached),
// and the start after them leaves the old or the new version whole.
void walk(const std::string& name, const std::function<bool(Course&, QString*)>& start, Reached& reached, const QByteArray& oldA = "old a")
{
    for (int steps = 1; steps < 60; ++steps) {
        for (int recoveryCut = 1;; ++recoveryCut) {
            Course course(oldA);
            QString message;
            bool ended = false;
            {
                const PlacingCut cut(steps);
                start(course, &message);
                ended = cut.ended();
            }
            const std::string when = name + ", cut after step " + std::to_string(steps);
            if (!ended && recoveryCut == 1 && !placingInterrupted(course.folder.path())) return;  // the course's end
            noteStates(course.folder.path(), reached, when);
            bool recoveryEnded = false;
            {
                const PlacingCut cut(recoveryCut);
                finishInterruptedPlacing(course.folder.path(), course.listed);
                recoveryEnded = cut.ended();
            }
            noteStates(course.folder.path(), reached, when + ", its recovery after step " + std::to_string(recoveryCut));
            EXPECT_EQ(finishInterruptedPlacing(course.folder.path(), course.listed), QStringList()) << when;
            const auto after = filesOf(course.folder.path());
            EXPECT_TRUE(after == course.version(false) || after == course.version(true)) << when << ":\n" << shown(after);
            EXPECT_EQ(pathTaken(course.folder.file("sub")), after == course.version(true)) << when;
            if (!recoveryEnded) break;
        }
    }
    ADD_FAILURE() << name << ": the course never ended";
}

// The states of the table are the states the real course leaves: cut after every step of it, of
// its undoing (a recovery, or the course's own where its journal cannot be written again) and of
// its finishing, on a disk with hard links and on one without, every entry is in a row of its
// journal's phase, and every row is found in every phase the table gives it.
TEST(PlacingStates, EveryStateOfTheTableIsOneARealCutReaches)
{
    Reached reached;
    walk("a course", [](Course& c, QString* message) { return c.run(message); }, reached);
    // (Its old file copied in three chunks, the copy cut between them.)
    walk(
        "a course on a disk without hard links",
        [](Course& c, QString* message) {
            const HardLinksRefused noLinks;
            return c.run(message);
        },
        reached, QByteArray(5 << 19, 'o'));
    walk(
        "a course whose journal cannot be written again once d.dll cannot be replaced",
        [](Course& c, QString* message) {
            std::optional<ReplaceFileFailure> full;
            return c.run(message, [&full](const QString& from, const QString& to, QString* cause) {
                if (!to.endsWith(QLatin1String("/d.dll"))) return systemRename()(from, to, cause);
                full.emplace(QStringLiteral("磁盘已满"));
                *cause = QStringLiteral("拒绝访问");
                return false;
            });
        },
        reached);
    const char* const phases[] = {"staging", "swapping", "undoing", "finishing"};
    for (size_t row = 0; row < placingStates().size(); ++row)
        for (const PlacingPhase phase : {PlacingPhase::Staging, PlacingPhase::Swapping, PlacingPhase::Undoing, PlacingPhase::Finishing})
            if (placingStates()[row].phases & phaseBit(phase)) {
                EXPECT_TRUE(reached.count({row, phase})) << "row " << row << " (" << placingStates()[row].step << ") never found while "
                                                         << phases[int(phase)];
            }
}

// What to plant at one path.
const QByteArray kOld = "old bytes", kNew = "new bytes!";

// Every state that is no row of the table is refused: planted with real files in every phase (the
// journal naming each file's bytes and identity as a course would), the start acts on nothing and
// sets the journal aside naming a path; each state of the table is acted on, and the folder is left
// wholly old or wholly new with nothing beside. Among those refused: a staged file with other bytes
// once its digest is known, a kept file with other bytes, a kept file while staging, a staged file
// while finishing, a file moved aside at both names, a swapped target whose kept file is missing, a
// target neither old nor new, an old target while finishing.
TEST(PlacingStates, EveryOtherStateIsRefusedAndEveryStateOfTheTableIsEnded)
{
    const Held targets[] = {Held::Absent, Held::Old, Held::New, Held::Other};
    const Held stagedHeld[] = {Held::Absent, Held::New, Held::Other};
    const Held keptHeld[] = {Held::Absent, Held::Old, Held::Other};
    const Held copies[] = {Held::Absent, Held::Part};
    const QString target = "x.dll", staged = "x.dll.0123abcd.new", kept = "x.dll.0123abcd.old";
    int accepted = 0, refused = 0;
    for (const EntryKind kind : {EntryKind::Replaced, EntryKind::Added, EntryKind::MovedAside})
        for (const PlacingPhase phase : {PlacingPhase::Staging, PlacingPhase::Swapping, PlacingPhase::Undoing, PlacingPhase::Finishing})
            for (const Held t : targets)
                for (const Held s : stagedHeld)
                    for (const Held k : keptHeld)
                        for (const Held c : copies) {
                            const bool hasStaged = kind != EntryKind::MovedAside, hasKept = kind != EntryKind::Added;
                            if ((!hasStaged && s != Held::Absent) || (!hasKept && (k != Held::Absent || c != Held::Absent)) ||
                                (kind == EntryKind::MovedAside && c != Held::Absent))
                                continue;
                            // (While staging no journal names the new file's bytes: a target holding them is other.)
                            if (phase == PlacingPhase::Staging && t == Held::New) continue;
                            const EntryHeld held{t, s, k, c};
                            test::TempProgramFolder folder;
                            const auto plant = [&](const QString& path, Held h) {
                                if (h != Held::Absent) folder.writeBytes(path, h == Held::Old ? kOld : h == Held::New ? kNew : "other bytes");
                            };
                            plant(target, t);
                            plant(staged, s);
                            plant(kept, k);
                            if (c == Held::Part) folder.writeBytes(keptCopyName(kept), "old");
                            folder.writeBytes("unrelated.dll", kNew);
                            PlacingJournal journal;
                            journal.phase = phase;
                            PlacingEntry e{target, hasStaged ? staged : QString(), hasKept ? kept : QString(), 0x6644, hasStaged ? kNew.size() : 0};
                            if (hasKept) e.oldDigest = sha(kOld), e.oldSize = kOld.size();
                            if (hasStaged && phase != PlacingPhase::Staging) {
                                // Which file the new one is: the target's where it holds the new bytes.
                                e.newDigest = sha(kNew);
                                const QString holder = t == Held::New ? target : s == Held::New ? staged : QStringLiteral("unrelated.dll");
                                e.newFile = identityText(fileIdentity(folder.file(holder), Follow::None));
                            }
                            journal.files.push_back(e);
                            folder.writeBytes("temp/upgrade.journal", placingJournalText(journal));
                            const auto before = filesOf(folder.path());
                            const QStringList texts = finishInterruptedPlacing(folder.path(), {target});
                            const auto after = filesOf(folder.path());
                            const std::string what = "kind " + std::to_string(int(kind)) + ", phase " + std::to_string(int(phase)) + ", held " +
                                                     std::to_string(int(t)) + std::to_string(int(s)) + std::to_string(int(k)) + std::to_string(int(c));
                            EXPECT_FALSE(placingInterrupted(folder.path())) << what;
                            if (!placingStateOf(kind, held, phase)) {
                                ++refused;
                                EXPECT_EQ(after, before) << what;
                                ASSERT_EQ(texts.size(), 1) << what;
                                EXPECT_TRUE(texts[0].contains(QStringLiteral("与程序文件夹中的文件不符（“")) && texts[0].contains(u"没有按它做任何事"))
                                    << what << ": " << qPrintable(texts[0]);
                                continue;
                            }
                            ++accepted;
                            EXPECT_EQ(texts, QStringList()) << what;
                            // Finished: new where the course wrote one; undone: old where there was one.
                            std::map<QString, QByteArray> whole = {{"unrelated.dll", kNew}};
                            if (phase == PlacingPhase::Finishing && kind != EntryKind::MovedAside) whole[target] = kNew;
                            if (phase != PlacingPhase::Finishing && kind != EntryKind::Added) whole[target] = kOld;
                            EXPECT_EQ(shown(after), shown(whole)) << what;
                        }
    // Every row of the table in each of its phases (but a target's new bytes while staging) is ended.
    EXPECT_EQ(accepted, 32);
    EXPECT_GT(refused, 250);

    // The states the issue of an audit named, by what they are: none is a row.
    const struct {
        const char* what;
        EntryKind kind;
        PlacingPhase phase;
        EntryHeld held;
    } named[] = {
        {"a staged file with other bytes once its digest is known", EntryKind::Replaced, PlacingPhase::Swapping, {Held::Old, Held::Other}},
        {"a kept file with other bytes", EntryKind::Replaced, PlacingPhase::Swapping, {Held::New, Held::Absent, Held::Other}},
        {"a kept file while staging", EntryKind::Replaced, PlacingPhase::Staging, {Held::Old, Held::New, Held::Old}},
        {"a staged file while finishing", EntryKind::Replaced, PlacingPhase::Finishing, {Held::New, Held::New, Held::Old}},
        {"a file moved aside at both names", EntryKind::MovedAside, PlacingPhase::Swapping, {Held::Old, Held::Absent, Held::Old}},
        {"a swapped target whose kept file is missing", EntryKind::Replaced, PlacingPhase::Undoing, {Held::New}},
        {"a target neither old nor new", EntryKind::Replaced, PlacingPhase::Swapping, {Held::Other, Held::New}},
        {"an old target while finishing", EntryKind::Replaced, PlacingPhase::Finishing, {Held::Old, Held::Absent, Held::Old}},
    };
    for (const auto& n : named) EXPECT_EQ(placingStateOf(n.kind, n.held, n.phase), nullptr) << n.what;
}

// A course cut once a.dll is swapped, in a folder of its own.
Course& cutOnceSwapped(Course& course)
{
    const PlacingCut cut(5);  // three files written, a.dll kept, swapped
    QString message;
    EXPECT_FALSE(course.run(&message));
    EXPECT_EQ(course.folder.readBytes("a.dll"), "new a");
    return course;
}

// Copies every file and folder below from into to (new files: other identities, the same bytes).
void copyInto(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next(), there = QDir(to).filePath(QDir(from).relativeFilePath(path));
        if (QFileInfo(path).isDir()) QDir().mkpath(there);
        else {
            QDir().mkpath(QFileInfo(there).absolutePath());
            QFile::remove(there);
            QFile::copy(path, there);
        }
    }
}

// A journal copied with the files into another copy of the program holds the same bytes but names
// files of the copy it came from: the start in the other copy acts on nothing (a.dll holds the new
// bytes, but is not the file the course renamed there); in its own copy the course is undone.
TEST(PlacingCourse, AJournalCopiedIntoACopyWithTheSameBytesActsOnNothing)
{
    Course first;
    cutOnceSwapped(first);
    test::TempProgramFolder second;
    copyInto(first.folder.path(), second.path());
    const auto before = filesOf(second.path());
    const QStringList texts = finishInterruptedPlacing(second.path(), first.listed);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("“%1”既不是升级前的文件也不是升级写下的文件").arg(shownPath(second.file("a.dll"))))) << qPrintable(texts[0]);
    EXPECT_EQ(filesOf(second.path()), before);
    EXPECT_EQ(finishInterruptedPlacing(first.folder.path(), first.listed), QStringList());
    EXPECT_EQ(filesOf(first.folder.path()), first.version(false));
}

// A new file that had no old one goes with the undoing only where the programs' list names it: the
// user's shipped file put in where the copy had none (data/data_ssq.txt, never on the list), and a
// picture or key of a shipped folder that no list names stay, each named; a listed one goes.
TEST(PlacingCourse, AnUndoingRemovesANewFileOnlyWhereTheProgramsListNamesIt)
{
    test::TempProgramFolder folder;
    folder.writeBytes("a.dll", "old a");
    const std::vector<IncomingFile> files = {{"a", "data/data_ssq.txt", 7}, {"b", "picture/my_photo.jpg", 7}, {"c", "data/upgrade_key.pub", 7},
                                             {"d", "picture/xylp.gif", 7}, {"e", "a.dll", 5}};
    {
        const PlacingCut cut(5 + 5 + 1);  // each written; four swapped, a.dll kept
        QString message;
        EXPECT_FALSE(putFilesInPlace(folder.path(), {}, files,
                                     [](const std::vector<StagedFile>& staged, QString*, QString*) {
                                         for (const StagedFile& file : staged) {
                                             QFile out(file.path);
                                             if (!out.open(QIODevice::NewOnly) || out.write(file.key == "e" ? "new a" : "new one") < 0 || !placingGoesOn())
                                                 return false;
                                         }
                                         return true;
                                     },
                                     &message));
    }
    ASSERT_EQ(folder.readBytes("picture/xylp.gif"), "new one");
    PlacingEnd end = PlacingEnd::Nothing;
    const QStringList texts = finishInterruptedPlacing(folder.path(), {"a.dll", "picture/xylp.gif"}, systemRename(), &end);
    EXPECT_EQ(end, PlacingEnd::Undone);
    QStringList stayed;
    for (const char* path : {"data/upgrade_key.pub", "picture/my_photo.jpg", "data/data_ssq.txt"})
        stayed << QStringLiteral("“%1”不是程序文件清单上的文件，留在原处").arg(shownPath(folder.file(path)));
    EXPECT_EQ(texts, stayed);
    EXPECT_EQ(shown(filesOf(folder.path())), shown({{"a.dll", "old a"}, {"data/data_ssq.txt", "new one"}, {"data/upgrade_key.pub", "new one"},
                                                    {"picture/my_photo.jpg", "new one"}}));
}

// Writes a journal of phase for folder naming files, each with the digests and identities of what
// the folder holds at its paths (as someone who can read every file would write it).
void plantJournalOf(const QString& folder, PlacingPhase phase, const std::vector<std::array<QString, 3>>& files, const QStringList& folders = {})
{
    PlacingJournal journal;
    journal.phase = phase;
    journal.folders = folders;
    const QDir root(folder);
    for (const auto& [target, staged, kept] : files) {
        PlacingEntry e{target, staged, kept, 0x6644, QFileInfo(root.filePath(pathTaken(root.filePath(staged)) ? staged : target)).size()};
        if (!kept.isEmpty()) e.oldDigest = fileDigest(root.filePath(pathTaken(root.filePath(kept)) ? kept : target));
        if (!staged.isEmpty() && phase != PlacingPhase::Staging) {
            const QString holder = root.filePath(pathTaken(root.filePath(staged)) ? staged : target);
            e.newDigest = fileDigest(holder);
            e.newFile = identityText(fileIdentity(holder, Follow::None));
        }
        journal.files.push_back(e);
    }
    QDir().mkpath(root.filePath("temp"));
    QFile out(placingJournalPath(folder));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(placingJournalText(journal)) > 0);
}

// Planted journals that name, with every digest and identity right: a short (8.3) name under a
// shipped folder, a path twice (by another letter case, or one entry's file as another's), a
// user's empty folder as one the course made. None touches anything: the first two are set aside,
// the folder stays.
TEST(PlacingCourse, AShortNameAPathNamedTwiceAndAUsersFolderAreNeverTheCourses)
{
    struct Case {
        const char* what;
        std::vector<std::array<QString, 3>> files;
        QStringList folders;
        const char* said;  // in the text; empty: nothing said
    };
    const std::vector<Case> cases = {
        {"a short name under a shipped folder", {{"picture/XYLPGI~1.GIF", "picture/XYLPGI~1.GIF.0123abcd.new", ""}}, {}, "不是程序的文件"},
        {"a path twice by another case",
         {{"a.dll", "a.dll.0123abcd.new", ""}, {"A.DLL", "A.DLL.4567abcd.new", ""}}, {}, "出现两次"},
        {"a user's empty folder as one made", {{"b.dll", "b.dll.0123abcd.new", ""}}, {"MATRIX/mine"}, ""},
    };
    for (const Case& c : cases) {
        test::TempProgramFolder folder;
        folder.writeBytes("picture/XYLPGI~1.GIF", "the user's picture");
        folder.writeBytes("a.dll", "a library");
        folder.writeBytes("A.DLL", "a library");  // (one file where names are compared as Windows does)
        folder.writeBytes("b.dll.0123abcd.new", "being written");
        QDir().mkpath(folder.file("MATRIX/mine"));
        plantJournalOf(folder.path(), PlacingPhase::Swapping, c.files, c.folders);
        const auto before = filesOf(folder.path());
        const QStringList texts = finishInterruptedPlacing(folder.path(), {"b.dll", "a.dll", "MATRIX/lib.gif"});
        EXPECT_EQ(texts.join(u'\n').contains(QString::fromUtf8(c.said)), true) << c.what << ": " << qPrintable(texts.join(u'\n'));
        auto expected = before;
        if (QByteArray(c.said).isEmpty()) expected.erase("b.dll.0123abcd.new");  // undone
        EXPECT_EQ(filesOf(folder.path()), expected) << c.what;
        EXPECT_TRUE(QFileInfo(folder.file("MATRIX/mine")).isDir()) << c.what;
        EXPECT_FALSE(placingInterrupted(folder.path())) << c.what;
    }
}

// An undoing gives a file its own permissions back, a read-only one read-only again even where its
// kept copy was never made (the copy cut between its chunks on a disk without hard links), and never
// takes away its owner's reading nor a program's run bit, whatever the journal says.
TEST(PlacingCourse, AnUndoingGivesBackPermissionsButNeverTakesAwayReadingOrRunning)
{
    {
        test::TempProgramFolder folder;
        const QByteArray old(5 << 19, 'o');
        folder.writeBytes("qt.conf", old);
        QFile::setPermissions(folder.file("qt.conf"), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        {
            const HardLinksRefused noLinks;
            const PlacingCut cut(2);  // written, one chunk copied
            QString message;
            EXPECT_FALSE(putFilesInPlace(folder.path(), {}, {{"k", "qt.conf", 3}},
                                         [](const std::vector<StagedFile>& staged, QString*, QString*) {
                                             QFile out(staged[0].path);
                                             return out.open(QIODevice::NewOnly) && out.write("new") == 3 && placingGoesOn();
                                         },
                                         &message));
        }
        EXPECT_EQ(QDir(folder.path()).entryList({"qt.conf.*.old.copy"}, QDir::Files).size(), 1);
        EXPECT_EQ(QDir(folder.path()).entryList({"qt.conf.*.old"}, QDir::Files).size(), 0);
        EXPECT_EQ(finishInterruptedPlacing(folder.path(), {"qt.conf"}), QStringList());
        EXPECT_EQ(shown(filesOf(folder.path())), shown({{"qt.conf", "<read-only> " + old}}));
    }
    {
        Course course;
        QFile::setPermissions(course.folder.file("a.dll"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        cutOnceSwapped(course);
        // The journal rewritten to give every file no permission at all.
        QString fault;
        std::optional<PlacingJournal> journal = readPlacingJournal(course.folder.path(), &fault);
        ASSERT_TRUE(journal) << qPrintable(fault);
        for (PlacingEntry& e : journal->files) e.permissions = 0;
        course.folder.writeBytes("temp/upgrade.journal", placingJournalText(*journal));
        EXPECT_EQ(finishInterruptedPlacing(course.folder.path(), course.listed), QStringList());
        EXPECT_EQ(course.folder.readBytes("a.dll"), "old a");
        const QFileDevice::Permissions mode = QFile::permissions(course.folder.file("a.dll"));
#ifdef _WIN32
        // Windows keeps no run bit: Qt tells a program by its suffix, and a .dll has none.
        EXPECT_TRUE(mode & QFileDevice::ReadOwner) << int(mode);
#else
        EXPECT_TRUE((mode & QFileDevice::ReadOwner) && (mode & QFileDevice::ExeOwner)) << int(mode);
#endif
    }
}

// Old files that cannot be removed once every file is new (held open by another program): every
// file is whole, so the start ends with OldFilesLeft naming them, the journal stays; the next
// upgrade is not kept from running. Once the file is let go, the next start removes it, whether an
// upgrade ran meanwhile (its journal then aside) or not, and the journal goes with it.
TEST(PlacingCourse, OldFilesHeldOpenKeepNoStartNorUpgradeAndGoLater)
{
    for (const bool byUpgrade : {false, true}) {
        Course course;
        {
            const PlacingCut cut(3 + 6 + 1);  // written, swapped (a.dll, d.dll kept and swapped, c.dll moved aside), finishing
            QString message;
            EXPECT_FALSE(course.run(&message));
        }
        const QStringList old = QDir(course.folder.path()).entryList({"*.old"}, QDir::Files);
        ASSERT_EQ(old.size(), 3);
        std::optional<RemovalRefused> held(std::in_place, QStringList{course.folder.file(old[0])});
        PlacingEnd end = PlacingEnd::Nothing;
        const QStringList texts = finishInterruptedPlacing(course.folder.path(), course.listed, systemRename(), &end);
        EXPECT_EQ(end, PlacingEnd::OldFilesLeft);
        EXPECT_EQ(texts, QStringList{QStringLiteral("无法删除旧文件“%1”，下次启动时或下次升级时再删除").arg(shownPath(course.folder.file(old[0])))});
        EXPECT_TRUE(placingInterrupted(course.folder.path()));
        auto whole = course.version(true);
        whole[old[0]] = course.oldBytes.at(old[0].section(u'.', 0, 1));
        EXPECT_EQ(filesOf(course.folder.path()), whole);
        if (!byUpgrade) {
            held.reset();
            EXPECT_EQ(finishInterruptedPlacing(course.folder.path(), course.listed, systemRename(), &end), QStringList());
            EXPECT_EQ(end, PlacingEnd::Finished);
            EXPECT_EQ(filesOf(course.folder.path()), course.version(true));
            continue;
        }
        // An upgrade meanwhile runs; the old file still held stays, the one after it goes.
        QString message;
        course.newBytes["a.dll"] = "newer a";
        EXPECT_TRUE(course.run(&message)) << qPrintable(message);
        EXPECT_TRUE(message.contains(QStringLiteral("旧文件还无法删除"))) << qPrintable(message);
        EXPECT_TRUE(pathTaken(course.folder.file(old[0])));
        const auto journals = [&] { return QDir(course.folder.file("temp")).entryList({"upgrade.journal*"}, QDir::AllEntries | QDir::NoDotAndDotDot); };
        EXPECT_EQ(journals().size(), 1) << qPrintable(journals().join(u' '));
        // Still held, a start leaves it; let go, the next start removes it and the journal aside.
        EXPECT_EQ(finishInterruptedPlacing(course.folder.path(), course.listed, systemRename(), &end), QStringList());
        EXPECT_TRUE(pathTaken(course.folder.file(old[0])));
        held.reset();
        EXPECT_EQ(finishInterruptedPlacing(course.folder.path(), course.listed, systemRename(), &end), QStringList());
        EXPECT_EQ(end, PlacingEnd::Nothing);
        EXPECT_EQ(filesOf(course.folder.path()), course.version(true));
        EXPECT_EQ(journals(), QStringList());
        course.newBytes["a.dll"] = "newest a";
        EXPECT_TRUE(course.run(&message)) << qPrintable(message);
        EXPECT_EQ(filesOf(course.folder.path()), course.version(true));
    }
}

// A journal refused for one new file that is not the course's leaves what its course did beside the
// program files; the next upgrade, which writes every program file, removes each of them that still
// holds the bytes the set-aside journal names, and leaves one that holds others.
TEST(PlacingCourse, TheNextUpgradeRemovesARefusedCoursesLeftoversThatHoldItsBytes)
{
    Course course;
    cutOnceSwapped(course);
    const QString other = QDir(course.folder.path()).entryList({"d.dll.*.new"}, QDir::Files).value(0);
    ASSERT_FALSE(other.isEmpty());
    course.folder.writeBytes(other, "other");
    const QStringList texts = finishInterruptedPlacing(course.folder.path(), course.listed);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("程序文件可能一部分是新版本、一部分是旧版本"))) << qPrintable(texts[0]);
    EXPECT_EQ(QDir(course.folder.path()).entryList({"*.new", "*.old"}, QDir::Files).size(), 2);  // a's old, d's new (and b's in sub/)
    QString message;
    ASSERT_TRUE(course.run(&message)) << qPrintable(message);
    auto expected = course.version(true);
    expected[other] = "other";
    EXPECT_EQ(shown(filesOf(course.folder.path())), shown(expected));
}

// A course that fails removes every folder it made, one that no file of it lies in too (the package's
// folders are its own), and nothing else.
TEST(PlacingCourse, AFailedCourseRemovesTheFoldersItMade)
{
    test::TempProgramFolder folder;
    const auto before = filesOf(folder.path());
    QString message;
    EXPECT_FALSE(putFilesInPlace(folder.path(), {"sub", "sub/empty", "plugins"}, {{"k", "sub/b.dll", 5}},
                                 [](const std::vector<StagedFile>& staged, QString* key, QString* cause) {
                                     QFile out(staged[0].path);
                                     out.open(QIODevice::NewOnly);
                                     out.write("ne");
                                     *key = staged[0].key;
                                     *cause = QStringLiteral("磁盘已满");
                                     return false;
                                 },
                                 &message));
    EXPECT_TRUE(message.endsWith(QStringLiteral("磁盘已满；程序文件夹保持原样"))) << qPrintable(message);
    for (const char* made : {"sub", "plugins"}) EXPECT_FALSE(pathTaken(folder.file(made))) << made;
    EXPECT_EQ(filesOf(folder.path()), before);
}

// A journal naming a new file of 10 bytes beside one of 64 GiB (a sparse file): its size says it
// is none of the course's before any byte is read, and the journal is set aside at once.
TEST(PlacingCourse, SizesAreComparedBeforeAnyByteIsRead)
{
    test::TempProgramFolder folder;
    folder.writeBytes("a.dll", "old a");
    QFile big(folder.file("a.dll.0123abcd.new"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly) && big.resize(qint64(64) << 30));
    big.close();
    PlacingJournal journal;
    journal.phase = PlacingPhase::Swapping;
    journal.files.push_back({"a.dll", "a.dll.0123abcd.new", "a.dll.0123abcd.old", 0x6644, 10, sha("old a"), sha("ten bytes!"),
                             identityText(fileIdentity(big.fileName(), Follow::None)), 5});
    folder.writeBytes("temp/upgrade.journal", placingJournalText(journal));
    const QStringList texts = finishInterruptedPlacing(folder.path(), {"a.dll"});
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("“%1”不是升级写下的新文件").arg(shownPath(big.fileName())))) << qPrintable(texts[0]);
    EXPECT_EQ(folder.readBytes("a.dll"), "old a");
}

// Puts files (their paths and new bytes, in this order) into folder, the course cut after steps of
// it (each file written, each kept, each renamed, the journal saying finishing: one step each; 0:
// never cut); the size each is said to have is its bytes' plus sizeSaidMore. True when it ended whole.
bool placeCut(const QString& folder, const std::vector<std::pair<QString, QByteArray>>& files, int steps, QString* message,
              const QStringList& folders = {}, qint64 sizeSaidMore = 0)
{
    std::vector<IncomingFile> incoming;
    for (const auto& [path, bytes] : files) incoming.push_back({path, path, bytes.size() + sizeSaidMore});
    const WriteStagedFiles write = [&files](const std::vector<StagedFile>& staged, QString* key, QString* cause) {
        for (const StagedFile& file : staged) {
            const auto bytes = std::find_if(files.begin(), files.end(), [&](const auto& f) { return f.first == file.key; })->second;
            QFile out(file.path);
            if (!out.open(QIODevice::NewOnly) || out.write(bytes) != bytes.size()) return false;
            out.close();
            if (!placingGoesOn()) {
                *key = file.key;
                *cause = QStringLiteral("升级中断");
                return false;
            }
        }
        return true;
    };
    std::optional<PlacingCut> cut;
    if (steps > 0) cut.emplace(steps);
    return putFilesInPlace(folder, folders, incoming, write, message);
}

// The journal of folder as it is now (it must be one).
PlacingJournal journalNow(const QString& folder)
{
    QString fault;
    const std::optional<PlacingJournal> journal = readPlacingJournal(folder, &fault);
    EXPECT_TRUE(journal) << fault.toStdString();
    return journal.value_or(PlacingJournal{});
}

// A new version may add a library whose name one the recovering program has loaded has (the
// workstation of the new version finishing its course has it loaded): its course cut once every
// file is new is finished, one cut once it was renamed in is undone, the added file left where it
// is and named (an undoing never removes a file the programs may need to start).
TEST(PlacingCourse, AnAddedFileNamedLikeALoadedLibraryIsNoMisfit)
{
    QString needed;
    for (const QString& name : loadedModuleNames())
        if (name.contains(QLatin1String("qt6core"))) needed = name;
    ASSERT_FALSE(needed.isEmpty()) << loadedModuleNames().join(u' ').toStdString();
    ASSERT_TRUE(programsNeed("plugins/" + needed));
    // (And the two programs, in either system's spelling.)
    for (const char* program : {"xylp_ssq", "xylp_ssq.exe", "sub/XYLPSSQ_SJ.EXE", "xylpssq_sj"}) EXPECT_TRUE(programsNeed(program)) << program;
    EXPECT_FALSE(programsNeed("xylp_ssq.txt"));
    const QString added = "platforms/" + needed;
    for (const bool finishing : {true, false}) {
        SCOPED_TRACE(finishing ? "finishing" : "swapping");
        test::TempProgramFolder folder;
        folder.writeBytes("a.dll", "old a");
        QString message;
        // Written (2), a.dll kept and renamed (2), the library renamed (1), the journal finishing (1).
        EXPECT_FALSE(placeCut(folder.path(), {{"a.dll", "new a"}, {added, "new library"}}, finishing ? 6 : 5, &message, {"platforms"}));
        ASSERT_EQ(journalNow(folder.path()).phase, finishing ? PlacingPhase::Finishing : PlacingPhase::Swapping);
        PlacingEnd end = PlacingEnd::Nothing;
        const QStringList texts = finishInterruptedPlacing(folder.path(), {"a.dll", added}, systemRename(), &end);
        EXPECT_EQ(end, finishing ? PlacingEnd::Finished : PlacingEnd::Undone) << texts.join(u'\n').toStdString();
        const QStringList said = finishing ? QStringList()
                                           : QStringList{QStringLiteral("“%1”与程序运行所需的文件同名，留在原处").arg(shownPath(folder.file(added)))};
        EXPECT_EQ(texts, said);
        EXPECT_EQ(shown(filesOf(folder.path())), shown({{"a.dll", finishing ? "new a" : "old a"}, {added, "new library"}}));
    }
}

#ifndef _WIN32
// A course refuses, before its first act, a path its recovery would refuse: a folder on the way that
// is a link (even one leading inside the program folder) is named as the recovery names it, and
// nothing is written, not even a journal.
TEST(PlacingCourse, ACourseRefusesAPathThroughALinkBeforeItsFirstAct)
{
    test::TempProgramFolder folder;
    folder.writeBytes("real/b.dll", "old b");
    folder.writeBytes("a.dll", "old a");
    ASSERT_TRUE(QFile::link(folder.file("real"), folder.file("sub")));
    const auto before = filesOf(folder.path());
    QString message;
    // (Cut at its first step: a course begun would leave its journal.)
    EXPECT_FALSE(placeCut(folder.path(), {{"a.dll", "new a"}, {"sub/b.dll", "new b"}}, 1, &message, {"sub"}));
    EXPECT_EQ(message, QStringLiteral("“sub/b.dll”经过链接；程序文件夹保持原样"));
    EXPECT_EQ(filesOf(folder.path()), before);
    EXPECT_FALSE(placingInterrupted(folder.path()));
    EXPECT_EQ(QDir(folder.file("temp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}
#endif

// The journal names the size of each new file as it was written, not as the package said it: a
// course cut once its journal says swapping is undone, never set aside for a size it wrote itself.
TEST(PlacingCourse, TheJournalNamesTheSizeWritten)
{
    test::TempProgramFolder folder;
    folder.writeBytes("a.dll", "old a");
    QString message;
    EXPECT_FALSE(placeCut(folder.path(), {{"a.dll", "new a"}}, 2, &message, {}, 2));  // written, kept
    const PlacingJournal journal = journalNow(folder.path());
    ASSERT_EQ(journal.files.size(), 1u);
    EXPECT_EQ(journal.phase, PlacingPhase::Swapping);
    EXPECT_EQ(journal.files[0].size, 5);
    EXPECT_EQ(finishInterruptedPlacing(folder.path(), {"a.dll"}), QStringList());
    EXPECT_EQ(shown(filesOf(folder.path())), shown({{"a.dll", "old a"}}));
}

// A journal whose writing was cut leaves its part (upgrade.journal.<8 hex digits>.part): the next
// start removes the course's own parts, and nothing else of temp/.
TEST(PlacingCourse, TheNextStartRemovesTheCoursesHalfWrittenJournals)
{
    for (const bool interrupted : {false, true}) {
        test::TempProgramFolder folder;
        folder.writeBytes("a.dll", "old a");
        if (interrupted) {
            QString message;
            EXPECT_FALSE(placeCut(folder.path(), {{"a.dll", "new a"}}, 1, &message));
        }
        folder.writeBytes("temp/upgrade.journal.0badf00d.part", "{\"phase\":\"swa");
        folder.writeBytes("temp/upgrade.journal.1234abcd.part", "");
        QStringList users = {"notes.0badf00d.part", "upgrade.journal.mine.part"};
#ifndef _WIN32
        users << QStringLiteral("upgrade.journal.0BADF00D.part");  // (on Windows the course's own name)
#endif
        for (const QString& user : users) folder.writeBytes(QStringLiteral("temp/") + user, "the user's");
        EXPECT_EQ(finishInterruptedPlacing(folder.path(), {"a.dll"}), QStringList());
        QStringList left = QDir(folder.file("temp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        left.sort();
        users.sort();
        EXPECT_EQ(left, users) << interrupted;
        EXPECT_EQ(folder.readBytes("a.dll"), "old a");
    }
}

// The text naming a refused journal says that the program files may be part new, part old only
// where its course may have swapped one (not while staging), and ends with its 。.
TEST(PlacingCourse, ARefusedJournalSaysTheCopyMayBeMixedOnlyWhereASwapMayHaveHappened)
{
    const QString mixed = QStringLiteral("程序文件可能一部分是新版本、一部分是旧版本");
    for (const int steps : {1, 2}) {  // cut while staging; once a.dll was kept
        test::TempProgramFolder folder;
        folder.writeBytes("a.dll", "old a");
        QString message;
        EXPECT_FALSE(placeCut(folder.path(), {{"a.dll", "new a"}}, steps, &message));
        const QString staged = QDir(folder.path()).entryList({"a.dll.*.new"}, QDir::Files).value(0);
        ASSERT_FALSE(staged.isEmpty());
        folder.writeBytes(staged, "other bytes");  // (longer than the new file)
        const QStringList texts = finishInterruptedPlacing(folder.path(), {"a.dll"});
        ASSERT_EQ(texts.size(), 1);
        EXPECT_EQ(texts[0].contains(mixed), steps == 2) << texts[0].toStdString();
        EXPECT_TRUE(texts[0].endsWith(u'。')) << texts[0].toStdString();
        EXPECT_EQ(copyMayBeMixed(folder.path()), steps == 2);
    }
    // One that cannot be read may have been any course's.
    test::TempProgramFolder folder;
    folder.writeBytes("temp/upgrade.journal", "{\"phase\":\"stag");
    const QStringList texts = finishInterruptedPlacing(folder.path(), {"a.dll"});
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains(mixed) && texts[0].endsWith(u'。')) << texts[0].toStdString();
    EXPECT_TRUE(copyMayBeMixed(folder.path()));
}

// Rewrites the journal of folder with change made to it.
void changeJournal(const QString& folder, const std::function<void(PlacingJournal&)>& change)
{
    PlacingJournal journal = journalNow(folder);
    change(journal);
    QFile out(placingJournalPath(folder));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(placingJournalText(journal)) > 0);
}

#ifndef _WIN32
// The one change of permissions a course makes is the owner's writing of a read-only old file for its
// swap (madeWritable), and the undoing takes back that and nothing else, whatever permissions the
// journal records: a program and a picture keep their modes under a journal's 0x7777 or 0x4000; a
// course over a read-only file says so and gives it back read-only.
TEST(PlacingCourse, AnUndoingTakesBackOnlyTheOwnersWritingTheCourseAdded)
{
    const struct {
        int recorded;
        bool madeWritable;
        int mode, after;  // the old files' mode before and after the undoing
    } cases[] = {
        {0x7777, false, 0755, 0755}, {0x4000, false, 0644, 0644}, {0, false, 0750, 0750}, {0x7777, true, 0755, 0555}, {0x4000, true, 0640, 0440},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recorded);
        test::TempProgramFolder folder;
        folder.writeBytes("xylp_ssq", "old program");
        folder.writeBytes("picture/mine.jpg", "the user's photo");
        for (const char* file : {"xylp_ssq", "picture/mine.jpg"}) ::chmod(QFile::encodeName(folder.file(file)).constData(), mode_t(c.mode));
        QString message;
        // Both written, the journal saying swapping, the program kept (the picture not yet).
        EXPECT_FALSE(placeCut(folder.path(), {{"xylp_ssq", "new program"}, {"picture/mine.jpg", "new photo"}}, 3, &message));
        changeJournal(folder.path(), [&c](PlacingJournal& journal) {
            for (PlacingEntry& e : journal.files) e.permissions = c.recorded, e.madeWritable = c.madeWritable;
        });
        EXPECT_EQ(finishInterruptedPlacing(folder.path(), {"xylp_ssq", "picture/mine.jpg"}), QStringList());
        for (const char* file : {"xylp_ssq", "picture/mine.jpg"}) {
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(folder.file(file)).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, mode_t(c.after)) << file;
        }
    }
    // The course itself: a read-only file is made writable for its swap, and read-only again when undone.
    test::TempProgramFolder folder;
    folder.writeBytes("qt.conf", "old conf");
    ::chmod(QFile::encodeName(folder.file("qt.conf")).constData(), 0444);
    QString message;
    EXPECT_FALSE(placeCut(folder.path(), {{"qt.conf", "new conf"}}, 2, &message));
    EXPECT_TRUE(journalNow(folder.path()).files.at(0).madeWritable);
    EXPECT_EQ(finishInterruptedPlacing(folder.path(), {"qt.conf"}), QStringList());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(folder.file("qt.conf")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode_t(0444));
}
#endif

// Names are compared as the file system compares them: where letter case makes another name, a
// user's Program_Files.txt is not the record program_files.txt every course writes, and a journal
// naming it as added leaves it where it is.
TEST(PlacingCourse, NamesAreComparedAsTheFileSystemComparesThem)
{
    if (nameCase() == Qt::CaseInsensitive) GTEST_SKIP() << "one name in every letter case here";
    test::TempProgramFolder folder;
    folder.writeBytes("Program_Files.txt", "the user's list");
    plantJournalOf(folder.path(), PlacingPhase::Swapping, {{"Program_Files.txt", "Program_Files.txt.0123abcd.new", ""}});
    const QStringList texts = finishInterruptedPlacing(folder.path(), {"a.dll"});
    EXPECT_EQ(texts, QStringList{QStringLiteral("“%1”不是程序文件清单上的文件，留在原处").arg(shownPath(folder.file("Program_Files.txt")))});
    EXPECT_EQ(folder.readBytes("Program_Files.txt"), "the user's list");
}

// Every entry's sizes are compared before any byte is read, an old file's too where the journal
// names no old size (one larger than any file of the program fits none): the first misfit named is
// the first by size, though an earlier entry's bytes would not fit either.
TEST(PlacingCourse, EveryEntrysSizesComeBeforeAnyBytes)
{
    for (const bool oldSizeNamed : {true, false}) {
        test::TempProgramFolder folder;
        folder.writeBytes("a.dll", "old a");
        folder.writeBytes("b.dll", "old b");
        plantJournalOf(folder.path(), PlacingPhase::Swapping, {{"a.dll", "", "a.dll.0123abcd.old"}, {"b.dll", "", "b.dll.0123abcd.old"}});
        changeJournal(folder.path(), [&](PlacingJournal& journal) {
            journal.files[0].oldDigest = sha("old A");  // the same size, other bytes
            journal.files[0].oldSize = 5;
            journal.files[1].oldSize = oldSizeNamed ? 5 : -1;
        });
        QFile big(folder.file("b.dll"));
        ASSERT_TRUE(big.open(QIODevice::ReadWrite) && big.resize(oldSizeNamed ? 6 : kMaxProgramFileBytes + 1));
        big.close();
        const QStringList texts = finishInterruptedPlacing(folder.path(), {"a.dll", "b.dll"});
        ASSERT_EQ(texts.size(), 1);
        EXPECT_TRUE(texts[0].contains(QStringLiteral("“%1”既不是升级前的文件也不是升级写下的文件").arg(shownPath(folder.file("b.dll")))))
            << oldSizeNamed << ": " << texts[0].toStdString();
    }
}

// Journals set aside that cannot be read, of every kind (those whose old files are to go too), go
// aside within the few kept: no start reads them again.
TEST(PlacingCourse, UnreadableJournalsAsideStayWithinTheFew)
{
    test::TempProgramFolder folder;
    for (int i = 0; i < 12; ++i) {
        folder.writeBytes(QStringLiteral("temp/upgrade.journal.%1.oldfiles").arg(i, 8, 16, QLatin1Char('0')), "{\"phase\":\"fin");
        folder.writeBytes(QStringLiteral("temp/upgrade.journal.%1.refused").arg(i + 0x100, 8, 16, QLatin1Char('0')), "not a journal");
    }
    folder.writeBytes("temp/notes.txt", "the user's");
    EXPECT_EQ(finishInterruptedPlacing(folder.path(), {"a.dll"}), QStringList());
    const QDir temp(folder.file("temp"));
    EXPECT_EQ(temp.entryList({"*.oldfiles"}, QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    EXPECT_LE(temp.entryList({"upgrade.journal.*.refused"}, QDir::AllEntries | QDir::NoDotAndDotDot).size(), 3);
    EXPECT_EQ(folder.readBytes("temp/notes.txt"), "the user's");
}

// What an undoing and the next upgrade take away is only what the course left as it left it: a file
// the user put into a folder the course made keeps the folder; a kept old file of a refused course
// that holds other bytes stays through the next upgrade; an old file left held open that holds other
// bytes once let go stays (the journal goes: it is no longer the course's).
TEST(PlacingCourse, OnlyWhatTheCourseLeftAsItLeftItGoes)
{
    {
        Course course;
        cutOnceSwapped(course);
        course.folder.writeBytes("sub/mine.txt", "the user's");
        EXPECT_EQ(finishInterruptedPlacing(course.folder.path(), course.listed), QStringList());
        auto expected = course.version(false);
        expected["sub/mine.txt"] = "the user's";
        EXPECT_EQ(shown(filesOf(course.folder.path())), shown(expected));
    }
    {
        Course course;
        cutOnceSwapped(course);
        const QDir root(course.folder.path());
        const QString otherNew = root.entryList({"d.dll.*.new"}, QDir::Files).value(0), changedOld = root.entryList({"a.dll.*.old"}, QDir::Files).value(0);
        ASSERT_FALSE(otherNew.isEmpty() || changedOld.isEmpty());
        course.folder.writeBytes(otherNew, "other");
        ASSERT_EQ(finishInterruptedPlacing(course.folder.path(), course.listed).size(), 1);
        course.folder.writeBytes(changedOld, "changed since");
        QString message;
        ASSERT_TRUE(course.run(&message)) << message.toStdString();
        auto expected = course.version(true);
        expected[otherNew] = "other";
        expected[changedOld] = "changed since";
        EXPECT_EQ(shown(filesOf(course.folder.path())), shown(expected));
    }
    {
        Course course;
        {
            const PlacingCut cut(3 + 6 + 1);  // every file new, the journal finishing
            QString message;
            EXPECT_FALSE(course.run(&message));
        }
        const QString old = QDir(course.folder.path()).entryList({"a.dll.*.old"}, QDir::Files).value(0);
        ASSERT_FALSE(old.isEmpty());
        {
            const RemovalRefused held(QStringList{course.folder.file(old)});
            PlacingEnd end = PlacingEnd::Nothing;
            finishInterruptedPlacing(course.folder.path(), course.listed, systemRename(), &end);
            ASSERT_EQ(end, PlacingEnd::OldFilesLeft);
            QString message;
            course.newBytes["a.dll"] = "newer a";
            ASSERT_TRUE(course.run(&message)) << message.toStdString();  // (its journal aside, the old file still held)
        }
        course.folder.writeBytes(old, "changed since");
        EXPECT_EQ(finishInterruptedPlacing(course.folder.path(), course.listed), QStringList());
        auto expected = course.version(true);
        expected[old] = "changed since";
        EXPECT_EQ(shown(filesOf(course.folder.path())), shown(expected));
        EXPECT_EQ(QDir(course.folder.file("temp")).entryList({"upgrade.journal*"}, QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }
}

// Journals no course writes, each with every digest and identity of what the folder holds: the
// user's history as a kept old file; a new or kept name that is not the target's own with the
// course's suffix ("<target>.<8 hex digits>.new" or ".old"). Each is set aside and nothing is
// touched. The user's history added by a course stays when it is undone, whatever list names it.
TEST(PlacingCourse, TheUsersHistoryAndNamesNotOfTheCoursesShapeAreNeverActedOn)
{
    const struct {
        const char* what;
        std::array<QString, 3> entry;
        const char* said;
    } cases[] = {
        {"the user's history kept", {"data/data_ssq.txt", "data/data_ssq.txt.0123abcd.new", "data/data_ssq.txt.0123abcd.old"}, "是用户的文件"},
        {"a new name without the digits", {"a.dll", "a.dll.new", ""}, "不是这个文件的新文件名"},
        {"a new name in capitals", {"a.dll", "a.dll.0123ABCD.new", ""}, "不是这个文件的新文件名"},
        {"a new name of another file", {"a.dll", "b.dll.0123abcd.new", ""}, "不是这个文件的新文件名"},
        {"a new name with the old suffix", {"a.dll", "a.dll.0123abcd.old", ""}, "不是这个文件的新文件名"},
        {"a kept name with more after it", {"a.dll", "a.dll.0123abcd.new", "a.dll.0123abcd.old.x"}, "不是这个文件的旧文件名"},
        {"a kept name of seven digits", {"a.dll", "a.dll.0123abcd.new", "a.dll.0123abc.old"}, "不是这个文件的旧文件名"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempProgramFolder folder;
        folder.writeBytes("a.dll", "old a");
        folder.writeBytes("data/data_ssq.txt", "the user's history");
        for (const QString& path : {c.entry[1], c.entry[2]})
            if (!path.isEmpty()) folder.writeBytes(path, "beside");
        plantJournalOf(folder.path(), PlacingPhase::Swapping, {c.entry});
        const auto before = filesOf(folder.path());
        const QStringList texts = finishInterruptedPlacing(folder.path(), {"a.dll", "b.dll", "data/data_ssq.txt"});
        ASSERT_EQ(texts.size(), 1);
        EXPECT_TRUE(texts[0].contains(QString::fromUtf8(c.said)) && texts[0].contains(u"没有按它做任何事")) << texts[0].toStdString();
        EXPECT_EQ(filesOf(folder.path()), before);
    }
    test::TempProgramFolder folder;
    folder.writeBytes("data/data_ssq.txt", "shipped history");
    plantJournalOf(folder.path(), PlacingPhase::Swapping, {{"data/data_ssq.txt", "data/data_ssq.txt.0123abcd.new", ""}});
    EXPECT_EQ(finishInterruptedPlacing(folder.path(), {"data/data_ssq.txt"}),
              QStringList{QStringLiteral("“%1”不是程序文件清单上的文件，留在原处").arg(shownPath(folder.file("data/data_ssq.txt")))});
    EXPECT_EQ(folder.readBytes("data/data_ssq.txt"), "shipped history");
}

#ifndef _WIN32
// Nothing is acted on through a link: a journal whose path goes through a linked folder is set aside
// (the file beyond untouched), a journal aside whose kept file lies through one leaves it to the
// next upgrade, and a link at a kept file's copy name is no copy of the course's.
TEST(PlacingCourse, NothingIsActedOnThroughALink)
{
    test::TempProgramFolder outside;
    outside.writeBytes("x.dll.0123abcd.old", "old x");
    outside.writeBytes("victim.txt", "the user's");
    const auto outsideBefore = filesOf(outside.path());
    {
        // The journal's own paths.
        test::TempProgramFolder folder;
        ASSERT_TRUE(QFile::link(outside.path(), folder.file("lnk")));
        plantJournalOf(folder.path(), PlacingPhase::Finishing, {{"lnk/x.dll", "", "lnk/x.dll.0123abcd.old"}});
        const QStringList texts = finishInterruptedPlacing(folder.path(), {"x.dll"});
        ASSERT_EQ(texts.size(), 1);
        EXPECT_TRUE(texts[0].contains(u"经过链接")) << texts[0].toStdString();
    }
    {
        // A journal aside: the next upgrade leaves what lies through the link.
        Course course;
        ASSERT_TRUE(QFile::link(outside.path(), course.folder.file("lnk")));
        PlacingJournal journal;
        journal.phase = PlacingPhase::Swapping;
        journal.files.push_back({"lnk/x.dll", "lnk/x.dll.0123abcd.new", "lnk/x.dll.0123abcd.old", 0x6644, 5, sha("old x"), sha("new x"), "1:1", 5});
        course.folder.writeBytes("temp/upgrade.journal.0badf00d.refused", placingJournalText(journal));
        QString message;
        ASSERT_TRUE(course.run(&message)) << message.toStdString();
    }
    {
        // A link at a kept file's copy name.
        test::TempProgramFolder folder;
        folder.writeBytes("a.dll", "old a");
        folder.writeBytes("a.dll.0123abcd.new", "new a");
        ASSERT_TRUE(QFile::link(outside.file("victim.txt"), folder.file("a.dll.0123abcd.old.copy")));
        plantJournalOf(folder.path(), PlacingPhase::Swapping, {{"a.dll", "a.dll.0123abcd.new", "a.dll.0123abcd.old"}});
        const QStringList texts = finishInterruptedPlacing(folder.path(), {"a.dll"});
        ASSERT_EQ(texts.size(), 1);
        EXPECT_TRUE(texts[0].contains(QStringLiteral("“%1”是文件夹、链接或另有名称的文件").arg(shownPath(folder.file("a.dll.0123abcd.old.copy")))))
            << texts[0].toStdString();
        EXPECT_TRUE(QFileInfo(folder.file("a.dll.0123abcd.old.copy")).isSymLink());
    }
    EXPECT_EQ(filesOf(outside.path()), outsideBefore);
}
#endif

}  // namespace xylp::placing_course_test
