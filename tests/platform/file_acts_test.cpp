// The file acts every safe file handling of the program is built of: what a name is (a link never
// followed), which file it is, and a rename that is on the disk when it returns.
#include "platform/file_acts.h"
#include "platform/replace_file.h"
#include "platform/single_instance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <utility>
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace xylp::test {
namespace {

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

struct KindCase {
    const char* what;
    std::function<void(const QString& path, const QString& root)> make;  // makes what is at path
    PathKind kind;
};

// Each kind of name, the link itself looked at: a link is one whatever it leads to (nothing, a
// folder, a file), and anything there counts as taken.
TEST(FileActs, EachKindOfNameIsSeenAsItselfNeverThroughALink)
{
    const std::vector<KindCase> cases = {
        {"nothing", [](const QString&, const QString&) {}, PathKind::Nothing},
        {"a file", [](const QString& path, const QString&) { writeAll(path, "x"); }, PathKind::File},
        {"a folder", [](const QString& path, const QString&) { ASSERT_TRUE(QDir().mkdir(path)); }, PathKind::Folder},
#ifndef _WIN32
        {"a link leading nowhere", [](const QString& path, const QString& root) { ASSERT_TRUE(QFile::link(root + "/gone", path)); },
         PathKind::Link},
        {"a link to a folder", [](const QString& path, const QString& root) {
             ASSERT_TRUE(QDir().mkdir(root + "/target"));
             ASSERT_TRUE(QFile::link(root + "/target", path));
         }, PathKind::Link},
        {"a link to a file", [](const QString& path, const QString& root) {
             writeAll(root + "/target", "x");
             ASSERT_TRUE(QFile::link(root + "/target", path));
         }, PathKind::Link},
        {"a FIFO", [](const QString& path, const QString&) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
         PathKind::Other},
#endif
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath("name");
        c.make(path, dir.path());
        EXPECT_EQ(pathKind(path), c.kind);
        EXPECT_EQ(isLink(path), c.kind == PathKind::Link);
        EXPECT_EQ(pathTaken(path), c.kind != PathKind::Nothing);
        const FileIdentity itself = fileIdentity(path, Follow::None);
        EXPECT_EQ(itself.known, c.kind != PathKind::Nothing);
        EXPECT_EQ(itself.kind, c.kind);
    }
}

// One file is one identity by any of its names (a second name, a folder reached through a link);
// a copy of it is another file.
TEST(FileActs, IdentityIsTheFileNotItsName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("file"), copy = dir.filePath("copy"), folder = dir.filePath("folder");
    writeAll(file, "same bytes");
    writeAll(copy, "same bytes");
    ASSERT_TRUE(QDir().mkdir(folder));
    const FileIdentity original = fileIdentity(file, Follow::None);
    ASSERT_TRUE(original.known);
    EXPECT_EQ(original.links, 1u);
    EXPECT_FALSE(sameFile(original, fileIdentity(copy, Follow::None)));
    EXPECT_FALSE(sameFile(original, fileIdentity(dir.filePath("missing"), Follow::None)));
    EXPECT_FALSE(folderIdentity(folder).isEmpty());
    EXPECT_TRUE(folderIdentity(file).isEmpty());
    EXPECT_TRUE(folderIdentity(dir.filePath("missing")).isEmpty());
    EXPECT_NE(folderIdentity(folder), folderIdentity(dir.path()));
#ifndef _WIN32
    const QString second = dir.filePath("second"), linked = dir.filePath("linked");
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(second).constData()), 0);
    const FileIdentity byOtherName = fileIdentity(second, Follow::None);
    EXPECT_TRUE(sameFile(original, byOtherName));
    EXPECT_EQ(byOtherName.links, 2u);
    EXPECT_EQ(fileIdentity(file, Follow::None).links, 2u);
    ASSERT_TRUE(QFile::link(folder, linked));
    EXPECT_EQ(folderIdentity(linked), folderIdentity(folder));
    EXPECT_TRUE(sameFile(fileIdentity(linked, Follow::Links), fileIdentity(folder, Follow::None)));
    EXPECT_FALSE(sameFile(fileIdentity(linked, Follow::None), fileIdentity(folder, Follow::None)));
    EXPECT_EQ(folderIdentity(dir.filePath("folder/../folder/.")), folderIdentity(folder));
    // An open file is the file its name names (the lock compares the two).
    QFile opened(second);
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    EXPECT_TRUE(sameFile(openFileIdentity(opened.handle()), original));
    EXPECT_EQ(openFileIdentity(opened.handle()).kind, PathKind::File);
    EXPECT_FALSE(sameFile(openFileIdentity(opened.handle()), fileIdentity(copy, Follow::None)));
    EXPECT_FALSE(openFileIdentity(-1).known);
#endif
}

