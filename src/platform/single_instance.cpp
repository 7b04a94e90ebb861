#include "platform/single_instance.h"

#include "platform/file_acts.h"
#include "platform/instance_key.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace xylp {

namespace {
// What LockFileDenied denies: nothing, the opening of a lock file found at the path, or that and its
// removal.
enum class Denied { Nothing, Open, OpenAndRemoval };
Denied denied()
{
    const LockFileDenied* script = LockFileDenied::current();
    return !script ? Denied::Nothing : script->removable() ? Denied::Open : Denied::OpenAndRemoval;
}

// Runs what a test planted for the moment between finding the lock file and holding it, once.
void meanwhile()
{
    LockTakeoverMeanwhile* script = LockTakeoverMeanwhile::current();
    if (!script) return;
    if (const std::function<void()> run = script->take()) run();
}

QByteArray holderText()
{
#ifdef _WIN32
    return QByteArray::number(quint64(GetCurrentProcessId())) + '\n';
#else
    return QByteArray::number(qint64(::getpid())) + '\n';
#endif
}

QString folderInTheWay(const QString& path)
{
    return QStringLiteral("锁文件的位置“%1”上是一个含有文件的文件夹，程序不会清空它，也就无法在那里建立锁文件。请移走这个文件夹后再试。")
        .arg(QDir::toNativeSeparators(path));
}

QString cannotUse(const QString& path, const QString& cause)
{
    return QStringLiteral("程序无法使用锁文件“%1”：%2。它不是正在运行的程序所持有的锁。请删除这个文件（或改正它的权限）后再试。")
        .arg(QDir::toNativeSeparators(path), cause);
}

#ifdef _WIN32
BOOL removeFile(const std::wstring& native)
{
    if (denied() == Denied::OpenAndRemoval) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return DeleteFileW(native.c_str());
}
#else
// open() of the lock's path; a file already there is refused as LockFileDenied says.
int openLock(const QByteArray& native, int flags)
{
    if (denied() != Denied::Nothing && pathKind(QFile::decodeName(native)) == PathKind::File) {
        errno = denied() == Denied::Open ? EACCES : EPERM;
        return -1;
    }
    return ::open(native.constData(), flags, 0600);
}

int removeLock(const QByteArray& native)
{
    if (denied() == Denied::OpenAndRemoval) {
        errno = EPERM;
        return -1;
    }
    return ::unlink(native.constData());
}
#endif
}  // namespace

SingleInstance::SingleInstance(const QString& title, const QString& programFolder, const QString& lockFolder)
{
    // A lock that cannot be reached is never made anywhere else: every start must find it there.
    const QString folder = lockFolder.isEmpty() ? instanceFolder(&unreachable_) : lockFolder;
    if (!folder.isEmpty()) path_ = folder + u'/' + instanceKey(title, programFolder) + QStringLiteral(".lock");
    ownFolder_ = lockFolder.isEmpty();
}

bool SingleInstance::remakeFolder()
{
    if (ownFolder_) return !instanceFolder(&obstacle_).isEmpty();
    const QString folder = QFileInfo(path_).absolutePath();
    return QFileInfo(folder).isDir() || QDir().mkpath(folder);
}

SingleInstance::~SingleInstance() { release(); }

bool SingleInstance::tryAcquire()
{
    if (isHeld()) return true;
    obstacle_.clear();
    lastFailure_.clear();
    if (path_.isEmpty()) {
        obstacle_ = unreachable_;
        return false;
    }
    // What is cleared away from the path may come back (another copy takes the lock meanwhile):
    // a few rounds, then the lock counts as held only when a live process holds it.
    for (int round = 0; round < 8; ++round) {
        switch (takeOnce()) {
        case Outcome::Taken: return true;
        case Outcome::Held: return false;
        case Outcome::Blocked: return false;
        case Outcome::Again: break;
        }
    }
    if (!liveHolder()) {
        obstacle_ = cannotUse(path_, lastFailure_.isEmpty() ? QStringLiteral("那里的东西一再被换掉")
                                                            : QStringLiteral("一再尝试也没能建立它（%1）").arg(lastFailure_));
    }
    return false;
}

