#include "platform/ui/shell.h"

#include "platform/conventions.h"
#include "platform/package_files.h"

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
    const bool address = looksLikeAddress(fileOrUrl);
    const QString shown = address ? fileOrUrl : shownPath(fileOrUrl);
    if (address) {
        url = QUrl(fileOrUrl, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || !(scheme == u"http" || scheme == u"https" || scheme == u"mailto" || scheme == u"file"))
            return fail(message, QStringLiteral("无法打开“%1”：地址无效。").arg(shown));
    } else {
        url = QUrl::fromLocalFile(QFileInfo(fileOrUrl).absoluteFilePath());
    }
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return fail(message, QStringLiteral("无法打开“%1”：文件不存在。").arg(shown));

    if (Script::current()) return scriptedOpen(Call{Call::Kind::Open, fileOrUrl, {}, {}}, shown, message);
    if (!QDesktopServices::openUrl(url))
        return fail(message, QStringLiteral("无法打开“%1”：没有可用的默认程序。").arg(shown));
    return true;
}

bool Shell::installPackage(const QString& package, const QString& folder, QString* message)
{
    if (!QFileInfo(package).isFile())
        return fail(message, QStringLiteral("无法打开“%1”：文件不存在。").arg(shownPath(package)));
    if (Script::current()) return scriptedOpen(Call{Call::Kind::Install, package, {folder}, {}}, shownPath(package), message);
#ifdef _WIN32
    // A copy that is not the installed product (one unpacked from the zip) gets the package's
    // program files written into its folder: nothing is installed or registered, so the installed
    // copy stays as it is.
    if (!isInstalledFolder(recordedInstallFolder(), folder)) return writePackageFiles(package, folder, message);
    // The command line is written out: msiexec reads a property as NAME="value", and a path holds
    // no quote.
    wchar_t systemFolder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(systemFolder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return fail(message, QStringLiteral("无法打开“%1”：找不到Windows Installer。").arg(shownPath(package)));
    QProcess installer;
    installer.setProgram(QString::fromWCharArray(systemFolder, int(length)) + QStringLiteral("\\msiexec.exe"));
    installer.setNativeArguments(QStringLiteral("/i \"%1\" INSTALLDIR=\"%2\"")
                                     .arg(QDir::toNativeSeparators(QFileInfo(package).absoluteFilePath()),
                                          QDir::toNativeSeparators(QDir(folder).absolutePath())));
    installer.setWorkingDirectory(QFileInfo(package).absolutePath());
    if (!installer.startDetached())
        return fail(message, QStringLiteral("无法打开“%1”：Windows Installer没有启动。").arg(shownPath(package)));
    return true;
#else
    return open(package, message);
#endif
}

bool Shell::writesPackageFiles(const QString& folder)
{
#ifdef _WIN32
    return !Script::current() && !isInstalledFolder(recordedInstallFolder(), folder);
#else
    Q_UNUSED(folder);
    return false;
#endif
}

bool Shell::scriptedOpen(const Call& call, const QString& shown, QString* message)
{
    Script::current()->calls_.push_back(call);
    if (!Script::current()->openFailure_.isEmpty())
        return fail(message, QStringLiteral("无法打开“%1”：%2").arg(shown, Script::current()->openFailure_));
    return true;
}

bool Shell::start(const QString& program, const QStringList& arguments, const QString& workdir,
                  QString* message)
{
    const QFileInfo info(program);
    if (!info.exists())
        return fail(message, QStringLiteral("无法启动“%1”：文件不存在。").arg(shownPath(program)));
    if (!info.isFile() || !info.isExecutable())
        return fail(message, QStringLiteral("无法启动“%1”：不是可执行的程序。").arg(shownPath(program)));
    const QString folder = workdir.isEmpty() ? info.absolutePath() : workdir;

    if (Script::current()) {
        Script::current()->calls_.push_back(Call{Call::Kind::Start, program, arguments, folder});
        return true;
    }
    if (!QProcess::startDetached(info.absoluteFilePath(), arguments, folder))
        return fail(message, QStringLiteral("无法启动“%1”。").arg(shownPath(program)));
    return true;
}

}  // namespace xylp
