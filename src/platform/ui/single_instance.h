// Refuses a second running copy of a program: a lock file in the user's private instance folder,
// named by the program's key (its title, the user and its program folder).
//
// The lock is the holder's open lock file: the system ends the hold when the holder ends, however
// it ends (Linux: an advisory lock, flock, on the open file; Windows: the file kept open without
// shared deletion). Whoever cannot get that hold meets a live holder; whoever gets it owns the lock,
// whatever the file says. The process number written in the file is for people only. Anything at
// the lock's path that cannot be held (a link, a pipe, an empty folder) is removed, never followed
// or read, and the lock made afresh; a folder with files in it is never emptied: the lock cannot be
// had then, and obstacle() says so.
#pragma once

#include <QString>
#include <functional>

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
    // After a refusal: empty when a live holder has the lock; otherwise what stands at the lock's
    // path instead, a sentence naming the path (a folder with files in it).
    QString obstacle() const { return obstacle_; }

private:
    enum class Outcome { Taken, Held, Blocked, Again };
    Outcome takeOnce();
    void release();

    QString path_;
    QString obstacle_;
#ifdef _WIN32
    bool create();
    void* handle_ = nullptr;  // open for as long as the lock is held
#else
    int fd_ = -1;  // open, with its flock, for as long as the lock is held
#endif
};

// While one lives, the next lock taken runs `meanwhile` once, after it has found the lock file at
// the path and before it holds it: what another copy may do in that moment (for tests).
class LockTakeoverMeanwhile {
public:
    explicit LockTakeoverMeanwhile(std::function<void()> meanwhile);
    ~LockTakeoverMeanwhile();
    LockTakeoverMeanwhile(const LockTakeoverMeanwhile&) = delete;
    LockTakeoverMeanwhile& operator=(const LockTakeoverMeanwhile&) = delete;
};

}  // namespace xylp
