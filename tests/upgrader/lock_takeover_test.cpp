// What a crash, an editor or another process can leave at the path of a program's lock: only a
// live holder of the lock file holds it. Every other thing there is taken over, a link is never
// followed, a pipe is never read, a file with another name is never written, a folder with files in
// it is named and never emptied, and so is a file this user can neither open nor remove, with the
// cause, for the workstation and for the upgrade program alike, on both systems.
#include "core/shared_state.h"
#include "core/ui/startup.h"
#include "platform/close_channel.h"
#include "platform/instance_key.h"
#include "platform/single_instance.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/shell.h"
#include "support/close_request.h"
#include "support/command.h"
#include "support/http_server.h"
#include "support/interrupted_upgrade.h"
#include "support/needs.h"
#include "support/temp_program.h"
#include "support/workstation_process.h"
#include "upgrader/package_install.h"
#include "upgrader/run_copy.h"
#include "upgrader/signing_key.h"
#include "upgrader/ui/installer_wait.h"
#include "upgrader/ui/upgrade_window.h"
#include "upgrader/upgrade_start.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUuid>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#ifdef _WIN32
#include <windows.h>
#endif
#ifndef _WIN32
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace xylp::test {
namespace {

const QString kAnotherCopyRuns = QStringLiteral("该程序已经处于运行状态!请使用Ctrl+Alt+Del键关闭此任务。");
const QString kAnotherUpgradeRuns = QStringLiteral("> 另一个升级程序正在升级");

// A program started over a program folder: whether it went on or refused because another copy
// holds its lock (with the text it said so in), and everything it said.
struct Start {
    bool refused = false;
    bool wentOn = false;
    QString said;
};

struct Program {
    const char* name;
    QString lockTitle;
    std::function<Start(const QString& folder, const QString& settings)> start;
};

Start startWorkstation(const QString& folder, const QString& settings)
{
    MsgBox::Script script;
    Workstation station({folder, settings, true});
    const bool started = station.start();
    return {script.texts().contains(kAnotherCopyRuns), started, script.texts().join(u'\n')};
}

// The upgrade program begins an upgrade (a server that publishes nothing: it then ends at the
// checksum).
Start startUpgrade(const QString& folder, const QString&)
{
    HttpServer server;
    upgrader::Form1 window(folder, server.url({}));
    window.show();
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("cmdBegin")), Qt::LeftButton);
    const bool refused = window.logLines().contains(kAnotherUpgradeRuns);
    const bool wentOn = window.stage() != upgrader::Stage::Idle;
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.stage() == upgrader::Stage::Idle; }, 10000));
    return {refused, wentOn, window.logLines().join(u'\n')};
}

// An upgrade of a program folder begun, fetching its checksum, which the server sends slowly.
struct FetchingUpgrade {
    HttpServer server;
    std::unique_ptr<upgrader::Form1> window;
    explicit FetchingUpgrade(const QString& folder)
    {
        HttpServer::Reply slow;
        slow.body = QByteArray(2000, ' ');
        slow.chunkBytes = 8;
        slow.chunkDelayMs = 100;
        server.serve(QStringLiteral("/ssq_soft/ssq_sj.msi.sha256"), slow);
        window = std::make_unique<upgrader::Form1>(folder, server.url({}));
        window->show();
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdBegin")), Qt::LeftButton);
    }
};

