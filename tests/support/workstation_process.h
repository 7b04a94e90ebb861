// The workstation started as a program of its own (the test programs' workstation probe) on a
// program folder, spelt as the test likes, in an environment of the test's choosing: a second
// start of the user, as from another terminal or session.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTest>

namespace xylp::test {

class WorkstationProcess {
public:
    WorkstationProcess(const QString& folder, const QString& settings,
                       const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        process_.setProcessEnvironment(environment);
        process_.start(QStringLiteral(XYLP_WORKSTATION_PROBE), {folder, settings});
    }
    // Its input ends: a workstation that started ends.
    ~WorkstationProcess()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(30000)) process_.kill();
        process_.waitForFinished();
    }
    WorkstationProcess(const WorkstationProcess&) = delete;
    WorkstationProcess& operator=(const WorkstationProcess&) = delete;

    // What it said first: "started", or "refused: " and its message; what it printed when it ended
    // otherwise or said nothing within ms.
    QString firstLine(int ms = 60000)
    {
        [[maybe_unused]] const bool said = QTest::qWaitFor([&] { return process_.canReadLine() || process_.state() == QProcess::NotRunning; }, ms);
        const QByteArray line = process_.canReadLine() ? process_.readLine() : process_.readAll();
        return QString::fromUtf8(line).trimmed();
    }
    bool running() const { return process_.state() != QProcess::NotRunning; }
    // Whether it has ended within ms.
    bool ends(int ms) { return process_.state() == QProcess::NotRunning || process_.waitForFinished(ms); }

private:
    QProcess process_;
};

}  // namespace xylp::test
