#include "platform/ui/single_instance.h"

#include "platform/ui/instance_key.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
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
std::function<void()> takeoverMeanwhile;

// Runs what a test planted for the moment between finding the lock file and holding it, once.
void meanwhile()
{
    if (!takeoverMeanwhile) return;
    const std::function<void()> run = std::exchange(takeoverMeanwhile, nullptr);
    run();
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

#ifdef _WIN32
std::wstring nativePath(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }
#else
bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }
#endif
}  // namespace

LockTakeoverMeanwhile::LockTakeoverMeanwhile(std::function<void()> meanwhile) { takeoverMeanwhile = std::move(meanwhile); }

LockTakeoverMeanwhile::~LockTakeoverMeanwhile() { takeoverMeanwhile = nullptr; }

SingleInstance::SingleInstance(const QString& title, const QString& programFolder, const QString& lockFolder)
    : path_((lockFolder.isEmpty() ? instanceFolder() : lockFolder) + u'/' + instanceKey(title, programFolder) + QStringLiteral(".lock"))
{
}

SingleInstance::~SingleInstance() { release(); }

bool SingleInstance::tryAcquire()
{
    if (isHeld()) return true;
    obstacle_.clear();
    // What is cleared away from the path may come back (another copy takes the lock meanwhile):
    // a few rounds, then the lock counts as held.
    for (int round = 0; round < 8; ++round) {
        switch (takeOnce()) {
        case Outcome::Taken: return true;
        case Outcome::Held: return false;
        case Outcome::Blocked: obstacle_ = folderInTheWay(path_); return false;
        case Outcome::Again: break;
        }
    }
    return false;
}

#ifdef _WIN32
bool SingleInstance::isHeld() const { return handle_ != nullptr; }

SingleInstance::Outcome SingleInstance::takeOnce()
{
    if (create()) return Outcome::Taken;
    const std::wstring native = nativePath(path_);
    const DWORD attributes = GetFileAttributesW(native.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return GetLastError() == ERROR_FILE_NOT_FOUND ? Outcome::Again : Outcome::Held;
    meanwhile();
    // A folder or a link goes itself, never what it points to; a folder with files in it stays.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        if (RemoveDirectoryW(native.c_str())) return Outcome::Again;
        return GetLastError() == ERROR_DIR_NOT_EMPTY ? Outcome::Blocked : Outcome::Held;
    }
    // A live holder keeps its file open without sharing its deletion, so this fails for it alone.
    return DeleteFileW(native.c_str()) ? Outcome::Again : Outcome::Held;
}

// The lock file is made whole and stays open, readable by others but never deletable, until the
// lock is released.
bool SingleInstance::create()
{
    const std::wstring native = nativePath(path_);
    HANDLE file = CreateFileW(native.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const QByteArray text = holderText();
    DWORD written = 0;
    if (!WriteFile(file, text.constData(), DWORD(text.size()), &written, nullptr) || written != DWORD(text.size())) {
        CloseHandle(file);
        DeleteFileW(native.c_str());
        return false;
    }
    handle_ = file;
    return true;
}

void SingleInstance::release()
{
    if (!handle_) return;
    // Deleted through the handle, so only this lock's own file goes.
    FILE_DISPOSITION_INFO disposition{TRUE};
    SetFileInformationByHandle(handle_, FileDispositionInfo, &disposition, sizeof disposition);
    CloseHandle(handle_);
    handle_ = nullptr;
}
#else
bool SingleInstance::isHeld() const { return fd_ >= 0; }

SingleInstance::Outcome SingleInstance::takeOnce()
{
    const QByteArray native = QFile::encodeName(path_);
    // Not following a link and not waiting on a pipe.
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno != EISDIR && errno != ELOOP && errno != ENXIO) return Outcome::Held;
        // A link, a folder or a socket: removed itself while it is still what was looked at.
        struct stat seen {};
        if (::lstat(native.constData(), &seen) != 0) return errno == ENOENT ? Outcome::Again : Outcome::Held;
        meanwhile();
        struct stat now {};
        if (::lstat(native.constData(), &now) != 0) return errno == ENOENT ? Outcome::Again : Outcome::Held;
        if (!sameFile(now, seen)) return Outcome::Again;
        if (!S_ISDIR(seen.st_mode)) return ::unlink(native.constData()) == 0 || errno == ENOENT ? Outcome::Again : Outcome::Held;
        if (::rmdir(native.constData()) == 0 || errno == ENOENT) return Outcome::Again;
        return errno == ENOTEMPTY || errno == EEXIST ? Outcome::Blocked : Outcome::Held;
    }
    struct stat mine {};
    if (::fstat(fd, &mine) != 0) {
        ::close(fd);
        return Outcome::Held;
    }
    if (!S_ISREG(mine.st_mode) || mine.st_nlink != 1) {
        // A pipe, or a file with another name too: its name goes, never its content.
        ::close(fd);
        struct stat now {};
        if (::lstat(native.constData(), &now) != 0) return errno == ENOENT ? Outcome::Again : Outcome::Held;
        if (!sameFile(now, mine)) return Outcome::Again;
        return ::unlink(native.constData()) == 0 || errno == ENOENT ? Outcome::Again : Outcome::Held;
    }
    meanwhile();
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return Outcome::Held;  // a live holder
    }
    // The hold counts only while the path still names this very file: a holder releasing it
    // removes it, and the next copy makes another.
    struct stat there {};
    if (::lstat(native.constData(), &there) != 0 || !sameFile(there, mine)) {
        ::close(fd);
        return Outcome::Again;
    }
    // The number is for people only: the hold stands even when it cannot be written.
    const QByteArray text = holderText();
    [[maybe_unused]] const bool written = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, text.constData(), size_t(text.size()), 0) == text.size();
    fd_ = fd;
    return Outcome::Taken;
}

void SingleInstance::release()
{
    if (fd_ < 0) return;
    // Removed while the hold stands, and only when the path still names this lock's own file: what
    // another copy put there after a takeover stays.
    const QByteArray native = QFile::encodeName(path_);
    struct stat mine {}, there {};
    if (::fstat(fd_, &mine) == 0 && ::lstat(native.constData(), &there) == 0 && sameFile(mine, there))
        ::unlink(native.constData());
    ::close(fd_);
    fd_ = -1;
}
#endif

}  // namespace xylp