// Frees a start that waits on a pipe: when the start has not come back by the deadline, the pipe is
// opened once by this thread, which lets a reader blocked in it go on (and the test fail).
class Deadline {
public:
    Deadline(const QString& path, std::chrono::seconds limit)
        : watcher_([this, fifo = QFile::encodeName(path), limit] {
              std::unique_lock lock(mutex_);
              if (cv_.wait_for(lock, limit, [this] { return done_; })) return;
              passed_ = true;
#ifndef _WIN32
              const int fd = ::open(fifo.constData(), O_RDWR | O_NONBLOCK);
              if (fd >= 0) ::close(fd);
#endif
          })
    {
    }
    ~Deadline() { finish(); }
    // True when the deadline passed before the start came back.
    bool finish()
    {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        cv_.notify_all();
        if (watcher_.joinable()) watcher_.join();
        return passed_;
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool done_ = false;
    bool passed_ = false;
    std::thread watcher_;
};

// A program that ends at once, and one that runs until it is killed (or its input ends).
#ifdef _WIN32
const QString kEndsAtOnce = QStringLiteral("cmd.exe");
const QStringList kEndsAtOnceArgs = {QStringLiteral("/c"), QStringLiteral("exit")};
const QString kRuns = QStringLiteral("cmd.exe");
const QStringList kRunsArgs = {QStringLiteral("/c"), QStringLiteral("pause")};
#else
const QString kEndsAtOnce = QStringLiteral("true");
const QStringList kEndsAtOnceArgs = {};
const QString kRuns = QStringLiteral("sleep");
const QStringList kRunsArgs = {QStringLiteral("600")};
#endif

// The number of a process that has ended.
qint64 endedProcess()
{
    QProcess p;
    p.start(kEndsAtOnce, kEndsAtOnceArgs);
    if (!p.waitForStarted()) return 0;
    const qint64 pid = p.processId();
    p.waitForFinished();
    return pid;
}

TEST(LockTakeover, OnlyALiveProcessHoldsALock)
{
    QProcess running;  // another copy, live for the whole test
    running.start(kRuns, kRunsArgs);
    ASSERT_TRUE(running.waitForStarted());
    const QByteArray livePid = QByteArray::number(running.processId()) + '\n';
    const qint64 ended = endedProcess();
    ASSERT_GT(ended, 0);

    struct Place {
        QString lock;   // the lock's path
        QString other;  // a file beside the program folder, for links to point to
    };
    // What the start must do: go on (taking the lock over), refuse for a running copy, or refuse
    // naming what is in the way.
    enum class Then { TakesOver, RunningCopy, Named };
    // What the lock file found at the path denies this user (LockFileDenied; the tests run as root,
    // whom a file's permissions do not shut out).
    enum class Denies { Nothing, Opening, OpeningAndRemoval };
    struct Case {
        const char* name;
        std::function<void(const Place&)> plant;
        Then then = Then::TakesOver;
        Denies denies = Denies::Nothing;
    };
    // The lock file a live copy holds, as it holds it: open, and on Linux with its flock; sharing no
    // deletion on Windows.
#ifdef _WIN32
    HANDLE held = INVALID_HANDLE_VALUE;
    const auto holdOpen = [&](const QString& path, const QByteArray& bytes) {
        const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
        held = CreateFileW(native.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        EXPECT_TRUE(held != INVALID_HANDLE_VALUE && WriteFile(held, bytes.constData(), DWORD(bytes.size()), &written, nullptr));
    };
    const auto letGo = [&] {
        if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
        held = INVALID_HANDLE_VALUE;
    };
#else
    int held = -1;
    const auto holdOpen = [&](const QString& path, const QByteArray& bytes) {
        held = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        EXPECT_TRUE(held >= 0 && ::write(held, bytes.constData(), size_t(bytes.size())) == bytes.size() && ::flock(held, LOCK_EX | LOCK_NB) == 0);
    };
    const auto letGo = [&] {
        if (held >= 0) ::close(held);
        held = -1;
    };
#endif
    auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::NewOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    };
#ifndef _WIN32
    auto link = [](const QString& target, const QString& path) { ASSERT_TRUE(QFile::link(target, path)); };
#endif
    auto hardLink = [](const QString& target, const QString& path) {
#ifdef _WIN32
        ASSERT_TRUE(CreateHardLinkW(QDir::toNativeSeparators(path).toStdWString().c_str(),
                                    QDir::toNativeSeparators(target).toStdWString().c_str(), nullptr));
#else
        ASSERT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()), 0);
#endif
    };
    // No permission at all (Linux: mode 000; Windows: read-only, the least Windows files can be
    // given: Qt sets no permissions there without a read one), as a copy killed meanwhile left it.
    auto shutOut = [](const QString& path) {
#ifdef _WIN32
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
        ASSERT_TRUE(GetFileAttributesW(QDir::toNativeSeparators(path).toStdWString().c_str()) & FILE_ATTRIBUTE_READONLY);
#else
        ASSERT_TRUE(QFile::setPermissions(path, {}));
#endif
    };
    const std::vector<Case> cases = {
        {"nothing there", [](const Place&) {}},
        {"an empty file (a crash before the holder was written)", [&](const Place& p) { write(p.lock, {}); }},
        {"junk bytes", [&](const Place& p) { write(p.lock, QByteArray("\x00\xff\x7f 12ab\n\n-1\n", 14)); }},
        {"a process number without its line end", [&](const Place& p) { write(p.lock, livePid.trimmed() + "x"); }},
#ifndef _WIN32  // symbolic links and named pipes in a folder: Linux only
        {"a dangling link", [&](const Place& p) { link(p.other + QStringLiteral(".nowhere"), p.lock); }},
        {"a link to another file (naming a live process)",
         [&](const Place& p) {
             write(p.other, livePid);
             link(p.other, p.lock);
         }},
        {"a pipe", [](const Place& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p.lock).constData(), 0600), 0); }},
