// Which copy of the program an upgrade takes for the installed one, and what an upgrade writes into
// a copy unpacked from the zip.
#include "platform/package_files.h"
#include "support/temp_program.h"

#include <QDir>
#include <gtest/gtest.h>

namespace xylp {
namespace {

// The recorded install folder as the installer writes it ([INSTALLDIR]: backslashes, a trailing
// one) and the folder the running program reports (forward slashes, none).
TEST(PackageFiles, TheInstalledCopyIsTheFolderTheInstallerRecorded)
{
    const QString recorded = QStringLiteral("C:\\users\\li\\AppData\\Local\\Programs\\xylp_ssq\\");
    struct Case {
        QString recorded, folder;
        bool installed;
    };
    const std::vector<Case> cases = {
        {recorded, QStringLiteral("C:/users/li/AppData/Local/Programs/xylp_ssq"), true},
        {recorded, QStringLiteral("c:/USERS/LI/appdata/local/programs/XYLP_SSQ/"), true},
        {recorded, QStringLiteral("C:\\users\\li\\AppData\\Local\\Programs\\xylp_ssq"), true},
        {recorded, QStringLiteral("C:/users/li/AppData/Local/Temp/../Programs/./xylp_ssq"), true},
        {QStringLiteral("C:/users/li/AppData/Local/Programs/xylp_ssq"), QStringLiteral("C:/users/li/AppData/Local/Programs/xylp_ssq"), true},
        // Another folder: the zip unpacked elsewhere, beside it, or in a folder of the same name.
        {recorded, QStringLiteral("C:/users/li/Desktop/xylp_ssq"), false},
        {recorded, QStringLiteral("C:/users/li/AppData/Local/Programs/xylp_ssq2"), false},
        {recorded, QStringLiteral("C:/users/li/AppData/Local/Programs/xylp_ssq/xylp_ssq"), false},
        {recorded, QStringLiteral("C:/users/li/AppData/Local/Programs"), false},
        {recorded, QStringLiteral("D:/users/li/AppData/Local/Programs/xylp_ssq"), false},
        // Not installed: nothing recorded.
        {QString(), QStringLiteral("C:/users/li/AppData/Local/Programs/xylp_ssq"), false},
        {QStringLiteral(" "), QString(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isInstalledFolder(c.recorded, c.folder), c.installed) << qPrintable(c.recorded + " | " + c.folder);
}

// The tables of a package as make_msi.py builds it: the install folder below the user's programs
// folder, the Start menu folder beside it, the draw history the user's (never overwritten).
struct PackageTables {
    std::vector<PackageDirectory> directories = {
        {"TARGETDIR", "", "SourceDir"},
        {"LocalAppDataFolder", "TARGETDIR", "."},
        {"UserProgramsFolder", "LocalAppDataFolder", "Programs"},
        {"INSTALLDIR", "UserProgramsFolder", "xylp_ssq"},
        {"ProgramMenuFolder", "TARGETDIR", "."},
        {"dirData", "INSTALLDIR", "data"},
        {"dirPlatforms", "INSTALLDIR", "PLATFO~1|platforms"},
        {"dirS6", "dirMatrix", "S6"},
        {"dirMatrix", "INSTALLDIR", "MATRIX:matrix_source"},
        {"dirTemp", "INSTALLDIR", "temp"},
        {"dirOut", "INSTALLDIR", ".."},
    };
    std::vector<PackageFileRow> files = {
        {"filExe", "XYLP_S~1.EXE|xylp_ssq.exe", "INSTALLDIR", 0},
        {"filHistory", "data_ssq.txt", "dirData", kNeverOverwrite | 16},
        {"filVer", "ver.txt", "dirData", 0},
        {"filPlugin", "qwindows.dll", "dirPlatforms", 0},
        {"filWheel", "C8S3E3.db", "dirS6", 0},
        {"filMenu", "elsewhere.txt", "ProgramMenuFolder", 0},
        {"filOut", "outside.txt", "dirOut", 0},
        {"filUp", "..", "INSTALLDIR", 0},
    };
};

QStringList planned(const std::vector<ProgramFile>& plan)
{
    QStringList lines;
    for (const ProgramFile& file : plan) lines << file.key + u' ' + file.relative;
    return lines;
}

// Every program file of the install folder goes to its place in the copy; the draw history only into
// a copy that has none; nothing outside the install folder.
TEST(PackageFiles, TheUpgradeOfAnUnpackedCopyWritesItsProgramFilesNeverTheUsersFiles)
{
    const PackageTables tables;
    test::TempProgramFolder folder;
    const QStringList programs = {"filExe xylp_ssq.exe", "filVer data/ver.txt", "filPlugin platforms/qwindows.dll",
                                  "filWheel MATRIX/S6/C8S3E3.db"};
    folder.writeBytes("data/data_ssq.txt", "the user's history");
    EXPECT_EQ(planned(programFilePlan(tables.directories, tables.files, "INSTALLDIR", folder.path())), programs);
    QFile::remove(folder.file("data/data_ssq.txt"));
    QStringList withHistory = programs;
    withHistory.insert(1, "filHistory data/data_ssq.txt");
    EXPECT_EQ(planned(programFilePlan(tables.directories, tables.files, "INSTALLDIR", folder.path())), withHistory);
    QStringList folders = packageFolders(tables.directories, "INSTALLDIR");
    folders.sort();
    EXPECT_EQ(folders, QStringList({"MATRIX", "MATRIX/S6", "data", "platforms", "temp"}));
}

// A directory table that loops or names no root places nothing.
TEST(PackageFiles, ADirectoryOutsideTheInstallFolderPlacesNothing)
{
    const std::vector<PackageDirectory> directories = {
        {"INSTALLDIR", "TARGETDIR", "xylp_ssq"}, {"dirA", "dirB", "a"}, {"dirB", "dirA", "b"}, {"dirSelf", "dirSelf", "s"}};
    const std::vector<PackageFileRow> files = {{"filA", "a.txt", "dirA", 0}, {"filS", "s.txt", "dirSelf", 0}, {"filN", "n.txt", "nowhere", 0}};
    test::TempProgramFolder folder;
    EXPECT_TRUE(programFilePlan(directories, files, "INSTALLDIR", folder.path()).empty());
    EXPECT_TRUE(packageFolders(directories, "INSTALLDIR").isEmpty());
}

}  // namespace
}  // namespace xylp
