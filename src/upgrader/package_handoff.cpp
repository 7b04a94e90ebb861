#include "upgrader/package_handoff.h"

#include "platform/conventions.h"
#include "upgrader/package_files.h"
#include "upgrader/package_install.h"

#include <QDir>
#include <QFileInfo>

#ifdef _WIN32
#include <windows.h>
#endif

namespace xylp {

bool installPackage(const QString& package, const QString& folder, QString* message, InstallerRun* installer)
{
    const auto fail = [message](const QString& text) {
        if (message) *message = text;
        return false;
    };
    if (!QFileInfo(package).isFile())
        return fail(QStringLiteral("无法打开“%1”：文件不存在。").arg(shownPath(package)));
    if (ProcessStart::Script::current()) return ProcessStart::scriptedInstall(package, folder, message, installer);
#ifdef _WIN32
    // A copy that is not the installed product (one unpacked from the zip) gets the package's
    // program files written into its folder: nothing is installed or registered, so the installed
    // copy stays as it is.
    const QString recorded = recordedInstallFolder();
    if (!isInstalledFolder(recorded, folder)) return writePackageFiles(package, folder, message);
    // The command line is written out: msiexec reads a property as NAME="value", and a path holds
    // no quote.
    wchar_t systemFolder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(systemFolder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return fail(QStringLiteral("无法打开“%1”：找不到Windows Installer。").arg(shownPath(package)));
    // The product stays where the installer recorded it, spelled as it was, however this program was
    // started (folder may be another path to it).
    const QString arguments = QStringLiteral("/i \"%1\" INSTALLDIR=\"%2\"")
                                  .arg(QDir::toNativeSeparators(QFileInfo(package).absoluteFilePath()),
                                       QDir::toNativeSeparators(QDir::cleanPath(QDir::fromNativeSeparators(recorded.trimmed()))));
    if (!ProcessStart::startInstaller(QString::fromWCharArray(systemFolder, int(length)) + QStringLiteral("\\msiexec.exe"),
                                      arguments, QFileInfo(package).absolutePath(), installer))
        return fail(QStringLiteral("无法打开“%1”：Windows Installer没有启动。").arg(shownPath(package)));
    return true;
#else
    return ProcessStart::open(package, message);
#endif
}

bool writesPackageFiles(const QString& folder)
{
#ifdef _WIN32
    return !ProcessStart::Script::current() && !isInstalledFolder(recordedInstallFolder(), folder);
#else
    Q_UNUSED(folder);
    return false;
#endif
}

}  // namespace xylp
