// Running a command of the machine for a test (unshare, ip, sh): what it printed, or why it failed.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace xylp::test {

// Runs command with arguments to its end; empty when it ended with exit code 0 (its output, trimmed,
// in out), otherwise the command line and what went wrong (its error output with the exit code).
inline QString runs(const QString& command, const QStringList& arguments, QString* out = nullptr)
{
    QProcess p;
    p.start(command, arguments);
    const QString line = (QStringList{command} + arguments).join(u' ');
    if (!p.waitForStarted(10000)) return line + QStringLiteral(": cannot start: ") + p.errorString();
    if (!p.waitForFinished(20000)) return line + QStringLiteral(": timed out");
    if (out) *out = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    if (p.exitStatus() != QProcess::NormalExit) return line + QStringLiteral(": crashed");
    if (p.exitCode() != 0)
        return line + QStringLiteral(": exit %1: ").arg(p.exitCode()) + QString::fromLocal8Bit(p.readAllStandardError());
    return {};
}

}  // namespace xylp::test
