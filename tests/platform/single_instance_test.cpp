// One running copy per user and program folder, and the close request another program sends to it.
#include "platform/close_channel.h"
#include "platform/file_acts.h"
#include "platform/instance_key.h"
#include "platform/single_instance.h"
#include "support/close_request.h"
#include "support/command.h"
#include "support/needs.h"
#include "support/program_version.h"
#include "support/temp_program.h"
#include "support/workstation_process.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTest>
#include <QUuid>
#include <atomic>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <cerrno>
#include <cstring>
#include <functional>
#include <future>
#include <optional>
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <cstdio>
#include <pwd.h>
#include <sched.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace xylp {
namespace {

const QString kTitle = QStringLiteral("星渊罗盘双色球版");

#ifdef _WIN32
// The short (8.3) name Windows gives a path; the path itself when it has none.
QString shortPath(const QString& path)
{
    const QString name = shortPathName(path);
    return name.isEmpty() ? path : name;
}
#endif

// Keys private to this test run, so a running program or a parallel test never interferes.
class InstanceTest : public ::testing::Test {
protected:
    InstanceScope scope_{QUuid::createUuid().toString()};
    QTemporaryDir folder_;   // where the lock files go
    QTemporaryDir program_;  // the program folder
};

TEST_F(InstanceTest, KeysAreSafeFileNamesAndFollowTheExactTitleAndFolder)
{
    const QString key = instanceKey(kTitle, program_.path());
    EXPECT_TRUE(key.startsWith("xylp-"));
    EXPECT_EQ(key.size(), 5 + 24);
    for (QChar c : key.mid(5))
        EXPECT_TRUE(c.isDigit() || (c >= u'a' && c <= u'f')) << qPrintable(key);
    EXPECT_EQ(instanceKey(kTitle, program_.path()), key);
    EXPECT_EQ(instanceKey(kTitle, program_.path() + "/./"), key) << "the same folder however it is written";
#ifndef _WIN32  // a symbolic link (Windows makes a shortcut file)
    const QString link = folder_.filePath("program-link");
    ASSERT_TRUE(QFile::link(program_.path(), link));
    EXPECT_EQ(instanceKey(kTitle, link), key) << "a link to the folder is the folder";
#endif
    EXPECT_NE(instanceKey(kTitle + " ", program_.path()), key);
    EXPECT_NE(instanceKey("星渊罗盘双色球版升级程序", program_.path()), key);
    EXPECT_NE(instanceKey(kTitle, folder_.path()), key) << "another program folder";
    {
        InstanceScope other("another run");
        EXPECT_NE(instanceKey(kTitle, program_.path()), key);
    }
    EXPECT_EQ(instanceKey(kTitle, program_.path()), key);
}

// A folder has one key however it is written: by its identity in the file system, not its spelling.
TEST_F(InstanceTest, AFolderHasOneKeyHoweverItIsWritten)
{
    const QString key = instanceKey(kTitle, program_.path());
    const QString name = QFileInfo(program_.path()).fileName();
    struct Spelling {
        const char* name;
        QString folder;
    };
    std::vector<Spelling> spellings = {
        {"with a \".\" and a trailing separator", program_.path() + QStringLiteral("/./")},
        {"through \"..\"", program_.path() + QStringLiteral("/../") + name},
    };
#ifdef _WIN32
    spellings.push_back({"in capitals", program_.path().toUpper()});
    spellings.push_back({"in small letters", program_.path().toLower()});
    spellings.push_back({"with backslashes", QDir::toNativeSeparators(program_.path())});
    spellings.push_back({"by its short name", shortPath(program_.path())});
#else
    const QString link = folder_.filePath(QStringLiteral("program-link"));
    const QString parentLink = folder_.filePath(QStringLiteral("parent-link"));
    ASSERT_TRUE(QFile::link(program_.path(), link));
    ASSERT_TRUE(QFile::link(QFileInfo(program_.path()).absolutePath(), parentLink));
    spellings.push_back({"through a link to it", link});
    spellings.push_back({"through a link to the folder above", parentLink + u'/' + name});
#endif
    for (const Spelling& spelling : spellings) {
        SCOPED_TRACE(spelling.name);
        EXPECT_EQ(instanceKey(kTitle, spelling.folder), key) << spelling.folder.toStdString();
        EXPECT_EQ(CloseChannel::serverNameFor(kTitle, spelling.folder), CloseChannel::serverNameFor(kTitle, program_.path()));
        SingleInstance first(kTitle, program_.path(), folder_.path());
        ASSERT_TRUE(first.tryAcquire());
        SingleInstance second(kTitle, spelling.folder, folder_.path());
        EXPECT_FALSE(second.tryAcquire()) << "one folder, one lock";
    }
    // A folder of the same name in another place is another folder.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QDir(elsewhere.path()).mkdir(name));
    EXPECT_NE(instanceKey(kTitle, elsewhere.filePath(name)), key);
}

#ifndef _WIN32
// A place for the locks set for a scope (a test's) holds for that scope only: once an inner one
// goes, the outer one holds again, and once that goes, the user's own place.
TEST_F(InstanceTest, APlaceForTheLocksHoldsForItsScopeOnly)
{
    QTemporaryDir places;
    const QString outer = places.filePath(QStringLiteral("outer")), inner = places.filePath(QStringLiteral("inner"));
    const QString own = instanceFolder();
    {
        const InstanceFolderAt outerPlace(outer);
        {
            const InstanceFolderAt innerPlace(inner);
            EXPECT_EQ(instanceFolder().toStdString(), inner.toStdString());
        }
        EXPECT_EQ(instanceFolder().toStdString(), outer.toStdString());
    }
    EXPECT_EQ(instanceFolder().toStdString(), own.toStdString());
}
#endif

#ifndef _WIN32
// The lock's folder is the user's own fixed place, whatever the environment says: never the folder
// XDG_RUNTIME_DIR or TMPDIR names. What stands at that place and is no folder of the user's is
// named, and then no lock is had and no channel made: a start says so and never runs unguarded.
TEST_F(InstanceTest, TheLocksFolderIsTheUsersOwnWhateverTheEnvironment)
{
    // In the user's home as the user database gives it.
    const struct passwd* user = ::getpwuid(::geteuid());
    ASSERT_TRUE(user && user->pw_dir);
    const QString place = QDir(QFile::decodeName(user->pw_dir)).filePath(QStringLiteral(".xylp-locks"));
    {
        // Each variable unset, then naming a folder of the user's; as it was afterwards.
        const char* const names[] = {"HOME", "XDG_RUNTIME_DIR", "TMPDIR"};
        std::vector<std::optional<QByteArray>> before;
        for (const char* name : names) before.push_back(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        const QString elsewhere = folder_.filePath(QStringLiteral("elsewhere"));
        ASSERT_TRUE(QDir().mkpath(elsewhere));
        for (const bool set : {false, true}) {
            for (const char* name : names) set ? qputenv(name, QFile::encodeName(elsewhere)) : qunsetenv(name);
            EXPECT_EQ(instanceFolder().toStdString(), place.toStdString()) << (set ? "set" : "unset");
        }
        for (size_t i = 0; i < before.size(); ++i) before[i] ? qputenv(names[i], *before[i]) : qunsetenv(names[i]);
    }
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(place).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0) << std::oct << st.st_mode;

    const QString at = folder_.filePath(QStringLiteral("locks"));
    const QString mine = folder_.filePath(QStringLiteral("mine"));
    ASSERT_TRUE(QDir().mkdir(mine));
    struct Case {
        const char* name;
        std::function<void()> plant;
        const char* cause;  // in the refusal; nullptr: the place is had, open to its owner only
    };
    const Case cases[] = {
        {"nothing: it is made", [] {}, nullptr},
        {"a folder of the user's open to others: it is closed", [&] { ASSERT_TRUE(QDir().mkdir(at)); ::chmod(QFile::encodeName(at).constData(), 0777); },
         nullptr},
        {"a file", [&] { QFile f(at); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }, "不是文件夹"},
        {"a link to a folder of the user's", [&] { ASSERT_TRUE(QFile::link(mine, at)); }, "不是文件夹"},
        {"a folder of another user", [&] {
             ASSERT_TRUE(QDir().mkdir(at));
             ASSERT_EQ(::chown(QFile::encodeName(at).constData(), 54321, 54321), 0) << "the tests run as root";
         }, "属于另一个用户"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.plant();
        if (HasFatalFailure()) return;
        const InstanceFolderAt redirected(at);
        QString why;
        const QString folder = instanceFolder(&why);
        SingleInstance lock(kTitle, program_.path());
        CloseChannel channel(kTitle, program_.path());
        if (!c.cause) {
            EXPECT_EQ(folder.toStdString(), at.toStdString()) << why.toStdString();
            ASSERT_EQ(::lstat(QFile::encodeName(at).constData(), &st), 0);
            EXPECT_TRUE(S_ISDIR(st.st_mode) && (st.st_mode & 077) == 0) << std::oct << st.st_mode;
            EXPECT_TRUE(lock.tryAcquire());
            EXPECT_EQ(QFileInfo(lock.lockFilePath()).absolutePath(), at);
            EXPECT_TRUE(channel.listen()) << channel.obstacle().toStdString();
            EXPECT_TRUE(CloseChannel::answers(kTitle, program_.path()));
        } else {
            EXPECT_TRUE(folder.isEmpty());
            EXPECT_TRUE(why.contains(at) && why.contains(QString::fromUtf8(c.cause))) << why.toStdString();
            EXPECT_FALSE(lock.tryAcquire());
            EXPECT_EQ(lock.obstacle().toStdString(), why.toStdString());
            EXPECT_FALSE(channel.listen());
            EXPECT_EQ(channel.obstacle().toStdString(), why.toStdString());
            EXPECT_FALSE(CloseChannel::answers(kTitle, program_.path(), 300));
            EXPECT_FALSE(CloseChannel::requestClose(kTitle, program_.path(), 300));
            EXPECT_TRUE(QFileInfo(mine).isDir() && QDir(mine).isEmpty()) << "nothing is made through a link";
        }
        QFile::remove(at);
        QDir(at).removeRecursively();
    }
}
#endif

#ifndef _WIN32
// A folder bound at a second place (a bind mount: no link, its path is a folder of its own) is the
// same folder, with one lock; a folder that only looks the same is another. The probe runs in a
// mount namespace of its own, where the machine lets a user build one.
TEST(InstanceKey, AFolderBoundAtASecondPlaceIsTheSameFolder)
{
    const QString capability = test::runs(QStringLiteral("unshare"), {QStringLiteral("-Urm"), QStringLiteral("true")});
    XYLP_NEEDS(capability.isEmpty(), "mount namespaces of a user (unshare -Urm): " << capability.toStdString());
    const QTemporaryDir root;
    for (const char* name : {"program", "bound", "alike", "locks"}) ASSERT_TRUE(QDir(root.path()).mkdir(QString::fromLatin1(name)));
    QString out;
    const QString error = test::runs(
        QStringLiteral("unshare"),
        {QStringLiteral("-Urm"), QStringLiteral("sh"), QStringLiteral("-ec"),
         QStringLiteral("mount --bind \"$1/program\" \"$1/bound\"\n"
                        "\"$0\" \"$1/program\" \"$1/bound\" \"$1/locks\"\n"
                        "\"$0\" \"$1/program\" \"$1/alike\" \"$1/locks\""),
         QStringLiteral(XYLP_LOCK_PROBE), root.path()},
        &out);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(out.toStdString(), "one lock\ntwo locks");
}
#endif

// Two starts of one program folder make one running workstation, however the folder is written and
// whatever each start's environment (a terminal and a desktop session of the user differ there):
// the second is refused while the first runs.
TEST(OneWorkstation, TwoStartsOfOneFolderMakeOne)
{
    const test::TempProgramFolder folder(true);
    const QTemporaryDir settings, places;
    const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
    struct Start {
        QString folder;
        QProcessEnvironment environment;
    };
    struct Case {
        const char* name;
        Start first, second;
    };
    std::vector<Case> cases = {
        {"the same spelling and environment", {folder.path(), system}, {folder.path(), system}},
    };
#ifdef _WIN32
    cases.push_back({"the folder in capitals", {folder.path(), system}, {folder.path().toUpper(), system}});
    cases.push_back({"the folder by its short name", {folder.path(), system}, {shortPath(folder.path()), system}});
#else
    // The environment with each variable named set to a folder of that name, or removed (nullptr).
    const auto with = [&](std::initializer_list<std::pair<const char*, const char*>> changes) {
        QProcessEnvironment environment = system;
        for (const auto& [name, value] : changes) {
            if (!value) {
                environment.remove(QString::fromLatin1(name));
                continue;
            }
            const QString place = places.filePath(QString::fromLatin1(value));
            QDir().mkpath(place);
            QFile::setPermissions(place, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            environment.insert(QString::fromLatin1(name), place);
        }
        return environment;
    };
    const QString link = places.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(folder.path(), link));
    cases.push_back({"a desktop session's XDG_RUNTIME_DIR, then a terminal without one",
                     {folder.path(), with({{"XDG_RUNTIME_DIR", "session"}})}, {folder.path(), with({{"XDG_RUNTIME_DIR", nullptr}})}});
    cases.push_back({"no XDG_RUNTIME_DIR, two TMPDIRs",
                     {folder.path(), with({{"XDG_RUNTIME_DIR", nullptr}, {"TMPDIR", "one"}})},
                     {folder.path(), with({{"XDG_RUNTIME_DIR", nullptr}, {"TMPDIR", "two"}})}});
    cases.push_back({"through a link, in another session", {folder.path(), with({{"XDG_RUNTIME_DIR", "session"}})},
                     {link, with({{"XDG_RUNTIME_DIR", "other"}, {"TMPDIR", "two"}})}});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::WorkstationProcess first(c.first.folder, settings.path(), c.first.environment);
        ASSERT_EQ(first.firstLine().toStdString(), "started");
        {
            test::WorkstationProcess second(c.second.folder, settings.path(), c.second.environment);
            EXPECT_EQ(second.firstLine().toStdString(), "refused: 该程序已经处于运行状态!请使用Ctrl+Alt+Del键关闭此任务。")
                << "two workstations on one folder";
            EXPECT_TRUE(second.ends(10000));
        }
        EXPECT_TRUE(first.running());
    }
}

TEST_F(InstanceTest, ASecondCopyIsRefusedUntilTheFirstEnds)
{
    auto first = std::make_unique<SingleInstance>(kTitle, program_.path(), folder_.path());
    ASSERT_TRUE(first->tryAcquire());
    EXPECT_TRUE(first->isHeld());
    EXPECT_TRUE(first->tryAcquire()) << "asking again keeps the lock";

    SingleInstance second(kTitle, program_.path(), folder_.path());
    EXPECT_FALSE(second.tryAcquire());
    EXPECT_FALSE(second.isHeld());

    SingleInstance otherProgram("星渊罗盘双色球版升级程序", program_.path(), folder_.path());
    EXPECT_TRUE(otherProgram.tryAcquire()) << "another title is another program";
    SingleInstance otherFolder(kTitle, folder_.path(), folder_.path());
    EXPECT_TRUE(otherFolder.tryAcquire()) << "the copy in another program folder is another program";

    first.reset();
    EXPECT_FALSE(QFileInfo::exists(second.lockFilePath())) << "a released lock leaves no file";
    EXPECT_TRUE(second.tryAcquire());
}

TEST_F(InstanceTest, ALockLeftByACrashedCopyIsTakenOver)
{
    SingleInstance instance(kTitle, program_.path(), folder_.path());
    // A process number that no process has.
    QFile stale(instance.lockFilePath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("2147483646\n");
    stale.close();
    EXPECT_TRUE(instance.tryAcquire());
}

// A crashed copy's process number is soon given to another live process (Windows does it at once):
// the lock goes with its holder's open file, whatever number it names.
TEST_F(InstanceTest, ALockNamingALiveProcessThatNobodyHoldsIsTakenOver)
{
    SingleInstance instance(kTitle, program_.path(), folder_.path());
    QFile reused(instance.lockFilePath());
    ASSERT_TRUE(reused.open(QIODevice::WriteOnly));
    reused.write(QByteArray::number(QCoreApplication::applicationPid()) + '\n');
    reused.close();
    EXPECT_TRUE(instance.tryAcquire());
}

// Another copy may take the lock over between the moment a lock file is found and the moment it
// is held: the lock found is gone then, and the lock there now is that copy's.
TEST_F(InstanceTest, ALockReplacedSinceItWasFoundIsNeverTakenForFree)
{
    SingleInstance instance(kTitle, program_.path(), folder_.path());
    SingleInstance other(kTitle, program_.path(), folder_.path());
    QFile stale(instance.lockFilePath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("2147483646\n");
    stale.close();
    {
        LockTakeoverMeanwhile race([&] {
            QFile::remove(other.lockFilePath());
            EXPECT_TRUE(other.tryAcquire());
        });
        EXPECT_FALSE(instance.tryAcquire());
    }
    EXPECT_FALSE(instance.isHeld());
    EXPECT_TRUE(other.isHeld());
    EXPECT_TRUE(instance.obstacle().isEmpty()) << "a live copy holds it";
    SingleInstance third(kTitle, program_.path(), folder_.path());
    EXPECT_FALSE(third.tryAcquire());
}

// A lock whose file was removed under it (by hand, by a cleaner) and taken by the next copy: the
// first copy's release leaves the next one's lock alone.
TEST_F(InstanceTest, ReleaseRemovesOnlyTheLocksOwnFile)
{
    auto first = std::make_unique<SingleInstance>(kTitle, program_.path(), folder_.path());
    ASSERT_TRUE(first->tryAcquire());
#ifdef _WIN32
    EXPECT_FALSE(QFile::remove(first->lockFilePath())) << "a held lock file cannot be removed there";
    return;
#endif
    ASSERT_TRUE(QFile::remove(first->lockFilePath()));
    SingleInstance next(kTitle, program_.path(), folder_.path());
    ASSERT_TRUE(next.tryAcquire());
    first.reset();
    EXPECT_TRUE(QFileInfo(next.lockFilePath()).isFile()) << "the next copy's lock file stays";
    SingleInstance third(kTitle, program_.path(), folder_.path());
    EXPECT_FALSE(third.tryAcquire()) << "the next copy still holds the lock";
}

// A folder with files in it at the lock's path is never emptied and never taken for a running copy:
// the refusal names the path.
TEST_F(InstanceTest, AFolderWithFilesAtTheLocksPathIsNamed)
{
    SingleInstance instance(kTitle, program_.path(), folder_.path());
    ASSERT_TRUE(QDir().mkdir(instance.lockFilePath()));
    QFile inside(instance.lockFilePath() + QStringLiteral("/notes.txt"));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.write("mine\n");
    inside.close();
    EXPECT_FALSE(instance.tryAcquire());
    EXPECT_FALSE(instance.isHeld());
    EXPECT_TRUE(instance.obstacle().contains(QDir::toNativeSeparators(instance.lockFilePath()))) << instance.obstacle().toStdString();
    EXPECT_TRUE(instance.obstacle().contains(QStringLiteral("含有文件的文件夹"))) << instance.obstacle().toStdString();
    ASSERT_TRUE(inside.open(QIODevice::ReadOnly));
    EXPECT_EQ(inside.readAll(), "mine\n");
    inside.close();
    // Once the folder is moved away the lock is had, and the refusal's words are gone.
    ASSERT_TRUE(QDir(instance.lockFilePath()).removeRecursively());
    EXPECT_TRUE(instance.tryAcquire());
    EXPECT_TRUE(instance.obstacle().isEmpty());
}

// A lock that cannot be made however often it is tried (its folder is gone) is no running copy: the
// refusal names the path and the cause.
TEST_F(InstanceTest, ALockThatCannotBeMadeIsNamedNotTakenForARunningCopy)
{
    SingleInstance instance(kTitle, program_.path(), folder_.filePath(QStringLiteral("gone")));
    EXPECT_FALSE(instance.tryAcquire());
    EXPECT_FALSE(instance.isHeld());
    EXPECT_TRUE(instance.obstacle().contains(QDir::toNativeSeparators(instance.lockFilePath()))) << instance.obstacle().toStdString();
#ifndef _WIN32
    EXPECT_TRUE(instance.obstacle().contains(qt_error_string(ENOENT))) << instance.obstacle().toStdString();
#endif
    EXPECT_FALSE(QFileInfo::exists(folder_.filePath(QStringLiteral("gone")))) << "nothing is made on the way";
}

TEST_F(InstanceTest, ACloseRequestReachesTheListeningProgram)
{
    CloseChannel channel(kTitle, program_.path());
    ASSERT_TRUE(channel.listen());
    QSignalSpy closed(&channel, &CloseChannel::closeRequested);

    auto sent = test::requestCloseFromElsewhere(kTitle, program_.path());
    EXPECT_TRUE(closed.wait(5000));
    EXPECT_TRUE(sent.get());
    EXPECT_EQ(closed.count(), 1);

    auto sentAgain = test::requestCloseFromElsewhere(kTitle, program_.path());
    EXPECT_TRUE(closed.wait(5000));
    EXPECT_TRUE(sentAgain.get()) << "a second request works too";
}

// Delivered means heard: another program sends many requests one after another while the listener
// keeps up as it can (on Linux both on one core beside two busy loops, so that connections wait for
// it), and every request reported delivered is one the channel read.
TEST_F(InstanceTest, EveryRequestReportedDeliveredIsHeard)
{
    CloseChannel channel(kTitle, program_.path());
    ASSERT_TRUE(channel.listen());
    int heard = 0;
    QObject::connect(&channel, &CloseChannel::closeRequested, &channel, [&] { ++heard; });
    constexpr int kRequests = 2000;
    QString program = QStringLiteral(XYLP_CLOSE_PROBE);
    QStringList arguments{scope_.scope(), kTitle, program_.path(), QString::number(kRequests), QStringLiteral("30000")};
    std::vector<std::unique_ptr<QProcess>> busy;
#ifndef _WIN32
    // This thread (the listener), the sender and two busy loops share one core.
    cpu_set_t all;
    ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
    int core = 0;
    while (!CPU_ISSET(core, &all)) ++core;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(core, &one);
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    const auto unpin = qScopeGuard([&] { ::sched_setaffinity(0, sizeof all, &all); });
    const QString pinned = QStringLiteral("taskset");
    const QStringList onCore{QStringLiteral("-c"), QString::number(core)};
    for (int i = 0; i < 2; ++i) {
        busy.push_back(std::make_unique<QProcess>());
        busy.back()->start(pinned, onCore + QStringList{QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
        ASSERT_TRUE(busy.back()->waitForStarted()) << "taskset: " << busy.back()->errorString().toStdString();
    }
    arguments.prepend(program);
    arguments = onCore + arguments;
    program = pinned;
#endif
    const auto endBusy = qScopeGuard([&] {
        for (const auto& loop : busy) {
            loop->kill();
            loop->waitForFinished();
        }
    });
    QProcess sender;
    QSignalSpy ended(&sender, &QProcess::finished);
    sender.start(program, arguments);
    ASSERT_TRUE(sender.waitForStarted()) << sender.errorString().toStdString();
    // The listener is this thread: its events go on, in an event loop of their own, while the sender
    // works (the bound only against a hang).
    ASSERT_TRUE(ended.wait(400000));
    ASSERT_EQ(sender.exitCode(), 0) << sender.readAllStandardError().toStdString();
    const QString said = QString::fromLatin1(sender.readAllStandardOutput()).trimmed();
    EXPECT_EQ(said.toStdString(), QStringLiteral("delivered %1").arg(kRequests).toStdString()) << "heard " << heard;
    EXPECT_EQ(heard, kRequests) << said.toStdString();
}

#ifndef _WIN32
// A request whose connection waits until the channel takes it (the system's queue of connections to
// the channel is full: its program is busy elsewhere) is sent once the connection is made, and heard.
TEST_F(InstanceTest, ARequestWhoseConnectionWaitsIsHeard)
{
    CloseChannel channel(kTitle, program_.path());
    ASSERT_TRUE(channel.listen());
    int heard = 0;
    QObject::connect(&channel, &CloseChannel::closeRequested, &channel, [&] { ++heard; });
    // Connections the channel has not taken (this thread takes no events meanwhile), until the
    // system makes the next one wait.
    std::vector<std::unique_ptr<QLocalSocket>> waiting;
    for (bool full = false; !full;) {
        waiting.push_back(std::make_unique<QLocalSocket>());
        waiting.back()->connectToServer(channel.serverName());
        ASSERT_NE(waiting.back()->state(), QLocalSocket::UnconnectedState);
        full = waiting.back()->state() == QLocalSocket::ConnectingState;
        ASSERT_LT(waiting.size(), 10000u);
    }
    waiting.pop_back();
    EXPECT_TRUE(CloseChannel::requestClose(kTitle, program_.path()));
    EXPECT_EQ(heard, 1);
}
#endif

// A program busy for a while (an installer hammering the system, a loaded machine) still counts as
// answering and hears the request: the default bounds of answers() and requestClose() are bounds on
// a hang, well beyond a second and a half.
TEST_F(InstanceTest, AProgramBusyForAWhileStillAnswersAndHears)
{
    QThread thread;
    QObject home;  // lives in the thread: what runs there is queued to it
    home.moveToThread(&thread);
    thread.start();
    std::unique_ptr<CloseChannel> channel;
    std::atomic<int> heard{0};
    QMetaObject::invokeMethod(&home, [&] {
        channel = std::make_unique<CloseChannel>(kTitle, program_.path());
        ASSERT_TRUE(channel->listen());
        QObject::connect(channel.get(), &CloseChannel::closeRequested, channel.get(), [&] { ++heard; });
    }, Qt::BlockingQueuedConnection);
    const auto end = qScopeGuard([&] {
        QMetaObject::invokeMethod(&home, [&] { channel.reset(); }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    });
    const auto busyFor = [&](int ms) { QMetaObject::invokeMethod(&home, [ms] { QThread::msleep(ms); }); };
    busyFor(1500);
    EXPECT_TRUE(CloseChannel::answers(kTitle, program_.path()));
    busyFor(1500);
    EXPECT_TRUE(CloseChannel::requestClose(kTitle, program_.path()));
    EXPECT_EQ(heard.load(), 1);
}

TEST_F(InstanceTest, OnlyTheExactTitleIsAsked)
{
    CloseChannel channel(kTitle, program_.path());
    ASSERT_TRUE(channel.listen());
    QSignalSpy closed(&channel, &CloseChannel::closeRequested);

    EXPECT_FALSE(CloseChannel::requestClose(kTitle + test::programVersionText(), program_.path(), 300));
    EXPECT_FALSE(CloseChannel::requestClose("星渊罗盘", program_.path(), 300));
    EXPECT_FALSE(closed.wait(200));
}

// Two copies of the program in two folders run side by side: a close request for one reaches that
// one only, whichever is asked.
TEST_F(InstanceTest, ACloseRequestReachesOnlyTheCopyOfItsFolder)
{
    QTemporaryDir otherProgram;
    CloseChannel here(kTitle, program_.path());
    CloseChannel there(kTitle, otherProgram.path());
    ASSERT_TRUE(here.listen());
    ASSERT_TRUE(there.listen()) << "each copy has a channel of its own";
    QSignalSpy closedHere(&here, &CloseChannel::closeRequested);
    QSignalSpy closedThere(&there, &CloseChannel::closeRequested);

    auto sent = test::requestCloseFromElsewhere(kTitle, otherProgram.path());
    EXPECT_TRUE(closedThere.wait(5000));
    EXPECT_TRUE(sent.get());
    EXPECT_TRUE(here.serverName() != there.serverName());
    EXPECT_FALSE(closedHere.wait(200));
    EXPECT_EQ(closedHere.count(), 0);

    auto sentHere = test::requestCloseFromElsewhere(kTitle, program_.path());
    EXPECT_TRUE(closedHere.wait(5000));
    EXPECT_TRUE(sentHere.get());
    EXPECT_EQ(closedThere.count(), 1);
}

TEST_F(InstanceTest, NoProgramListeningMeansNoDelivery)
{
    EXPECT_FALSE(CloseChannel::requestClose(kTitle, program_.path(), 300));
}

TEST_F(InstanceTest, ListeningTakesOverTheServerOfACrashedCopy)
{
#ifndef _WIN32  // (a Windows pipe ends with the process that made it)
    // A crashed copy leaves its socket file behind, beside the lock files.
    const QString name = CloseChannel::serverNameFor(kTitle, program_.path());
    EXPECT_EQ(QFileInfo(name).absolutePath(), QFileInfo(instanceFolder()).absoluteFilePath());
    QFile leftover(name);
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();
#endif
    CloseChannel next(kTitle, program_.path());
    EXPECT_TRUE(next.listen());
    QSignalSpy closed(&next, &CloseChannel::closeRequested);
    auto sent = test::requestCloseFromElsewhere(kTitle, program_.path());
    EXPECT_TRUE(closed.wait(5000));
    EXPECT_TRUE(sent.get());
}

// Another file renamed over the held lock (an editor saving it, a restore): the lock is made again at
// its path, and that file is held, not merely found there.
TEST_F(InstanceTest, KeepHoldsTheFileRenamedOverTheLock)
{
    SingleInstance instance(kTitle, program_.path(), folder_.path());
    ASSERT_TRUE(instance.tryAcquire());
    const QString other = folder_.filePath(QStringLiteral("saved.tmp"));
    QFile saved(other);
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
    saved.write("2147483646\n");
    saved.close();
#ifdef _WIN32
    EXPECT_FALSE(MoveFileExW(QDir::toNativeSeparators(other).toStdWString().c_str(),
                             QDir::toNativeSeparators(instance.lockFilePath()).toStdWString().c_str(), MOVEFILE_REPLACE_EXISTING))
        << "a held lock file is never replaced there";
#else
    ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(instance.lockFilePath()).constData()), 0);
#endif
    EXPECT_TRUE(instance.keep());
    EXPECT_TRUE(instance.isHeld());
    SingleInstance next(kTitle, program_.path(), folder_.path());
    EXPECT_FALSE(next.tryAcquire()) << "the file at the lock's path is held";
    EXPECT_TRUE(next.obstacle().isEmpty()) << next.obstacle().toStdString();
}

// Only the program's own answer on its channel counts as a running copy: not a connection alone,
// not another program's answer, not another folder's. A close request counts as delivered only
// when the program answers that it has read it: its key alone, or the connection ended at the
// request, is no delivery.
TEST_F(InstanceTest, OnlyTheProgramsOwnAnswerCountsAsARunningCopy)
{
    QTemporaryDir otherProgram;
    const QString name = CloseChannel::serverNameFor(kTitle, program_.path());
    const QByteArray key = instanceKey(kTitle, program_.path()).toLatin1();
    struct Case {
        const char* name;
        QByteArray says;  // what the listener at the channel's name answers
        bool answers;
        bool hangsUpAtRequest = false;
    };
    const Case cases[] = {
        {"nothing", QByteArray(), false},
        {"a line of its own", "ready\n", false},
        {"the key of another folder", instanceKey(kTitle, otherProgram.path()).toLatin1() + '\n', false},
        {"the key without its line end", key, false},
        {"its key, and nothing once asked to close", key + '\n', true},
        {"its key, and the connection ended once asked to close", key + '\n', true, true},
    };
    EXPECT_FALSE(CloseChannel::answers(kTitle, program_.path(), 300)) << "nothing listens";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLocalServer other;
        ASSERT_TRUE(other.listen(name)) << other.errorString().toStdString();
        QObject::connect(&other, &QLocalServer::newConnection, &other, [&] {
            while (QLocalSocket* s = other.nextPendingConnection()) {
                s->write(c.says);
                if (c.hangsUpAtRequest)
                    QObject::connect(s, &QLocalSocket::readyRead, s, [s] {
                        if (s->bytesAvailable() >= 6) s->disconnectFromServer();
                    });
            }
        });
        EXPECT_EQ(CloseChannel::answers(kTitle, program_.path(), 300), c.answers);
        EXPECT_FALSE(CloseChannel::requestClose(kTitle, program_.path(), 300));
    }
    CloseChannel channel(kTitle, program_.path());
    ASSERT_TRUE(channel.listen());
    EXPECT_TRUE(CloseChannel::answers(kTitle, program_.path()));
    EXPECT_FALSE(CloseChannel::answers(kTitle, otherProgram.path(), 300));
}

// Only the exact request closes the program: six other bytes, or the request cut short, close
// nothing and the connection ends.
TEST_F(InstanceTest, OnlyTheExactRequestCloses)
{
    CloseChannel channel(kTitle, program_.path());
    ASSERT_TRUE(channel.listen());
    QSignalSpy closed(&channel, &CloseChannel::closeRequested);
    const QString name = channel.serverName();
    // Sent from a thread of its own, as another program sends it.
    const auto send = [&](const QByteArray& bytes) {
        auto sent = std::async(std::launch::async, [&] {
            QLocalSocket s;
            s.connectToServer(name);
            if (!s.waitForConnected(2000)) return false;
            s.write(bytes);
            s.waitForBytesWritten(2000);
            s.waitForDisconnected(300);  // the channel ends it once it has read a request
            return true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 5000));
        EXPECT_TRUE(sent.get());
        QTest::qWait(20);
    };
    for (const QByteArray& bytes : {QByteArray("abcde\n"), QByteArray("CLOSE\n"), QByteArray("close\r"), QByteArray("close "),
                                    QByteArray("closed\n"), QByteArray("\nclose"), QByteArray("close")}) {
        SCOPED_TRACE(bytes.toStdString());
        send(bytes);
        EXPECT_EQ(closed.count(), 0);
    }
    send("close\n");
    EXPECT_TRUE(closed.count() == 1 || closed.wait(3000));
    EXPECT_EQ(closed.count(), 1);
}

#ifndef _WIN32  // (a Windows pipe leaves nothing at a path)
// Whatever is at the channel's path when the program listens goes first, itself: a socket a crashed
// copy left, a file, a link (never what it points to), an empty folder. A folder with files in it is
// never emptied: listening fails, naming the path.
TEST_F(InstanceTest, ListeningClearsTheChannelsPath)
{
    const QString name = CloseChannel::serverNameFor(kTitle, program_.path());
    const QString target = folder_.filePath(QStringLiteral("target.txt"));
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    struct Case {
        const char* name;
        std::function<void()> plant;
        bool listens;
    };
    const Case cases[] = {
        {"a socket a crashed copy left",
         [&] {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const QByteArray native = QFile::encodeName(name);
             ASSERT_LT(size_t(native.size()), sizeof address.sun_path);
             std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
             ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
             ::close(fd);
         },
         true},
        {"a file", [&] { write(name, "junk"); }, true},
        {"a link to a file", [&] { ASSERT_TRUE(QFile::link(target, name)); }, true},
        {"an empty folder", [&] { ASSERT_TRUE(QDir().mkdir(name)); }, true},
        {"a folder with a file in it",
         [&] {
             ASSERT_TRUE(QDir().mkdir(name));
             write(name + QStringLiteral("/kept.txt"), "mine");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(target, "target");
        c.plant();
        {
            CloseChannel channel(kTitle, program_.path());
            EXPECT_EQ(channel.listen(), c.listens);
            if (c.listens) {
                EXPECT_TRUE(channel.obstacle().isEmpty()) << channel.obstacle().toStdString();
                EXPECT_TRUE(CloseChannel::answers(kTitle, program_.path()));
            } else {
                EXPECT_TRUE(channel.obstacle().contains(name) && channel.obstacle().contains(QStringLiteral("含有文件的文件夹")))
                    << channel.obstacle().toStdString();
                QFile kept(name + QStringLiteral("/kept.txt"));
                EXPECT_TRUE(kept.open(QIODevice::ReadOnly) && kept.readAll() == "mine") << "the folder is never emptied";
            }
        }
        QFile t(target);
        EXPECT_TRUE(t.open(QIODevice::ReadOnly) && t.readAll() == "target") << "a link's target is never touched";
        QDir(name).removeRecursively();
        QFile::remove(name);
    }
}
#endif

}  // namespace
}  // namespace xylp
