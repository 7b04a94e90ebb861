// Freeing the paths of the files a running program holds, so that an installer can replace them.
#include "platform/held_files.h"
#include "platform/package_install.h"
#include "support/temp_program.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace xylp {
namespace {

const QString kProbe = QStringLiteral(XYLP_HELD_PROBE);

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList freedIn(const QString& asideFolder)
{
    return QDir(asideFolder).entryList({QStringLiteral("*.freed")}, QDir::Files);
}

// The probe library copied to relative in folder and loaded from there.
std::unique_ptr<QLibrary> loadCopy(const test::TempProgramFolder& folder, const QString& relative)
{
    QDir().mkpath(QFileInfo(folder.file(relative)).absolutePath());
    if (!QFile::copy(kProbe, folder.file(relative))) return nullptr;
    auto library = std::make_unique<QLibrary>(folder.file(relative));
    if (!library->load()) return nullptr;
    return library;
}

int callProbe(QLibrary& library)
{
    using Probe = int (*)();
    const auto probe = reinterpret_cast<Probe>(library.resolve("xylpHeldProbe"));
    return probe ? probe() : -1;
}

TEST(HeldFiles, TheLoadedLibrariesOfTheFolderCanBeWrittenOverOnceFreed)
{
    test::TempProgramFolder folder;
    const QByteArray original = bytesOf(kProbe);
    ASSERT_FALSE(original.isEmpty());
    const QStringList loaded = {QStringLiteral("held.dll"), QStringLiteral("plugins/held_plugin.dll")};
    std::vector<std::unique_ptr<QLibrary>> libraries;
    for (const QString& relative : loaded) {
        libraries.push_back(loadCopy(folder, relative));
        ASSERT_TRUE(libraries.back()) << qPrintable(relative);
        ASSERT_EQ(callProbe(*libraries.back()), 42);
    }
    // Not loaded, or not a library: never moved.
    ASSERT_TRUE(QFile::copy(kProbe, folder.file("unloaded.dll")));
    folder.writeBytes("data/data_ssq.txt", "2003001 01 02 03 04 05 06 07\r\n");
    folder.writeBytes("temp/other.txt", "another's");
    const QString aside = folder.file("temp");

    EXPECT_EQ(freeHeldFiles(folder.path(), aside), QStringList());
    for (const QString& relative : loaded + QStringList{"unloaded.dll"}) EXPECT_EQ(bytesOf(folder.file(relative)), original) << qPrintable(relative);
    EXPECT_EQ(folder.readBytes("data/data_ssq.txt"), "2003001 01 02 03 04 05 06 07\r\n");
#ifdef _WIN32
    // Each path is written over, as an installer writes, while the libraries stay loaded and
    // working: each was renamed aside and a copy put at its path.
    for (const QString& relative : loaded) {
        QFile over(folder.file(relative));
        EXPECT_TRUE(over.open(QIODevice::WriteOnly | QIODevice::Truncate) && over.write("the next version") == 16)
            << qPrintable(relative + ": " + over.errorString());
    }
    const QStringList freed = freedIn(aside);
    ASSERT_EQ(freed.size(), 2) << qPrintable(freed.join(u' '));
    for (const QString& name : freed) EXPECT_EQ(bytesOf(QDir(aside).filePath(name)), original) << qPrintable(name);
    for (auto& library : libraries) EXPECT_EQ(callProbe(*library), 42);
    // Removed at a later start: what is still loaded stays, then goes once it is not.
    removeFreedFiles(aside);
    EXPECT_EQ(freedIn(aside).size(), 2);
#else
    // Elsewhere a running program's files can be replaced: nothing moves.
    EXPECT_TRUE(freedIn(aside).isEmpty());
#endif
    for (auto& library : libraries) library->unload();
    removeFreedFiles(aside);
    EXPECT_TRUE(freedIn(aside).isEmpty());
    EXPECT_EQ(folder.readBytes("temp/other.txt"), "another's");
}

TEST(HeldFiles, AFileThatCannotBeMovedAsideIsNamedAndStaysWhole)
{
    test::TempProgramFolder folder;
    const auto library = loadCopy(folder, QStringLiteral("held.dll"));
    ASSERT_TRUE(library);
    folder.writeBytes("aside", "a file where the folder for the moved files would be");
    const QStringList failures = freeHeldFiles(folder.path(), folder.file("aside"));
#ifdef _WIN32
    ASSERT_EQ(failures.size(), 1) << qPrintable(failures.join(u'\n'));
    EXPECT_TRUE(failures[0].startsWith(QStringLiteral("无法移开正在使用的文件“")) && failures[0].contains(QStringLiteral("held.dll”："))) << qPrintable(failures[0]);
#else
    EXPECT_TRUE(failures.isEmpty());
#endif
    EXPECT_EQ(bytesOf(folder.file("held.dll")), bytesOf(kProbe));
    EXPECT_EQ(callProbe(*library), 42);
}

// The steps of freeing a path on plain files (the system's own steps, or one of them failing): a
// step that fails takes the file back to its path, and a file that cannot go back is named where it
// is now and goes back at the next start.
TEST(HeldFiles, FreeingAPathAndUndoingIt)
{
    const FileSteps system = systemFileSteps();
    const auto failing = [](const char* cause) {
        return [cause](const QString&, const QString&, QString* why) {
            *why = QString::fromUtf8(cause);
            return false;
        };
    };
    // The moves numbered in `refused` fail (0: the file aside, 1: its copy to its path, 2: the file
    // back), the others go through.
    const auto refusing = [system](std::vector<int> refused) {
        auto count = std::make_shared<int>(0);
        return FileSteps{[=](const QString& from, const QString& to, QString* why) {
                             if (std::find(refused.begin(), refused.end(), (*count)++) == refused.end()) return system.move(from, to, why);
                             *why = QStringLiteral("拒绝访问");
                             return false;
                         },
                         system.copy};
    };
    struct Case {
        const char* name;
        FileSteps steps;
        const char* message;  // the start of the one message; empty: freed
        bool atItsPath;       // the original bytes are at the path afterwards
    };
    const std::vector<Case> cases = {
        {"freed", system, "", true},
        {"no copy", {system.move, failing("磁盘已满")}, "无法移开正在使用的文件“%1”：磁盘已满", true},
        {"not moved", refusing({0}), "无法移开正在使用的文件“%1”：拒绝访问", true},
        {"the copy not at the path, moved back", refusing({1}), "无法移开正在使用的文件“%1”：拒绝访问", true},
        {"the copy not at the path, not moved back", refusing({1, 2}), "无法移开正在使用的文件“%1”：拒绝访问；它已移到“", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempProgramFolder folder;
        folder.writeBytes("held.dll", "the program's library");
        const QString path = folder.file("held.dll"), aside = folder.file("temp");
        const QStringList failures = freePaths({path}, aside, c.steps);
        if (*c.message) {
            ASSERT_EQ(failures.size(), 1);
            EXPECT_TRUE(failures[0].startsWith(QString::fromUtf8(c.message).arg(QDir::toNativeSeparators(path)))) << qPrintable(failures[0]);
            EXPECT_EQ(failures[0].contains(QStringLiteral("它已移到")), !c.atItsPath) << qPrintable(failures[0]);
        } else {
            EXPECT_EQ(failures, QStringList());
            // Aside with a copy at its path.
            ASSERT_EQ(freedIn(aside).size(), 1);
            EXPECT_EQ(bytesOf(QDir(aside).filePath(freedIn(aside)[0])), "the program's library");
        }
        if (!c.atItsPath) {
            // The message names the file where it is now, and it is kept there.
            ASSERT_EQ(freedIn(aside).size(), 1);
            const QString now = QDir(aside).filePath(freedIn(aside)[0]);
            EXPECT_TRUE(failures[0].contains(QDir::toNativeSeparators(now) + QStringLiteral("”，无法移回：拒绝访问"))) << qPrintable(failures[0]);
        }
        EXPECT_EQ(bytesOf(path), c.atItsPath ? QByteArray("the program's library") : QByteArray());
        // A later start: the file is at its path, nothing is left aside.
        removeFreedFiles(aside);
        EXPECT_EQ(bytesOf(path), "the program's library");
        EXPECT_EQ(QDir(aside).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString(), "");
    }
}

// Freeing is a part of the upgrade's course: the process ended at any step of it (after the record,
// after the copy, after the move aside, with the path empty) loses no program file. The next start
// leaves every path holding its file whole and nothing of the freeing beside the user's files.
TEST(HeldFiles, AKillAtAnyStepOfTheFreeingLosesNoFile)
{
    const QStringList names = {QStringLiteral("xylpssq_sj.exe"), QStringLiteral("Qt6Core.dll"), QStringLiteral("platforms/qwindows.dll")};
    int cuts = 0, emptyPaths = 0;
    for (int steps = 1;; ++steps) {
        SCOPED_TRACE(steps);
        test::TempProgramFolder folder;
        QStringList paths;
        for (const QString& name : names) {
            folder.writeBytes(name, name.toUtf8() + " of the running version");
            paths << folder.file(name);
        }
        folder.writeBytes("temp/notes.txt", "the user's");
        bool ended = false;
        {
            const PlacingCut cut(steps);
            freePaths(paths, folder.file("temp"));
            ended = cut.ended();
        }
        for (const QString& path : paths) emptyPaths += QFileInfo::exists(path) ? 0 : 1;
        removeFreedFiles(folder.file("temp"));  // the next start
        for (const QString& name : names) EXPECT_EQ(folder.readBytes(name), name.toUtf8() + " of the running version") << qPrintable(name);
        EXPECT_EQ(QDir(folder.file("temp")).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString(), "notes.txt");
        if (!ended) break;
        ++cuts;
    }
    EXPECT_EQ(cuts, 3 * names.size()) << "each file freed in three steps";
    EXPECT_EQ(emptyPaths, names.size()) << "the path is empty once per file, between its two renames";
}

// A file whose freeing was ended midway goes back only into the program folder, through no link,
// where its path is empty; otherwise it is never deleted, and nothing is written where its record
// leads (the record is read as anything found on the disk is).
TEST(HeldFiles, AFileWhoseFreeingWasEndedGoesBackOnlyIntoTheFolder)
{
    struct Case {
        const char* name;
        QByteArray record;     // relative to temp/
        const char* back;      // where it must be afterwards, relative to the folder (nullptr: still aside)
    };
    const std::vector<Case> cases = {
        {"its own path", "../held.dll", "held.dll"},
        {"a path in a folder below", "../platforms/qwindows.dll", "platforms/qwindows.dll"},
        {"out of the folder", "../../outside.dll", nullptr},
        {"out of the folder and back", "../../folder/../outside.dll", nullptr},
        {"an absolute path", "/tmp/outside.dll", nullptr},
        {"through a link to a folder outside", "../linked/held.dll", nullptr},
        {"an empty record", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        const QString program = root.filePath("folder"), outside = root.filePath("outside");
        ASSERT_TRUE(QDir().mkpath(program + "/temp") && QDir().mkpath(program + "/platforms") && QDir().mkpath(outside));
        ASSERT_TRUE(QFile::link(outside, program + "/linked"));
        const auto write = [](const QString& path, const QByteArray& bytes) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        };
        const QString freed = program + "/temp/held.dll.1111.freed";
        write(freed, "the program's library");
        write(freed + ".from", c.record);
        write(freed + ".copy", "the program's library");
        removeFreedFiles(program + "/temp");
        if (c.back) {
            EXPECT_EQ(bytesOf(program + '/' + c.back), "the program's library");
            EXPECT_EQ(QDir(program + "/temp").entryList(QDir::Files).join(u' ').toStdString(), "");
        } else {
            EXPECT_EQ(bytesOf(freed), "the program's library") << "never deleted";
            EXPECT_EQ(QDir(outside).entryList(QDir::Files).join(u' ').toStdString(), "") << "nothing outside";
            EXPECT_FALSE(QFileInfo::exists(root.filePath("outside.dll")));
        }
    }
}

// What an earlier course moved aside never goes back: a later start deletes every such file and its
// record, whether its path holds a file again, holds nothing or is not known.
TEST(HeldFiles, ALaterStartDeletesEveryFreedFile)
{
    test::TempProgramFolder folder;
    const QString aside = folder.file("temp");
    for (const char* name : {"replaced.dll", "missing.dll", "folder.dll"}) {
        folder.writeBytes(name, name);
        ASSERT_EQ(freePaths({folder.file(name)}, aside), QStringList()) << name;
    }
    QFile::remove(folder.file("missing.dll"));
    QFile::remove(folder.file("folder.dll"));
    QDir().mkpath(folder.file("folder.dll"));
    folder.writeBytes("temp/unknown.dll.0000.freed", "moved aside, where from is not known");
    QFile::setPermissions(folder.file("temp/unknown.dll.0000.freed"), QFileDevice::ReadOwner);
    folder.writeBytes("temp/gone.dll.1111.freed.from", folder.file("gone.dll").toUtf8());
    folder.writeBytes("temp/notes.txt", "the user's");
    ASSERT_EQ(freedIn(aside).size(), 4);

    removeFreedFiles(aside);
    EXPECT_EQ(QDir(aside).entryList(QDir::Files).join(u' ').toStdString(), "notes.txt");
    EXPECT_EQ(folder.readBytes("replaced.dll"), "replaced.dll");
}

// What a failed or an old upgrade left aside is cleaned up after the program folder was moved or
// renamed, whichever folder its record names (a record written now names the path relative to the
// aside folder; one written before names the whole path).
TEST(HeldFiles, LeftoversGoAfterTheFolderWasMoved)
{
    QTemporaryDir root;
    const QString before = root.filePath("before/xylp_ssq"), after = root.filePath("after/renamed");
    QDir().mkpath(before + "/platforms");
    QDir().mkpath(root.filePath("after"));
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    };
    for (const char* name : {"xylpssq_sj.exe", "platforms/qwindows.dll", "gone.dll"}) write(before + '/' + name, name);
    ASSERT_EQ(freePaths({before + "/xylpssq_sj.exe", before + "/platforms/qwindows.dll", before + "/gone.dll"},
                        before + "/temp"),
              QStringList());
    // Records written with the whole path, as before: of a file below the folder, of one at its top,
    // of one the folder no longer holds.
    const struct {
        const char* freed;
        const char* recorded;
    } old[] = {{"Qt6Core.dll.2222.freed", "/Qt6Core.dll"},
               {"qwindows.dll.3333.freed", "/platforms/qwindows.dll"},
               {"lost.dll.4444.freed", "/platforms/lost.dll"}};
    for (const auto& o : old) {
        write(before + "/temp/" + o.freed, o.freed);
        write(before + "/temp/" + o.freed + ".from", (before + o.recorded).toUtf8());
    }
    write(before + "/Qt6Core.dll", "Qt6Core.dll");
    ASSERT_TRUE(QDir().rename(before, after));
    QFile::remove(after + "/gone.dll");

    removeFreedFiles(after + "/temp");
    EXPECT_EQ(freedIn(after + "/temp"), QStringList());
    EXPECT_EQ(QDir(after + "/temp").entryList({"*.freed.from"}, QDir::Files), QStringList());
}

// After a failed upgrade every file moved aside goes back to its path at once, in the place of its
// copy; one whose path holds another file (a new version) stays; one that cannot go back is named
// where it is.
TEST(HeldFiles, AFailedUpgradePutsTheFreedFilesBack)
{
    const RenameStep refused = [](const QString&, const QString&, QString* cause) {
        *cause = QStringLiteral("拒绝访问");
        return false;
    };
    struct Case {
        const char* name;
        const char* atThePath;  // what the path holds before the putting back (nullptr: nothing)
        RenameStep rename;
        bool back;
        bool named;  // a message names the file that could not go back
    };
    const std::vector<Case> cases = {
        {"its copy there", "the program's library", systemRename(), true, false},
        {"nothing there", nullptr, systemRename(), true, false},
        {"a new version there", "the next version", systemRename(), false, false},
        {"cannot go back", "the program's library", refused, false, true},
    };
    for (const Case& c : cases) {
        test::TempProgramFolder folder;
        folder.writeBytes("held.dll", "the program's library");
        const QString path = folder.file("held.dll"), aside = folder.file("temp");
        ASSERT_EQ(freePaths({path}, aside), QStringList()) << c.name;
        QFile::remove(path);
        if (c.atThePath) folder.writeBytes("held.dll", c.atThePath);
        const QString freed = QDir(aside).filePath(freedIn(aside).value(0));
        // An earlier course's file never goes back, its path holding nothing.
        folder.writeBytes("earlier.dll", "an earlier version");
        QStringList earlier;
        ASSERT_EQ(freePaths({folder.file("earlier.dll")}, aside, systemFileSteps(), &earlier), QStringList()) << c.name;
        QFile::remove(folder.file("earlier.dll"));
        const QStringList failures = putFreedFilesBack({freed}, c.rename);
        EXPECT_FALSE(QFileInfo::exists(folder.file("earlier.dll"))) << c.name;
        for (const QString& path : earlier) QFile::remove(path), QFile::remove(path + ".from");
        if (c.named) {
            EXPECT_EQ(failures, QStringList(QStringLiteral("无法把“%1”放回原处（拒绝访问），它现在是“%2”")
                                                .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(freed))))
                << c.name;
        } else {
            EXPECT_EQ(failures, QStringList()) << c.name;
        }
        EXPECT_EQ(bytesOf(path), c.back ? QByteArray("the program's library") : QByteArray(c.atThePath)) << c.name;
        // Back: nothing is left aside. Not back: the file and its record are kept.
        EXPECT_EQ(QDir(aside).entryList(QDir::Files).size(), c.back ? 0 : 2) << c.name;
        if (!c.back) {
            EXPECT_EQ(bytesOf(freed), "the program's library") << c.name;
        }
    }
}

}  // namespace
}  // namespace xylp