#endif
        {"an empty folder", [](const Place& p) { ASSERT_TRUE(QDir().mkdir(p.lock)); }},
        {"a folder with a file in it",
         [&](const Place& p) {
             ASSERT_TRUE(QDir().mkdir(p.lock));
             write(p.lock + QStringLiteral("/kept.txt"), livePid);
         },
         Then::Named},
        {"a hard link to a file of the user's (naming a live process)",
         [&](const Place& p) {
             write(p.other, livePid);
             hardLink(p.other, p.lock);
         }},
        {"a file this user may not open (left so by a killed copy), in the user's own folder",
         [&](const Place& p) {
             write(p.lock, livePid);
             shutOut(p.lock);
         },
         Then::TakesOver, Denies::Opening},
        {"a file this user may neither open nor remove (immutable)", [&](const Place& p) { write(p.lock, livePid); }, Then::Named,
         Denies::OpeningAndRemoval},
        {"a process that has ended", [&](const Place& p) { write(p.lock, QByteArray::number(ended) + '\n'); }},
        {"a live copy holding its lock file", [&](const Place& p) { holdOpen(p.lock, livePid); }, Then::RunningCopy},
        {"a live process's number in a file nobody holds (an ended copy's number given again)",
         [&](const Place& p) { write(p.lock, livePid); }},
    };
    const Program programs[] = {
        {"workstation", kProductTitle, startWorkstation},
        {"upgrade program", QStringLiteral("星渊罗盘双色球版升级程序"), startUpgrade},
    };
    for (const Program& program : programs) {
        // One program folder and settings for all cases; each case has a lock of its own scope.
        const TempProgramFolder folder(true);
        const QTemporaryDir settings;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(program.name) + ": " + c.name);
            const InstanceScope scope(QUuid::createUuid().toString());
            QFile::remove(folder.file(QStringLiteral("other")));
            const Place place{SingleInstance(program.lockTitle, folder.path()).lockFilePath(), folder.file(QStringLiteral("other"))};
            c.plant(place);
            if (::testing::Test::HasFatalFailure()) return;
            const QByteArray otherBefore = QFile::exists(place.other) ? folder.readBytes(QStringLiteral("other")) : QByteArray();

            Deadline deadline(place.lock, std::chrono::seconds(30));
            std::optional<LockFileDenied> denied;
            if (c.denies != Denies::Nothing) denied.emplace(c.denies == Denies::Opening);
            const Start start = program.start(folder.path(), settings.path());
            denied.reset();
            ASSERT_FALSE(deadline.finish()) << "the start waited on what is at the lock's path";

            EXPECT_EQ(start.refused, c.then == Then::RunningCopy) << start.said.toStdString();
            EXPECT_EQ(start.wentOn, c.then == Then::TakesOver) << start.said.toStdString();
            const QFileInfo left(place.lock);
            if (c.then == Then::RunningCopy) {
                QFile kept(place.lock);
                EXPECT_TRUE(left.isFile() && !left.isSymLink() && kept.open(QIODevice::ReadOnly) && kept.readAll() == livePid)
                    << "the live holder's lock stays as it was";
            } else if (c.then == Then::Named) {
                EXPECT_TRUE(start.said.contains(QDir::toNativeSeparators(place.lock))) << start.said.toStdString();
                if (left.isDir()) {
                    QFile kept(place.lock + QStringLiteral("/kept.txt"));
                    EXPECT_TRUE(kept.open(QIODevice::ReadOnly) && kept.readAll() == livePid) << "the folder is never emptied";
                } else {
                    QFile kept(place.lock);
                    EXPECT_TRUE(kept.open(QIODevice::ReadOnly) && kept.readAll() == livePid) << "the file stays as it was";
                    // The cause, in the system's words for a removal refused.
#ifdef _WIN32
                    const QString refused = qt_error_string(ERROR_ACCESS_DENIED);
#else
                    const QString refused = qt_error_string(EPERM);
#endif
                    EXPECT_TRUE(start.said.contains(refused)) << start.said.toStdString();
                }
            } else {
                // Taken over, then released when the program ended: nothing is left at the path.
                EXPECT_FALSE(left.exists() || left.isSymLink()) << "left: " << left.size() << " bytes";
            }
            // A link's target is never touched.
            if (!otherBefore.isEmpty()) {
                EXPECT_TRUE(QFileInfo(place.other).isFile());
                EXPECT_EQ(folder.readBytes(QStringLiteral("other")), otherBefore);
            }
            letGo();
            QFile::setPermissions(place.lock, QFile::ReadOwner | QFile::WriteOwner);
            QFile::remove(place.lock);
            QDir(place.lock).removeRecursively();
        }
    }
    running.kill();
    running.waitForFinished();
}

// A signed package published for the upgrade of a program folder, the publisher's key in its key
// file; what the upgrade hands over is recorded (and, when told, given to a stand-in installer).
struct PublishedPackage {
    HttpServer server;
    SigningKey key;
    Shell::Script shell;
    explicit PublishedPackage(const TempProgramFolder& folder)
    {
        const QByteArray bytes(2560, 'p');
        folder.writeBytes(QStringLiteral("data/upgrade_key.pub"), key.publicKeyLine());
        server.serve(QStringLiteral("/ssq_soft/ssq_sj.msi"), bytes);
        server.serve(QStringLiteral("/ssq_soft/ssq_sj.msi.sha256"), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() + '\n');
        server.serve(QStringLiteral("/ssq_soft/ssq_sj.msi.sig"), key.signatureLine(bytes));
    }
};