#ifdef _WIN32
// The file at path opened for reading, shared for everything (renaming and removal too).
FileHandle openForReading(const QString& path)
{
    return FileHandle(CreateFileW(widePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, 0, nullptr));
}

// The file at path held as the lock and the package hold theirs: open, with no sharing of its
// deletion.
FileHandle hold(const QString& path) { return openHeldForReading(path); }

// Whether anybody holds the file at path so: its deletion cannot be asked for. (Asked with the
// system's own calls, not through the handle under test.)
bool isHeld(const QString& path)
{
    const HANDLE asked = CreateFileW(widePath(path).c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                     OPEN_EXISTING, 0, nullptr);
    if (asked == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(asked);
    return false;
}

bool hardLink(const QString& existing, const QString& path)
{
    return CreateHardLinkW(widePath(path).c_str(), widePath(existing).c_str(), nullptr) != 0;
}
#else
FileHandle openForReading(const QString& path) { return FileHandle(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC)); }

// The file at path held as the lock holds its own: open, with its flock.
FileHandle hold(const QString& path)
{
    FileHandle file = openForReading(path);
    return file.isOpen() && ::flock(file.native(), LOCK_EX | LOCK_NB) == 0 ? std::move(file) : FileHandle();
}

// Whether anybody holds the file at path so: its flock cannot be had. (Asked with the system's own
// calls, not through the handle under test.)
bool isHeld(const QString& path)
{
    const int asked = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (asked < 0) return false;
    const bool held = ::flock(asked, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(asked);
    return held;
}

bool hardLink(const QString& existing, const QString& path)
{
    return ::link(QFile::encodeName(existing).constData(), QFile::encodeName(path).constData()) == 0;
}
#endif

// What the upgrade's record and the held package rest on: the file a name names. Another name of
// the file (a hard link) and the file renamed or moved are still it; a copy with the same bytes is
// another file, in a copy of its folder or put in its very place under its very name.
TEST(FileActs, IdentityFollowsTheFileNeitherItsNameNorItsBytes)
{
    const QByteArray bytes = "the record's bytes";
    struct Case {
        const char* what;
        // From the file root/folder/journal, what is done; gives the path to look at then.
        std::function<QString(const QString& root)> make;
        bool same;
        quint64 links;
    };
    const std::vector<Case> cases = {
        {"another name of it (a hard link)", [](const QString& root) {
             EXPECT_TRUE(hardLink(root + "/folder/journal", root + "/folder/second"));
             return root + "/folder/second";
         }, true, 2},
        {"the file renamed", [](const QString& root) {
             QString cause;
             EXPECT_TRUE(renameReplacing(root + "/folder/journal", root + "/folder/renamed", &cause)) << cause.toStdString();
             return root + "/folder/renamed";
         }, true, 1},
        {"the file moved into another folder", [](const QString& root) {
             QString cause;
             EXPECT_TRUE(renameReplacing(root + "/folder/journal", root + "/other/journal", &cause)) << cause.toStdString();
             return root + "/other/journal";
         }, true, 1},
        {"a copy with the same bytes in a copy of its folder", [](const QString& root) {
             EXPECT_TRUE(QFile::copy(root + "/folder/journal", root + "/other/journal"));
             return root + "/other/journal";
         }, false, 1},
        {"a copy with the same bytes put in its place under its name", [](const QString& root) {
             QString cause;
             EXPECT_TRUE(QFile::copy(root + "/folder/journal", root + "/other/journal"));
             EXPECT_TRUE(renameReplacing(root + "/other/journal", root + "/folder/journal", &cause)) << cause.toStdString();
             return root + "/folder/journal";
         }, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath("folder") && QDir(dir.path()).mkpath("other"));
        writeAll(dir.filePath("folder/journal"), bytes);
        const FileIdentity noted = fileIdentity(dir.filePath("folder/journal"), Follow::None);
        ASSERT_TRUE(noted.known);
        const QString there = c.make(dir.path());
        QFile now(there);
        ASSERT_TRUE(now.open(QIODevice::ReadOnly));
        EXPECT_EQ(now.readAll(), bytes);
        const FileIdentity identity = fileIdentity(there, Follow::None);
        ASSERT_TRUE(identity.known);
        EXPECT_EQ(sameFile(noted, identity), c.same);
        EXPECT_EQ(identity.links, c.links);
        // An open file is the file its name names.
        EXPECT_TRUE(sameFile(openFileIdentity(openForReading(there)), identity));
    }
}

// An open file is closed once, when the last handle that owns it goes or has another put in its
// place; a handle moved from owns nothing and closes nothing.
TEST(FileActs, AnOpenFileIsClosedWhenItsOwnerGoes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("file");
    writeAll(path, "bytes");
    EXPECT_FALSE(isHeld(path));
    {
        FileHandle first = hold(path);
        ASSERT_TRUE(first.isOpen());
        EXPECT_TRUE(isHeld(path));
        FileHandle second(std::move(first));
        EXPECT_FALSE(first.isOpen());
        first = FileHandle();
        EXPECT_TRUE(isHeld(path)) << "the handle moved from closed the file";
        {
            const FileHandle third = std::move(second);
            EXPECT_TRUE(isHeld(path));
        }
        EXPECT_FALSE(isHeld(path)) << "left open after its owner went";
        second = hold(path);
        ASSERT_TRUE(second.isOpen());
        second = FileHandle();
        EXPECT_FALSE(isHeld(path)) << "left open when another took its place";
        second = hold(path);
        second.close();
        EXPECT_FALSE(second.isOpen());
        EXPECT_FALSE(isHeld(path));
    }
    EXPECT_FALSE(openForReading(dir.filePath("missing")).isOpen());
    EXPECT_FALSE(openFileIdentity(FileHandle()).known);
}

// removeTree takes a folder with all in it, a read-only file too; a link found anywhere goes
// itself, and what it leads to stays.
TEST(FileActs, RemovingATreeNeverFollowsALink)
{
    QTemporaryDir dir, outside;
    const QString tree = dir.filePath("tree");
    ASSERT_TRUE(QDir().mkpath(tree + "/a/b") && QDir().mkpath(outside.filePath("kept")));
    writeAll(tree + "/a/b/file", "x");
    writeAll(tree + "/read-only", "x");
    QFile::setPermissions(tree + "/read-only", QFileDevice::ReadOwner);
    writeAll(outside.filePath("kept/file"), "outside");
#ifndef _WIN32
    ASSERT_TRUE(QFile::link(outside.filePath("kept"), tree + "/a/folder link"));
    ASSERT_TRUE(QFile::link(outside.filePath("kept/file"), tree + "/file link"));
    ASSERT_TRUE(QFile::link(outside.filePath("missing"), tree + "/dangling"));
    ASSERT_TRUE(QFile::link(outside.filePath("kept"), dir.filePath("tree link")));
    EXPECT_TRUE(removeTree(dir.filePath("tree link")));
    EXPECT_EQ(pathKind(dir.filePath("tree link")), PathKind::Nothing);
#endif
    EXPECT_TRUE(removeTree(tree));
    EXPECT_EQ(pathKind(tree), PathKind::Nothing);
    EXPECT_TRUE(removeTree(tree)) << "nothing there is nothing left";
    QFile kept(outside.filePath("kept/file"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "outside");
}

// Whether anybody may write a file is part of what its identity tells, by name and by an open file.
TEST(FileActs, IdentityTellsWhetherTheFileCanBeWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("file");
    writeAll(file, "bytes");
    EXPECT_FALSE(fileIdentity(file, Follow::None).readOnly);
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    EXPECT_TRUE(fileIdentity(file, Follow::None).readOnly);
#ifndef _WIN32
    QFile opened(file);
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    EXPECT_TRUE(openFileIdentity(opened.handle()).readOnly);
#endif
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

#ifdef _WIN32
// A new file is never one that is there, and a read-only one is only written through the handle
// that made it; what was written through a handle is brought onto the disk through it; a file held
// for reading can be neither written, renamed nor removed meanwhile.
TEST(FileActs, ANewFileIsNeverOneThatIsThere)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString there = dir.filePath("there");
    writeAll(there, "the user's");
    EXPECT_FALSE(createNewFile(there, NewFile::Writable).isOpen());
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_EXISTS));
    QFile kept(there);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "the user's");
    kept.close();
    for (const NewFile made : {NewFile::Writable, NewFile::ReadOnly}) {
        const bool readOnly = made == NewFile::ReadOnly;
        SCOPED_TRACE(readOnly);
        const QString path = dir.filePath(readOnly ? "read-only" : "writable");
        FileHandle file = createNewFile(path, made);
        ASSERT_TRUE(file.isOpen());
        DWORD written = 0;
        EXPECT_TRUE(WriteFile(file.native(), "new bytes", 9, &written, nullptr) && written == 9);
        QString cause;
        EXPECT_TRUE(syncFile(file, &cause)) << cause.toStdString();
        EXPECT_EQ(openFileIdentity(file).readOnly, readOnly);
        file.close();
        FileHandle held = openHeldForReading(path);
        ASSERT_TRUE(held.isOpen());
        EXPECT_TRUE(sameFile(openFileIdentity(held), fileIdentity(path, Follow::None)));
        QFile other(path);
        EXPECT_FALSE(other.open(QIODevice::WriteOnly | QIODevice::Append));
        EXPECT_FALSE(QFile::rename(path, path + ".moved"));
        held.close();
        ASSERT_TRUE(other.open(QIODevice::ReadOnly));
        EXPECT_EQ(other.readAll(), "new bytes");
        other.close();
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    EXPECT_FALSE(syncFile(FileHandle()));
}

