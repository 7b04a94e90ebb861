#include "platform/ui/single_instance.h"

#include "platform/ui/instance_key.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace xylp {

namespace {
QByteArray holderText()
{
#ifdef _WIN32
    return QByteArray::number(quint64(GetCurrentProcessId())) + '\n';
#else
    return QByteArray::number(qint64(::getpid())) + '\n';
#endif
}

#ifdef _WIN32
std::wstring nativePath(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

// True when the lock file at path is held by a live process; otherwise whatever is there is
// removed (a link or a folder itself, never what it points to). False too when nothing is there.
bool heldOrRemoved(const QString& path)
{
    const std::wstring native = nativePath(path);
    const DWORD attributes = GetFileAttributesW(native.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return GetLastError() != ERROR_FILE_NOT_FOUND;
    // A folder or a link goes itself, never what it points to.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return !RemoveDirectoryW(native.c_str());
    // A live holder keeps its file open without sharing its deletion, so this fails for it alone.
    // The process number written in the file proves nothing here: Windows gives the number of an
    // ended process to the next one.
    return !DeleteFileW(native.c_str());
}
#else
// The holder written in a lock file: a process number in decimal digits and a line end, nothing
// else. 0 for anything other.
qint64 holderIn(QByteArrayView text)
{
    if (text.size() < 2 || text.size() > 12 || !text.endsWith('\n')) return 0;
    qint64 pid = 0;
    for (char c : text.chopped(1)) {
        if (c < '0' || c > '9') return 0;
        pid = pid * 10 + (c - '0');
    }
    return pid <= 0x7fffffff ? pid : 0;
}

bool processLives(qint64 pid)
{
    return pid == ::getpid() || ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// True when the lock file at path is held by a live process; otherwise whatever is there is
// removed (a link or a folder itself, never what it points to). False too when nothing is there.
bool heldOrRemoved(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat seen {};
    if (::lstat(native.constData(), &seen) != 0) return errno != ENOENT;
    if (S_ISREG(seen.st_mode)) {
        // Not blocking and not following a link: the file may have changed since it was looked at.
        const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        qint64 pid = 0;
        if (fd >= 0) {
            struct stat opened {};
            char text[16];
            const ssize_t n = ::fstat(fd, &opened) == 0 && sameFile(opened, seen) ? ::read(fd, text, sizeof text) : -1;
            ::close(fd);
            pid = n > 0 ? holderIn(QByteArrayView(text, n)) : 0;
        }
        if (pid > 0 && processLives(pid)) return true;
    }
    // Removed only while it is still what was judged: another copy may have taken it over since.
    struct stat now {};
    if (::lstat(native.constData(), &now) != 0) return errno != ENOENT;
    if (!sameFile(now, seen)) return true;
    if (S_ISDIR(seen.st_mode)) return ::rmdir(native.constData()) != 0;
    return ::unlink(native.constData()) != 0 && errno != ENOENT;
}
#endif
}  // namespace

SingleInstance::SingleInstance(const QString& title, const QString& programFolder, const QString& lockFolder)
    : path_((lockFolder.isEmpty() ? instanceFolder() : lockFolder) + u'/' + instanceKey(title, programFolder) + QStringLiteral(".lock"))
{
}

SingleInstance::~SingleInstance() { release(); }

bool SingleInstance::tryAcquire()
{
    if (isHeld() || create()) return true;
    // Taken over once: a lock whose holder is gone or unreadable is removed and made afresh.
    return !heldOrRemoved(path_) && create();
}

#ifdef _WIN32
bool SingleInstance::isHeld() const { return handle_ != nullptr; }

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

// The lock file is written whole under a name of this process first and then linked at the lock's
// name, so no other copy ever sees it empty or half written.
bool SingleInstance::create()
{
    const QByteArray native = QFile::encodeName(path_);
    const QByteArray draft = native + ".new-" + QByteArray::number(qint64(::getpid()));
    ::unlink(draft.constData());  // left by an earlier process with this number
    const int fd = ::open(draft.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const QByteArray text = holderText();
    const bool linked = ::write(fd, text.constData(), size_t(text.size())) == text.size() && ::link(draft.constData(), native.constData()) == 0;
    ::unlink(draft.constData());
    if (!linked) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void SingleInstance::release()
{
    if (fd_ < 0) return;
    // Only this lock's own file is removed: what another copy put there after a takeover stays.
    const QByteArray native = QFile::encodeName(path_);
    struct stat mine {}, there {};
    if (::fstat(fd_, &mine) == 0 && ::lstat(native.constData(), &there) == 0 && sameFile(mine, there))
        ::unlink(native.constData());
    ::close(fd_);
    fd_ = -1;
}
#endif

}  // namespace xylp
