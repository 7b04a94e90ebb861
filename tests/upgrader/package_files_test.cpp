// Which copy of the program an upgrade takes for the installed one, and what an upgrade writes into
// a copy unpacked from the zip.
#include "platform/conventions.h"
#include "support/interrupted_upgrade.h"
#include "support/temp_program.h"
#include "upgrader/package_files.h"
#include "upgrader/package_install.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>

#ifdef _WIN32
#include <windows.h>
#include <msi.h>
#include <msiquery.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#endif

namespace xylp {
namespace {

// What the text of a journal set aside ends with: the folder may be mixed, and an upgrade makes it whole.
const QString kMayBeMixed = QStringLiteral("；程序文件可能一部分是新版本、一部分是旧版本，请运行升级程序并按“开始升级程序”，升级会写入全部程序文件。");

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

// Everything below a folder: each folder, and each file with its bytes and whether it can be written.
std::map<QString, QByteArray> treeOf(const QString& folder)
{
    std::map<QString, QByteArray> tree;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        const QString relative = QDir(folder).relativeFilePath(entry.filePath());
        if (entry.isDir()) {
            tree[relative] = "<folder>";
            continue;
        }
        QFile file(entry.filePath());
        tree[relative] = (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>")) +
                         (entry.permissions() & QFileDevice::WriteOwner ? "" : " <read-only>");
    }
    return tree;
}

// What differs, one line each; empty when nothing does.
std::string differences(const std::map<QString, QByteArray>& before, const std::map<QString, QByteArray>& after)
{
    QStringList lines;
    for (const auto& [path, bytes] : before)
        if (!after.count(path) || after.at(path) != bytes) lines << QStringLiteral("changed or gone: ") + path;
    for (const auto& [path, bytes] : after)
        if (!before.count(path)) lines << QStringLiteral("new: ") + path;
    return lines.join(u'\n').toStdString();
}

// An upgrade of a copy: a program, a library in a folder, a read-only file and a file in a folder
// the copy does not have yet, in the order of the package's rows.
struct Upgrade {
    std::vector<PackageDirectory> directories = {
        {"TARGETDIR", "", "SourceDir"}, {"INSTALLDIR", "TARGETDIR", "xylp_ssq"}, {"dirLib", "INSTALLDIR", "lib"},
        {"dirNew", "INSTALLDIR", "new"}};
    std::vector<PackageFileRow> files = {{"filExe", "xylp_ssq.exe", "INSTALLDIR", 0, 11},
                                         {"filLib", "TavrelCoolButton.dll", "dirLib", 0, 11},
                                         {"filHelp", "qt.conf", "INSTALLDIR", 0, 11},
                                         {"filNew", "added.dll", "dirNew", 0, 11}};
    std::map<QString, QByteArray> content = {
        {"filExe", "new program"}, {"filLib", "new library"}, {"filHelp", "new helpful"}, {"filNew", "new addedtx"}};
    // The files of the version that wrote the folder's record, as that version's programs know them.
    QStringList lastVersion = {"xylp_ssq.exe", "lib/TavrelCoolButton.dll", "qt.conf", "new/added.dll", "old_only.dll"};
    test::TempProgramFolder folder;
    int writes = 0;