// The folder's upgrade handed to the stand-in installer, which runs until the file cancelled names
// exists; the window gone, as the program does once it has closed: the hand-off outlives it.
void handOffToInstaller(const TempProgramFolder& folder, PublishedPackage& published, const QString& cancelled,
                        std::unique_ptr<upgrader::HandOff>* handOff)
{
    published.shell.runInstaller(QStringLiteral(XYLP_INSTALLER_PROBE), {cancelled});
    auto window = std::make_unique<upgrader::Form1>(folder.path(), published.server.url({}));
    window->show();
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdBegin")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible() || window->stage() == upgrader::Stage::Idle; }, 10000));
    ASSERT_EQ(window->stage(), upgrader::Stage::Ending) << window->logLines().join(u'\n').toStdString();
    *handOff = window->takeHandOff();
    window.reset();
    ASSERT_TRUE(*handOff);
    ASSERT_FALSE((*handOff)->installer.ended());
}

// The upgrade program of a folder whose workstation another start runs, with another spelling of
// the folder (Windows: in capitals) or in another environment (Linux: another session's
// XDG_RUNTIME_DIR): it asks that very workstation to close and hands the package over only once it
// has ended.
TEST(LockTakeover, AnUpgradeStartedAnotherWayWaitsForTheRunningWorkstation)
{
    const TempProgramFolder folder(true);
    const QTemporaryDir settings, session;
    PublishedPackage published(folder);
#ifdef _WIN32
    WorkstationProcess workstation(folder.path().toUpper(), settings.path());
#else
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), session.path());
    WorkstationProcess workstation(folder.path(), settings.path(), environment);
#endif
    ASSERT_EQ(workstation.firstLine().toStdString(), "started");
    upgrader::Form1 window(folder.path(), published.server.url({}));
    window.setCloseWaitMs(20000);
    // Whether the workstation still ran (had not ended within 5 s) when the package was handed over.
    std::optional<bool> ranAtHandOff;
    window.setBeforeHandOff([&](const QString&) { ranAtHandOff = !workstation.ends(5000); });
    window.show();
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("cmdBegin")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ranAtHandOff || window.stage() == upgrader::Stage::Idle ||
                                             window.stage() == upgrader::Stage::PackageKept; }, 40000))
        << window.logLines().join(u'\n').toStdString();
    EXPECT_EQ(ranAtHandOff, std::optional<bool>(false)) << "handed over while the folder's workstation ran: "
                                                         << window.logLines().join(u'\n').toStdString();
    EXPECT_EQ(published.shell.calls().size(), 1u);
}

// The installed copy's upgrade hands its package to the installer, which writes the folder's files
// after the upgrade's window has gone: until the installer has ended the upgrade program keeps the
// folder's locks, so a start of the workstation (from the Start menu) is refused meanwhile, and so
// is another upgrade. An installer cancelled lets them go.
TEST(LockTakeover, NoWorkstationStartsWhileTheInstallerRuns)
{
    const InstanceScope scope(QUuid::createUuid().toString());
    const TempProgramFolder folder(true);
    const QTemporaryDir settings, marks;
    PublishedPackage published(folder);
    const QString cancelled = marks.filePath(QStringLiteral("cancelled"));
    std::unique_ptr<upgrader::HandOff> handOff;
    handOffToInstaller(folder, published, cancelled, &handOff);
    ASSERT_TRUE(handOff);

    const Start during = startWorkstation(folder.path(), settings.path());
    EXPECT_FALSE(during.wentOn) << "a workstation started on files being replaced";
    // Told to wait, not to end a task: ending the waiting upgrade program would free the folder
    // while the installer still writes. The upgrade program says so; the refused start shows
    // nothing, so it ends at once and holds none of the files the installer replaces.
    EXPECT_EQ(during.said.toStdString(), "");
    ASSERT_TRUE(handOff->notice);
    EXPECT_TRUE(QTest::qWaitFor([&] { return handOff->notice->box() != nullptr; }, 5000)) << "no one said to wait";
    if (handOff->notice->box()) {
        EXPECT_EQ(handOff->notice->box()->text().toStdString(), "正在升级，请稍候");
    }
    EXPECT_TRUE(startUpgrade(folder.path(), {}).refused) << "another upgrade began while the installer ran";

    QFile mark(cancelled);
    ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
    mark.close();
    // As the program does: the locks kept until the installer has ended; the box then goes.
    EXPECT_EQ(upgrader::awaitInstaller(*handOff).toStdString(), "");
    EXPECT_TRUE(handOff->installer.ended());
    EXPECT_EQ(handOff->notice->box(), nullptr);
    handOff.reset();
    const Start after = startWorkstation(folder.path(), settings.path());
    EXPECT_TRUE(after.wentOn) << after.said.toStdString();
}

