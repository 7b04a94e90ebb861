#include "platform/held_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#ifdef _WIN32
#include <windows.h>
// The process's modules through kernel32 (PSAPI 2), no psapi.dll.
#define PSAPI_VERSION 2
#include <psapi.h>

#include <vector>
#endif

namespace xylp {

namespace {
const QString kFreedSuffix = QStringLiteral(".freed");

#ifdef _WIN32
std::wstring wide(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

// The files of the modules loaded in this process.
QStringList loadedModules()
{
    std::vector<HMODULE> modules(256);
    for (;;) {
        DWORD needed = 0;
        const DWORD size = DWORD(modules.size() * sizeof(HMODULE));
        if (!EnumProcessModules(GetCurrentProcess(), modules.data(), size, &needed)) return {};
        if (needed <= size) {
            modules.resize(needed / sizeof(HMODULE));
            break;
        }
        modules.resize(needed / sizeof(HMODULE));
    }
    QStringList files;
    std::vector<wchar_t> name(32768);
    for (HMODULE module : modules) {
        const DWORD n = GetModuleFileNameW(module, name.data(), DWORD(name.size()));
        if (n > 0 && n < name.size()) files << QDir::fromNativeSeparators(QString::fromWCharArray(name.data(), int(n)));
    }
    return files;
}

// The path freed: the file renamed aside, a copy put back. When the copy cannot be made the file
// goes back to its path.
bool freePath(const QString& path, const QString& asideFolder, QString* cause)
{
    const QString aside = QDir(asideFolder).filePath(QFileInfo(path).fileName() + QLatin1Char('.') +
                                                     QUuid::createUuid().toString(QUuid::WithoutBraces) + kFreedSuffix);
    if (!MoveFileExW(wide(path).c_str(), wide(aside).c_str(), 0)) {
        *cause = qt_error_string(int(GetLastError()));
        return false;
    }
    if (CopyFileW(wide(aside).c_str(), wide(path).c_str(), TRUE)) return true;
    *cause = qt_error_string(int(GetLastError()));
    MoveFileExW(wide(aside).c_str(), wide(path).c_str(), 0);
    return false;
}
#endif
}  // namespace

QStringList freeHeldFiles(const QString& folder, const QString& asideFolder)
{
    QStringList failures;
#ifdef _WIN32
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty()) return failures;
    QDir().mkpath(asideFolder);
    for (const QString& module : loadedModules()) {
        const QString path = QFileInfo(module).canonicalFilePath();
        if (path.isEmpty() || !path.startsWith(root + QLatin1Char('/'), Qt::CaseInsensitive)) continue;
        QString cause;
        if (!freePath(path, asideFolder, &cause))
            failures << QStringLiteral("无法移开正在使用的文件“%1”：%2").arg(QDir::toNativeSeparators(path), cause);
    }
#else
    Q_UNUSED(folder);
    Q_UNUSED(asideFolder);
#endif
    return failures;
}

void removeFreedFiles(const QString& asideFolder)
{
    for (const QFileInfo& freed : QDir(asideFolder).entryInfoList({QLatin1Char('*') + kFreedSuffix}, QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(freed.filePath());
}

}  // namespace xylp