    Upgrade()
    {
        folder.writeBytes("xylp_ssq.exe", "old program");
        folder.writeBytes("lib/TavrelCoolButton.dll", "old library");
        folder.writeBytes("qt.conf", "old help");
        QFile::setPermissions(folder.file("qt.conf"), QFileDevice::ReadOwner | QFileDevice::ReadUser);
        folder.writeBytes("data/data_ssq.txt", "the user's history");
    }
    // Writes each file's content, failing at the file failAt.
    WriteStagedFiles writer(const QString& failAt = QString())
    {
        return [this, failAt](const std::vector<StagedFile>& staged, QString* key, QString* cause) {
            ++writes;
            for (const StagedFile& file : staged) {
                QFile out(file.path);
                if (!out.open(QIODevice::NewOnly)) return false;
                if (file.key == failAt) {
                    out.write("half");
                    *key = file.key;
                    *cause = QStringLiteral("磁盘已满");
                    return false;
                }
                out.write(content.at(file.key));
            }
            return true;
        };
    }
    bool run(QString* message, const WriteStagedFiles& write, const RenameStep& rename = systemRename())
    {
        return installProgramFiles(directories, files, "INSTALLDIR", folder.path(), write, message, rename, lastVersion);
    }
};

QByteArray sha256Of(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(); }

// The record of the program files an upgrade leaves: each file's path and the digest of its bytes.
QByteArray recordOf(const Upgrade& upgrade)
{
    QByteArray record;
    for (const auto& [relative, key] : std::vector<std::pair<QString, QString>>{
             {"xylp_ssq.exe", "filExe"}, {"lib/TavrelCoolButton.dll", "filLib"}, {"qt.conf", "filHelp"}, {"new/added.dll", "filNew"}})
        record += relative.toUtf8() + '\t' + sha256Of(upgrade.content.at(key)) + '\n';
    return record;
}

// Every name the package gives a file or a folder is checked: one that Windows would take for a
// drive, a stream, a device, another folder or a name of its own refuses the whole package, and
// nothing is written.
TEST(PackageFiles, ANameThatIsNoPlainFileNameRefusesTheWholePackage)
{
    struct Case {
        QString name;
        bool folder;  // the name of a folder, else of a file
        QString cause;
    };
    const std::vector<Case> cases = {
        {"C:evil.dll", false, "含有冒号"},
        {"qt.conf:hidden", false, "含有冒号"},
        {"lib:src:more", true, "含有冒号"},
        {"evil.dll.", false, "以点或空格结尾"},
        {"evil.dll ", false, "以点或空格结尾"},
        {"..", false, "以点或空格结尾"},
        {"..", true, "以点或空格结尾"},
        {"lib ", true, "以点或空格结尾"},
        {"CON", false, "是Windows的设备名"},
        {"nul.txt", false, "是Windows的设备名"},
        {"Aux.tar.gz", false, "是Windows的设备名"},
        {"prn .txt", false, "是Windows的设备名"},
        {"COM1.dll", false, "是Windows的设备名"},
        {"lpt9", true, "是Windows的设备名"},
        {"com\u00b9", false, "是Windows的设备名"},
        {"a\tb.dll", false, "含有控制字符"},
        {QStringLiteral("a") + QChar(0x01) + "b", true, "含有控制字符"},
        {"lib/evil.dll", false, "含有路径分隔符"},
        {"..\\evil.dll", false, "含有路径分隔符"},
        {"lib\\x", true, "含有路径分隔符"},
        {"what?.dll", false, "含有Windows文件名不允许的字符"},
        {"short|long|more", false, "含有Windows文件名不允许的字符"},
        {"", false, "名称为空"},
    };
    for (const Case& c : cases) {
        Upgrade upgrade;
        if (c.folder) upgrade.directories[2].defaultDir = c.name;
        else upgrade.files[1].fileName = c.name;
        const auto before = treeOf(upgrade.folder.path());
        QString message;
        EXPECT_FALSE(upgrade.run(&message, upgrade.writer())) << qPrintable(c.name);
        EXPECT_TRUE(message.contains(c.cause) && message.endsWith(QStringLiteral("没有写入任何文件"))) << qPrintable(message);
        EXPECT_EQ(upgrade.writes, 0) << qPrintable(c.name);
        EXPECT_EQ(differences(before, treeOf(upgrade.folder.path())), "") << qPrintable(c.name);
    }
    // A control character is named by its code.
    Upgrade upgrade;
    upgrade.files[0].fileName = QStringLiteral("a\nb.exe");
    QString message;
    EXPECT_FALSE(upgrade.run(&message, upgrade.writer()));
    EXPECT_TRUE(message.contains(QStringLiteral("“a\\x0ab.exe”"))) << qPrintable(message);
}

// Names that only look like those refused are plain names, and so are short names and Chinese ones
// (each a name the program ships: a course writes no other).
TEST(PackageFiles, PlainNamesAreWritten)
{
    Upgrade upgrade;
    upgrade.files[0].fileName = QStringLiteral("CONSOL~1.DLL|CONSOLE.dll");
    upgrade.files[1].fileName = QStringLiteral("com10.dll");
    upgrade.files[2].fileName = QStringLiteral(".nul.dll");
    upgrade.directories[3].defaultDir = QStringLiteral("双色球工具");
    QString message;
    ASSERT_TRUE(upgrade.run(&message, upgrade.writer())) << message.toStdString();
    EXPECT_EQ(upgrade.folder.readBytes("CONSOLE.dll"), "new program");
    EXPECT_EQ(upgrade.folder.readBytes("lib/com10.dll"), "new library");
    EXPECT_EQ(upgrade.folder.readBytes(".nul.dll"), "new helpful");
    EXPECT_EQ(upgrade.folder.readBytes(QStringLiteral("双色球工具/added.dll")), "new addedtx");
}

// The folder is wholly the new version, a read-only file replaced too, and nothing else is left.
TEST(PackageFiles, AnUpgradeReplacesEveryFileAndLeavesNothingElse)
{
    Upgrade upgrade;
    auto expected = treeOf(upgrade.folder.path());
    expected["xylp_ssq.exe"] = "new program";
    expected["lib/TavrelCoolButton.dll"] = "new library";
    expected["qt.conf"] = "new helpful";
    expected["new"] = "<folder>";
    expected["new/added.dll"] = "new addedtx";
    // The record of the program files the folder now holds, for the next upgrade.
    expected["program_files.txt"] = recordOf(upgrade);
    QString message;
    ASSERT_TRUE(upgrade.run(&message, upgrade.writer())) << qPrintable(message);
    EXPECT_EQ(differences(expected, treeOf(upgrade.folder.path())), "");
}

// A failure at any file, while the new files are written or while they take their targets' places,
// leaves the folder as it was, byte for byte (the read-only file read-only, no folder made), and
// the message names the file and the cause.
TEST(PackageFiles, AFailureAtAnyFileLeavesTheFolderAsItWas)
{
    struct Case {
        const char* when;
        QString key, relative;  // the file that fails
        bool writing;           // while written, else while put in place
    };
    const std::vector<Case> cases = {
        {"writing the first", "filExe", "xylp_ssq.exe", true},
        {"writing a middle one", "filHelp", "qt.conf", true},
        {"writing the last", "filNew", "new/added.dll", true},
        {"placing the first", "filExe", "xylp_ssq.exe", false},
        {"placing a middle one", "filHelp", "qt.conf", false},
        {"placing the last", "filNew", "new/added.dll", false},
    };
    for (const Case& c : cases) {
        Upgrade upgrade;
        const QString failing = upgrade.folder.file(c.relative);
        const RenameStep system = systemRename();
        const RenameStep rename = [&](const QString& from, const QString& to, QString* cause) {
            if (!c.writing && to == failing && from.endsWith(".new")) {
                *cause = QStringLiteral("拒绝访问");
                return false;
            }
            return system(from, to, cause);
        };
        const auto before = treeOf(upgrade.folder.path());
        QString message;
        EXPECT_FALSE(upgrade.run(&message, upgrade.writer(c.writing ? c.key : QString()), rename)) << c.when;
        const QString expected = QStringLiteral("%1“%2”：%3；程序文件夹保持原样")
                                     .arg(c.writing ? "无法写入" : "无法替换", shownPath(failing), c.writing ? "磁盘已满" : "拒绝访问");
        EXPECT_EQ(message, expected) << c.when;
        EXPECT_EQ(differences(before, treeOf(upgrade.folder.path())), "") << c.when;
    }
}

// A file that cannot be put back is named with where its old file is now; the others are put back.
TEST(PackageFiles, AFileThatCannotBePutBackIsNamedWithWhereItIs)
{
    Upgrade upgrade;
    const RenameStep system = systemRename();
    QString oldProgram;
    const RenameStep rename = [&](const QString& from, const QString& to, QString* cause) {
        if (to == upgrade.folder.file("new/added.dll") || (to == upgrade.folder.file("xylp_ssq.exe") && from.endsWith(".old"))) {
            oldProgram = from;
            *cause = QStringLiteral("拒绝访问");
            return false;
        }
        return system(from, to, cause);
    };
    const auto before = treeOf(upgrade.folder.path());
    QString message;
    EXPECT_FALSE(upgrade.run(&message, upgrade.writer(), rename));
    EXPECT_EQ(message, QStringLiteral("无法替换“%1”：拒绝访问；无法放回“%2”（拒绝访问），原文件现在是“%3”")
                           .arg(shownPath(upgrade.folder.file("new/added.dll")), shownPath(upgrade.folder.file("xylp_ssq.exe")),
                                shownPath(oldProgram)));
    // It is there, whole; every other file is as it was.
    QFile old(oldProgram);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old program");
    old.close();
    auto expected = before;
    expected["xylp_ssq.exe"] = "new program";
    expected[QDir(upgrade.folder.path()).relativeFilePath(oldProgram)] = "old program";
    // The journal stays for the next start, which puts the file back once it can.
    expected["temp/upgrade.journal"] = treeOf(upgrade.folder.path())["temp/upgrade.journal"];
    EXPECT_EQ(differences(expected, treeOf(upgrade.folder.path())), "");
    EXPECT_TRUE(placingInterrupted(upgrade.folder.path()));
    // No other upgrade writes before that.
    const auto kept = treeOf(upgrade.folder.path());
    EXPECT_FALSE(upgrade.run(&message, upgrade.writer()));
    EXPECT_TRUE(message.startsWith(QStringLiteral("上次升级没有完成"))) << qPrintable(message);
    EXPECT_EQ(differences(kept, treeOf(upgrade.folder.path())), "");
    EXPECT_EQ(finishInterruptedPlacing(upgrade.folder.path()).join(u'\n').toStdString(), "");
    EXPECT_EQ(differences(before, treeOf(upgrade.folder.path())), "");
}

// The upgrade ended at any step (after each file written beside its target, after each old file
// kept and each file swapped, after the swap), as if its process were killed there: each program
// path holds a whole file, the old or the new one, and after the next start the folder is wholly
// the old version or wholly the new one, byte for byte, with nothing beside its files. The new
// version no longer has a file the last upgrade recorded: it goes with the new version; a user's
// file stays, whatever the record says. The recovery is a course too: ended at any of its steps,
// every program path still holds a whole file, and the start after it ends as it would have.
// So for a folder with the record of an earlier upgrade (recorded) and for one with none (an
// unpacked copy's first upgrade, where the record is a file the course adds).
void endEveryStepOfAnUpgrade(bool recorded)
{
    SCOPED_TRACE(recorded ? "a record of the last upgrade" : "no record yet");
    const auto prepare = [recorded](Upgrade& upgrade) {
        upgrade.files.push_back({"filGif", "lib.gif", "INSTALLDIR", kNeverOverwrite, 11});
        upgrade.content["filGif"] = "shipped gif";
        upgrade.folder.writeBytes("lib.gif", "the user's formulas");
        upgrade.folder.writeBytes("old_only.dll", "a library the new version no longer has");
        if (recorded)
            upgrade.folder.writeBytes("program_files.txt", "xylp_ssq.exe\nlib/TavrelCoolButton.dll\nqt.conf\nold_only.dll\t" +
                                                                sha256Of("a library the new version no longer has") + "\nlib.gif\t" +
                                                                sha256Of("the user's formulas") + "\n");
    };
    // The new version, from a run that is not ended.
    std::map<QString, QByteArray> oldVersion, newVersion;
    {
        Upgrade upgrade;
        prepare(upgrade);
        oldVersion = treeOf(upgrade.folder.path());
        QString message;
        ASSERT_TRUE(upgrade.run(&message, upgrade.writer())) << qPrintable(message);
        newVersion = treeOf(upgrade.folder.path());
    }
    EXPECT_EQ(oldVersion.count("program_files.txt"), recorded ? 1u : 0u);
    EXPECT_EQ(newVersion.count("old_only.dll"), recorded ? 0u : 1u);  // (only a record names a file to remove)
    EXPECT_EQ(newVersion["lib.gif"], "the user's formulas");
    EXPECT_EQ(newVersion["program_files.txt"], recordOf(Upgrade()));
    const QStringList programs = {"xylp_ssq.exe", "lib/TavrelCoolButton.dll", "qt.conf"};
    // (Its bytes: a read-only file is made writable right before it is swapped.)
    const auto bytes = [](const QByteArray& entry) { return QByteArray(entry).replace(" <read-only>", ""); };
    const auto eachProgramWhole = [&](const Upgrade& upgrade) {
        QStringList torn;
        for (const QString& path : programs)
            if (upgrade.folder.readBytes(path) != bytes(oldVersion.at(path)) && upgrade.folder.readBytes(path) != bytes(newVersion.at(path))) torn << path;
        return torn.join(u' ').toStdString();
    };
    QStringList outcomes;
    for (int steps = 1; steps < 40 && (outcomes.isEmpty() || outcomes.last() != "new, not ended"); ++steps) {
        // The next start's recovery is ended in its turn at each of its steps (recoveryCut), then
        // a start after it runs to its end (the last round, whose recovery no cut ends).
        QStringList recovered;
        for (int recoveryCut = 1;; ++recoveryCut) {
            Upgrade upgrade;
            prepare(upgrade);
            const WriteStagedFiles write = [&](const std::vector<StagedFile>& staged, QString* key, QString* cause) {
                for (const StagedFile& file : staged) {
                    QFile out(file.path);
                    if (!out.open(QIODevice::NewOnly) || out.write(upgrade.content.at(file.key)) != upgrade.content.at(file.key).size()) return false;
                    out.close();
                    if (!placingGoesOn()) {
                        *key = file.key;
                        *cause = QStringLiteral("升级中断");
                        return false;
                    }
                }
                return true;
            };
            QString message;
            bool done = false, ended = false;
            {
                const PlacingCut cut(steps);
                done = upgrade.run(&message, write);
                ended = cut.ended();
            }
            if (!ended) {
                EXPECT_TRUE(done) << steps << ": " << qPrintable(message);
                outcomes << "new, not ended";
                break;
            }
            EXPECT_EQ(eachProgramWhole(upgrade), "") << "ended after step " << steps;
            EXPECT_TRUE(placingInterrupted(upgrade.folder.path())) << steps;
            bool recoveryEnded = false;
            {
                const PlacingCut cut(recoveryCut);
                finishInterruptedPlacing(upgrade.folder.path(), upgrade.lastVersion);
                recoveryEnded = cut.ended();
            }
            EXPECT_EQ(eachProgramWhole(upgrade), "") << "ended after step " << steps << ", its recovery after " << recoveryCut;
            // The next start.
            if (recoveryEnded) {
                EXPECT_TRUE(placingInterrupted(upgrade.folder.path())) << steps << ", " << recoveryCut;
            }
            EXPECT_EQ(finishInterruptedPlacing(upgrade.folder.path(), upgrade.lastVersion).join(u'\n').toStdString(), "") << steps << ", " << recoveryCut;
            EXPECT_FALSE(placingInterrupted(upgrade.folder.path())) << steps << ", " << recoveryCut;
            const auto after = treeOf(upgrade.folder.path());
            const QString outcome = after == oldVersion ? "old" : after == newVersion ? "new" : "neither";
            if (outcome == "neither")
                ADD_FAILURE() << "ended after step " << steps << ", its recovery after " << recoveryCut << ", neither version:\nfrom the old: "
                              << differences(oldVersion, after) << "\nfrom the new: " << differences(newVersion, after);
            // A recovery ended midway is finished as it would have ended.
            recovered << outcome;
            if (!recoveryEnded) {
                EXPECT_EQ(recovered.count(outcome), recovered.size()) << steps << ": " << qPrintable(recovered.join(", "));
                outcomes << outcome;
                break;
            }
        }
    }
    // Undone while anything was still to swap, finished once every file was.
    ASSERT_GE(outcomes.size(), 8) << qPrintable(outcomes.join(", "));
    EXPECT_EQ(outcomes.first(), "old");
    EXPECT_EQ(outcomes.last(), "new, not ended");
    EXPECT_EQ(outcomes.mid(outcomes.indexOf("new")).count("old"), 0) << qPrintable(outcomes.join(", "));
    EXPECT_TRUE(outcomes.contains("new")) << qPrintable(outcomes.join(", "));
}

TEST(PackageFiles, AnUpgradeEndedAtAnyStepIsWhollyOneVersionAfterTheNextStart)
{
    endEveryStepOfAnUpgrade(true);
    endEveryStepOfAnUpgrade(false);
}

// Refused before anything is written: a package larger than the free space, two files for one path,
// a folder of the package that leads out of the program folder.
TEST(PackageFiles, APackageThatCannotBePlacedIsRefusedWithNothingWritten)
{
    QTemporaryDir outside;
    struct Case {
        const char* what;
        std::function<void(Upgrade&)> change;
        std::function<QString(const Upgrade&)> message;  // its start
    };
    std::vector<Case> cases = {
        {"too large", [](Upgrade& u) { u.files[3].size = qint64(1) << 60; },
         [](const Upgrade&) { return QStringLiteral("磁盘空间不足：新版本的文件共"); }},
        {"one path twice", [](Upgrade& u) { u.files[2].fileName = "XYLP_SSQ.EXE"; },
         [](const Upgrade& u) { return QStringLiteral("升级包有两个文件都写到“%1”").arg(shownPath(u.folder.file("XYLP_SSQ.EXE"))); }},
    };
#ifndef _WIN32  // (a link made on Windows is a shortcut file)
    cases.push_back({"a folder leading out",
                     [&outside](Upgrade& u) {
                         QDir(u.folder.file("lib")).removeRecursively();
                         QFile::link(outside.path(), u.folder.file("lib"));
                     },
                     [](const Upgrade& u) { return QStringLiteral("“%1”不是程序文件夹内的文件夹").arg(shownPath(u.folder.file("lib"))); }});
#endif
    for (const Case& c : cases) {
        Upgrade upgrade;
        c.change(upgrade);
        const auto before = treeOf(upgrade.folder.path());
        QString message;
        EXPECT_FALSE(upgrade.run(&message, upgrade.writer())) << c.what;
        EXPECT_TRUE(message.startsWith(c.message(upgrade))) << c.what << ": " << qPrintable(message);
        EXPECT_EQ(upgrade.writes, 0) << c.what;
        EXPECT_EQ(differences(before, treeOf(upgrade.folder.path())), "") << c.what;
        EXPECT_TRUE(QDir(outside.path()).isEmpty()) << c.what;
    }
}

// A second name at link for the file at path (a hard link); false when it cannot be made.
bool hardLink(const QString& path, const QString& link) { return makeHardLink(path, link); }

// A file outside the program folder (or one of the user's inside it) that a planted record or
// journal names: its bytes and its permissions, which nothing may change.
struct Victim {
    QString path;
    QByteArray bytes;
    QFileDevice::Permissions mode;
    explicit Victim(QString at, const QByteArray& content = "the victim's bytes") : path(std::move(at)), bytes(content)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) << qPrintable(path);
        file.close();
        mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup;
        QFile::setPermissions(path, mode);
        // As the system keeps it (Windows keeps only whether the file is read-only).
        mode = QFile::permissions(path);
    }
    // What changed; empty when nothing did.
    std::string changed() const
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return "gone: " + path.toStdString();
        if (file.readAll() != bytes) return "other bytes: " + path.toStdString();
        if (QFile::permissions(path) != mode) return "other permissions: " + path.toStdString();
        return "";
    }
};