// The box that tells a refused start to wait keeps no window loop running: for a start refused
// while the upgrade window is still open (it closes a moment after the hand-off) the closing window
// still ends the window's event loop (the box goes with it), so the upgrade program goes on to wait
// for the installer and then ends.
TEST(LockTakeover, TheBoxForARefusedStartKeepsNoWindowLoopRunning)
{
    const InstanceScope scope(QUuid::createUuid().toString());
    const TempProgramFolder folder(true);
    upgrader::RefusedStartNotice notice(folder.path());
    ASSERT_TRUE(notice.listen()) << notice.obstacle().toStdString();
    auto knocked = test::requestCloseFromElsewhere(kUpgradeProgramTitle, folder.path(), 30000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return notice.box() != nullptr; }, 30000)) << "no one said to wait";
    EXPECT_TRUE(knocked.get());
    QWidget window;  // the upgrade window
    window.show();
    const bool quitting = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(true);
    bool ended = true;
    QTimer::singleShot(0, &window, [&] { window.close(); });
    QTimer bound;  // (against a hang)
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, qApp, [&] {
        ended = false;
        QCoreApplication::exit(0);
    });
    bound.start(30000);
    QApplication::exec();
    QApplication::setQuitOnLastWindowClosed(quitting);
    EXPECT_TRUE(ended) << "the window's loop ran on while the box showed";
}

#ifndef _WIN32  // (a held lock file cannot be removed on Windows)
// Told to exit while it waits for the installer (the session ending), the upgrade program waits on
// as before: its events go on, and a lock's file removed meanwhile is made again.
TEST(LockTakeover, TheWaitForTheInstallerGoesOnOnceTheApplicationIsToldToExit)
{
    const InstanceScope scope(QUuid::createUuid().toString());
    const TempProgramFolder folder(true);
    const QTemporaryDir marks;
    PublishedPackage published(folder);
    const QString cancelled = marks.filePath(QStringLiteral("cancelled"));
    std::unique_ptr<upgrader::HandOff> handOff;
    handOffToInstaller(folder, published, cancelled, &handOff);
    ASSERT_TRUE(handOff && handOff->courseLock);
    const QString lockFile = handOff->courseLock->lockFilePath();
    std::atomic<bool> told{false}, madeAgain{false};
    QTimer::singleShot(0, qApp, [&] {
        told = true;
        QCoreApplication::exit(0);
    });
    // Once it has been told: the lock's file removed, and the installer ended once it is back (or
    // after 20 s).
    std::thread meanwhile([&] {
        const QDeadlineTimer deadline(20000);
        while (!told && !deadline.hasExpired()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        QFile::remove(lockFile);
        while (!QFileInfo::exists(lockFile) && !deadline.hasExpired()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        madeAgain = QFileInfo::exists(lockFile);
        QFile mark(cancelled);
        mark.open(QIODevice::WriteOnly);
    });
    EXPECT_EQ(upgrader::awaitInstaller(*handOff).toStdString(), "");
    meanwhile.join();
    EXPECT_TRUE(told);
    EXPECT_TRUE(madeAgain) << "the wait stopped handling its events once the application was told to exit";
    handOff.reset();
    // (The application's exit undone for the tests after this one.)
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}
#endif

// A start that finds an upgrade ended midway takes the workstation's lock before it puts the folder
// back: a second start meanwhile (while the first holds the upgrade lock to recover) is refused and
// opens no window on a folder being put back; the first opens on the whole folder.
TEST(LockTakeover, ASecondStartWhileTheFirstRecoversIsRefused)
{
    const TempProgramFolder folder(true);
    const QTemporaryDir settings;
    // The upgrade was ended once it had swapped the library: the new one is at its path.
    folder.writeBytes(QStringLiteral("TavrelCoolButton.dll"), "the library");
    endAnUpgradeOnceSwapped(folder.path(), QStringLiteral("TavrelCoolButton.dll"), "the new library");
    ASSERT_EQ(folder.readBytes(QStringLiteral("TavrelCoolButton.dll")), "the new library");
    QString second;
    StartupOptions options{folder.path(), settings.path(), true};
    options.recoverUpgrade = [&](const QString& programFolder, QString* notice, const upgrader::Tell&) {
        {
            // The recovery holds the upgrade lock; a second start of the folder comes meanwhile.
            SingleInstance recovering(upgrader::kUpgradeTitle, programFolder);
            EXPECT_TRUE(recovering.tryAcquire());
            WorkstationProcess meanwhile(folder.path(), settings.path());
            second = meanwhile.firstLine();
        }
        *notice = upgrader::Recovery(programFolder).run().notice();
        return true;
    };
    MsgBox::Script script;
    Workstation first(options);
    ASSERT_TRUE(first.start()) << script.texts().join(u'\n').toStdString();
    EXPECT_TRUE(second.startsWith(QStringLiteral("refused: ")) && second.contains(QStringLiteral("正在升级")))
        << "a window opened on the folder being put back: " << second.toStdString();
    EXPECT_EQ(folder.readBytes(QStringLiteral("TavrelCoolButton.dll")), "the library");
}

// The starts that finish or undo an upgrade ended midway: the workstation's own (where it can put
// back its own files), the upgrade program's before its window works on the folder, and the
// upgrade program's finishing a course a workstation handed over (which then starts it).
const struct RecoveringStart {
    const char* name;
    std::function<void(const QString& folder, const QString& settings, const upgrader::Tell& tell)> recover;
} kRecoveringStarts[] = {
    {"the workstation's start",
     [](const QString& folder, const QString& settings, const upgrader::Tell& tell) {
         MsgBox::Script said;
         Workstation first({folder, settings, true, [](const QString& programFolder, QString* notice, const upgrader::Tell&) {
                                return upgrader::Recovery(programFolder).atWorkstationStart(false, notice);
                            }});
         ASSERT_TRUE(first.start()) << said.texts().join(u'\n').toStdString();
         for (const QString& text : said.texts()) tell(text);
     }},
    {"the upgrade program's start",
     [](const QString& folder, const QString&, const upgrader::Tell& tell) { EXPECT_TRUE(upgrader::Recovery(folder).atUpgradeStart(tell)); }},
    {"the upgrade program finishing for the workstation",
     [](const QString& folder, const QString&, const upgrader::Tell& tell) {
         // (The workstation it starts again: a program that is there.)
         const QString program = QDir(folder).filePath(upgrader::kWorkstationProgram);
         QFile made(program);
         ASSERT_TRUE(made.open(QIODevice::WriteOnly) && made.write("#!/bin/sh\n") > 0);
         made.close();
         QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
         Shell::Script shell;
         EXPECT_TRUE(upgrader::Recovery(folder).forWorkstation(tell, 0));
         ASSERT_EQ(shell.calls().size(), 1u);
         EXPECT_EQ(shell.calls()[0].target, program);
     }},
};

// While a start puts back an upgrade ended midway, a start of the workstation says 正在升级，请稍候,
// and an upgrade window opened meanwhile says that it waits, begins nothing until the folder is
// whole and then works on it: its 开始升级程序 never takes the recovery for another upgrade.
TEST(LockTakeover, WhileAStartRecoversTheWorkstationSaysSoAndTheUpgradeWaits)
{
    for (const RecoveringStart& start : kRecoveringStarts) {
        SCOPED_TRACE(start.name);
        const TempProgramFolder folder(true);
        const QTemporaryDir settings;
        folder.writeBytes(QStringLiteral("TavrelCoolButton.dll"), "the library");
        endAnUpgradeOnceSwapped(folder.path(), QStringLiteral("TavrelCoolButton.dll"), "the new library");
        QString second;
        std::unique_ptr<upgrader::Form1> window;
        {
            const upgrader::RecoveryMeanwhile meanwhile([&] {
                second = WorkstationProcess(folder.path(), settings.path()).firstLine();
                window = std::make_unique<upgrader::Form1>(folder.path(), QStringLiteral("http://127.0.0.1:9"));
                window->recoverFolder();
                window->show();
                QApplication::processEvents();
                EXPECT_EQ(window->stage(), upgrader::Stage::AwaitingRecovery);
                EXPECT_FALSE(window->findChild<QPushButton*>(QStringLiteral("cmdBegin"))->isEnabled());
            });
            start.recover(folder.path(), settings.path(), [](const QString&) {});
        }
        EXPECT_EQ(second.toStdString(), "refused: 正在升级，请稍候");
        ASSERT_TRUE(window);
        EXPECT_EQ(window->logLines().join(u'|').toStdString(), "> 正在处理上次没有完成的升级，请稍候...");
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->stage() == upgrader::Stage::Idle; }, 10000));
        EXPECT_EQ(folder.readBytes(QStringLiteral("TavrelCoolButton.dll")), "the library");
        EXPECT_FALSE(placingInterrupted(folder.path()));
        window->cmdBegin_Click();
        EXPECT_EQ(window->stage(), upgrader::Stage::FetchingChecksum) << window->logLines().join(u'\n').toStdString();
        window->cmdCancel_Click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->stage() == upgrader::Stage::Idle; }, 10000));
        EXPECT_FALSE(window->logLines().contains(QStringLiteral("另一个升级程序正在升级"))) << window->logLines().join(u'\n').toStdString();
        EXPECT_EQ(window->logLines().mid(0, 3).join(u'|').toStdString(),
                  "> 正在处理上次没有完成的升级，请稍候...|> 上次没有完成的升级已处理完毕|> 下载星渊罗盘双色球版升级程序!");
    }
}

