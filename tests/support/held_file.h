// A file another program keeps from being removed, as an antivirus or an indexer holds one: on
// Windows held open without shared deletion; on Linux marked immutable (which takes root, who may
// remove any file otherwise). Let go when destroyed.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace xylp::test {

class HeldFile {
public:
    explicit HeldFile(const QString& path)
    {
#ifdef _WIN32
        handle_ = CreateFileW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path).utf16()), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
        held_ = handle_ != INVALID_HANDLE_VALUE;
#else
        fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        held_ = fd_ >= 0 && setImmutable(true);
#endif
    }
    ~HeldFile()
    {
#ifdef _WIN32
        if (held_) CloseHandle(handle_);
#else
        if (held_) setImmutable(false);
        if (fd_ >= 0) ::close(fd_);
#endif
    }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    // Whether the file is kept from being removed (not where the mark cannot be set: another user
    // than root, a file system without it).
    bool held() const { return held_; }

private:
#ifndef _WIN32
    bool setImmutable(bool on) const
    {
        int flags = 0;
        if (::ioctl(fd_, FS_IOC_GETFLAGS, &flags) != 0) return false;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        return ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
    }
    int fd_ = -1;
#else
    HANDLE handle_ = INVALID_HANDLE_VALUE;
#endif
    bool held_ = false;
};

}  // namespace xylp::test
