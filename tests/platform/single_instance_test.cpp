// One running copy per user and program folder, and the close request another program sends to it.
#include "platform/ui/close_channel.h"
#include "platform/ui/instance_key.h"
#include "platform/ui/single_instance.h"
#include "support/close_request.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTest>
#include <QUuid>
#include <cerrno>
#include <cstring>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <cstdio>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace xylp {
namespace {

const QString kTitle = QStringLiteral("星渊罗盘双色球版");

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

TEST_F(InstanceTest, OnlyTheExactTitleIsAsked)
{
    CloseChannel channel(kTitle, program_.path());
    ASSERT_TRUE(channel.listen());
    QSignalSpy closed(&channel, &CloseChannel::closeRequested);

    EXPECT_FALSE(CloseChannel::requestClose(kTitle + "2.2.0 Build:121101", program_.path(), 300));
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
// not another program's answer, not another folder's.
TEST_F(InstanceTest, OnlyTheProgramsOwnAnswerCountsAsARunningCopy)
{
    QTemporaryDir otherProgram;
    const QString name = CloseChannel::serverNameFor(kTitle, program_.path());
    struct Case {
        const char* name;
        QByteArray says;  // what the listener at the channel's name answers
        bool answers;
    };
    const Case cases[] = {
        {"nothing", QByteArray(), false},
        {"a line of its own", "ready\n", false},
        {"the key of another folder", instanceKey(kTitle, otherProgram.path()).toLatin1() + '\n', false},
        {"the key without its line end", instanceKey(kTitle, program_.path()).toLatin1(), false},
    };
    EXPECT_FALSE(CloseChannel::answers(kTitle, program_.path(), 300)) << "nothing listens";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLocalServer other;
        ASSERT_TRUE(other.listen(name)) << other.errorString().toStdString();
        QObject::connect(&other, &QLocalServer::newConnection, &other, [&] {
            while (QLocalSocket* s = other.nextPendingConnection()) s->write(c.says);
        });
        EXPECT_EQ(CloseChannel::answers(kTitle, program_.path(), 300), c.answers);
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
