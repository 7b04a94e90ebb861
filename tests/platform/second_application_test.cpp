// A program that makes its application a second time (the upgrade program, where its run copy cannot
// be made, shows its box from a second application) gets the program's conventions again, whole, and
// nothing of the first application's is used after it went.
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

TEST(SecondApplication, GetsTheProgramsConventionsAgain)
{
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(XYLP_SECOND_APPLICATION_PROBE), {});
    ASSERT_TRUE(probe.waitForStarted()) << probe.errorString().toStdString();
    ASSERT_TRUE(probe.waitForFinished(120000));
    const QByteArray said = probe.readAllStandardOutput() + probe.readAllStandardError();
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit) << said.toStdString();
    EXPECT_EQ(probe.exitCode(), 0) << said.toStdString();
}

}  // namespace
}  // namespace xylp::test