bool SingleInstance::isHeld() const { return held_.isOpen(); }

SingleInstance::Outcome SingleInstance::blocked(const QString& what, int code)
{
    obstacle_ = cannotUse(path_, QStringLiteral("%1（%2）").arg(what, qt_error_string(code)));
    return Outcome::Blocked;
}

#ifdef _WIN32
bool SingleInstance::keep()
{
    // The held file shares no deletion: nobody removes or renames it while the lock is held.
    return isHeld();
}

SingleInstance::Outcome SingleInstance::takeOnce()
{
    if (create()) return Outcome::Taken;
    const std::wstring native = widePath(path_);
    const DWORD attributes = GetFileAttributesW(native.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        // Gone meanwhile, or the folder cannot be reached: another round.
        if (const DWORD error = GetLastError(); error != ERROR_FILE_NOT_FOUND) lastFailure_ = qt_error_string(int(error));
        return Outcome::Again;
    }
    meanwhile();
    // A folder or a link goes itself, never what it points to; a folder with files in it stays.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        if (RemoveDirectoryW(native.c_str())) return Outcome::Again;
        const DWORD error = GetLastError();
        if (error == ERROR_DIR_NOT_EMPTY) {
            obstacle_ = folderInTheWay(path_);
            return Outcome::Blocked;
        }
        lastFailure_ = qt_error_string(int(error));
        return Outcome::Again;
    }
    // A live holder keeps its file open without sharing its deletion, so this fails for it alone.
    if (removeFile(native)) return Outcome::Again;
    DWORD error = GetLastError();
    if (error == ERROR_SHARING_VIOLATION) return Outcome::Held;
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        // Left read-only: the user's own file is made removable again.
        const DWORD writable = attributes & ~DWORD(FILE_ATTRIBUTE_READONLY);
        if (SetFileAttributesW(native.c_str(), writable ? writable : FILE_ATTRIBUTE_NORMAL) && removeFile(native)) return Outcome::Again;
        error = GetLastError();
        if (error == ERROR_SHARING_VIOLATION) return Outcome::Held;
        return blocked(QStringLiteral("它是只读的，也删不掉"), int(error));
    }
    // Denied: a file its holder is deleting right now (gone in a moment), or one this user may not
    // delete (named when the rounds are over).
    lastFailure_ = qt_error_string(int(error));
    return Outcome::Again;
}