// What a recovery could not do is told while its locks are held: a start of the workstation
// meanwhile says 正在升级，请稍候, never that the program already runs.
TEST(LockTakeover, WhatARecoveryTellsIsToldWhileAnUpgradeIsSaidToBeUnderWay)
{
    for (const RecoveringStart& start : kRecoveringStarts) {
        SCOPED_TRACE(start.name);
        const TempProgramFolder folder(true);
        const QTemporaryDir settings;
        // A journal cut short: set aside, and named.
        folder.writeBytes(QStringLiteral("temp/upgrade.journal"), "{\"phase\": \"swapping\", \"files\": [");
        QStringList told, second;
        start.recover(folder.path(), settings.path(), [&](const QString& text) {
            told << text;
            if (std::string_view(start.name) != "the workstation's start")
                second << WorkstationProcess(folder.path(), settings.path()).firstLine();
        });
        ASSERT_EQ(told.size(), 1) << told.join(u'|').toStdString();
        EXPECT_TRUE(told[0].startsWith(QStringLiteral("上次升级没有完成：\n升级记录"))) << told[0].toStdString();
        EXPECT_EQ(second.join(u'|').toStdString(),
                  std::string_view(start.name) == "the workstation's start" ? "" : "refused: 正在升级，请稍候");
    }
}