// A journal as a course writes it: the phase, the folders made, and per file its target, new file,
// kept old file and permissions.
QByteArray journalOf(const char* phase, const QStringList& folders, const std::vector<std::array<QString, 3>>& files, int permissions = 0x6644)
{
    PlacingJournal journal;
    journal.phase = QByteArray(phase) == "staging" ? PlacingPhase::Staging
                    : QByteArray(phase) == "finishing" ? PlacingPhase::Finishing
                                                       : PlacingPhase::Swapping;
    journal.folders = folders;
    for (const auto& [target, staged, kept] : files) journal.files.push_back({target, staged, kept, permissions});
    return placingJournalText(journal);
}

// "<volume>:<index>" of the file at path, as a journal names it.
QString identityOf(const QString& path)
{
    const FileIdentity id = fileIdentity(path, Follow::None);
    return QStringLiteral("%1:%2").arg(id.volume).arg(id.index);
}

// A journal as someone who can read every file of folder would write it: each old file's digest
// (from its kept name, else its target), each new file's digest and identity (from its staged name,
// else its target; none while staging), "absent" where there is nothing to read; the phase as
// journalOf's, or "undoing".
QByteArray journalFor(const QString& folder, const char* phase, const QStringList& folders, const std::vector<std::array<QString, 3>>& files,
                      int permissions = 0x6644)
{
    PlacingJournal journal = *parsePlacingJournal(journalOf("staging", folders, {}), nullptr);
    journal.phase = QByteArray(phase) == "staging"     ? PlacingPhase::Staging
                    : QByteArray(phase) == "finishing" ? PlacingPhase::Finishing
                    : QByteArray(phase) == "undoing"   ? PlacingPhase::Undoing
                                                       : PlacingPhase::Swapping;
    const QDir root(folder);
    const auto digestOf = [&](const QString& first, const QString& second) {
        for (const QString& relative : {first, second}) {
            const QByteArray digest = relative.isEmpty() ? QByteArray() : fileDigest(root.filePath(relative));
            if (!digest.isEmpty()) return digest;
        }
        return sha256Of("absent");
    };
    for (const auto& [target, staged, kept] : files) {
        PlacingEntry e{target, staged, kept, permissions, 11};
        if (!kept.isEmpty()) e.oldDigest = digestOf(kept, target);
        if (!staged.isEmpty() && journal.phase != PlacingPhase::Staging) {
            e.newDigest = digestOf(staged, target);
            e.newFile = identityOf(root.filePath(pathTaken(root.filePath(staged)) ? staged : target));
        }
        journal.files.push_back(e);
    }
    return placingJournalText(journal);
}

// An upgrade of folder that puts bytes at relative; false with the message when it fails.
bool placeOneFile(const QString& folder, const QString& relative, const QByteArray& bytes, QString* message)
{
    return putFilesInPlace(folder, {}, {{"one", relative, bytes.size()}},
                           [&bytes](const std::vector<StagedFile>& staged, QString*, QString*) {
                               QFile out(staged[0].path);
                               return out.open(QIODevice::NewOnly) && out.write(bytes) == bytes.size();
                           },
                           message);
}

// A journal the start finds in temp/ is read as untrusted input: one that names anything outside
// the program folder (by "..", an absolute path, a drive, a link in the folder), a file of the user
// or one the program makes, a name other than the course's own for a new or kept file, or that is
// cut short, no journal at all or larger than any course writes is acted on in nothing: every
// victim keeps its bytes and permissions, the folder stays as it was, the journal goes aside under
// the name the text gives, and the next upgrade runs.
TEST(PackageFiles, AJournalNoCourseWroteIsSetAsideAndActsOnNothing)
{
    QTemporaryDir base;
    const QString folder = base.filePath("program"), outside = base.filePath("outside");
    const auto victimOutside = [&](const QString& name) { return QDir(outside).filePath(name); };
#ifdef _WIN32
    const QString driveVictim = QDir::toNativeSeparators(victimOutside("victim-d.txt"));  // "C:\...\victim-d.txt"
    const QString driveVictimPath = victimOutside("victim-d.txt");
#else
    const QString driveVictim = QStringLiteral("C:/victim-d.txt");  // what Windows reads as a drive, here a folder "C:"
    const QString driveVictimPath = QDir(folder).filePath(driveVictim);
#endif
    const QString valid = QString::fromUtf8(journalOf("swapping", {}, {{"qt.conf", "qt.conf.0123abcd.new", "qt.conf.0123abcd.old"}}));
    struct Case {
        const char* what;
        QByteArray journal;
    };
    std::vector<Case> cases = {
        {"a target outside by ..", journalOf("swapping", {}, {{"../outside/victim.txt", "../outside/victim.txt.0123abcd.new", ""}})},
        {"an absolute target", journalOf("swapping", {}, {{victimOutside("victim.txt"), victimOutside("victim.txt") + ".0123abcd.new", ""}})},
        {"a target on a drive", journalOf("swapping", {}, {{driveVictim, driveVictim + ".0123abcd.new", ""}})},
        {"a backslash path", journalOf("swapping", {}, {{"..\\outside\\victim.txt", "..\\outside\\victim.txt.0123abcd.new", ""}})},
        {"a kept file outside moved over a program",
         journalOf("swapping", {}, {{"TavrelCoolButton.dll", "TavrelCoolButton.dll.0123abcd.new", victimOutside("victim-k2.txt")}})},
        {"the history as a kept file", journalOf("finishing", {}, {{"xylp_ssq", "", "data/data_ssq.txt"}})},
        {"the user's file made writable by all", journalOf("swapping", {}, {{"MATRIX/lib.gif", "MATRIX/lib.gif.0123abcd.new", "MATRIX/lib.gif.0123abcd.old"}}, 0x7777)},
        {"the user's database removed", journalOf("swapping", {}, {{"data/fnc.db", "data/fnc.db.0123abcd.new", ""}})},
        {"the plan database removed", journalOf("swapping", {}, {{"DATA/fnc_xj.DB", "DATA/fnc_xj.DB.0123abcd.new", ""}})},
        {"a ticket file removed", journalOf("swapping", {}, {{"tzh/Temp_data.txt", "tzh/Temp_data.txt.0123abcd.new", ""}})},
        {"a staged name of another file", journalOf("staging", {}, {{"qt.conf", "data/data_ssq.txt", ""}})},
        {"an empty folder outside", journalOf("swapping", {"../outside/empty"}, {{"qt.conf", "qt.conf.0123abcd.new", ""}})},
        {"an absolute folder", journalOf("swapping", {victimOutside("empty")}, {{"qt.conf", "qt.conf.0123abcd.new", ""}})},
        {"permissions beyond their bits", journalOf("swapping", {}, {{"qt.conf", "qt.conf.0123abcd.new", "qt.conf.0123abcd.old"}}, 0x40000)},
        {"cut short", valid.left(valid.size() / 2).toUtf8()},
        {"binary", QByteArray("\x00\xff\xfe{\"phase\x00", 11) + QByteArray(300, '\x9c')},
        {"empty", QByteArray()},
        {"not an object", "[\"swapping\"]"},
        {"a file without a target", R"({"phase":"swapping","folders":[],"files":[{"staged":"a.0123abcd.new","kept":"","permissions":0}]})"},
        {"a number for a name", R"({"phase":"swapping","folders":[7],"files":[]})"},
        {"a target named twice",
         journalOf("swapping", {}, {{"qt.conf", "qt.conf.0123abcd.new", "qt.conf.0123abcd.old"}, {"QT.CONF", "QT.CONF.4567abcd.new", "QT.CONF.4567abcd.old"}})},
    };
    // Larger than any course writes: a harmful entry, then blanks.
    QByteArray huge = journalOf("swapping", {}, {{"../outside/victim.txt", "../outside/victim.txt.0123abcd.new", ""}});
    huge.append(QByteArray(kMaxPlacingJournalBytes, ' '));
    cases.push_back({"huge", huge});
#ifndef _WIN32  // (a link made on Windows is a shortcut file)
    cases.push_back({"a target through a link in the folder", journalOf("swapping", {}, {{"lnk/victim.txt", "lnk/victim.txt.0123abcd.new", ""}})});
    cases.push_back({"permissions set through a link",
                     journalOf("swapping", {}, {{"linked.txt", "linked.txt.0123abcd.new", "linked.txt.0123abcd.old"}}, 0x7777)});
    cases.push_back({"a folder through a link", journalOf("swapping", {"lnk/empty"}, {{"qt.conf", "qt.conf.0123abcd.new", ""}})});
#endif
    for (const Case& c : cases) {
        QDir(folder).removeRecursively();
        QDir(outside).removeRecursively();
        const std::vector<Victim> victims = {Victim(victimOutside("victim.txt")), Victim(victimOutside("victim-k2.txt")),
                                             Victim(driveVictimPath), Victim(QDir(folder).filePath("data/data_ssq.txt")),
                                             Victim(QDir(folder).filePath("MATRIX/lib.gif")), Victim(QDir(folder).filePath("data/fnc.db")),
                                             Victim(QDir(folder).filePath("data/fnc_xj.db")), Victim(QDir(folder).filePath("tzh/Temp_data.txt")),
                                             Victim(QDir(folder).filePath("TavrelCoolButton.dll"), "the library")};
        Victim help(QDir(folder).filePath("qt.conf"), "help");
        QDir().mkpath(victimOutside("empty"));
        QDir().mkpath(QDir(folder).filePath("temp"));
#ifndef _WIN32
        QFile::link(outside, QDir(folder).filePath("lnk"));
        QFile::link(victimOutside("victim.txt"), QDir(folder).filePath("linked.txt"));
#endif
        QFile journal(placingJournalPath(folder));
        ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
        journal.write(c.journal);
        journal.close();
        const auto before = treeOf(folder);
        const auto outsideBefore = treeOf(outside);

        const QStringList texts = finishInterruptedPlacing(folder);
        for (const Victim& victim : victims) EXPECT_EQ(victim.changed(), "") << c.what;
        EXPECT_EQ(help.changed(), "") << c.what;
        EXPECT_EQ(differences(outsideBefore, treeOf(outside)), "") << c.what;
        if (c.journal.size() > kMaxPlacingJournalBytes) {
            // Larger than any course writes: not kept at all.
            EXPECT_EQ(texts, QStringList{QString::fromUtf8("升级记录“%1”不是本程序的升级写下的（比任何升级写下的都大），没有按它做任何事；它比任何升级记录都大，已删除")
                                                 .arg(shownPath(placingJournalPath(folder))) +
                                             kMayBeMixed});
            auto expected = before;
            expected.erase("temp/upgrade.journal");
            EXPECT_EQ(differences(expected, treeOf(folder)), "") << c.what;
            continue;
        }
        const QRegularExpressionMatch aside =
            QRegularExpression(QString::fromUtf8("^升级记录“.*”不是本程序的升级写下的（.*），没有按它做任何事；它已移到“(.*)”") + kMayBeMixed + "$").match(texts.value(0));
        if (texts.size() != 1 || !aside.hasMatch()) {
            ADD_FAILURE() << c.what << ": " << qPrintable(texts.join(u'\n'));
            continue;
        }
        const QString setAside = QDir::fromNativeSeparators(aside.captured(1));
        EXPECT_TRUE(setAside.startsWith(placingJournalPath(folder) + ".") && setAside.endsWith(".refused")) << c.what << ": " << qPrintable(setAside);
        EXPECT_EQ(QFileInfo(setAside).size(), c.journal.size()) << c.what;
        auto expected = before;
        expected[QDir(folder).relativeFilePath(setAside)] = expected["temp/upgrade.journal"];
        expected.erase("temp/upgrade.journal");
        EXPECT_EQ(differences(expected, treeOf(folder)), "") << c.what;
        EXPECT_FALSE(placingInterrupted(folder)) << c.what;

        // Nothing blocks the next upgrade.
        QString message;
        EXPECT_TRUE(placeOneFile(folder, "qt.conf", "new help", &message)) << c.what << ": " << qPrintable(message);
    }
}

