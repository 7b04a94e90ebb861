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
// Beside each file moved aside: the path it was moved from.
const QString kRecordSuffix = QStringLiteral(".from");

#ifdef _WIN32
std::wstring wide(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

bool systemMove(const QString& from, const QString& to, QString* cause)
{
    if (MoveFileExW(wide(from).c_str(), wide(to).c_str(), 0)) return true;
    *cause = qt_error_string(int(GetLastError()));
    return false;
}

bool systemCopy(const QString& from, const QString& to, QString* cause)
{
    if (CopyFileW(wide(from).c_str(), wide(to).c_str(), TRUE)) return true;
    *cause = qt_error_string(int(GetLastError()));
    return false;
}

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
#else
bool systemMove(const QString& from, const QString& to, QString* cause)
{
    QFile file(from);
    if (file.rename(to)) return true;
    *cause = file.errorString();
    return false;
}

bool systemCopy(const QString& from, const QString& to, QString* cause)
{
    QFile file(from);
    if (file.copy(to)) return true;
    *cause = file.errorString();
    return false;
}
#endif

// The folder of a file, every link and "." or ".." resolved (as the held files' paths are).
QString canonicalFolderOf(const QString& file)
{
    const QFileInfo folder(QFileInfo(file).absolutePath());
    return folder.exists() ? folder.canonicalFilePath() : folder.absoluteFilePath();
}

// Writes the record of where the file moved to aside comes from: its path relative to the aside
// folder ("../platforms/qwindows.dll"), which stays true when the program folder is moved or
// renamed with the aside folder in it.
bool writeRecord(const QString& aside, const QString& path, QString* cause)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QByteArray text = QDir(canonicalFolderOf(aside)).relativeFilePath(canonical.isEmpty() ? path : canonical).toUtf8();
    QFile record(aside + kRecordSuffix);
    if (record.open(QIODevice::NewOnly) && record.write(text) == text.size() && record.flush()) return true;
    *cause = record.errorString();
    record.remove();
    return false;
}

// The path a file moved aside comes from; empty when its record is missing or empty. A record
// holds the path relative to the aside folder; one written before that holds the whole path, and
// when no file is there any more (the program folder was moved or renamed since) the path is the
// longest end of it that names a file in the folder the aside folder is in now.
QString readRecord(const QString& aside)
{
    QFile file(aside + kRecordSuffix);
    const QString record = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.read(65536)) : QString();
    if (record.isEmpty()) return QString();
    const QString asideFolder = canonicalFolderOf(aside);
    if (QDir::isRelativePath(record)) return QDir::cleanPath(QDir(asideFolder).filePath(record));
    if (QFileInfo(record).isFile()) return record;
    const QString programFolder = QFileInfo(asideFolder).absolutePath();
    const QStringList parts = QDir::fromNativeSeparators(record).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype first = 1; first < parts.size(); ++first) {
        const QString here = QDir(programFolder).filePath(parts.mid(first).join(QLatin1Char('/')));
        if (QFileInfo(here).isFile()) return here;
    }
    return record;
}

// The path freed: the file renamed aside, a copy put back. When the copy cannot be made the file
// goes back to its path. False with the message when the path is not freed.
bool freePath(const QString& path, const QString& asideFolder, const FileSteps& steps, QString* message, QStringList* freed)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QString aside = QDir(asideFolder).filePath(QFileInfo(path).fileName() + QLatin1Char('.') +
                                                     QUuid::createUuid().toString(QUuid::WithoutBraces) + kFreedSuffix);
    QString cause;
    const auto notFreed = [&] { *message = QStringLiteral("无法移开正在使用的文件“%1”：%2").arg(shown, cause); };
    if (!writeRecord(aside, path, &cause) || !steps.move(path, aside, &cause)) {
        QFile::remove(aside + kRecordSuffix);
        notFreed();
        return false;
    }
    if (steps.copy(aside, path, &cause)) {
        if (freed) *freed << aside;
        return true;
    }
    notFreed();
    QString backCause;
    if (steps.move(aside, path, &backCause)) {
        QFile::remove(aside + kRecordSuffix);
        return false;
    }
    // The file stays aside with its record, for this course to put back.
    if (freed) *freed << aside;
    *message += QStringLiteral("；它已移到“%1”，无法移回：%2").arg(QDir::toNativeSeparators(aside), backCause);
    return false;
}
}  // namespace

FileSteps systemFileSteps() { return FileSteps{systemMove, systemCopy}; }

QStringList freePaths(const QStringList& paths, const QString& asideFolder, const FileSteps& steps, QStringList* freed)
{
    QStringList failures;
    if (!paths.isEmpty()) QDir().mkpath(asideFolder);
    for (const QString& path : paths) {
        QString message;
        if (!freePath(path, asideFolder, steps, &message, freed)) failures << message;
    }
    return failures;
}

QStringList freeHeldFiles(const QString& folder, const QString& asideFolder, QStringList* freed)
{
#ifdef _WIN32
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty()) return {};
    QStringList held;
    for (const QString& module : loadedModules()) {
        const QString path = QFileInfo(module).canonicalFilePath();
        if (!path.isEmpty() && path.startsWith(root + QLatin1Char('/'), Qt::CaseInsensitive)) held << path;
    }
    return freePaths(held, asideFolder, systemFileSteps(), freed);
#else
    Q_UNUSED(folder);
    Q_UNUSED(asideFolder);
    Q_UNUSED(freed);
    return {};
#endif
}


QStringList putFreedFilesBack(const QStringList& movedAside, const RenameStep& rename)
{
    QStringList failures;
    for (const QString& path : movedAside) {
        const QFileInfo freed(path);
        if (!freed.isFile()) continue;
        const QString original = readRecord(freed.filePath());
        if (original.isEmpty()) continue;
        const QFileInfo there(original);
        if (there.exists() && !(there.isFile() && sameBytes(original, freed.filePath()))) continue;
        QString cause;
        if (rename(freed.filePath(), original, &cause)) {
            QFile::remove(freed.filePath() + kRecordSuffix);
            continue;
        }
        failures << QStringLiteral("无法把“%1”放回原处（%2），它现在是“%3”")
                        .arg(QDir::toNativeSeparators(original), cause, QDir::toNativeSeparators(freed.filePath()));
    }
    return failures;
}

void removeFreedFiles(const QString& asideFolder)
{
    const QDir aside(asideFolder);
    const QDir::Filters files = QDir::Files | QDir::Hidden | QDir::System;
    for (const QFileInfo& freed : aside.entryInfoList({QLatin1Char('*') + kFreedSuffix}, files)) {
        QFile::setPermissions(freed.filePath(), freed.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
        if (QFile::remove(freed.filePath())) QFile::remove(freed.filePath() + kRecordSuffix);
    }
    // A record whose file is gone has nothing left to tell.
    for (const QFileInfo& record : aside.entryInfoList({QLatin1Char('*') + kFreedSuffix + kRecordSuffix}, files)) {
        const QString freed = record.filePath().chopped(kRecordSuffix.size());
        if (!QFileInfo::exists(freed)) QFile::remove(record.filePath());
    }
}

}  // namespace xylp