// The short form of a long name names the same folder; a name not there has none.
// The test's own folder has a name of short shape, so that only the names below it are shortened:
// Wine makes a long name's short form from a 15-bit hash of it, and among the many folders that
// test programs keep side by side in the temporary folder two can share one short form, which then
// leads to whichever comes first (Windows keeps the short names of one folder apart).
TEST(FileActs, AShortPathNamesTheSameFolder)
{
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/spXXXXXX"));
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath("a folder with a long name");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString shortName = shortPathName(folder);
    ASSERT_FALSE(shortName.isEmpty());
    EXPECT_FALSE(shortName.startsWith(QStringLiteral(R"(\\?\)"))) << shortName.toStdString();
    EXPECT_EQ(folderIdentity(shortName), folderIdentity(folder)) << shortName.toStdString();
    EXPECT_TRUE(shortPathName(dir.filePath("missing")).isEmpty());
    // However deep: past Windows' 260 characters.
    QString deep = folder;
    while (deep.size() < 300) deep += QStringLiteral("/another folder with a long name");
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString deepShort = shortPathName(deep);
    ASSERT_FALSE(deepShort.isEmpty());
    EXPECT_FALSE(deepShort.startsWith(QStringLiteral(R"(\\?\)"))) << deepShort.toStdString();
    EXPECT_EQ(folderIdentity(deepShort), folderIdentity(deep)) << deepShort.toStdString();
}
#endif