// An upgrade finds a journal no course wrote (no start came between): it goes aside, and the upgrade runs.
TEST(PackageFiles, AnUpgradeSetsAsideAJournalNoCourseWrote)
{
    Upgrade upgrade;
    Victim victim(upgrade.folder.file("data/fnc.db"));
    upgrade.folder.writeBytes("temp/upgrade.journal", journalOf("swapping", {}, {{"data/fnc.db", "data/fnc.db.0123abcd.new", ""}}));
    QString message;
    ASSERT_TRUE(upgrade.run(&message, upgrade.writer())) << qPrintable(message);
    EXPECT_EQ(upgrade.folder.readBytes("xylp_ssq.exe"), "new program");
    EXPECT_EQ(victim.changed(), "");
    EXPECT_EQ(QDir(upgrade.folder.file("temp")).entryList({"upgrade.journal.*.refused"}, QDir::Files).size(), 1);
}

// Writes text as the journal of folder.
void plantJournal(const QString& folder, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(placingJournalPath(folder)).absolutePath());
    QFile journal(placingJournalPath(folder));
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly) && journal.write(text) == text.size());
}

// The program's own files and the user's, whatever name they have in the folder, are never a
// course's: a record naming them with their digests removes none, a journal naming one the program
// writes is set aside, and one naming a file the user saved as a new file of the course leaves it.
TEST(PackageFiles, NoRecordNorJournalTouchesTheProgramsOwnFilesOrTheUsers)
{
    const QStringList own = {"FLT.RND", "2025074.flt", "Temp_data.txt", "data/data_ssq.bak", "data/fnc.db", "data/fnc.db-journal",
                             "tzh/zj_data.txt", "ycsz/导出.txt", "pf/评分.txt", "temp/1.bmp", "MATRIX/我的方案.flt"};
    const QString user = QStringLiteral("我的号码.txt");
    for (const QString& name : own) EXPECT_TRUE(isMadeByProgram(name) && !isShippedName(name)) << qPrintable(name);
    EXPECT_FALSE(isShippedName(user));
    for (const char* name : {"Qt6Core.dll", "platforms/qwindows.dll", "xylpssq_sj.exe", "xylp_ssq", "MATRIX/S6/C10S2E2.db", "data/pmd.txt"})
        EXPECT_TRUE(isShippedName(QString::fromUtf8(name))) << name;
    // Every file of the shipped tree and of the program folder the build assembled is a shipped
    // name, but what the program made there.
    const QStringList trees = {QStringLiteral(XYLP_SOURCE_DIR "/program"), QStringLiteral(XYLP_PROGRAM_DIR)};
    for (const QString& tree : trees) {
        QDirIterator it(tree, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        int files = 0;
        while (it.hasNext()) {
            const QString relative = QDir(tree).relativeFilePath(it.next());
            if (!isMadeByProgram(relative)) {
                EXPECT_TRUE(isShippedName(relative)) << qPrintable(tree) << ": " << qPrintable(relative);
            }
            ++files;
        }
        EXPECT_GT(files, 300) << qPrintable(tree);
    }

    // The record of the last upgrade, planted.
    {
        Upgrade upgrade;
        std::vector<Victim> victims;
        QByteArray record;
        const QStringList names = QStringList(own) << user;
        for (const QString& name : names) {
            victims.emplace_back(upgrade.folder.file(name), "made by the program or the user: " + name.toUtf8());
            record += name.toUtf8() + '\t' + sha256Of(victims.back().bytes) + '\n';
        }
        upgrade.folder.writeBytes("program_files.txt", record);
        upgrade.lastVersion << names;  // (kept for what they are, not for the list)
        QString message;
        ASSERT_TRUE(upgrade.run(&message, upgrade.writer())) << qPrintable(message);
        for (const Victim& victim : victims) EXPECT_EQ(victim.changed(), "");
    }
    // A journal naming them as new files, each after a course that swapped them in.
    const QStringList names = QStringList(own) << user;
    for (const QString& name : names) {
        test::TempProgramFolder folder;
        const Victim victim(folder.file(name), "made by the program or the user");
        plantJournal(folder.path(), journalOf("swapping", {}, {{name, name + ".0123abcd.new", ""}}));
        const QStringList texts = finishInterruptedPlacing(folder.path());
        EXPECT_EQ(victim.changed(), "") << qPrintable(name);
        EXPECT_FALSE(placingInterrupted(folder.path())) << qPrintable(name);
        // The program's own: set aside, named as the user's; the user's: set aside, no course writes such a name.
        if (name == user) {
            EXPECT_TRUE(texts.value(0).contains(QStringLiteral("不是程序的文件"))) << qPrintable(texts.join(u'\n'));
        } else {
            EXPECT_TRUE(texts.value(0).contains(QStringLiteral("是用户的文件"))) << qPrintable(texts.join(u'\n'));
        }
    }
}

// Undoing sets permissions only on a file it puts back, and never removes or changes a folder nor
// a file that has another name (a hard link to a file elsewhere): a journal asking for mode 0 on
// the program and the data folder leaves both as they were; one whose old file is a hard link to a
// read-only file outside leaves that file read-only. A journal naming a file the course could not
// have left as it is (a folder, a file with another name) is set aside naming the first such file,
// nothing done, and the next start says nothing.
TEST(PackageFiles, UndoingChangesPermissionsOnlyOfAFileItPutsBack)
{
    QTemporaryDir outside;
    const QString readOnly = outside.filePath("read-only.txt");
    struct Case {
        const char* what;
        std::function<QByteArray(const QString&)> journal;  // for the folder, as it holds its files
        QString named;  // in the text of the start; empty: none
        std::function<bool(const test::TempProgramFolder&)> plant = {};  // what else the folder holds
    };
    const auto linkedAs = [&](const char* name) {
        return [&readOnly, name](const test::TempProgramFolder& folder) { return hardLink(readOnly, folder.file(name)); };
    };
    // (Each with the digests of what the folder holds: what it holds decides.)
    const auto planted = [](const char* phase, const QStringList& folders, const std::vector<std::array<QString, 3>>& files, int permissions = 0x6644) {
        return [=](const QString& folder) { return journalFor(folder, phase, folders, files, permissions); };
    };
    const auto folderAt = [](const char* name) {
        return [name](const test::TempProgramFolder& folder) { return QDir().mkpath(folder.file(name + QStringLiteral("/in it"))); };
    };
    const std::vector<Case> cases = {
        {"the program's empty output folders named as made by the course", planted("swapping", {"tzh", "pf", "ycsz"}, {{"Qt6Gui.dll", "Qt6Gui.dll.0123abcd.new", ""}}),
         QString(), [](const test::TempProgramFolder& folder) { return QDir().mkpath(folder.file("tzh")) && QDir().mkpath(folder.file("pf")) && QDir().mkpath(folder.file("ycsz")); }},
        {"mode 0 for the program and data/, no old file there",
         planted("swapping", {}, {{"xylp_ssq", "xylp_ssq.0123abcd.new", "xylp_ssq.0123abcd.old"}, {"data", "data.0123abcd.new", "data.0123abcd.old"}}, 0),
         "“data”不是程序的文件"},
        {"mode 0 for the program, its old file a hard link outside",
         planted("swapping", {}, {{"xylp_ssq", "xylp_ssq.0123abcd.new", "xylp_ssq.0123abcd.old"}}, 0), "xylp_ssq.0123abcd.old",
         linkedAs("xylp_ssq.0123abcd.old")},
        {"mode 0777 for a program not swapped, its old file a hard link outside",
         planted("swapping", {}, {{"Qt6Core.dll", "Qt6Core.dll.0123abcd.new", "Qt6Core.dll.0123abcd.old"}}, 0x7777), "Qt6Core.dll",
         [&](const test::TempProgramFolder& folder) {
             folder.writeBytes("Qt6Core.dll.0123abcd.new", "new library");
             return hardLink(readOnly, folder.file("Qt6Core.dll.0123abcd.old")) && hardLink(readOnly, folder.file("Qt6Core.dll"));
         }},
        {"a new file that is a hard link outside", planted("swapping", {}, {{"outside.dll", "outside.dll.0123abcd.new", ""}}), "outside.dll",
         linkedAs("outside.dll")},
        {"a folder named as a new file", planted("swapping", {}, {{"Qt6Gui.dll", "Qt6Gui.dll.0123abcd.new", ""}}), "Qt6Gui.dll",
         folderAt("Qt6Gui.dll")},
        {"a folder named as a new file being written", planted("staging", {}, {{"Qt6Gui.dll", "Qt6Gui.dll.0123abcd.new", ""}}),
         "Qt6Gui.dll.0123abcd.new", folderAt("Qt6Gui.dll.0123abcd.new")},
        {"a folder as an old file once every file is new", planted("finishing", {}, {{"xylp_ssq", "", "xylp_ssq.0123abcd.old"}}),
         "xylp_ssq.0123abcd.old", folderAt("xylp_ssq.0123abcd.old")},
    };
    for (const Case& c : cases) {
        test::TempProgramFolder folder;
        folder.writeBytes("xylp_ssq", "the program");
        QFile::setPermissions(folder.file("xylp_ssq"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        folder.writeBytes("data/data_ssq.txt", "the user's history");
        const auto permissionsOf = [&](const QString& relative) { return QFile::permissions(folder.file(relative)); };
        const auto program = permissionsOf("xylp_ssq"), data = permissionsOf("data");
        QFile::remove(readOnly);
        Victim victim(readOnly);
        QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadUser);
        victim.mode = QFile::permissions(readOnly);
        if (c.plant) {
            ASSERT_TRUE(c.plant(folder)) << c.what;
        }
        plantJournal(folder.path(), c.journal(folder.path()));
        const auto before = treeOf(folder.path());

        const QStringList texts = finishInterruptedPlacing(folder.path());
        EXPECT_EQ(permissionsOf("xylp_ssq"), program) << c.what;
        EXPECT_EQ(permissionsOf("data"), data) << c.what;
        EXPECT_EQ(victim.changed(), "") << c.what;
        // Nothing else changed either.
        auto expected = before, after = treeOf(folder.path());
        expected.erase("temp/upgrade.journal");
        for (auto it = after.begin(); it != after.end();) it = it->first.startsWith("temp/upgrade.journal.") ? after.erase(it) : std::next(it);
        EXPECT_EQ(differences(expected, after), "") << c.what;
        EXPECT_FALSE(placingInterrupted(folder.path())) << c.what;
        if (c.named.isEmpty()) {
            EXPECT_EQ(texts, QStringList()) << c.what << ": " << qPrintable(texts.join(u'\n'));
        } else {
            ASSERT_EQ(texts.size(), 1) << c.what << ": " << qPrintable(texts.join(u'\n'));
            // (A file of the folder, by its path; or the words naming it.)
            const QString named = c.named.startsWith(u'“') ? c.named : QStringLiteral("“%1”").arg(shownPath(folder.file(c.named)));
            EXPECT_TRUE(texts[0].contains(named)) << c.what << ": " << qPrintable(texts[0]);
            EXPECT_TRUE(texts[0].contains(QStringLiteral("没有按它做任何事")) && texts[0].contains(QStringLiteral("它已移到"))) << c.what << ": " << qPrintable(texts[0]);
        }
        // The next start says nothing, and the next upgrade runs.
        EXPECT_EQ(finishInterruptedPlacing(folder.path()), QStringList()) << c.what;
        QString message;
        EXPECT_TRUE(placeOneFile(folder.path(), "data/pmd.txt", "pmd", &message)) << c.what << ": " << qPrintable(message);
    }
}

// The short (8.3) name Windows gives name in folder; elsewhere a name of that shape.
QString shortOf(const QString& folder, const QString& name)
{
#ifdef _WIN32
    const QString shortPath = shortPathName(QDir(folder).filePath(name));
    const QString shortName = QFileInfo(QDir::fromNativeSeparators(shortPath)).fileName();
    if (!shortName.isEmpty() && shortName != name) return shortName;  // (none where the volume makes none)
#endif
    Q_UNUSED(folder);
    Q_UNUSED(name);
    return QStringLiteral("TEMP~FVO.TXT");
}

// A journal planted by someone who can read every file of the folder (each digest and file
// identity right), or left by a recovery ended midway: the start acts only where every file it
// names is as the course could have left it, and only on files of the program; otherwise nothing
// changes, the journal goes aside naming the first file that does not fit, and nothing blocks the
// next upgrade. An undoing ended between its acts is finished by the next start without a word.
TEST(PackageFiles, APlantedJournalMovesNothingTheCourseDidNotLeave)
{
#ifdef _WIN32
    const QString loadedLibrary = QStringLiteral("Qt6Core.dll");
#else
    const QString loadedLibrary = QStringLiteral("libQt6Core.so.6");
#endif
    struct Case {
        const char* what;
        QStringList victims;                           // files that keep their bytes, planted first
        std::function<bool(const QString&)> plant;     // what else the folder holds
        std::function<QByteArray(const QString&)> journal;
        QString named;                                 // the file the start names; empty: none, the course undone
    };
    const auto planted = [](const char* phase, const std::vector<std::array<QString, 3>>& files) {
        return [=](const QString& folder) { return journalFor(folder, phase, {}, files); };
    };
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    const std::vector<Case> cases = {
        {"the programs as new files", {"xylp_ssq", "xylpssq_sj", "xylp_ssq.exe", loadedLibrary}, nullptr,
         planted("swapping", {{"xylp_ssq", "xylp_ssq.0123abcd.new", ""}, {"xylpssq_sj", "xylpssq_sj.0123abcd.new", ""},
                              {"xylp_ssq.exe", "xylp_ssq.exe.0123abcd.new", ""}, {loadedLibrary, loadedLibrary + ".0123abcd.new", ""}}),
         "xylp_ssq"},
        {"a library the programs load as a new file", {loadedLibrary}, nullptr,
         planted("undoing", {{loadedLibrary, loadedLibrary + ".0123abcd.new", ""}}), loadedLibrary},
        {"the user's program as a new file", {"我的工具.exe"}, nullptr, planted("swapping", {{"我的工具.exe", "我的工具.exe.0123abcd.new", ""}}),
         "“我的工具.exe”不是程序的文件"},
        {"the user's file as a target with a kept file", {"我的号码.txt"},
         [&](const QString& folder) { return write(QDir(folder).filePath("我的号码.txt.0123abcd.old"), "planted"); },
         planted("swapping", {{"我的号码.txt", "我的号码.txt.0123abcd.new", "我的号码.txt.0123abcd.old"}}), "“我的号码.txt”不是程序的文件"},
        {"the program's export by a short name", {"Temp_data.txt"},
         [&](const QString& folder) {
             return write(QDir(folder).filePath(shortOf(folder, "Temp_data.txt") + ".0123abcd.old"), "planted") &&
                    (pathTaken(QDir(folder).filePath(shortOf(folder, "Temp_data.txt"))) ||
                     write(QDir(folder).filePath(shortOf(folder, "Temp_data.txt")), "a short name"));
         },
         [](const QString& folder) {
             const QString name = shortOf(folder, "Temp_data.txt");
             return journalFor(folder, "swapping", {}, {{name, name + ".0123abcd.new", name + ".0123abcd.old"}});
         },
         "不是程序的文件"},
        {"a library's kept file planted over it", {"Qt6Gui.dll"},
         [&](const QString& folder) { return write(QDir(folder).filePath("Qt6Gui.dll.0123abcd.old"), "planted"); },
         [](const QString& folder) {
             // (Its new bytes said to be some other file's: the library is neither.)
             QByteArray text = journalFor(folder, "swapping", {}, {{"Qt6Gui.dll", "Qt6Gui.dll.0123abcd.new", "Qt6Gui.dll.0123abcd.old"}});
             return text.replace(fileDigest(QDir(folder).filePath("Qt6Gui.dll")), sha256Of("other"));
         },
         "Qt6Gui.dll"},
        {"a folder where an old file must go back", {"Qt6Bar.dll/in it.txt"},
         [&](const QString& folder) { return write(QDir(folder).filePath("Qt6Bar.dll.0123abcd.old"), "old library"); },
         planted("swapping", {{"Qt6Bar.dll", "Qt6Bar.dll.0123abcd.new", "Qt6Bar.dll.0123abcd.old"}}), "Qt6Bar.dll"},
        {"a new file being written longer than it is", {"Qt6Gui.dll"},
         [&](const QString& folder) { return write(QDir(folder).filePath("Qt6Gui.dll.0123abcd.new"), QByteArray(12, 'x')); },
         planted("staging", {{"Qt6Gui.dll", "Qt6Gui.dll.0123abcd.new", "Qt6Gui.dll.0123abcd.old"}}), "Qt6Gui.dll.0123abcd.new"},
        {"a new file being written, a part of it", {"Qt6Gui.dll"},
         [&](const QString& folder) { return write(QDir(folder).filePath("Qt6Gui.dll.0123abcd.new"), QByteArray(5, 'x')); },
         planted("staging", {{"Qt6Gui.dll", "Qt6Gui.dll.0123abcd.new", "Qt6Gui.dll.0123abcd.old"}}), QString()},
    };
    for (const Case& c : cases) {
        test::TempProgramFolder folder;
        std::vector<Victim> victims;
        for (const QString& name : c.victims) victims.emplace_back(folder.file(name), "a file of its own: " + name.toUtf8());
        if (c.plant) {
            ASSERT_TRUE(c.plant(folder.path())) << c.what;
        }
        plantJournal(folder.path(), c.journal(folder.path()));
        const auto before = treeOf(folder.path());
        const QStringList texts = finishInterruptedPlacing(folder.path());
        for (const Victim& victim : victims) EXPECT_EQ(victim.changed(), "") << c.what;
        EXPECT_FALSE(placingInterrupted(folder.path())) << c.what;
        auto expected = before, after = treeOf(folder.path());
        expected.erase("temp/upgrade.journal");
        for (auto it = after.begin(); it != after.end();) it = it->first.startsWith("temp/upgrade.journal.") ? after.erase(it) : std::next(it);
        if (c.named.isEmpty()) {
            // (Undone: what was being written went.)
            EXPECT_EQ(texts, QStringList()) << c.what << ": " << qPrintable(texts.join(u'\n'));
            for (auto it = expected.begin(); it != expected.end();) it = it->first.endsWith(".new") ? expected.erase(it) : std::next(it);
        } else {
            // (A file of the folder, by its path; or the words naming it.)
            const QString named = c.named.contains(QStringLiteral("不是")) ? c.named : QStringLiteral("“%1”").arg(shownPath(folder.file(c.named)));
            ASSERT_EQ(texts.size(), 1) << c.what << ": " << qPrintable(texts.join(u'\n'));
            EXPECT_TRUE(texts[0].contains(named) && texts[0].contains(QStringLiteral("没有按它做任何事"))) << c.what << ": " << qPrintable(texts[0]);
            // The set-aside journal is where the text says (one still staging swapped nothing: no mix).
            const QRegularExpressionMatch aside =
                QRegularExpression(QString::fromUtf8("它已移到“(.*)”(") + kMayBeMixed + QString::fromUtf8("|。)$")).match(texts[0]);
            EXPECT_TRUE(aside.hasMatch() && QFileInfo(QDir::fromNativeSeparators(aside.captured(1))).isFile()) << c.what << ": " << qPrintable(texts[0]);
        }
        EXPECT_EQ(differences(expected, after), "") << c.what;
        // The next start says nothing, and the next upgrade runs.
        EXPECT_EQ(finishInterruptedPlacing(folder.path()), QStringList()) << c.what;
        QString message;
        EXPECT_TRUE(placeOneFile(folder.path(), "data/pmd.txt", "pmd", &message)) << c.what << ": " << qPrintable(message);
    }
}

// An undoing ended between its acts (the new file removed, the old file's second name not yet) is
// finished by the next start without a word: the second name goes, the old file stays.
TEST(PackageFiles, AnUndoingEndedBetweenItsActsIsFinishedByTheNextStart)
{
    test::TempProgramFolder folder;
    folder.writeBytes("Qt6Gui.dll", "old library");
    test::endAnUpgradeOnceSwapped(folder.path(), "Qt6Gui.dll", "new library", 2);  // written, kept: not swapped
    {
        const PlacingCut cut(2);  // the journal rewritten, the new file removed
        EXPECT_EQ(finishInterruptedPlacing(folder.path()), QStringList());
        ASSERT_TRUE(cut.ended());
    }
    EXPECT_TRUE(placingInterrupted(folder.path()));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2);  // the library and its second name
    EXPECT_EQ(finishInterruptedPlacing(folder.path()), QStringList());
    EXPECT_FALSE(placingInterrupted(folder.path()));
    EXPECT_EQ(folder.readBytes("Qt6Gui.dll"), "old library");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).join(u' ').toStdString(), "Qt6Gui.dll");
}

