// Refuses a second running copy of a program: a lock file in the user's private instance folder,
// named by the program's key (its title, the user and its program folder).
//
// The lock file holds the number of the process that holds it. The lock is held only while that
// process lives: a lock file whose holder has ended, or whose holder cannot be read (empty after a
// crash, junk, a link, a pipe, a folder), is removed once and made afresh. Nothing but a regular
// file is ever opened there, and a link is removed, never followed.
#pragma once

#include <QString>

namespace xylp {

class SingleInstance {
public:
    // lockFolder: where the lock file lives; empty means instanceFolder().
    SingleInstance(const QString& title, const QString& programFolder, const QString& lockFolder = QString());
    ~SingleInstance();  // releases the lock
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when no live process holds the lock; this object then holds it until it is destroyed.
    bool tryAcquire();
    bool isHeld() const;
    QString lockFilePath() const { return path_; }

private:
    bool create();
    void release();

    QString path_;
#ifdef _WIN32
    void* handle_ = nullptr;  // open for as long as the lock is held
#else
    int fd_ = -1;
#endif
};

}  // namespace xylp
