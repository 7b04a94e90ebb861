#include "platform/package_install.h"

#include "platform/conventions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <algorithm>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#endif

namespace xylp {

namespace {

#ifdef _WIN32
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseSensitive;
#endif

QString sizeInWords(qint64 bytes) { return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat); }

// True when path (which exists) is root or lies below it once every link is followed.
bool liesIn(const QString& path, const QString& root)
{
    const QString real = QFileInfo(path).canonicalFilePath();
    return !real.isEmpty() && (real.compare(root, kPathCase) == 0 || real.startsWith(root + QLatin1Char('/'), kPathCase));
}

// A name of its own beside target, ending in suffix.
QString besideName(const QString& target, const char* suffix)
{
    return QStringLiteral("%1.%2.%3").arg(target).arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')).arg(QLatin1String(suffix));
}

// Removes a file that may be read-only.
bool removeEvenReadOnly(const QString& path)
{
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    return QFile::remove(path);
}

// A target swapped for its new file: where its old file waits (empty when there was none) and the
// old file's permissions.
struct Swapped {
    QString target, old;
    QFileDevice::Permissions permissions;
};

// One course of putting files in place, undone as a whole when any step fails.
class PlacingCourse {
public:
    PlacingCourse(QString folder, const RenameStep& rename) : folder_(std::move(folder)), rename_(rename) {}

    bool fail(const QString& text, QString* message)
    {
        const QStringList unrecovered = undo();
        *message = text + (unrecovered.isEmpty() ? QStringLiteral("；程序文件夹保持原样") : QStringLiteral("；") + unrecovered.join(QStringLiteral("；")));
        return false;
    }

    // Checks the folders and makes the missing ones; false with the cause when one leads out of
    // the program folder or cannot be made.
    bool makeFolders(const QStringList& relatives, QString* cause)
    {
        root_ = QFileInfo(folder_).canonicalFilePath();
        if (root_.isEmpty() || !QFileInfo(root_).isDir()) {
            *cause = QStringLiteral("程序文件夹“%1”不存在").arg(shownPath(folder_));
            return false;
        }
        QStringList sorted = relatives;
        sorted.sort();  // a parent before the folders in it
        // Every folder that is there is checked before any is made: a refusal makes nothing.
        for (const QString& relative : sorted) {
            const QFileInfo there(QDir(root_).filePath(relative));
            if ((there.exists() || there.isSymLink()) && (!there.isDir() || !liesIn(there.filePath(), root_))) {
                *cause = QStringLiteral("“%1”不是程序文件夹内的文件夹").arg(shownPath(QDir(folder_).filePath(relative)));
                return false;
            }
        }
        for (const QString& relative : sorted) {
            const QString path = QDir(root_).filePath(relative);
            if (QFileInfo(path).isDir()) continue;
            if (!QDir().mkdir(path) || !liesIn(path, root_)) {
                *cause = QStringLiteral("无法建立文件夹“%1”").arg(shownPath(QDir(folder_).filePath(relative)));
                return false;
            }
            made_ << path;
        }
        return true;
    }

    bool stage(const std::vector<IncomingFile>& files, const WriteStagedFiles& write, QString* message)
    {
        std::vector<StagedFile> staged;
        for (const IncomingFile& file : files) {
            targets_.insert(file.key, QDir(folder_).filePath(file.relative));
            staged.push_back({file.key, besideName(targets_.value(file.key), "new")});
            staged_ << staged.back().path;
        }
        QString key, cause;
        if (!write(staged, &key, &cause))
            return fail(key.isEmpty() ? QStringLiteral("无法写入新版本的文件：%1").arg(cause)
                                      : QStringLiteral("无法写入“%1”：%2").arg(shownPath(targets_.value(key)), cause),
                        message);
        for (const StagedFile& file : staged)
            if (!QFileInfo(file.path).isFile())
                return fail(QStringLiteral("无法写入“%1”：新文件没有写出").arg(shownPath(targets_.value(file.key))), message);
        stagedFiles_ = staged;
        return true;
    }

    // Each target swapped for its new file.
    bool swap(QString* message)
    {
        for (const StagedFile& file : stagedFiles_) {
            const QString target = targets_.value(file.key);
            QString cause;
            const QFileInfo old(target);
            if (!old.exists() && !old.isSymLink()) {
                if (!rename_(file.path, target, &cause)) return fail(cannotReplace(target, cause), message);
                swapped_.push_back({target, QString(), {}});
                continue;
            }
            // A read-only file is replaced as any other (its old self keeps its permissions).
            // (The "user" bits are what this process may do, not the file's own: not kept.)
            const QFileDevice::Permissions own =
                old.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
            Swapped swap{target, besideName(target, "old"), own};
            QFile::setPermissions(target, swap.permissions | QFileDevice::WriteOwner | QFileDevice::WriteUser);
            if (!rename_(target, swap.old, &cause)) {
                QFile::setPermissions(target, swap.permissions);
                return fail(cannotReplace(target, cause), message);
            }
            swapped_.push_back(swap);
            if (!rename_(file.path, target, &cause)) return fail(cannotReplace(target, cause), message);
        }
        // Done: the old files go (one that cannot is left beside its target).
        for (const Swapped& swap : swapped_)
            if (!swap.old.isEmpty()) removeEvenReadOnly(swap.old);
        return true;
    }

private:
    static QString cannotReplace(const QString& target, const QString& cause)
    {
        return QStringLiteral("无法替换“%1”：%2").arg(shownPath(target), cause);
    }