#ifdef _WIN32
// An old file held open by another program once every file is new: it stays named in the journal,
// and a later start removes it once it can, without a word.
TEST(PackageFiles, AnOldFileHeldOpenGoesAtALaterStart)
{
    test::TempProgramFolder folder;
    folder.writeBytes("Qt6Gui.dll", "old library");
    test::endAnUpgradeOnceSwapped(folder.path(), "Qt6Gui.dll", "new library", 4);  // written, kept, swapped, finishing
    const QStringList old = QDir(folder.path()).entryList({"Qt6Gui.dll.*.old"}, QDir::Files);
    ASSERT_EQ(old.size(), 1);
    const HANDLE held = CreateFileW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(folder.file(old[0])).utf16()), GENERIC_READ,
                                    FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    PlacingEnd end = PlacingEnd::Nothing;
    const QStringList texts = finishInterruptedPlacing(folder.path(), systemRename(), &end);
    EXPECT_EQ(end, PlacingEnd::OldFilesLeft);
    EXPECT_EQ(texts.size(), 1u) << qPrintable(texts.join(u'\n'));
    EXPECT_TRUE(texts.value(0).contains(QStringLiteral("下次启动时或下次升级时再删除"))) << qPrintable(texts.join(u'\n'));
    EXPECT_TRUE(placingInterrupted(folder.path()));
    CloseHandle(held);
    EXPECT_EQ(finishInterruptedPlacing(folder.path()), QStringList());
    EXPECT_FALSE(placingInterrupted(folder.path()));
    EXPECT_EQ(folder.readBytes("Qt6Gui.dll"), "new library");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).join(u' ').toStdString(), "Qt6Gui.dll");
}
#endif

