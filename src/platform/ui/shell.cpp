#include "platform/ui/shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#ifdef _WIN32
#include <windows.h>
#endif

namespace xylp {

namespace {

bool fail(QString* message, const QString& text)
{
    if (message)
        *message = text;
    return false;
}

bool looksLikeAddress(const QString& text)
{
    return text.contains(QLatin1String("://")) || text.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
}

}  // namespace

bool Shell::open(const QString& fileOrUrl, QString* message)
{
    QUrl url;
    if (looksLikeAddress(fileOrUrl)) {
        url = QUrl(fileOrUrl, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || !(scheme == u"http" || scheme == u"https" || scheme == u"mailto" || scheme == u"file"))
            return fail(message, QStringLiteral("无法打开“%1”：地址无效。").arg(fileOrUrl));
    } else {
        url = QUrl::fromLocalFile(QFileInfo(fileOrUrl).absoluteFilePath());
    }
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return fail(message, QStringLiteral("无法打开“%1”：文件不存在。").arg(fileOrUrl));

    if (Script::current()) return scriptedOpen(Call{Call::Kind::Open, fileOrUrl, {}, {}}, message);
    if (!QDesktopServices::openUrl(url))
        return fail(message, QStringLiteral("无法打开“%1”：没有可用的默认程序。").arg(fileOrUrl));
    return true;
}

bool Shell::installPackage(const QString& package, const QString& folder, QString* message)
{
    if (!QFileInfo(package).isFile())
        return fail(message, QStringLiteral("无法打开“%1”：文件不存在。").arg(package));
    if (Script::current()) return scriptedOpen(Call{Call::Kind::Install, package, {folder}, {}}, message);
#ifdef _WIN32
    // The command line is written out: msiexec reads a property as NAME="value", and a path holds
    // no quote.
    wchar_t systemFolder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(systemFolder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return fail(message, QStringLiteral("无法打开“%1”：找不到Windows Installer。").arg(package));
    QProcess installer;
    installer.setProgram(QString::fromWCharArray(systemFolder, int(length)) + QStringLiteral("\\msiexec.exe"));
    installer.setNativeArguments(QStringLiteral("/i \"%1\" INSTALLDIR=\"%2\"")
                                     .arg(QDir::toNativeSeparators(QFileInfo(package).absoluteFilePath()),
                                          QDir::toNativeSeparators(QDir(folder).absolutePath())));
    installer.setWorkingDirectory(QFileInfo(package).absolutePath());
    if (!installer.startDetached())
        return fail(message, QStringLiteral("无法打开“%1”：Windows Installer没有启动。").arg(package));
    return true;
#else
    return open(package, message);
#endif
}

bool Shell::scriptedOpen(const Call& call, QString* message)
{
    Script::current()->calls_.push_back(call);
    if (!Script::current()->openFailure_.isEmpty())
        return fail(message, QStringLiteral("无法打开“%1”：%2").arg(call.target, Script::current()->openFailure_));
    return true;
}

bool Shell::start(const QString& program, const QStringList& arguments, const QString& workdir,
                  QString* message)
{
    const QFileInfo info(program);
    if (!info.exists())
        return fail(message, QStringLiteral("无法启动“%1”：文件不存在。").arg(program));
    if (!info.isFile() || !info.isExecutable())
        return fail(message, QStringLiteral("无法启动“%1”：不是可执行的程序。").arg(program));
    const QString folder = workdir.isEmpty() ? info.absolutePath() : workdir;

    if (Script::current()) {
        Script::current()->calls_.push_back(Call{Call::Kind::Start, program, arguments, folder});
        return true;
    }
    if (!QProcess::startDetached(info.absoluteFilePath(), arguments, folder))
        return fail(message, QStringLiteral("无法启动“%1”。").arg(program));
    return true;
}

}  // namespace xylp
