// The start log: one line a step, in order, where XYLP_START_LOG names a file.
#include "platform/start_log.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Sets XYLP_START_LOG for as long as it lives, and puts back what was there.
class StartLogNamed {
public:
    explicit StartLogNamed(const QByteArray& path) : before_(qgetenv("XYLP_START_LOG")), had_(qEnvironmentVariableIsSet("XYLP_START_LOG"))
    {
        if (path.isNull()) qunsetenv("XYLP_START_LOG");
        else qputenv("XYLP_START_LOG", path);
    }
    ~StartLogNamed()
    {
        if (had_) qputenv("XYLP_START_LOG", before_);
        else qunsetenv("XYLP_START_LOG");
    }

private:
    QByteArray before_;
    bool had_;
};

TEST(StartLog, EachStepIsALineWithTheProcessAndItsTimes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("start.log"));
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    {
        const StartLogNamed named(QFile::encodeName(path));
        xylp::logStartStep("main entered");
        QThread::msleep(1500);
        xylp::logStartStep("status window shown");
    }
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    QFile log(path);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().split('\n');
    ASSERT_EQ(lines.size(), 3) << "two lines, each ended";
    EXPECT_TRUE(lines[2].isEmpty());
    const char* steps[] = {"main entered", "status window shown"};
    qint64 lastWall = before, lastAge = -1;
    for (int i = 0; i < 2; ++i) {
        const QList<QByteArray> fields = lines[i].split(' ');
        ASSERT_GE(fields.size(), 4) << lines[i].constData();
        EXPECT_EQ(fields[0].toLongLong(), QCoreApplication::applicationPid());
        const qint64 wall = fields[1].toLongLong(), sinceCreated = fields[2].toLongLong();
        EXPECT_GE(wall, lastWall);
        EXPECT_LE(wall, after);
        // This process was created before the test began (a clock tick's leeway), and its age grows
        // with the clock.
        EXPECT_GE(sinceCreated, wall - before - 20);
        if (lastAge >= 0) EXPECT_NEAR(sinceCreated - lastAge, wall - lastWall, 1000) << "the process's age is not its own";
        lastAge = sinceCreated;
        EXPECT_EQ(lines[i].mid(fields[0].size() + fields[1].size() + fields[2].size() + 3), QByteArray(steps[i]));
        lastWall = wall;
    }
}

}  // namespace