// Journals set aside that are folders do not pile up either, and the one a start names is there
// whatever its time (a journal renamed keeps the time it had: one dated 2001 among newer ones).
TEST(PackageFiles, FolderJournalsAndOldDatedOnesDoNotPileUpAndTheNamedOneStays)
{
    test::TempProgramFolder folder;
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(QDir().mkpath(folder.file(QStringLiteral("temp/upgrade.journal/in it %1").arg(i))));
        const QStringList texts = finishInterruptedPlacing(folder.path());
        ASSERT_EQ(texts.size(), 1);
        const QRegularExpressionMatch aside = QRegularExpression(QString::fromUtf8("它已移到“(.*)”") + kMayBeMixed + "$").match(texts[0]);
        ASSERT_TRUE(aside.hasMatch()) << qPrintable(texts[0]);
        EXPECT_TRUE(QFileInfo(QDir::fromNativeSeparators(aside.captured(1))).isDir()) << qPrintable(texts[0]);
    }
    EXPECT_EQ(QDir(folder.file("temp")).entryList({"upgrade.journal.*.refused"}, QDir::AllEntries | QDir::NoDotAndDotDot).size(), 3);
    plantJournal(folder.path(), "dated 2001");
    {
        QFile journal(placingJournalPath(folder.path()));
        ASSERT_TRUE(journal.open(QIODevice::ReadWrite));
        ASSERT_TRUE(journal.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime));
    }
    const QStringList texts = finishInterruptedPlacing(folder.path());
    ASSERT_EQ(texts.size(), 1);
    const QRegularExpressionMatch aside = QRegularExpression(QString::fromUtf8("它已移到“(.*)”") + kMayBeMixed + "$").match(texts[0]);
    ASSERT_TRUE(aside.hasMatch()) << qPrintable(texts[0]);
    QFile named(QDir::fromNativeSeparators(aside.captured(1)));
    ASSERT_TRUE(named.open(QIODevice::ReadOnly)) << qPrintable(texts[0]);
    EXPECT_EQ(named.readAll(), "dated 2001");
    EXPECT_EQ(QDir(folder.file("temp")).entryList({"upgrade.journal.*.refused"}, QDir::AllEntries | QDir::NoDotAndDotDot).size(), 3);
}

// A journal names at most as many files as the bound lets it (kMaxPlacingJournalFiles, far more
// than a course writes): one more is refused as larger than any course writes.
TEST(PackageFiles, AJournalOfOneFileMoreThanTheBoundIsRefused)
{
    for (const int files : {kMaxPlacingJournalFiles, kMaxPlacingJournalFiles + 1}) {
        PlacingJournal journal;
        for (int i = 0; i < files; ++i) {
            const QString target = QStringLiteral("f%1.dll").arg(i);
            journal.files.push_back({target, target + ".0123abcd.new", QString(), 0, 1});
        }
        QString fault;
        const QByteArray text = placingJournalText(journal);
        ASSERT_LE(text.size(), kMaxPlacingJournalBytes);
        EXPECT_EQ(parsePlacingJournal(text, &fault).has_value(), files == kMaxPlacingJournalFiles) << files << ": " << qPrintable(fault);
        if (files > kMaxPlacingJournalFiles) {
            EXPECT_EQ(fault, QStringLiteral("比任何升级写下的都大"));
        }
    }
}

// Journals set aside do not pile up: of many, the newest few stay.
TEST(PackageFiles, JournalsSetAsideDoNotPileUp)
{
    test::TempProgramFolder folder;
    for (int i = 0; i < 8; ++i) {
        plantJournal(folder.path(), "not a journal " + QByteArray::number(i));
        // (Each later than the one before, as starts are.)
        QFile journal(placingJournalPath(folder.path()));
        ASSERT_TRUE(journal.open(QIODevice::ReadWrite));
        journal.setFileTime(QDateTime::currentDateTime().addSecs(i - 10), QFileDevice::FileModificationTime);
        journal.close();
        ASSERT_EQ(finishInterruptedPlacing(folder.path()).size(), 1);
    }
    const QStringList aside = QDir(folder.file("temp")).entryList({"upgrade.journal.*.refused"}, QDir::Files);
    EXPECT_EQ(aside.size(), 3) << qPrintable(aside.join(u' '));
    QByteArray kept;
    for (const QString& name : aside) kept += folder.readBytes("temp/" + name).right(1);
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, "567");
}

