// One running copy per user, and the close request another program sends to it.
#include "platform/ui/close_channel.h"
#include "platform/ui/instance_key.h"
#include "platform/ui/single_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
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
    QTemporaryDir folder_;
};

TEST_F(InstanceTest, KeysAreSafeFileNamesAndFollowTheExactTitle)
{
    const QString key = instanceKey(kTitle);
    EXPECT_TRUE(key.startsWith("xylp-"));
    EXPECT_EQ(key.size(), 5 + 24);
    for (QChar c : key.mid(5))
        EXPECT_TRUE(c.isDigit() || (c >= u'a' && c <= u'f')) << qPrintable(key);
    EXPECT_EQ(instanceKey(kTitle), key);
    EXPECT_NE(instanceKey(kTitle + " "), key);
    EXPECT_NE(instanceKey("星渊罗盘双色球版升级程序"), key);
    {
        InstanceScope other("another run");
        EXPECT_NE(instanceKey(kTitle), key);
    }
    EXPECT_EQ(instanceKey(kTitle), key);
}

TEST_F(InstanceTest, ASecondCopyIsRefusedUntilTheFirstEnds)
{
    auto first = std::make_unique<SingleInstance>(kTitle, folder_.path());
    ASSERT_TRUE(first->tryAcquire());
    EXPECT_TRUE(first->isHeld());
    EXPECT_TRUE(first->tryAcquire()) << "asking again keeps the lock";

    SingleInstance second(kTitle, folder_.path());
    EXPECT_FALSE(second.tryAcquire());
    EXPECT_FALSE(second.isHeld());

    SingleInstance otherProgram("星渊罗盘双色球版升级程序", folder_.path());
    EXPECT_TRUE(otherProgram.tryAcquire()) << "another title is another program";

    first.reset();
    EXPECT_TRUE(second.tryAcquire());
}

TEST_F(InstanceTest, ALockLeftByACrashedCopyIsTakenOver)
{
    SingleInstance instance(kTitle, folder_.path());
    // What QLockFile writes: pid, application name, host name; this pid no longer runs.
    QFile stale(instance.lockFilePath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("2147483646\n" + QCoreApplication::applicationName().toUtf8() + "\n\n");
    stale.close();
    EXPECT_TRUE(instance.tryAcquire());
}

TEST_F(InstanceTest, ACloseRequestReachesTheListeningProgram)
{
    CloseChannel channel(kTitle);
    ASSERT_TRUE(channel.listen());
    QSignalSpy closed(&channel, &CloseChannel::closeRequested);

    EXPECT_TRUE(CloseChannel::requestClose(kTitle, 2000));
    EXPECT_TRUE(closed.wait(5000));
    EXPECT_EQ(closed.count(), 1);

    EXPECT_TRUE(CloseChannel::requestClose(kTitle, 2000)) << "a second request works too";
    EXPECT_TRUE(closed.wait(5000));
}

TEST_F(InstanceTest, OnlyTheExactTitleIsAsked)
{
    CloseChannel channel(kTitle);
    ASSERT_TRUE(channel.listen());
    QSignalSpy closed(&channel, &CloseChannel::closeRequested);

    EXPECT_FALSE(CloseChannel::requestClose(kTitle + "2.2.0 Build:121101", 300));
    EXPECT_FALSE(CloseChannel::requestClose("星渊罗盘", 300));
    EXPECT_FALSE(closed.wait(200));
}

TEST_F(InstanceTest, NoProgramListeningMeansNoDelivery)
{
    EXPECT_FALSE(CloseChannel::requestClose(kTitle, 300));
}

TEST_F(InstanceTest, ListeningTakesOverTheServerOfACrashedCopy)
{
    // A crashed copy leaves its socket file behind in the temporary folder.
    QFile leftover(QDir::tempPath() + u'/' + CloseChannel::serverNameFor(kTitle));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    CloseChannel next(kTitle);
    EXPECT_TRUE(next.listen());
    QSignalSpy closed(&next, &CloseChannel::closeRequested);
    EXPECT_TRUE(CloseChannel::requestClose(kTitle, 2000));
    EXPECT_TRUE(closed.wait(5000));
}

}  // namespace
}  // namespace xylp
