/*
 * Wraps the file system calls of Windows and of POSIX systems behind one set of functions: looking
 * at paths, telling files apart, deleting, syncing, renaming and linking. On Windows a path goes
 * through widePath() on its way to the system, elsewhere through QFile::encodeName(). Failures
 * come back as false, an empty result or an unknown identity; where there is a cause pointer, the
 * system's last error is turned into Chinese text by fileErrorCause(), so that error must be read
 * before another call replaces it. To replace a file durably, a caller syncs the new contents
 * first and then calls renameReplacing().
 */
#include "platform/file_acts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>
#include <tlhelp32.h>

#include <algorithm>
#include <vector>
#else
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace xylp {

namespace {
// Takes errno or GetLastError(), whichever the platform has: ENOSPC, for one, gives
// "无法写到磁盘上：磁盘已满".
QString notOnDisk(int code) { return QStringLiteral("无法写到磁盘上：%1").arg(fileErrorCause(code)); }

#ifndef _WIN32
// Link can come out only for a mode read by lstat(); stat() and fstat() describe what the link
// leads to. Devices, pipes and sockets end up as Other.
PathKind kindOf(mode_t mode)
{
    if (S_ISLNK(mode)) return PathKind::Link;
    if (S_ISDIR(mode)) return PathKind::Folder;
    if (S_ISREG(mode)) return PathKind::File;
    return PathKind::Other;
}

// Read-only here means that no write bit is set for anyone: 0444 is read-only, 0644 and 0464 are
// not. It does not tell whether this process may write. The values are given by position, so their
// order is tied to FileIdentity.
FileIdentity identityOf(const struct stat& st)
{
    return {true, kindOf(st.st_mode), quint64(st.st_dev), quint64(st.st_ino), quint64(st.st_nlink), (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0};
}

// Opens path with flags and syncs it; false with errno set when that fails.
bool syncOpened(const QString& path, int flags)
{
    // O_CLOEXEC keeps the descriptor out of programs started meanwhile. FileHandle::close() puts
    // errno back, so syncFileAt() can still read why the open or the sync failed.
    const FileHandle file(::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC));
    return file.isOpen() && ::fsync(file.native()) == 0;
}
#else
// The identity of the open handle; a reparse point is a link when reparseIsLink.
FileIdentity identityOf(HANDLE handle, bool reparseIsLink)
{
    FileIdentity identity;
    BY_HANDLE_FILE_INFORMATION about{};
    // On failure the identity goes back without known being set, which sameFile() takes as equal
    // to nothing.
    if (!GetFileInformationByHandle(handle, &about)) return identity;
    identity.known = true;
    // The link test has to come first: a junction carries the directory attribute as well and
    // would otherwise pass for a folder. GetFileType() then separates files on a disk from pipes
    // and consoles.
    identity.kind = reparseIsLink && (about.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ? PathKind::Link
                    : (about.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)                   ? PathKind::Folder
                    : GetFileType(handle) == FILE_TYPE_DISK                                 ? PathKind::File
                                                                                            : PathKind::Other;
    identity.volume = about.dwVolumeSerialNumber;
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    // High 1 and low 5 give 4294967301.
    identity.index = (quint64(about.nFileIndexHigh) << 32) | about.nFileIndexLow;
    identity.links = about.nNumberOfLinks;
    identity.readOnly = (about.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    return identity;
}
#endif
}  // namespace

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept
{
    // Without this test, moving a handle onto itself would close it. Otherwise the old handle is
    // closed before the new one is taken, and release() empties the source so that two objects
    // never own one handle.
    if (this != &other) {
        close();
        native_ = other.release();
    }
    return *this;
}

#ifdef _WIN32
// Two values mean "not open": null after close() or release(), and INVALID_HANDLE_VALUE from a
// CreateFileW() that failed.
bool FileHandle::isOpen() const { return native_ != nullptr && native_ != INVALID_HANDLE_VALUE; }

void FileHandle::close()
{
    // (GetLastError() stays as it was: a failure told before the file is closed keeps its cause.)
    if (isOpen()) {
        const DWORD cause = GetLastError();
        CloseHandle(HANDLE(native_));
        SetLastError(cause);
    }
    // Emptied so that a second close() does nothing, rather than closing a handle value the system
    // may have given out again.
    native_ = nullptr;
}

// The caller owns the returned handle from here on and must close it.
FileHandle::Native FileHandle::release() { return std::exchange(native_, nullptr); }
#else
// Descriptor 0 is a valid one, so the empty state is -1.
bool FileHandle::isOpen() const { return native_ >= 0; }

void FileHandle::close()
{
    // (errno stays as it was: a failure told before the file is closed keeps its cause.)
    if (isOpen()) {
        const int cause = errno;
        ::close(native_);
        errno = cause;
    }
    native_ = -1;
}

FileHandle::Native FileHandle::release() { return std::exchange(native_, -1); }
#endif

#ifdef _WIN32
// Gives the path the prefix that lifts the usual Windows length limit, which needs an absolute,
// cleaned path with backslashes. "C:/a/../b" becomes "\\?\C:\b", and "//server/share/x" becomes
// "\\?\UNC\server\share\x".
std::wstring widePath(const QString& path)
{
    if (path.isEmpty()) return std::wstring();
    // Already a path of the system's own spelling ("\\?\", "\\.\"): as it is.
    const QString native = QDir::toNativeSeparators(path);
    if (native.startsWith(QLatin1String("\\\\?\\")) || native.startsWith(QLatin1String("\\\\.\\"))) return native.toStdWString();
    // The prefix turns off Windows' own clean-up of the path: "." and ".." are resolved here.
    const QString absolute = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    // mid(2) drops the two leading backslashes, which the UNC prefix stands in for.
    if (absolute.startsWith(QLatin1String("\\\\"))) return (QLatin1String("\\\\?\\UNC\\") + absolute.mid(2)).toStdWString();
    if (absolute.size() >= 2 && absolute.at(1) == QLatin1Char(':')) return (QLatin1String("\\\\?\\") + absolute).toStdWString();
    return absolute.toStdWString();
}
#endif

// Looks at the path itself and does not follow a link. Nothing is the answer for any failed
// lookup, so it also covers a path that may not be looked at.
PathKind pathKind(const QString& path)
{
    if (path.isEmpty()) return PathKind::Nothing;
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW(widePath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::Nothing;
    // Tested before the directory attribute, because a junction or a link to a folder has both.
    // removeTree() relies on this to stay out of the link's target.
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return PathKind::Link;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return PathKind::Folder;
    return attributes & FILE_ATTRIBUTE_DEVICE ? PathKind::Other : PathKind::File;
#else
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return PathKind::Nothing;
    return kindOf(st.st_mode);
#endif
}

// Works from the inside out, as a folder can be removed only when empty. The results of the inner
// calls are not needed: an entry that stays makes the removal of its folder fail, and so on up to
// the first call, while its siblings are still deleted. A path that is already gone counts as
// success.
bool removeTree(const QString& path)
{
    const PathKind kind = pathKind(path);
    if (kind == PathKind::Folder) {
        // (The names in it, each looked at itself: a link among them is never followed.)
        for (const QString& name : QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
            removeTree(path + QLatin1Char('/') + name);
    }
#ifdef _WIN32
    const std::wstring wide = widePath(path);
    switch (kind) {
    case PathKind::Nothing: return true;
    case PathKind::Folder: return RemoveDirectoryW(wide.c_str()) != 0;
    case PathKind::Link:
        // A junction or a link to a folder is an entry of its own folder: removed, never emptied.
        if (GetFileAttributesW(wide.c_str()) & FILE_ATTRIBUTE_DIRECTORY) return RemoveDirectoryW(wide.c_str()) != 0;
        // A link to a file is deleted below like a file, which leaves its target alone.
        break;
    default:
        // DeleteFileW() refuses a file with the read-only attribute, so that bit is cleared and
        // the others are kept.
        SetFileAttributesW(wide.c_str(), GetFileAttributesW(wide.c_str()) & ~DWORD(FILE_ATTRIBUTE_READONLY));
        break;
    }
    return DeleteFileW(wide.c_str()) != 0;
#else
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
    case PathKind::Nothing: return true;
    case PathKind::Folder: return ::rmdir(native.constData()) == 0;
    // Links come here too: unlink() takes away the link and not what it leads to.
    default: return ::unlink(native.constData()) == 0;  // (a read-only file goes as any other)
    }
#endif
}

FileIdentity fileIdentity(const QString& path, Follow follow)
{
    FileIdentity identity;
    if (path.isEmpty()) return identity;
#ifdef _WIN32
    // CreateFileW() opens a folder only with the backup flag. The reparse flag makes it open a
    // link itself instead of its target.
    const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (follow == Follow::None ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
    // Asks for the attributes alone and shares everything, so that files in use by other programs
    // can be looked at and are not blocked.
    const FileHandle file(CreateFileW(widePath(path).c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, flags, nullptr));
    if (!file.isOpen()) return identity;
    identity = identityOf(file.native(), follow == Follow::None);
#else
    struct stat st {};
    const QByteArray native = QFile::encodeName(path);
    if ((follow == Follow::None ? ::lstat(native.constData(), &st) : ::stat(native.constData(), &st)) != 0) return identity;
    identity = identityOf(st);
#endif
    return identity;
}

#ifdef _WIN32
// Reparse points count as links here, which suits handles from openHeldForReading(), as they stand
// on the link itself.
FileIdentity openFileIdentity(const FileHandle& file) { return file.isOpen() ? identityOf(file.native(), true) : FileIdentity{}; }

// CREATE_NEW fails when the name is taken, so an existing file is never overwritten. With a share
// mode of 0 nobody else can open the file until the handle is closed. The read-only attribute does
// not stop writing through this handle, only later opens for writing.
FileHandle createNewFile(const QString& path, NewFile made)
{
    return FileHandle(CreateFileW(widePath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  made == NewFile::ReadOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL, nullptr));
}

// Others may read the file while the handle is open, but not write, rename or delete it. The open
// itself fails when another program already has the file open for writing.
FileHandle openHeldForReading(const QString& path)
{
    return FileHandle(CreateFileW(widePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

bool writeAll(const FileHandle& file, const char* data, qint64 size)
{
    for (qint64 at = 0; at < size;) {
        DWORD written = 0;
        // WriteFile() takes a 32-bit count, so the data goes out in pieces of at most 1 GiB: 2.5
        // GiB takes three calls. After a false result, part of the data may already be in the
        // file.
        const DWORD n = DWORD(std::min<qint64>(size - at, qint64(1) << 30));
        if (!WriteFile(file.native(), data + at, n, &written, nullptr) || written != n) return false;
        at += written;
    }
    return true;
}

// Returns the bytes read, 0 at the end of the file and -1 on failure. One call gives at most 1 GiB
// and may give less than asked, so callers loop until 0.
qint64 readSome(const FileHandle& file, char* data, qint64 max)
{
    DWORD n = 0;
    return ReadFile(file.native(), data, DWORD(std::min<qint64>(max, qint64(1) << 30)), &n, nullptr) ? qint64(n) : -1;
}

qint64 openFileSize(const FileHandle& file)
{
    LARGE_INTEGER size{};
    return GetFileSizeEx(file.native(), &size) ? qint64(size.QuadPart) : -1;
}

// The attributes are reset because a read-only file cannot be deleted. Unlike removeTree(), a
// missing file gives false here.
bool removeFile(const QString& path)
{
    const std::wstring wide = widePath(path);
    SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);
    return DeleteFileW(wide.c_str()) != 0;
}

QString shortPathName(const QString& path)
{
    // (Asked by the wide path, so that no length limits it; given back without its prefix.)
    std::wstring shortName(32768, L'\0');
    const DWORD n = GetShortPathNameW(widePath(path).c_str(), shortName.data(), DWORD(shortName.size()));
    // 0 means failure. When the buffer is too small the call returns the size it needs and no
    // name, hence the second test.
    if (n == 0 || n >= shortName.size()) return QString();
    shortName.resize(n);
    const QString found = QString::fromStdWString(shortName);
    // The UNC form is tested first, since it begins with the shorter prefix too. Its 8 characters
    // are replaced by two backslashes: "\\?\UNC\srv\share" gives "\\srv\share".
    if (found.startsWith(QLatin1String(R"(\\?\UNC\)"))) return QLatin1String(R"(\\)") + found.mid(8);
    if (found.startsWith(QLatin1String(R"(\\?\)"))) return found.mid(4);
    return found;
}
#else
FileIdentity openFileIdentity(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? identityOf(st) : FileIdentity{};
}

// A closed handle holds -1, for which fstat() fails, so its identity is unknown.
FileIdentity openFileIdentity(const FileHandle& file) { return openFileIdentity(file.native()); }
#endif

bool restrictToOwner(const QString& folder)
{
#ifdef _WIN32
    // One entry, not taken from the folder above: full access for the owner, passed on to every
    // file and folder made inside.
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;OICI;FA;;;OW)", SDDL_REVISION_1, &descriptor, nullptr))
        return false;
    BOOL present = FALSE, defaulted = FALSE;
    PACL entries = nullptr;
    // (Through the folder's own handle, opened by its wide path: no length limits it.)
    const FileHandle handle(CreateFileW(widePath(folder).c_str(), READ_CONTROL | WRITE_DAC, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    // The protected flag is what cuts off entries inherited from the folder above. The entries
    // point into the descriptor, so it is freed only after they are set.
    const bool restricted = handle.isOpen() && GetSecurityDescriptorDacl(descriptor, &present, &entries, &defaulted) && present &&
                            SetSecurityInfo(handle.native(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                            nullptr, nullptr, entries, nullptr) == ERROR_SUCCESS;
    LocalFree(descriptor);
    return restricted;
#else
    struct stat st {};
    const QByteArray native = QFile::encodeName(folder);
    // lstat() turns away a link in place of the folder. A folder closed to group and others is
    // left as it is (0700, also 0500); 0750 is changed to 0700.
    return ::lstat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           ((st.st_mode & (S_IRWXG | S_IRWXO)) == 0 || ::chmod(native.constData(), S_IRWXU) == 0);
#endif
}

// An index is unique only within its volume, so both are compared. Two unknown identities are not
// the same file.
bool sameFile(const FileIdentity& a, const FileIdentity& b) { return a.known && b.known && a.volume == b.volume && a.index == b.index; }

// Follows links, so different paths to one folder give the same text. The result is empty when the
// path is no folder or cannot be looked at, so two empty results do not mean one folder.
QString folderIdentity(const QString& path)
{
    const FileIdentity folder = fileIdentity(path, Follow::Links);
    if (!folder.known || folder.kind != PathKind::Folder) return QString();
#ifdef _WIN32
    return QStringLiteral("volume %1 file %2").arg(folder.volume).arg(folder.index);
#else
    return QStringLiteral("device %1 inode %2").arg(folder.volume).arg(folder.index);
#endif
}

// Syncs what has reached the system; data still in the QFile's own buffer is not included, so the
// caller flushes the file first.
bool syncFile(QFile& file, QString* cause)
{
#ifdef _WIN32
    // (Qt keeps no handle of the system's for a file it opened itself: the file is opened again.)
    return syncFileAt(file.fileName(), cause);
#else
    if (::fsync(file.handle()) == 0) return true;
    if (cause) *cause = notOnDisk(errno);
    return false;
#endif
}

#ifdef _WIN32
bool syncFile(const FileHandle& file, QString* cause)
{
    // No system call has failed in this case, so an error is set for the cause below to report.
    if (!file.isOpen())
        SetLastError(ERROR_INVALID_HANDLE);
    else if (FlushFileBuffers(file.native()))
        return true;
    if (cause) *cause = notOnDisk(int(GetLastError()));
    return false;
}
#endif

bool syncFileAt(const QString& path, QString* cause)
{
#ifdef _WIN32
    // FlushFileBuffers() needs a handle with write access. Sharing everything lets the open
    // succeed beside a handle that is still writing the file, as when syncFile() comes here with
    // an open QFile.
    const FileHandle file(CreateFileW(widePath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.isOpen()) {
        if (cause) *cause = notOnDisk(int(GetLastError()));
        return false;
    }
    return syncFile(file, cause);
#else
    if (syncOpened(path, O_RDONLY)) return true;
    if (cause) *cause = notOnDisk(errno);
    return false;
#endif
}

bool syncFolder(const QString& path)
{
    // The folder is noted before the sync is tried, on both platforms and whatever the outcome.
    if (FolderSyncsSeen* seen = FolderSyncsSeen::current()) seen->folders_ << path;
#ifdef _WIN32
    // Nothing is flushed here: renameReplacing() gets its moves onto the disk with the
    // write-through flag.
    return true;
#else
    return syncOpened(path, O_RDONLY | O_DIRECTORY);
#endif
}

// Moves within one volume or file system; there is no fallback to copying, so a move to another
// one fails. The contents must be synced beforehand, or a crash could leave the new name on a file
// whose data never reached the disk.
bool renameReplacing(const QString& from, const QString& to, QString* cause)
{
#ifdef _WIN32
    // Write-through: the move is on the disk when it returns. A target another program holds open
    // without sharing its deletion refuses the move and stays whole.
    if (MoveFileExW(widePath(from).c_str(), widePath(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    if (cause) *cause = fileErrorCause(int(GetLastError()));
    return false;
#else
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        if (cause) *cause = fileErrorCause(errno);
        return false;
    }
    // The new name (and the old one's going) is on the disk once its folder is. A folder that
    // cannot be synced (some file systems refuse) leaves the rename done all the same.
    const QString toFolder = QFileInfo(to).absolutePath(), fromFolder = QFileInfo(from).absolutePath();
    // The target's folder goes first: a crash between the two syncs can then leave the old name
    // behind, but not lose both.
    syncFolder(toFolder);
    if (fromFolder != toFolder) syncFolder(fromFolder);
    return true;
#endif
}

bool makeHardLink(const QString& existing, const QString& link, QString* cause)
{
    // While such an object is current, the link is refused before the disk is touched, with the
    // cause a disk without hard links would have.
    if (HardLinksRefused::current()) {
        if (cause) *cause = QStringLiteral("磁盘不支持硬链接");
        return false;
    }
#ifdef _WIN32
    // The new name comes first here, the reverse of link() below. Neither call replaces an
    // existing file.
    if (CreateHardLinkW(widePath(link).c_str(), widePath(existing).c_str(), nullptr)) return true;
    if (cause) *cause = fileErrorCause(int(GetLastError()));
#else
    if (::link(QFile::encodeName(existing).constData(), QFile::encodeName(link).constData()) == 0) return true;
    if (cause) *cause = fileErrorCause(errno);
#endif
    return false;
}

// Fixed for each platform; the volume itself is not asked.
Qt::CaseSensitivity nameCase()
{
#ifdef _WIN32
    return Qt::CaseInsensitive;
#else
    return Qt::CaseSensitive;
#endif
}

bool spelledAsItsOwnName(const QString& path)
{
#ifdef _WIN32
    std::vector<wchar_t> longName(32768);
    // Expands short names, so "PROGRA~1" standing for "Program Files" gives false, while "program
    // files" gives true because case is ignored. Only the last part of the path is compared. A
    // path that does not exist has length 0 and gives false.
    const DWORD length = GetLongPathNameW(widePath(path).c_str(), longName.data(), DWORD(longName.size()));
    return length != 0 && length < longName.size() &&
           QFileInfo(QString::fromWCharArray(longName.data(), int(length))).fileName().compare(QFileInfo(path).fileName(), Qt::CaseInsensitive) == 0;
#else
    Q_UNUSED(path);
    return true;
#endif
}

QStringList loadedModuleNames()
{
    QStringList names;
#ifdef _WIN32
    const HANDLE modules = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, GetCurrentProcessId());
    if (modules == INVALID_HANDLE_VALUE) return names;
    MODULEENTRY32W module{};
    // Module32FirstW() fails unless the size is filled in beforehand.
    module.dwSize = sizeof module;
    for (BOOL more = Module32FirstW(modules, &module); more; more = Module32NextW(modules, &module))
        names << QString::fromWCharArray(module.szModule).toLower();
    CloseHandle(modules);
#else
    // The callback must be a plain C function, so the lambda captures nothing and gets the list
    // through the data pointer.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            // The main program is reported with an empty name; it is skipped here and added by its
            // invocation name after the walk.
            if (info->dlpi_name && *info->dlpi_name)
                *static_cast<QStringList*>(data) << QFileInfo(QFile::decodeName(info->dlpi_name)).fileName().toLower();
            // Any other value would end the walk early.
            return 0;
        },
        &names);
    names << QFileInfo(QFile::decodeName(QByteArray(program_invocation_name))).fileName().toLower();
#endif
    return names;
}

// Expects a GetLastError() code on Windows and an errno value elsewhere; the numbers of the two
// overlap with different meanings.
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
    // Codes without a text of their own keep their number, so the cause can still be looked up:
    // EXDEV, 18 on Linux, starts with "系统错误18", followed by the system's own message.
    return QStringLiteral("系统错误%1（%2）").arg(code).arg(qt_error_string(code));
}

}  // namespace xylp