#ifndef _WIN32  // (a held lock file and its folder cannot be removed on Windows; the channel is a pipe)
// The lock's folder, the lock file or the close channel removed while a workstation runs (by hand,
// by a cleaner of old temporary files): the workstation makes them again within its look, so a
// later start of the folder is refused and an upgrade still reaches it.
TEST(LockTakeover, WhatIsRemovedOfTheLockWhileTheWorkstationRunsIsMadeAgain)
{
    const TempProgramFolder folder(true);
    const QTemporaryDir settings, places;
    const QString place = places.filePath(QStringLiteral("locks"));
    const InstanceFolderAt redirected(place);
    std::unique_ptr<QLocalServer> other;  // a socket of someone else's put at the channel's path
    const struct {
        const char* name;
        std::function<void(const QString& lock, const QString& channel)> remove;
    } cases[] = {
        {"the folder, everything in it", [&](const QString&, const QString&) { ASSERT_TRUE(QDir(place).removeRecursively()); }},
        {"the lock file", [](const QString& lock, const QString&) { ASSERT_TRUE(QFile::remove(lock)); }},
        {"the close channel", [](const QString&, const QString& channel) { ASSERT_TRUE(QFile::remove(channel)); }},
        {"the close channel, another socket put in its place",
         [&other](const QString&, const QString& channel) {
             ASSERT_TRUE(QFile::remove(channel));
             other = std::make_unique<QLocalServer>();
             ASSERT_TRUE(other->listen(channel)) << other->errorString().toStdString();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const InstanceScope scope(QUuid::createUuid().toString());
        MsgBox::Script script;
        Workstation running({folder.path(), settings.path(), true});
        ASSERT_TRUE(running.start());
        const QString lock = SingleInstance(kProductTitle, folder.path()).lockFilePath();
        const QString channel = CloseChannel::serverNameFor(kProductTitle, folder.path());
        ASSERT_TRUE(QFileInfo(lock).isFile() && QFileInfo::exists(channel));
        c.remove(lock, channel);
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(lock).isFile() && QFileInfo::exists(channel); }, 10000))
            << "not made again: " << script.texts().join(u'\n').toStdString();
        // (Asked again each second while another socket may still be at the path: it never answers.)
        EXPECT_TRUE(QTest::qWaitFor([&] { return CloseChannel::answers(kProductTitle, folder.path(), 1000); }, 30000));
        const Start later = startWorkstation(folder.path(), settings.path());
        EXPECT_TRUE(later.refused && !later.wentOn) << later.said.toStdString();
        EXPECT_EQ(script.texts(), QStringList()) << "the running workstation said nothing";
    }
}
#endif

#ifndef _WIN32
// The place another user could make first in the shared /tmp (/tmp/xylp-<uid>) is not the lock's:
// another user's folder there, put there in a mount namespace of the test's own, keeps no start
// from running.
TEST(LockTakeover, AnotherUsersFolderInTheSharedTemporaryFolderLocksNobodyOut)
{
    const QString capability = runs(QStringLiteral("unshare"), {QStringLiteral("-m"), QStringLiteral("true")});
    XYLP_NEEDS(capability.isEmpty() && ::geteuid() == 0, "a mount namespace and another user's folder (root): " << capability.toStdString());
    const TempProgramFolder folder(true);
    const QTemporaryDir settings, squatter;
    // Another user's folder, closed to everyone else.
    ASSERT_EQ(::chown(QFile::encodeName(squatter.path()).constData(), 54321, 54321), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(squatter.path()).constData(), 0700), 0);
    QProcess start;
    start.start(QStringLiteral("unshare"),
                {QStringLiteral("-m"), QStringLiteral("--propagation"), QStringLiteral("private"), QStringLiteral("sh"), QStringLiteral("-ec"),
                 QStringLiteral("place=/tmp/xylp-$(id -u)\nmkdir -p -m 700 \"$place\"\nmount --bind \"$1\" \"$place\"\n"
                                "exec \"$0\" \"$2\" \"$3\""),
                 QStringLiteral(XYLP_WORKSTATION_PROBE), squatter.path(), folder.path(), settings.path()});
    ASSERT_TRUE(start.waitForStarted());
    EXPECT_TRUE(QTest::qWaitFor([&] { return start.canReadLine() || start.state() == QProcess::NotRunning; }, 60000));
    const QString said = QString::fromUtf8(start.readLine()).trimmed();
    start.closeWriteChannel();
    if (!start.waitForFinished(30000)) start.kill();
    EXPECT_EQ(said.toStdString(), "started") << start.readAllStandardError().toStdString();
}
#endif