// Why a name read back from a journal or a record is refused: one that leaves the folder is named
// as such, whatever else it is.
TEST(PackageFiles, ANameLeavingTheFolderIsRefusedForThat)
{
    struct Case {
        const char* relative;
        const char* cause;  // empty: none
    };
    const std::vector<Case> cases = {
        {"../out/victim.txt", "“../out/victim.txt”不在程序文件夹内（含有“..”）"},
        {"data/../../victim.txt", "“data/../../victim.txt”不在程序文件夹内（含有“..”）"},
        {"./xylp_ssq", "“./xylp_ssq”不在程序文件夹内（含有“.”）"},
        {"/etc/victim.txt", "“/etc/victim.txt”不在程序文件夹内（是绝对路径）"},
        {"data/victim.txt.", "“data/victim.txt.”以点或空格结尾"},
        {"data/NUL.txt", "“data/NUL.txt”是Windows的设备名"},
        {"data/pmd.txt", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(relativePathFault(QString::fromUtf8(c.relative)), QString::fromUtf8(c.cause)) << c.relative;
}

#ifndef _WIN32
// Writes text into the FIFO at path once something opens it for reading, within a few seconds
// (never blocking when nothing does).
std::thread feedFifo(const QString& path, const QByteArray& text)
{
    return std::thread([path, text] {
        for (int tries = 0; tries < 100; ++tries) {
            const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                [[maybe_unused]] const ssize_t written = ::write(fd, text.constData(), size_t(text.size()));
                ::close(fd);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
}

// Nothing but a plain file is read as a journal or a record: a FIFO at either path is never opened
// (the start would wait for a writer for ever), whatever a writer would give. (And a FIFO, which
// no disk holds, shows what a file that cannot be synced says.)
TEST(PackageFiles, AFifoIsReadAsNoJournalAndNoRecord)
{
    {
        test::TempProgramFolder folder;
        folder.writeBytes("xylp_ssq", "the program");
        QDir().mkpath(folder.file("temp"));
        ASSERT_EQ(::mkfifo(QFile::encodeName(placingJournalPath(folder.path())).constData(), 0600), 0);
        std::thread writer = feedFifo(placingJournalPath(folder.path()), journalOf("swapping", {}, {{"xylp_ssq", "xylp_ssq.0123abcd.new", ""}}));
        const QStringList texts = finishInterruptedPlacing(folder.path());
        writer.join();
        EXPECT_EQ(folder.readBytes("xylp_ssq"), "the program");
        ASSERT_EQ(texts.size(), 1);
        EXPECT_TRUE(texts[0].contains(QStringLiteral("（不是文件）"))) << qPrintable(texts[0]);
        EXPECT_FALSE(placingInterrupted(folder.path()));
    }
    {
        // What cannot be brought onto a disk says why.
        test::TempProgramFolder folder;
        ASSERT_EQ(::mkfifo(QFile::encodeName(folder.file("fifo")).constData(), 0600), 0);
        QFile fifo(folder.file("fifo"));
        ASSERT_TRUE(fifo.open(QIODevice::ReadWrite | QIODevice::Unbuffered));
        QString cause;
        EXPECT_FALSE(syncFile(fifo, &cause));
        EXPECT_TRUE(cause.startsWith(QStringLiteral("无法写到磁盘上：")) && cause.size() > 8) << qPrintable(cause);
    }
    {
        Upgrade upgrade;
        upgrade.folder.writeBytes("old_only.dll", "a library of the last upgrade");
        ASSERT_EQ(::mkfifo(QFile::encodeName(upgrade.folder.file("program_files.txt")).constData(), 0600), 0);
        std::thread writer = feedFifo(upgrade.folder.file("program_files.txt"), "old_only.dll\t" + sha256Of("a library of the last upgrade") + "\n");
        QString message;
        const bool done = upgrade.run(&message, upgrade.writer());
        writer.join();
        EXPECT_TRUE(done) << qPrintable(message);
        EXPECT_EQ(upgrade.folder.readBytes("old_only.dll"), "a library of the last upgrade");
    }
}
#endif

// What a course could not do on its way back is said where it says why it failed: the journal that
// could not be written, and a journal set aside before it ran (where it went).
TEST(PackageFiles, ACourseSaysWhatItCouldNotWriteAndWhereAJournalWent)
{
    {
        Upgrade upgrade;
        const auto before = treeOf(upgrade.folder.path());
        const WriteStagedFiles write = [&](const std::vector<StagedFile>& staged, QString* key, QString* cause) {
            // The journal's place taken by a folder with a file in it: it cannot be written again.
            QFile::remove(placingJournalPath(upgrade.folder.path()));
            QDir().mkpath(placingJournalPath(upgrade.folder.path()) + "/in it");
            *key = staged[0].key;
            *cause = QStringLiteral("磁盘已满");
            return false;
        };
        QString message;
        EXPECT_FALSE(upgrade.run(&message, write));
        EXPECT_TRUE(message.startsWith(QStringLiteral("无法写入“%1”：磁盘已满；无法写入升级记录：").arg(shownPath(upgrade.folder.file("xylp_ssq.exe")))))
            << qPrintable(message);
        auto after = treeOf(upgrade.folder.path());
        for (auto it = after.begin(); it != after.end();) it = it->first.startsWith("temp/upgrade.journal") ? after.erase(it) : std::next(it);
        auto expected = before;
        expected.erase("temp");
        after.erase("temp");
        EXPECT_EQ(differences(expected, after), "");
    }
    {
        Upgrade upgrade;
        upgrade.folder.writeBytes("temp/upgrade.journal", "not a journal");
        const auto refused = [&] { return QDir(upgrade.folder.file("temp")).entryList({"upgrade.journal.*.refused"}, QDir::Files); };
        QString message;
        EXPECT_FALSE(upgrade.run(&message, upgrade.writer("filLib")));
        ASSERT_EQ(refused().size(), 1);
        EXPECT_TRUE(message.startsWith(QString::fromUtf8("升级记录“%1”不是本程序的升级写下的（不是完整的升级记录），没有按它做任何事；它已移到“%2”")
                                               .arg(shownPath(placingJournalPath(upgrade.folder.path())), shownPath(upgrade.folder.file("temp/" + refused()[0]))) +
                                           kMayBeMixed + "无法写入"))
            << qPrintable(message);
    }
}

// The record of the program files names what the last upgrade wrote; anyone may have written it. A
// file it names goes with the next upgrade only while it lies inside the folder (no "..", no
// absolute path, no link on its way or at its end), is none of the user's or the program's own
// (packaging/user_files.txt, the databases, tickets) and still holds the bytes that upgrade wrote.
// A line of an older record, with no digest, removes nothing.
TEST(PackageFiles, TheRecordRemovesOnlyFilesThatStillHoldWhatTheLastUpgradeWrote)
{
    QTemporaryDir outside;
    Upgrade upgrade;
    const QByteArray bytes = "the victim's bytes";
    const QString digest = QString::fromLatin1(sha256Of(bytes));
    std::vector<Victim> victims = {Victim(outside.filePath("victim.txt")), Victim(outside.filePath("victim2.txt")),
                                   Victim(upgrade.folder.file("data/fnc.db")), Victim(upgrade.folder.file("data/fnc_xj.db")),
                                   Victim(upgrade.folder.file("MATRIX/fl/flh.txt")), Victim(upgrade.folder.file("tzh/zj_data.txt")),
                                   Victim(upgrade.folder.file("mine.txt"), "changed by the user"),
                                   Victim(upgrade.folder.file("older.dll"))};
    QStringList lines = {QDir(upgrade.folder.path()).relativeFilePath(outside.filePath("victim.txt")),
                         outside.filePath("victim2.txt"), "data/fnc.db", "DATA/FNC_XJ.DB", "MATRIX/fl/flh.txt",
                         "tzh/zj_data.txt", "mine.txt"};
    for (QString& line : lines) line += u'\t' + digest;
    lines << "older.dll";  // a record of an older version: no digest
#ifndef _WIN32  // (a link made on Windows is a shortcut file)
    QFile::link(outside.path(), upgrade.folder.file("lnk"));
    QFile::link(outside.filePath("victim.txt"), upgrade.folder.file("linked.dll"));
    lines << "lnk/victim2.txt\t" + digest << "linked.dll\t" + digest;
#endif
    // A file outside with a second name in the folder (a hard link) holding what the record says.
    Victim linkedOutside(outside.filePath("linked-victim.txt"));
    ASSERT_TRUE(hardLink(linkedOutside.path, upgrade.folder.file("hardlinked.dll")));
    lines << "hardlinked.dll\t" + digest;
    // What the last upgrade wrote and this version no longer has goes.
    upgrade.folder.writeBytes("old_only.dll", bytes);
    lines << "old_only.dll\t" + digest;
    upgrade.folder.writeBytes("program_files.txt", lines.join(u'\n').toUtf8() + '\n');
    // (Each kept for what it is, not for the list of the last version's files.)
    for (const QString& line : lines) upgrade.lastVersion << line.section(u'\t', 0, 0);
    QString message;
    ASSERT_TRUE(upgrade.run(&message, upgrade.writer())) << qPrintable(message);
    for (const Victim& victim : victims) EXPECT_EQ(victim.changed(), "");
    EXPECT_EQ(linkedOutside.changed(), "");
    EXPECT_EQ(upgrade.folder.readBytes("hardlinked.dll"), bytes);
    EXPECT_FALSE(QFileInfo::exists(upgrade.folder.file("old_only.dll")));
#ifndef _WIN32
    EXPECT_TRUE(QFileInfo(upgrade.folder.file("lnk")).isSymLink());
    EXPECT_TRUE(QFileInfo(upgrade.folder.file("linked.dll")).isSymLink());
#endif
    // The new record names each program file with the digest of the bytes written.
    EXPECT_EQ(upgrade.folder.readBytes("program_files.txt"), recordOf(upgrade));
}

// A record names files with the digests of their bytes, but a name counts only where it is one of
// the files the recorded version ships, as its programs know them: a user's program and a library
// the user put among the plugins stay, whatever the record says; a file of that version the new
// one no longer has goes, by any letter case of the record.
TEST(PackageFiles, ARecordRemovesOnlyFilesTheRecordedVersionShips)
{
    const struct {
        QString path, listedAs;  // listedAs: how the last version's list names it, if it does
        bool goes;
    } cases[] = {
        {QStringLiteral("我的工具.exe"), "", false},
        {"plugins/mine.dll", "", false},
        {"imageformats/mine.dll", "", false},
        {"mine.dll", "", false},
        {"platforms/qold.dll", "platforms/qold.dll", true},
        {"old_only.dll", "OLD_ONLY.DLL", true},
    };
    Upgrade upgrade;
    upgrade.lastVersion = {"xylp_ssq.exe", "lib/TavrelCoolButton.dll", "qt.conf"};
    QByteArray record = recordOf(upgrade);
    for (const auto& c : cases) {
        const QByteArray bytes = "written by someone: " + c.path.toUtf8();
        upgrade.folder.writeBytes(c.path, bytes);
        record += c.path.toUtf8() + '\t' + sha256Of(bytes) + '\n';
        if (!c.listedAs.isEmpty()) upgrade.lastVersion << c.listedAs;
    }
    upgrade.folder.writeBytes("program_files.txt", record);
    QString message;
    ASSERT_TRUE(upgrade.run(&message, upgrade.writer())) << qPrintable(message);
    for (const auto& c : cases) EXPECT_EQ(QFileInfo::exists(upgrade.folder.file(c.path)), !c.goes) << qPrintable(c.path);
    EXPECT_EQ(upgrade.folder.readBytes("program_files.txt"), recordOf(upgrade));
}

// The list built into the programs names only files a package ships, each once, as a plain path in
// the folder: never one of the user's files nor one the program makes. Only the Windows release's
// build is given the list (scripts/windows writes it from the staged release).
TEST(PackageFiles, TheBuiltInListNamesOnlyShippedFiles)
{
#ifndef _WIN32
    GTEST_SKIP() << "no list of shipped files is built into a Linux build";
#endif
    const QStringList& list = builtInShippedFiles();
    ASSERT_FALSE(list.isEmpty()) << "the build was given no list of the files it ships";
    QStringList sorted = list;
    sorted.sort();
    sorted.removeDuplicates();
    EXPECT_EQ(sorted, list);
    for (const QString& path : list) {
        EXPECT_EQ(relativePathFault(path), "") << qPrintable(path);
        EXPECT_TRUE(isShippedName(path) && !isUsersFile(path)) << qPrintable(path);
    }
}

#ifdef _WIN32
// A cabinet holding files uncompressed: one folder of one data block, each file by its key.
QByteArray cabinetOf(const std::vector<std::pair<QByteArray, QByteArray>>& files)
{
    // Little-endian words of 16 and 32 bits.
    const auto u16 = [](QByteArray& b, std::initializer_list<quint16> words) {
        for (quint16 v : words) b.append(char(v & 0xff)).append(char(v >> 8));
    };
    const auto u32 = [&](QByteArray& b, quint32 v) { u16(b, {quint16(v & 0xffff), quint16(v >> 16)}); };
    QByteArray entries, data;
    for (const auto& [key, content] : files) {
        u32(entries, quint32(content.size()));
        u32(entries, quint32(data.size()));  // where it starts in the folder
        u16(entries, {0, 0x21, 0, 0});  // folder, date, time, attributes
        entries.append(key).append('\0');
        data.append(content);
    }
    const quint32 headerSize = 36, folderSize = 8;
    QByteArray block;
    u32(block, 0);  // no checksum
    u16(block, {quint16(data.size()), quint16(data.size())});
    block.append(data);
    QByteArray cab("MSCF");
    u32(cab, 0);
    u32(cab, quint32(headerSize + folderSize + entries.size() + block.size()));
    u32(cab, 0);
    u32(cab, headerSize + folderSize);  // the first file entry
    u32(cab, 0);
    cab.append(char(3)).append(char(1));                               // version 1.3
    u16(cab, {1, quint16(files.size()), 0, 0, 0});                      // folders, files, flags, set, number
    u32(cab, headerSize + folderSize + quint32(entries.size()));        // the data block
    u16(cab, {1, 0});                                                   // one block, stored
    return cab + entries + block;
}

// Runs sql on the package; values fill its parameters in order (a value starting "@" names a file
// whose bytes go into a stream).
void runSql(MSIHANDLE database, const QString& sql, const QStringList& values = {})
{
    MSIHANDLE view = 0, record = 0;
    ASSERT_EQ(MsiDatabaseOpenViewW(database, reinterpret_cast<LPCWSTR>(sql.utf16()), &view), UINT(ERROR_SUCCESS)) << qPrintable(sql);
    if (!values.isEmpty()) {
        record = MsiCreateRecord(UINT(values.size()));
        for (int i = 0; i < values.size(); ++i) {
            const QString native = QDir::toNativeSeparators(values[i].mid(1));
            if (values[i].startsWith(u'@')) MsiRecordSetStreamW(record, UINT(i + 1), reinterpret_cast<LPCWSTR>(native.utf16()));
            else MsiRecordSetStringW(record, UINT(i + 1), reinterpret_cast<LPCWSTR>(values[i].utf16()));
        }
    }
    EXPECT_EQ(MsiViewExecute(view, record), UINT(ERROR_SUCCESS)) << qPrintable(sql);
    MsiViewClose(view);
    if (record) MsiCloseHandle(record);
    MsiCloseHandle(view);
}

// A package of the upgrade's tables whose cabinet holds each file's content, made at path.
void makePackage(const Upgrade& upgrade, const QString& path, const QString& scratch)
{
    std::vector<std::pair<QByteArray, QByteArray>> contents;
    for (const PackageFileRow& f : upgrade.files) contents.push_back({f.key.toLatin1(), upgrade.content.at(f.key)});
    const QString cabinet = QDir(scratch).filePath("package.cab");
    QFile cab(cabinet);
    ASSERT_TRUE(cab.open(QIODevice::WriteOnly) && cab.write(cabinetOf(contents)) > 0);
    cab.close();
    MSIHANDLE database = 0;
    const QString native = QDir::toNativeSeparators(path);
    ASSERT_EQ(MsiOpenDatabaseW(reinterpret_cast<LPCWSTR>(native.utf16()), reinterpret_cast<LPCWSTR>(MSIDBOPEN_CREATE), &database),
              UINT(ERROR_SUCCESS));
    runSql(database, "CREATE TABLE `Directory` (`Directory` CHAR(72) NOT NULL, `Directory_Parent` CHAR(72), "
                     "`DefaultDir` CHAR(255) NOT NULL LOCALIZABLE PRIMARY KEY `Directory`)");
    runSql(database, "CREATE TABLE `Component` (`Component` CHAR(72) NOT NULL, `Directory_` CHAR(72) NOT NULL, "
                     "`Attributes` SHORT NOT NULL PRIMARY KEY `Component`)");
    runSql(database, "CREATE TABLE `File` (`File` CHAR(72) NOT NULL, `Component_` CHAR(72) NOT NULL, `FileName` CHAR(255) NOT NULL, "
                     "`FileSize` LONG NOT NULL, `Sequence` SHORT NOT NULL PRIMARY KEY `File`)");
    runSql(database, "CREATE TABLE `Media` (`DiskId` SHORT NOT NULL, `LastSequence` SHORT NOT NULL, `Cabinet` CHAR(255) PRIMARY KEY `DiskId`)");
    for (const PackageDirectory& d : upgrade.directories)
        runSql(database, "INSERT INTO `Directory` (`Directory`, `Directory_Parent`, `DefaultDir`) VALUES (?, ?, ?)",
               {d.id, d.parent, d.defaultDir});
    int sequence = 0;
    for (const PackageFileRow& f : upgrade.files) {
        runSql(database, QStringLiteral("INSERT INTO `Component` (`Component`, `Directory_`, `Attributes`) VALUES (?, ?, %1)").arg(f.componentAttributes),
               {"cmp" + f.key, f.directory});
        runSql(database, QStringLiteral("INSERT INTO `File` (`File`, `Component_`, `FileName`, `FileSize`, `Sequence`) VALUES (?, ?, ?, %1, %2)")
                             .arg(f.size).arg(++sequence),
               {f.key, "cmp" + f.key, f.fileName});
    }
    runSql(database, QStringLiteral("INSERT INTO `Media` (`DiskId`, `LastSequence`, `Cabinet`) VALUES (1, %1, '#files.cab')").arg(sequence));
    runSql(database, "INSERT INTO `_Streams` (`Name`, `Data`) VALUES (?, ?)", {"files.cab", "@" + cabinet});
    EXPECT_EQ(MsiDatabaseCommit(database), UINT(ERROR_SUCCESS));
    MsiCloseHandle(database);
}

// The package's files come out of its cabinet in a folder whose name the ANSI code page cannot
// spell (the tests' Wine has 1252), and a package naming a drive's file is refused there.
TEST(PackageFiles, APackageIsWrittenIntoAFolderWithAChineseName)
{
    QTemporaryDir scratch;
    for (const bool evil : {false, true}) {
        Upgrade upgrade;
        if (evil) upgrade.files[1].fileName = QStringLiteral("C:evil.dll");
        // The copy: in 双色球工具/, the package in its temp/ as the upgrade program leaves it.
        const QString copy = upgrade.folder.file(QStringLiteral("双色球工具/xylp_ssq"));
        ASSERT_TRUE(QDir().mkpath(copy + "/temp/ssq_sj-Ab12Cd"));
        for (const char* name : {"xylp_ssq.exe", "lib/TavrelCoolButton.dll", "qt.conf"}) {
            QDir().mkpath(QFileInfo(copy + "/" + name).absolutePath());
            ASSERT_TRUE(QFile::copy(upgrade.folder.file(name), copy + "/" + name));
        }
        const QString package = copy + "/temp/ssq_sj-Ab12Cd/ssq_sj.msi";
        makePackage(upgrade, QDir(scratch.path()).filePath("made.msi"), scratch.path());
        QFile::remove(package);
        ASSERT_TRUE(QFile::rename(QDir(scratch.path()).filePath("made.msi"), package));
        const auto before = treeOf(copy);
        // Checked before anything is closed or written, its cabinets not read.
        EXPECT_EQ(packageFilesFault(package, copy).contains(QStringLiteral("“C:evil.dll”（含有冒号）")), evil) << qPrintable(packageFilesFault(package, copy));
        EXPECT_EQ(packageFilesFault(package, copy).isEmpty(), !evil);
        QString message;
        const bool written = writePackageFiles(package, copy, &message);
        if (evil) {
            EXPECT_FALSE(written);
            EXPECT_TRUE(message.contains(QStringLiteral("“C:evil.dll”（含有冒号）"))) << qPrintable(message);
            EXPECT_EQ(differences(before, treeOf(copy)), "");
            EXPECT_FALSE(QFileInfo::exists(QStringLiteral("C:/evil.dll")));
            continue;
        }
        ASSERT_TRUE(written) << qPrintable(message);
        for (const PackageFileRow& f : upgrade.files) {
            QFile file(copy + "/" + programFilePlan(upgrade.directories, {f}, "INSTALLDIR", copy).at(0).relative);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly) && file.readAll() == upgrade.content.at(f.key)) << qPrintable(file.fileName());
        }
    }
}
#endif

// A cut of the course is set for a scope and restores the one before; a cut set by a test ends a
// course that runs on another thread (the upgrade window writes off its own).
TEST(CourseHooks, ACutNestsAndReachesTheCourseOnAnotherThread)
{
    EXPECT_EQ(PlacingCut::current(), nullptr);
    {
        PlacingCut outer(5);
        {
            const PlacingCut inner(1);
            EXPECT_FALSE(placingGoesOn());
            EXPECT_TRUE(inner.ended());
        }
        ASSERT_EQ(PlacingCut::current(), &outer);
        EXPECT_FALSE(outer.ended());
        int steps = 0;
        std::thread writer([&steps] {
            while (placingGoesOn()) ++steps;
        });
        writer.join();
        EXPECT_EQ(steps, 4);
        EXPECT_TRUE(outer.ended());
    }
    EXPECT_EQ(PlacingCut::current(), nullptr);
    EXPECT_TRUE(placingGoesOn());
}

// The course's own step, as putFilesInPlace and every recovery take it, is on the disk when it
// returns: its folder synced. (Windows writes a move through to the disk itself: no folder is
// synced there.)
#ifndef _WIN32
TEST(CourseHooks, TheCoursesRenameSyncsItsFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = QFileInfo(dir.path()).absoluteFilePath();
    QFile file(folder + "/three");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    FolderSyncsSeen seen;
    QString cause;
    ASSERT_TRUE(systemRename()(folder + "/three", folder + "/four", &cause)) << cause.toStdString();
    EXPECT_EQ(seen.folders(), QStringList{folder});
}
#endif

}  // namespace
}  // namespace xylp
