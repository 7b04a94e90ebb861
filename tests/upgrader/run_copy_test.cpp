// The upgrade program's run copy: what it is made of, the arguments it is started with, the folder
// it works on, and the earlier copies the next start removes.
#include "platform/conventions.h"
#include "platform/instance_key.h"
#include "platform/single_instance.h"
#include "platform/ui/shell.h"
#include "support/interrupted_upgrade.h"
#include "support/temp_program.h"
#include "upgrader/package_install.h"
#include "upgrader/run_copy.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

namespace xylp::test {
namespace {

// Every file below folder (links too), relative to it, in order.
QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// A program folder as the release ships it, with the user's and the program's own files beside (and,
// unless told otherwise, links to a file and to a plugin folder outside it).
struct ShippedFolder {
    TempProgramFolder folder;
    QTemporaryDir outside;
    const QStringList program = {"Qt6Core.dll", "libxlsxwriter.dll", "platforms/qwindows.dll", "qt.conf",
                                 "styles/qmodernwindowsstyle.dll", "imageformats/qico.dll", "translations/qt_zh_CN.qm",
                                 "xylpssq_sj.exe"};
    explicit ShippedFolder(bool withLinks = true)
    {
        for (const QString& name : program) folder.writeBytes(name, name.toUtf8());
        QFile::setPermissions(folder.file("xylpssq_sj.exe"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Nothing of these is the run copy's.
        for (const char* name : {"xylp_ssq.exe", "data/data_ssq.txt", "FLT.RND", "我的号码.txt", "temp/old.dll", "data/x.dll",
                                    "platforms/readme.txt", "translations/notes.txt", "Temp_data.txt"})
            folder.writeBytes(name, "not the run copy's");
        QFile outsideFile(outside.filePath("secret.dll"));
        outsideFile.open(QIODevice::WriteOnly);
        outsideFile.write("outside");
        outsideFile.close();
        QDir().mkpath(outside.filePath("tls"));
        QFile(outside.filePath("tls/qopensslbackend.dll")).open(QIODevice::WriteOnly);
#ifndef _WIN32
        // Links, to a file and to a plugin folder outside: never followed.
        if (withLinks) {
            QFile::link(outside.filePath("secret.dll"), folder.file("evil.dll"));
            QFile::link(outside.filePath("tls"), folder.file("tls"));
        }
#endif
    }
};

TEST(RunCopy, IsMadeOfTheProgramAndWhatItLoadsOnlyInAFreshPrivateFolder)
{
    ShippedFolder shipped;
    QStringList wanted = shipped.program;
    wanted.sort();
    QStringList files = upgrader::runCopyFiles(shipped.folder.path(), "xylpssq_sj.exe");
    files.sort();
    EXPECT_EQ(files.join(u' ').toStdString(), wanted.join(u' ').toStdString());

    const QTemporaryDir place;
    QString cause;
    const QString copy = upgrader::makeRunCopy(shipped.folder.path(), files, place.path(), &cause);
    ASSERT_FALSE(copy.isEmpty()) << cause.toStdString();
    EXPECT_EQ(QFileInfo(copy).absolutePath(), QFileInfo(place.path()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(copy).fileName().contains(QRegularExpression("^upgrade-run-[A-Za-z0-9]{6}$"))) << copy.toStdString();
    EXPECT_EQ(filesBelow(copy).join(u' ').toStdString(), wanted.join(u' ').toStdString());
    for (const QString& name : wanted) {
        QFile file(copy + '/' + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_EQ(file.readAll(), name.toUtf8()) << name.toStdString();
    }
#ifndef _WIN32
    EXPECT_EQ(QFileInfo(copy).permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                               QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
              QFileDevice::Permissions()) << "open to others";
#endif
    // A second copy is a folder of its own.
    const QString second = upgrader::makeRunCopy(shipped.folder.path(), files, place.path(), &cause);
    EXPECT_FALSE(second.isEmpty());
    EXPECT_NE(second, copy);
}

// A copy that cannot be made whole (a file that cannot be read or written: disk full ...) names the
// file and leaves nothing; so does a start whose copy cannot be started, and the folder's program is
// never started instead.
TEST(RunCopy, ACopyThatCannotBeMadeOrStartedNamesWhyAndLeavesNothing)
{
    ShippedFolder shipped;
    const QTemporaryDir place;
    QString cause;
    EXPECT_EQ(upgrader::makeRunCopy(shipped.folder.path(), {"Qt6Core.dll", "gone.dll"}, place.path(), &cause), QString());
    EXPECT_TRUE(cause.contains("gone.dll")) << cause.toStdString();
    EXPECT_EQ(QDir(place.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());

    const InstanceScope scope(QUuid::createUuid().toString());
    Shell::Script shell;
    cause.clear();
    EXPECT_FALSE(upgrader::startRunCopy(shipped.folder.path(), "missing.exe", {}, place.path(), &cause, 0));
    EXPECT_TRUE(cause.contains("missing.exe")) << cause.toStdString();
    EXPECT_TRUE(shell.calls().empty());
    EXPECT_EQ(QDir(place.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

// A run copy that would lack what the program needs to start is never made nor started: the start
// names what is missing in the program's words (a folder or file of the copy's kind that is a link,
// which the copy leaves out; Qt's platform plugin; the program itself).
TEST(RunCopy, ACopyThatWouldLackWhatTheProgramNeedsIsNeverMade)
{
    const struct {
        const char* name;
        std::function<void(ShippedFolder&)> change;
        const char* named;  // in the cause, below the folder; nullptr: the copy is made
    } cases[] = {
        {"as shipped", [](ShippedFolder&) {}, nullptr},
        {"no platform plugin", [](ShippedFolder& s) { QFile::remove(s.folder.file("platforms/qwindows.dll")); }, "platforms/qwindows.dll"},
        {"no program", [](ShippedFolder& s) { QFile::remove(s.folder.file("xylpssq_sj.exe")); }, "xylpssq_sj.exe"},
#ifndef _WIN32
        {"the plugin folder a link",
         [](ShippedFolder& s) {
             ASSERT_TRUE(QDir(s.folder.path()).rename("platforms", "platforms-moved"));
             ASSERT_TRUE(QFile::link(s.folder.file("platforms-moved"), s.folder.file("platforms")));
         },
         "platforms"},
        {"a library a link",
         [](ShippedFolder& s) {
             ASSERT_TRUE(QDir(s.folder.path()).rename("Qt6Core.dll", "Qt6Core-moved.bin"));
             ASSERT_TRUE(QFile::link(s.folder.file("Qt6Core-moved.bin"), s.folder.file("Qt6Core.dll")));
         },
         "Qt6Core.dll"},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const InstanceScope scope(QUuid::createUuid().toString());
        ShippedFolder shipped(false);
        ASSERT_NO_FATAL_FAILURE(c.change(shipped));
        const QString lack = upgrader::runCopyLack(shipped.folder.path(), "xylpssq_sj.exe");
        if (!c.named) {
            EXPECT_EQ(lack, QString());
            continue;
        }
        EXPECT_TRUE(lack.contains(QStringLiteral("“%1”").arg(shownPath(shipped.folder.file(c.named))))) << lack.toStdString();
        const QTemporaryDir place;
        Shell::Script shell;
        QString cause;
        EXPECT_FALSE(upgrader::startRunCopy(shipped.folder.path(), "xylpssq_sj.exe", {}, place.path(), &cause, 0));
        EXPECT_EQ(cause, lack);
        EXPECT_TRUE(shell.calls().empty());
        EXPECT_EQ(QDir(place.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }
}

// A start from the program folder removes the copies earlier starts left (not one still running),
// makes its own and starts it there, with the program folder named and the start's own arguments
// after it; what the copy reads back is that folder and those arguments.
TEST(RunCopy, TheStartRemovesEarlierCopiesAndStartsItsOwnNamingTheFolder)
{
    const InstanceScope scope(QUuid::createUuid().toString());
    const ShippedFolder shipped(false);
    const QTemporaryDir place;
    QString cause;
    const QStringList files = upgrader::runCopyFiles(shipped.folder.path(), "xylpssq_sj.exe");
    const QString ended = upgrader::makeRunCopy(shipped.folder.path(), files, place.path(), &cause);
    const QString running = upgrader::makeRunCopy(shipped.folder.path(), files, place.path(), &cause);
    ASSERT_FALSE(ended.isEmpty() || running.isEmpty()) << cause.toStdString();
    const std::unique_ptr<SingleInstance> held = upgrader::holdRunCopy(running, 0);
    ASSERT_TRUE(held);

    Shell::Script shell;
    // No copy runs (the start is scripted): none takes its lock, and the start says so.
    {
        const QTemporaryDir elsewhere;
        EXPECT_FALSE(upgrader::startRunCopy(shipped.folder.path(), "xylpssq_sj.exe", {}, elsewhere.path(), &cause, 0));
        EXPECT_TRUE(cause.contains(QStringLiteral("没有开始运行"))) << cause.toStdString();
    }
    // The copy takes its lock as it starts (here on its behalf, once its folder is there).
    std::atomic<bool> done = false, copyStarted = false;
    // (A thread of Qt's own: the start uses Qt there.)
    const std::unique_ptr<QThread> starting(QThread::create([&] {
        copyStarted = upgrader::startRunCopy(shipped.folder.path(), "xylpssq_sj.exe", {"--remove-leftovers", "{code}"}, place.path(), &cause, 60000);
        done = true;
    }));
    starting->start();
    std::unique_ptr<SingleInstance> copyRuns;
    while (!done && !copyRuns) {
        for (const QFileInfo& copy : QDir(place.path()).entryInfoList({"upgrade-run-*"}, QDir::Dirs | QDir::NoDotAndDotDot))
            if (copy.filePath() != ended && copy.filePath() != running && !copyRuns) copyRuns = upgrader::holdRunCopy(copy.filePath(), 0);
        QThread::msleep(5);
    }
    starting->wait();
    ASSERT_TRUE(copyStarted) << cause.toStdString();
    ASSERT_EQ(shell.calls().size(), 2u);
    const Shell::Call& started = shell.calls()[1];
    const QString copy = started.workdir;
    EXPECT_EQ(QFileInfo(copy).absolutePath(), QFileInfo(place.path()).absoluteFilePath());
    EXPECT_EQ(started.target, QDir(copy).filePath("xylpssq_sj.exe"));
    EXPECT_EQ(started.arguments,
              QStringList({"--program-folder", QDir::toNativeSeparators(shipped.folder.path()), "--remove-leftovers", "{code}"}));
    EXPECT_EQ(filesBelow(copy).size(), shipped.program.size());
    EXPECT_FALSE(QFileInfo::exists(ended)) << "an earlier copy stayed";
    EXPECT_TRUE(QFileInfo::exists(running + "/xylpssq_sj.exe")) << "a running copy was removed";

    const upgrader::ProgramStart start = upgrader::readProgramStart(QStringList{started.target} + started.arguments, copy);
    EXPECT_TRUE(start.named);
    EXPECT_EQ(QDir::fromNativeSeparators(start.programFolder), shipped.folder.path());
    EXPECT_EQ(start.arguments, QStringList({"--remove-leftovers", "{code}"}));
}

// The folder named twice is no start: it says so.
TEST(RunCopy, AStartReadsTheFolderItWorksOnAndItsArguments)
{
    const QString twice = QStringLiteral("“--program-folder”只能给出一次");
    const struct {
        QStringList arguments;
        QString folder;
        QStringList rest;
        bool named;
        QString fault;
    } cases[] = {
        {{"xylpssq_sj.exe"}, "C:/program", {}, false, {}},
        {{"xylpssq_sj.exe", "--remove-leftovers", "{code}"}, "C:/program", {"--remove-leftovers", "{code}"}, false, {}},
        {{"xylpssq_sj.exe", "--program-folder", "D:/星渊/xylp_ssq", "--remove-leftovers", "{code}"}, "D:/星渊/xylp_ssq",
         {"--remove-leftovers", "{code}"}, true, {}},
        {{"xylpssq_sj.exe", "--remove-leftovers", "{code}", "--program-folder", "D:/x"}, "D:/x", {"--remove-leftovers", "{code}"}, true, {}},
        {{"xylpssq_sj.exe", "--program-folder"}, "C:/program", {"--program-folder"}, false, {}},
        {{"xylpssq_sj.exe", "--program-folder", "D:/x", "--program-folder", "E:/y"}, "E:/y", {}, true, twice},
        {{"xylpssq_sj.exe", "--program-folder", "D:/x", "--program-folder", "D:/x"}, "D:/x", {}, true, twice},
    };
    for (const auto& c : cases) {
        const upgrader::ProgramStart start = upgrader::readProgramStart(c.arguments, "C:/program");
        EXPECT_EQ(start.programFolder, c.folder) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(start.arguments, c.rest) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(start.named, c.named) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(start.fault, c.fault) << c.arguments.join(u' ').toStdString();
    }
}

// The upgrade program works only on a program folder of this product: both programs there (no
// link), its upgrade program the very program started (the run copy was made from it); two files of
// those names that are not (empty, another program) make none. A start naming the folder it runs
// from is no run copy's.
TEST(RunCopy, OnlyAProgramFolderIsWorkedOnAndItsOwnFolderNamedIsNoRunCopy)
{
    const QTemporaryDir running;
    const QString program = running.filePath("xylpssq_sj.exe");
    {
        QFile file(program);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("MZ the upgrade program started");
    }
    TempProgramFolder folder;
    const auto isProgramFolder = [&] { return upgrader::isProgramFolder(folder.path(), program); };
    EXPECT_FALSE(isProgramFolder());
    folder.writeBytes(upgrader::kWorkstationProgram, "");
    folder.writeBytes(upgrader::kUpgradeProgram, "");
    EXPECT_FALSE(isProgramFolder()) << "two empty files";
    folder.writeBytes(upgrader::kWorkstationProgram, "MZ the workstation");
    QFile::remove(folder.file(upgrader::kUpgradeProgram));
    EXPECT_FALSE(isProgramFolder());
    for (const char* other : {"", "MZ another program", "MZ the upgrade program started, and more"}) {
        folder.writeBytes(upgrader::kUpgradeProgram, other);
        EXPECT_FALSE(isProgramFolder()) << other;
    }
    QFile::remove(folder.file(upgrader::kUpgradeProgram));
#ifndef _WIN32
    ASSERT_TRUE(QFile::copy(program, folder.file("elsewhere")));
    ASSERT_TRUE(QFile::link(folder.file("elsewhere"), folder.file(upgrader::kUpgradeProgram)));
    EXPECT_FALSE(isProgramFolder()) << "a link is no program";
    QFile::remove(folder.file(upgrader::kUpgradeProgram));
#endif
    ASSERT_TRUE(QFile::copy(program, folder.file(upgrader::kUpgradeProgram)));
    EXPECT_TRUE(isProgramFolder());

    const QTemporaryDir other;
    EXPECT_FALSE(upgrader::readProgramStart({"xylpssq_sj", "--program-folder", folder.path() + "/."}, folder.path()).named);
    EXPECT_TRUE(upgrader::readProgramStart({"xylpssq_sj", "--program-folder", folder.path()}, other.path()).named);
}

// Earlier copies go, but only folders of the run copies' naming directly in their place, never
// through a link, and never one a running copy holds.
TEST(RunCopy, OnlyEarlierCopiesOfOurOwnNamingGoAndNothingThroughALink)
{
    const InstanceScope scope(QUuid::createUuid().toString());
    const QTemporaryDir place, outside;
    const auto write = [](const QString& path) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("x");
    };
    write(place.filePath("upgrade-run-Ab12Cd/xylpssq_sj.exe"));
    write(place.filePath("upgrade-run-Ab12Cd/platforms/qwindows.dll"));
    write(place.filePath("upgrade-run-Zz99Yy/xylpssq_sj.exe"));
    write(place.filePath("upgrade-run-toolong/kept.txt"));
    write(place.filePath("other/kept.txt"));
    write(outside.filePath("folder/kept.txt"));
#ifndef _WIN32
    ASSERT_TRUE(QFile::link(outside.filePath("folder"), place.filePath("upgrade-run-Ab12Cd/link")));
    ASSERT_TRUE(QFile::link(outside.filePath("folder"), place.filePath("upgrade-run-Link00")));
#endif
    const std::unique_ptr<SingleInstance> running = upgrader::holdRunCopy(place.filePath("upgrade-run-Zz99Yy"), 0);
    ASSERT_TRUE(running);
    upgrader::removeEarlierRunCopies(place.path());
    EXPECT_FALSE(QFileInfo::exists(place.filePath("upgrade-run-Ab12Cd")));
    EXPECT_TRUE(QFileInfo::exists(place.filePath("upgrade-run-Zz99Yy/xylpssq_sj.exe")));
    EXPECT_TRUE(QFileInfo::exists(place.filePath("upgrade-run-toolong/kept.txt")));
    EXPECT_TRUE(QFileInfo::exists(place.filePath("other/kept.txt")));
    EXPECT_TRUE(QFileInfo::exists(outside.filePath("folder/kept.txt")));
#ifndef _WIN32
    EXPECT_TRUE(QFileInfo(place.filePath("upgrade-run-Link00")).isSymLink());
#endif
}

#ifdef XYLP_UPGRADER_PROGRAM
// The upgrade program works on the folder its arguments name, not its own: the removal's leftovers
// are taken there, and an upgrade ended midway there is undone at its start.
TEST(RunCopy, TheProgramWorksOnTheFolderItsArgumentsName)
{
    TempProgramFolder folder;
    folder.writeBytes("temp/ssq_sj-Ab12Cd/download/part", "an earlier upgrade's download");
    folder.writeBytes("temp/notes.txt", "the user's");
    const QString program = QStringLiteral(XYLP_UPGRADER_PROGRAM);
    folder.writeBytes(upgrader::kWorkstationProgram, "a program");
    ASSERT_TRUE(QFile::copy(program, folder.file(upgrader::kUpgradeProgram)));
    EXPECT_EQ(QProcess::execute(program, {"--program-folder", folder.path(), "--remove-leftovers", "{00000000-0000-0000-0000-000000000001}"}), 0);
    EXPECT_FALSE(QFileInfo::exists(folder.file("temp/ssq_sj-Ab12Cd")));
    EXPECT_EQ(folder.readBytes("temp/notes.txt"), "the user's");

#ifndef _WIN32  // (the program folder's Qt has no offscreen platform on Windows)
    // An upgrade ended once the library was swapped.
    folder.writeBytes("TavrelCoolButton.dll", "the library");
    endAnUpgradeOnceSwapped(folder.path(), "TavrelCoolButton.dll", "the new library");
    ASSERT_TRUE(placingInterrupted(folder.path()));
    QProcess window;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    window.setProcessEnvironment(environment);
    window.start(program, {"--program-folder", folder.path()});
    ASSERT_TRUE(window.waitForStarted());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !placingInterrupted(folder.path()); }, 30000)) << "the named folder was not recovered";
    window.kill();
    window.waitForFinished();
    EXPECT_EQ(folder.readBytes("TavrelCoolButton.dll"), "the library");

    // Handed a course by the workstation's start: the course undone, the workstation started, and
    // the program ends by itself.
    endAnUpgradeOnceSwapped(folder.path(), "TavrelCoolButton.dll", "the new library");
    folder.writeBytes("xylp_ssq", "#!/bin/sh\ntouch started\n");
    QFile::setPermissions(folder.file("xylp_ssq"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcess finish;
    finish.setProcessEnvironment(environment);
    finish.start(program, {"--program-folder", folder.path(), "--finish-upgrade"});
    ASSERT_TRUE(finish.waitForFinished(30000));
    EXPECT_EQ(finish.exitCode(), 0);
    EXPECT_FALSE(placingInterrupted(folder.path()));
    EXPECT_EQ(folder.readBytes("TavrelCoolButton.dll"), "the library");
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(folder.file("started")); }, 10000)) << "the workstation was not started";
#endif
}
#endif

}  // namespace
}  // namespace xylp::test