#ifndef _WIN32  // (a place of the user's own choosing: Linux)
// The place of the user's locks taken by something that is no folder of the user's (a file, another
// user's folder): the workstation and the upgrade program say so, naming it, and neither goes on
// unguarded.
TEST(LockTakeover, AStartThatCannotReachTheLocksPlaceSaysSoAndDoesNotGoOn)
{
    const InstanceScope scope(QUuid::createUuid().toString());
    const TempProgramFolder folder(true);
    const QTemporaryDir settings, places;
    const QString place = places.filePath(QStringLiteral("locks"));
    const std::function<void()> plants[] = {
        [&] {
            QFile file(place);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        },
        [&] {
            ASSERT_TRUE(QDir().mkdir(place));
            ASSERT_EQ(::chown(QFile::encodeName(place).constData(), 54321, 54321), 0) << "the tests run as root";
        },
    };
    for (const auto& plant : plants) {
        plant();
        if (::testing::Test::HasFatalFailure()) return;
        const InstanceFolderAt redirected(place);
        for (const Program& program : {Program{"workstation", kProductTitle, startWorkstation},
                                       Program{"upgrade program", QString(), startUpgrade}}) {
            SCOPED_TRACE(program.name);
            const Start start = program.start(folder.path(), settings.path());
            EXPECT_FALSE(start.wentOn || start.refused) << start.said.toStdString();
            EXPECT_TRUE(start.said.contains(place)) << start.said.toStdString();
        }
        QFile::remove(place);
        QDir().rmdir(place);
    }
}
#endif

#ifndef _WIN32  // (a held lock file cannot be removed on Windows)
// The lock's folder removed and something put at its place that is no folder of the user's: the
// lock cannot be made again, and each program acts: the workstation says so once, naming the place,
// and the upgrade program ends its download, saying why in its log.
TEST(LockTakeover, WhenTheLockCannotBeMadeAgainEachProgramActs)
{
    const InstanceScope scope(QUuid::createUuid().toString());
    const TempProgramFolder folder(true);
    const QTemporaryDir settings, places;
    const QString place = places.filePath(QStringLiteral("locks"));
    const InstanceFolderAt redirected(place);
    const auto takePlace = [&] {
        ASSERT_TRUE(QDir(place).removeRecursively());
        QFile file(place);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    {
        MsgBox::Script script;
        Workstation running({folder.path(), settings.path(), true});
        ASSERT_TRUE(running.start());
        takePlace();
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_TRUE(QTest::qWaitFor([&] { return !script.texts().isEmpty(); }, 10000)) << "the workstation said nothing";
        QTest::qWait(4 * kLockKeepMs);
        EXPECT_EQ(script.texts().size(), 1) << script.texts().join(u'\n').toStdString();
        EXPECT_TRUE(script.texts().value(0).contains(place)) << script.texts().value(0).toStdString();
    }
    ASSERT_TRUE(QFile::remove(place));
    FetchingUpgrade fetching(folder.path());
    upgrader::Form1& upgrade = *fetching.window;
    ASSERT_EQ(upgrade.stage(), upgrader::Stage::FetchingChecksum) << upgrade.logLines().join(u'\n').toStdString();
    takePlace();
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_TRUE(QTest::qWaitFor([&] { return upgrade.stage() == upgrader::Stage::Idle; }, 10000)) << "the download went on";
    const QString said = upgrade.logLines().join(u'\n');
    EXPECT_TRUE(said.contains(QStringLiteral("升级锁被移走后无法重新建立")) && said.contains(place)) << said.toStdString();
    QFile::remove(place);
}

// The upgrade program's lock file removed while an upgrade runs (by hand, by a cleaner of the
// folder): the upgrade puts it back, as the workstation does, so that the next upgrade program's
// start leaves the running upgrade's folder alone and its upgrade does not begin.
TEST(LockTakeover, TheUpgradeProgramKeepsItsLock)
{
    const InstanceScope scope(QUuid::createUuid().toString());
    const TempProgramFolder folder;
    FetchingUpgrade fetching(folder.path());
    upgrader::Form1& first = *fetching.window;
    ASSERT_EQ(first.stage(), upgrader::Stage::FetchingChecksum) << first.logLines().join(u'\n').toStdString();
    const QDir temp(folder.file(QStringLiteral("temp")));
    const QStringList running = temp.entryList({QStringLiteral("ssq_sj-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(running.size(), 1);

    const QString lock = SingleInstance(QStringLiteral("星渊罗盘双色球版升级程序"), folder.path()).lockFilePath();
    ASSERT_TRUE(QFile::remove(lock));
    ASSERT_EQ(first.stage(), upgrader::Stage::FetchingChecksum) << first.logLines().join(u'\n').toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(lock).isFile(); }, 5000)) << "the running upgrade puts its lock back";
    upgrader::removeUpgradeLeftovers(folder.path());  // the next upgrade program's start
    EXPECT_TRUE(QFileInfo(temp.filePath(running.front())).isDir()) << "the running upgrade's folder stays";
    EXPECT_EQ(startUpgrade(folder.path(), {}).said, QStringLiteral("> 下载星渊罗盘双色球版升级程序!\n") + kAnotherUpgradeRuns);

    QTest::mouseClick(first.findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.stage() == upgrader::Stage::Idle; }, 10000));
}
#endif

}  // namespace
}  // namespace xylp::test