// A rename is on the disk once its folder is: every rename of the course and of a replaced file
// syncs the folders of both names (a power cut could otherwise take the new name back). (Windows
// writes a move through to the disk itself: no folder is synced there.)
#ifndef _WIN32
TEST(FileActs, EveryRenameSyncsItsFolders)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath("a/b"));
    const QString a = QFileInfo(dir.filePath("a")).absoluteFilePath(), b = QFileInfo(dir.filePath("a/b")).absoluteFilePath();
    writeAll(a + "/one", "1");
    writeAll(a + "/two", "2");
    {
        FolderSyncsSeen seen;
        QString cause;
        ASSERT_TRUE(renameReplacing(a + "/one", a + "/two", &cause)) << cause.toStdString();
        EXPECT_EQ(seen.folders(), QStringList{a});
    }
    {
        FolderSyncsSeen seen;
        QString cause;
        ASSERT_TRUE(renameReplacing(a + "/two", b + "/three", &cause)) << cause.toStdString();
        EXPECT_TRUE(seen.folders().contains(a));
        EXPECT_TRUE(seen.folders().contains(b));
    }
    {
        FolderSyncsSeen seen;
        QString cause;
        ASSERT_TRUE(renameReplacing(b + "/three", b + "/four", &cause)) << cause.toStdString();
        EXPECT_EQ(seen.folders(), QStringList{b});
    }
    {
        // A replaced user's file.
        FolderSyncsSeen seen;
        writeAll(a + "/finished", "new");
        QString error;
        ASSERT_TRUE(replaceFile(a + "/finished", b + "/four", &error)) << error.toStdString();
        EXPECT_TRUE(seen.folders().contains(b));
    }
    {
        // A rename that fails changes nothing and syncs nothing.
        FolderSyncsSeen seen;
        QString cause;
        EXPECT_FALSE(renameReplacing(a + "/missing", a + "/five", &cause));
        EXPECT_FALSE(cause.isEmpty());
        EXPECT_TRUE(seen.folders().isEmpty());
    }
}
#endif

