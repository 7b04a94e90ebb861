// Freeing the paths of the files a running program holds, so that an installer can replace them.
#include "platform/held_files.h"
#include "support/temp_program.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <gtest/gtest.h>

#include <memory>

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

}  // namespace
}  // namespace xylp
