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
#include <QUuid>
#include <gtest/gtest.h>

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

#ifdef _WIN32
// Windows soon gives an ended copy's process number to another live process: the lock goes with
// its holder's open file, whatever number it names.
TEST_F(InstanceTest, ALockNamingAReusedProcessNumberIsTakenOver)
{
    SingleInstance instance(kTitle, program_.path(), folder_.path());
    QFile reused(instance.lockFilePath());
    ASSERT_TRUE(reused.open(QIODevice::WriteOnly));
    reused.write(QByteArray::number(QCoreApplication::applicationPid()) + '\n');
    reused.close();
    EXPECT_TRUE(instance.tryAcquire());
}
#endif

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

}  // namespace
}  // namespace xylp
