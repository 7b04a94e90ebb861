// The installer a hand-off leaves running: let go of, it is never waited for, and it leaves nothing
// behind once it ends.
#include "platform/process_start.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace xylp {
namespace {

#ifndef _WIN32
// The state the system shows of process pid ('R', 'S', 'Z' for one ended that nobody has reaped
// ...); 0 when there is no such process. (Read, never waited for: a wait would reap it.)
char processState(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray line = stat.readAll();
    // "pid (name) state ...": the name may hold anything but ends at the last ')'.
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && close + 2 < line.size() ? line.at(close + 2) : 0;
}

// Whether the installer has ended before it is let go of, or ends afterwards: either way no ended
// child of this program is left unreaped.
TEST(InstallerRun, LettingGoLeavesNoEndedChildBehind)
{
    for (const bool endsFirst : {true, false}) {
        SCOPED_TRACE(endsFirst ? "ended before it was let go of" : "ended after it was let go of");
        const QTemporaryDir marks;
        const QString end = marks.filePath(QStringLiteral("end")), said = marks.filePath(QStringLiteral("pid"));
        qint64 pid = 0;
        {
            // (It writes its own process number, then runs until the file end is there.)
            InstallerRun installer;
            const QString script = QStringLiteral("echo $$ > \"$1.new\" && mv \"$1.new\" \"$1\"; while [ ! -e \"$0\" ]; do sleep 0.02; done");
            ASSERT_TRUE(ProcessStart::startInstaller(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, end, said}, &installer));
            ASSERT_TRUE(installer.started());
            ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(said); }, 10000)) << "the installer never started";
            QFile number(said);
            ASSERT_TRUE(number.open(QIODevice::ReadOnly));
            pid = number.readAll().trimmed().toLongLong();
            ASSERT_GT(pid, 0);
            EXPECT_NE(processState(pid), 'Z');
            if (endsFirst) {
                ASSERT_TRUE(QFile(end).open(QIODevice::WriteOnly));
                ASSERT_TRUE(QTest::qWaitFor([&] { return processState(pid) == 'Z'; }, 10000)) << "the installer never ended";
            }
        }  // (let go of here)
        if (endsFirst) {
            EXPECT_EQ(processState(pid), 0) << "an ended installer let go of stays a zombie";
        } else {
            ASSERT_TRUE(QFile(end).open(QIODevice::WriteOnly));
            EXPECT_TRUE(QTest::qWaitFor([&] { return processState(pid) == 0; }, 10000))
                << "the installer ended after it was let go of stays a zombie (state " << processState(pid) << ")";
        }
    }
}
#endif

}  // namespace
}  // namespace xylp