    // Puts back every file swapped, newest first, and removes what was written and made. Returns
    // one text per file that could not be put back, naming where its old and new files are now.
    QStringList undo()
    {
        QStringList unrecovered;
        for (auto it = swapped_.rbegin(); it != swapped_.rend(); ++it) {
            QString cause;
            if (it->old.isEmpty()) {
                // The file was new: the folder had none.
                if (QFileInfo::exists(it->target) && !removeEvenReadOnly(it->target))
                    unrecovered << QStringLiteral("无法删除新文件“%1”").arg(shownPath(it->target));
            } else if (rename_(it->old, it->target, &cause)) {
                QFile::setPermissions(it->target, it->permissions);
            } else {
                unrecovered << QStringLiteral("无法放回“%1”（%2），原文件现在是“%3”").arg(shownPath(it->target), cause, shownPath(it->old));
            }
        }
        swapped_.clear();
        for (const QString& path : staged_)
            if (QFileInfo::exists(path)) removeEvenReadOnly(path);
        for (auto it = made_.rbegin(); it != made_.rend(); ++it) QDir().rmdir(*it);
        made_.clear();
        return unrecovered;
    }

    QString folder_, root_;
    const RenameStep& rename_;
    QHash<QString, QString> targets_;  // by key
    QStringList staged_, made_;
    std::vector<StagedFile> stagedFiles_;
    std::vector<Swapped> swapped_;
};

#ifdef _WIN32
bool renameReplacing(const QString& from, const QString& to, QString* cause)
{
    if (MoveFileExW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(from).utf16()),
                    reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(to).utf16()), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    *cause = fileErrorCause(int(GetLastError()));
    return false;
}
#else
bool renameReplacing(const QString& from, const QString& to, QString* cause)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) return true;
    *cause = fileErrorCause(errno);
    return false;
}
#endif

}  // namespace

RenameStep systemRename() { return renameReplacing; }

bool putFilesInPlace(const QString& folder, const QStringList& folders, const std::vector<IncomingFile>& files,
                     const WriteStagedFiles& write, QString* message, const RenameStep& rename)
{
    qint64 needed = 0;
    for (const IncomingFile& file : files) needed += std::max<qint64>(file.size, 0);
    const QStorageInfo disk(folder);
    if (disk.isValid() && disk.bytesAvailable() >= 0 && needed > disk.bytesAvailable()) {
        *message = QStringLiteral("磁盘空间不足：新版本的文件共%1，“%2”所在的磁盘只有%3可用；程序文件夹保持原样")
                       .arg(sizeInWords(needed), shownPath(folder), sizeInWords(disk.bytesAvailable()));
        return false;
    }
    PlacingCourse course(folder, rename);
    QString cause;
    if (!course.makeFolders(folders, &cause)) return course.fail(cause, message);
    return course.stage(files, write, message) && course.swap(message);
}

QString fileErrorCause(int code)
{
#ifdef _WIN32
    switch (code) {
    case ERROR_FILE_NOT_FOUND: return QStringLiteral("找不到文件");
    case ERROR_PATH_NOT_FOUND: return QStringLiteral("找不到路径");
    case ERROR_ACCESS_DENIED: return QStringLiteral("拒绝访问");
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return QStringLiteral("文件正被另一个程序使用");
    case ERROR_WRITE_PROTECT: return QStringLiteral("磁盘写保护");
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL: return QStringLiteral("磁盘已满");
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return QStringLiteral("文件已存在");
    case ERROR_INVALID_NAME: return QStringLiteral("文件名不可用");
    case ERROR_FILENAME_EXCED_RANGE: return QStringLiteral("路径太长");
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return QStringLiteral("内存不足");
    default: break;
    }
#else
    switch (code) {
    case ENOENT: return QStringLiteral("找不到文件");
    case ENOTDIR: return QStringLiteral("找不到路径");
    case EACCES:
    case EPERM: return QStringLiteral("拒绝访问");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("文件正被另一个程序使用");
    case EROFS: return QStringLiteral("磁盘写保护");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("磁盘已满");
    case EEXIST: return QStringLiteral("文件已存在");
    case EISDIR: return QStringLiteral("目标是文件夹");
    case ENAMETOOLONG: return QStringLiteral("路径太长");
    case ENOMEM: return QStringLiteral("内存不足");
    default: break;
    }
#endif
    return QStringLiteral("系统错误%1（%2）").arg(code).arg(qt_error_string(code));
}

}  // namespace xylp