// A folder deeper than 260 characters (the old limit of Windows' calls) is acted on as any other.
TEST(FileActs, DeepFoldersAreActedOnAsAnyOther)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString relative;
    while (relative.size() < 320) relative += QStringLiteral("深层文件夹名称-abcdefghij/");
    ASSERT_TRUE(QDir(dir.path()).mkpath(relative));
    const QString deep = QFileInfo(dir.filePath(relative)).absoluteFilePath();
    ASSERT_GT(deep.size(), 300);
    EXPECT_EQ(pathKind(deep), PathKind::Folder);
    EXPECT_FALSE(folderIdentity(deep).isEmpty());
    writeAll(deep + "/file", "x");
    EXPECT_EQ(pathKind(deep + "/file"), PathKind::File);
    QString cause;
    EXPECT_TRUE(renameReplacing(deep + "/file", deep + "/renamed", &cause)) << cause.toStdString();
    EXPECT_EQ(pathKind(deep + "/renamed"), PathKind::File);
    EXPECT_TRUE(syncFileAt(deep + "/renamed", &cause)) << cause.toStdString();
    EXPECT_TRUE(fileIdentity(deep + "/renamed", Follow::None).known);
}

// The hooks of the file acts and of the lock are set for a scope and restore the one before.
TEST(FileActHooks, NestAndRestoreTheOneBefore)
{
    {
        const ReplaceFileFailure outer(QStringLiteral("outer"));
        {
            const ReplaceFileFailure inner(QStringLiteral("inner"));
            EXPECT_EQ(ReplaceFileFailure::current(), &inner);
        }
        EXPECT_EQ(ReplaceFileFailure::current(), &outer);
    }
    EXPECT_EQ(ReplaceFileFailure::current(), nullptr);
    {
        const LockFileDenied outer(true);
        {
            const LockFileDenied inner(false);
            EXPECT_EQ(LockFileDenied::current(), &inner);
        }
        EXPECT_EQ(LockFileDenied::current(), &outer);
    }
    EXPECT_EQ(LockFileDenied::current(), nullptr);
}

#ifdef _WIN32
// Windows' calls take an absolute path with the "\\?\" prefix, "." and ".." resolved here.
TEST(FileActs, WindowsCallsTakeThePrefixedPath)
{
    const struct {
        const char* path;
        const wchar_t* wide;
    } cases[] = {
        {"C:/a/b", LR"(\\?\C:\a\b)"},
        {"C:\\a\\..\\b\\.\\c", LR"(\\?\C:\b\c)"},
        {"//server/share/x", LR"(\\?\UNC\server\share\x)"},
        {"\\\\?\\C:\\already", LR"(\\?\C:\already)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(widePath(QString::fromUtf8(c.path)), std::wstring(c.wide));
    }
}
#endif

#ifndef _WIN32
// A folder just made is left open to its owner alone; anything else at the path (a file, a link to
// a folder, nothing) is refused and left as it was. (Wine keeps no access lists: Linux only.)
TEST(FileActs, RestrictToOwnerLeavesAFolderToItsOwnerAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString open = dir.filePath("open"), own = dir.filePath("own"), file = dir.filePath("file"), link = dir.filePath("link");
    ASSERT_TRUE(QDir().mkdir(open) && QDir().mkdir(own));
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0700), 0);
    writeAll(file, "bytes");
    ASSERT_TRUE(QFile::link(open, link));
    const auto mode = [](const QString& path) {
        struct stat st {};
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    const int fileMode = mode(file);
    EXPECT_FALSE(restrictToOwner(link)) << "a link is no folder made here";
    EXPECT_EQ(mode(open), 0755) << "what a link leads to is never changed";
    EXPECT_FALSE(restrictToOwner(file));
    EXPECT_EQ(mode(file), fileMode);
    EXPECT_FALSE(restrictToOwner(dir.filePath("missing")));
    for (const QString& folder : {open, own}) {
        EXPECT_TRUE(restrictToOwner(folder)) << folder.toStdString();
        EXPECT_EQ(mode(folder), 0700) << folder.toStdString();
    }
}
#endif

}  // namespace
}  // namespace xylp::test
