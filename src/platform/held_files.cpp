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
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace xylp {

namespace {
const QString kFreedSuffix = QStringLiteral(".freed");
// Beside each file moved aside: the path it was moved from.
const QString kRecordSuffix = QStringLiteral(".from");
// Beside a file being moved aside, until its path holds it: the copy that is to take its place. While
// it is there the freeing of that file has not ended, and the file goes back to its path.
const QString kCopySuffix = QStringLiteral(".copy");

// Brings a written file to the disk (false when that fails), so that no record or copy is a name
// without its bytes after a power cut.
bool syncToDisk(const QString& path)
{
#ifdef _WIN32
    const HANDLE file = CreateFileW(QDir::toNativeSeparators(path).toStdWString().c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool flushed = FlushFileBuffers(file);
    CloseHandle(file);
    return flushed;
#else
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
#endif
}

// Whether anything (a link too) is at path.
bool anythingAt(const QString& path) { return QFileInfo::exists(path) || QFileInfo(path).isSymLink(); }

bool isLink(const QFileInfo& info) { return info.isSymLink() || info.isJunction(); }

#ifdef _WIN32
std::wstring wide(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

bool systemMove(const QString& from, const QString& to, QString* cause)
{
    if (MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_WRITE_THROUGH)) return true;
    *cause = qt_error_string(int(GetLastError()));
    return false;
}

bool systemCopy(const QString& from, const QString& to, QString* cause)
{
    // (A read-only copy cannot be opened to be flushed: it is on the disk as the system keeps it.)
    if (CopyFileW(wide(from).c_str(), wide(to).c_str(), TRUE)) {
        syncToDisk(to);
        return true;
    }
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
    if (file.copy(to)) {
        syncToDisk(to);
        return true;
    }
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
// renamed with the aside folder in it. On the disk before the file moves.
bool writeRecord(const QString& aside, const QString& path, QString* cause)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QByteArray text = QDir(canonicalFolderOf(aside)).relativeFilePath(canonical.isEmpty() ? path : canonical).toUtf8();
    QFile record(aside + kRecordSuffix);
    if (record.open(QIODevice::NewOnly) && record.write(text) == text.size() && record.flush()) {
        record.close();
        syncToDisk(record.fileName());
        return true;
    }
    *cause = record.errorString();
    record.remove();
    return false;
}

QString recordedText(const QString& aside)
{
    QFile file(aside + kRecordSuffix);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.read(65536)) : QString();
}

// The path a file moved aside comes from; empty when its record is missing or empty. A record
// holds the path relative to the aside folder; one written before that holds the whole path, and
// when no file is there any more (the program folder was moved or renamed since) the path is the
// longest end of it that names a file in the folder the aside folder is in now.
QString readRecord(const QString& aside)
{
    const QString record = recordedText(aside);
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

// Where a file moved aside goes back to: the path its record names, only when that lies in the
// program folder (the folder the aside folder is in) through plain folders, no link or junction on
// the way, and holds nothing. Empty otherwise: the record is read as anything found on the disk is,
// and nothing is ever put outside the folder or through a link by it.
QString placeToPutBack(const QString& aside)
{
    const QString record = QDir::fromNativeSeparators(recordedText(aside));
    // (No drive or stream: a ':' names one on Windows.)
    if (record.isEmpty() || !QDir::isRelativePath(record) || record.contains(QChar(0)) || record.contains(u':')) return QString();
    const QString asideFolder = canonicalFolderOf(aside);
    const QString programFolder = QFileInfo(asideFolder).absolutePath();
    const QString original = QDir::cleanPath(asideFolder + QLatin1Char('/') + record);
    if (!original.startsWith(programFolder + QLatin1Char('/'))) return QString();
    const QStringList below = original.mid(programFolder.size() + 1).split(QLatin1Char('/'));
    QString at = programFolder;
    for (qsizetype i = 0; i + 1 < below.size(); ++i) {
        at += QLatin1Char('/') + below[i];
        const QFileInfo folder(at);
        if (isLink(folder) || !folder.isDir()) return QString();
    }
    return anythingAt(original) ? QString() : original;
}

enum class Freeing { Freed, NotFreed, Ended };

// The path freed: its copy made in the aside folder, the file renamed aside, the copy renamed to
// its path; the path is empty only between the two renames. While the copy is in the aside folder
// the freeing has not ended: a later start puts the file back (removeFreedFiles). When a step fails
// the file goes back to its path. Each step counts as a step of the course (placingGoesOn): a course
// ended there leaves everything as it is, as a process killed there would.
Freeing freePath(const QString& path, const QString& asideFolder, const FileSteps& steps, QString* message, QStringList* freed)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QString aside = QDir(asideFolder).filePath(QFileInfo(path).fileName() + QLatin1Char('.') +
                                                     QUuid::createUuid().toString(QUuid::WithoutBraces) + kFreedSuffix);
    const QString copy = aside + kCopySuffix;
    QString cause;
    const auto notFreed = [&] {
        *message = QStringLiteral("无法移开正在使用的文件“%1”：%2").arg(shown, cause);
        QFile::remove(copy);
        QFile::remove(aside + kRecordSuffix);
        return Freeing::NotFreed;
    };
    if (!writeRecord(aside, path, &cause)) return notFreed();
    if (!placingGoesOn()) return Freeing::Ended;
    if (!steps.copy(path, copy, &cause)) return notFreed();
    if (!placingGoesOn()) return Freeing::Ended;
    if (!steps.move(path, aside, &cause)) return notFreed();
    if (freed) *freed << aside;
    if (!placingGoesOn()) return Freeing::Ended;
    if (steps.move(copy, path, &cause)) return Freeing::Freed;
    QString backCause;
    if (steps.move(aside, path, &backCause)) {
        if (freed) freed->removeLast();
        return notFreed();
    }
    // The file stays aside with its record and the copy, for this course or the next start to put
    // back.
    *message = QStringLiteral("无法移开正在使用的文件“%1”：%2；它已移到“%3”，无法移回：%4")
                   .arg(shown, cause, QDir::toNativeSeparators(aside), backCause);
    return Freeing::NotFreed;
}
}  // namespace

FileSteps systemFileSteps() { return FileSteps{systemMove, systemCopy}; }

QStringList freePaths(const QStringList& paths, const QString& asideFolder, const FileSteps& steps, QStringList* freed)
{
    QStringList failures;
    if (!paths.isEmpty()) QDir().mkpath(asideFolder);
    for (const QString& path : paths) {
        QString message;
        const Freeing outcome = freePath(path, asideFolder, steps, &message, freed);
        if (outcome == Freeing::Ended) break;
        if (outcome == Freeing::NotFreed) failures << message;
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
        if (!freed.isFile() || isLink(freed)) continue;
        const QString original = readRecord(freed.filePath());
        if (original.isEmpty()) continue;
        const QFileInfo there(original);
        if (anythingAt(original) && !(there.isFile() && !isLink(there) && sameBytes(original, freed.filePath()))) continue;
        // Only into the folder, through no link.
        if (!anythingAt(original) && placeToPutBack(freed.filePath()) != original) continue;
        QString cause;
        if (rename(freed.filePath(), original, &cause)) {
            QFile::remove(freed.filePath() + kCopySuffix);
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
    // A file whose freeing was ended midway (its copy still here) goes back to its path when that
    // is empty; one that cannot go back stays, with its record and copy, for a later start. Whatever
    // else, it is never deleted.
    QStringList unfinished;
    for (const QFileInfo& copy : aside.entryInfoList({QLatin1Char('*') + kFreedSuffix + kCopySuffix}, files)) {
        const QString freed = copy.filePath().chopped(kCopySuffix.size());
        const QFileInfo moved(freed);
        if (moved.isFile() && !isLink(moved)) {
            const QString original = placeToPutBack(freed);
            QString cause;
            if (original.isEmpty() ? !anythingAt(readRecord(freed)) : !systemFileSteps().move(freed, original, &cause)) {
                unfinished << freed;
                continue;
            }
        }
        QFile::remove(copy.filePath());
    }
    for (const QFileInfo& freed : aside.entryInfoList({QLatin1Char('*') + kFreedSuffix}, files)) {
        if (unfinished.contains(freed.filePath())) continue;
        // A link goes itself; what it leads to is never touched.
        if (!freed.isSymLink())
            QFile::setPermissions(freed.filePath(), freed.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
        if (QFile::remove(freed.filePath())) QFile::remove(freed.filePath() + kRecordSuffix);
    }
    // A record whose file is gone has nothing left to tell.
    for (const QFileInfo& record : aside.entryInfoList({QLatin1Char('*') + kFreedSuffix + kRecordSuffix}, files)) {
        const QString freed = record.filePath().chopped(kRecordSuffix.size());
        if (!anythingAt(freed)) QFile::remove(record.filePath());
    }
}

}  // namespace xylp