bool SingleInstance::liveHolder() const
{
    // Its holder shares no deletion: asking for it fails with a sharing violation while it lives.
    const std::wstring native = widePath(path_);
    const FileHandle file(CreateFileW(native.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return !file.isOpen() && GetLastError() == ERROR_SHARING_VIOLATION;
}

// The lock file is made whole and stays open, readable by others but never deletable, until the
// lock is released.
bool SingleInstance::create()
{
    const std::wstring native = widePath(path_);
    FileHandle file(CreateFileW(native.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                nullptr));
    if (!file.isOpen()) return false;
    const QByteArray text = holderText();
    DWORD written = 0;
    if (!WriteFile(file.native(), text.constData(), DWORD(text.size()), &written, nullptr) || written != DWORD(text.size())) {
        file.close();
        DeleteFileW(native.c_str());
        return false;
    }
    held_ = std::move(file);
    return true;
}

void SingleInstance::release()
{
    if (!held_.isOpen()) return;
    // Deleted through the handle, so only this lock's own file goes.
    FILE_DISPOSITION_INFO disposition{TRUE};
    SetFileInformationByHandle(held_.native(), FileDispositionInfo, &disposition, sizeof disposition);
    held_.close();
}
#else
bool SingleInstance::keep()
{
    if (!held_.isOpen()) return false;
    if (sameFile(openFileIdentity(held_), fileIdentity(path_, Follow::None))) return true;
    // Gone (or something else put there): the lock is made at the path again, its folder first when
    // that went too. Until then the hold of the old file stands.
    obstacle_.clear();
    if (!remakeFolder()) return false;
    FileHandle old = std::move(held_);
    if (!tryAcquire()) {
        held_ = std::move(old);
        return false;
    }
    return true;  // (the old file closed as old goes)
}

SingleInstance::Outcome SingleInstance::takeOnce()
{
    const QByteArray native = QFile::encodeName(path_);
    // Not following a link and not waiting on a pipe.
    FileHandle file(openLock(native, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file.isOpen()) {
        const int openError = errno;
        // Whatever is there and cannot be opened (a link, a folder, a socket, a file this user may
        // not open) is removed itself while it is still what was looked at. Other errors say
        // nothing of the file (no descriptor left, no memory): it stays.
        if (openError != EISDIR && openError != ELOOP && openError != ENXIO && openError != EACCES && openError != EPERM
            && openError != ENOENT)
            return blocked(QStringLiteral("打不开"), openError);
        const FileIdentity seen = fileIdentity(path_, Follow::None);
        if (!seen.known) {
            if (errno != ENOENT) return blocked(QStringLiteral("无法查看它"), errno);
            lastFailure_ = qt_error_string(openError);  // nothing there, and none can be made
            return Outcome::Again;
        }
        meanwhile();
        const FileIdentity now = fileIdentity(path_, Follow::None);
        if (!now.known) return errno == ENOENT ? Outcome::Again : blocked(QStringLiteral("无法查看它"), errno);
        if (!sameFile(now, seen)) return Outcome::Again;
        if (seen.kind == PathKind::Folder) {
            if (::rmdir(native.constData()) == 0 || errno == ENOENT) return Outcome::Again;
            if (errno != ENOTEMPTY && errno != EEXIST) return blocked(QStringLiteral("它是一个文件夹，也删不掉"), errno);
            obstacle_ = folderInTheWay(path_);
            return Outcome::Blocked;
        }
        if (removeLock(native) == 0 || errno == ENOENT) return Outcome::Again;
        const int removeError = errno;
        return blocked(QStringLiteral("打不开（%1），也删不掉").arg(qt_error_string(openError)), removeError);
    }
    const FileIdentity mine = openFileIdentity(file);
    if (!mine.known) {
        const int error = errno;
        file.close();
        return blocked(QStringLiteral("无法查看它"), error);
    }
    if (mine.kind != PathKind::File || mine.links != 1) {
        // A pipe, or a file with another name too: its name goes, never its content.
        file.close();
        const FileIdentity now = fileIdentity(path_, Follow::None);
        if (!now.known) return errno == ENOENT ? Outcome::Again : blocked(QStringLiteral("无法查看它"), errno);
        if (!sameFile(now, mine)) return Outcome::Again;
        return removeLock(native) == 0 || errno == ENOENT ? Outcome::Again : blocked(QStringLiteral("删不掉"), errno);
    }
    meanwhile();
    if (::flock(file.native(), LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        file.close();
        if (error == EWOULDBLOCK) return Outcome::Held;  // a live holder
        return blocked(QStringLiteral("无法锁住它"), error);
    }
    // The hold counts only while the path still names this very file: a holder releasing it
    // removes it, and the next copy makes another.
    if (!sameFile(fileIdentity(path_, Follow::None), mine)) return Outcome::Again;
    // The number is for people only: the hold stands even when it cannot be written.
    const QByteArray text = holderText();
    const int fd = file.native();
    [[maybe_unused]] const bool written = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, text.constData(), size_t(text.size()), 0) == text.size();
    held_ = std::move(file);
    return Outcome::Taken;
}

bool SingleInstance::liveHolder() const
{
    const FileHandle file(openLock(QFile::encodeName(path_), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    return file.isOpen() && openFileIdentity(file).kind == PathKind::File && ::flock(file.native(), LOCK_SH | LOCK_NB) != 0 &&
           errno == EWOULDBLOCK;
}

void SingleInstance::release()
{
    if (!held_.isOpen()) return;
    // Removed while the hold stands, and only when the path still names this lock's own file: what
    // another copy put there after a takeover stays.
    if (sameFile(openFileIdentity(held_), fileIdentity(path_, Follow::None))) ::unlink(QFile::encodeName(path_).constData());
    held_.close();
}
#endif

}  // namespace xylp
