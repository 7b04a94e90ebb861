// Refuses a second running copy of a program: a lock file in the user's private instance folder,
// named by the program's key (its title, the user and its program folder).
//
// The lock is the holder's open lock file: the system ends the hold when the holder ends, however
// it ends (Linux: an advisory lock, flock, on the open file; Windows: the file kept open without
// shared deletion). Whoever cannot get that hold meets a live holder; whoever gets it owns the lock,
// whatever the file says. The process number written in the file is for people only. Anything at
// the lock's path that cannot be held (a link, a pipe, an empty folder) is removed, never followed
// or read, and the lock made afresh; so is a file this user may not open (left unreadable by a copy
// that was killed) wherever the user may remove it. A folder with files in it is never emptied, and
// a file the user may neither open nor remove stays: the lock cannot be had then, and obstacle()
// names the path and the cause. Only a live holder ever counts as a running copy.
#pragma once

#include "platform/file_acts.h"
#include "platform/scripted_seam.h"

#include <QString>
#include <functional>
#include <utility>

namespace xylp {

// How often, in milliseconds, a holder looks whether its lock's file is still at its path (keep()).
constexpr int kLockKeepMs = 500;

class SingleInstance {
public:
    // lockFolder: where the lock file lives; empty means instanceFolder(). When that cannot be had,
    // the lock is never taken and obstacle() says why.
    SingleInstance(const QString& title, const QString& programFolder, const QString& lockFolder = QString());
    ~SingleInstance();  // releases the lock
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when no live process holds the lock; this object then holds it until it is destroyed.
    bool tryAcquire();
    bool isHeld() const;
    // While held: when the lock's file is no longer at its path (removed by hand or by a cleaner of
    // the folder, its folder too), the folder and the lock are made there again. False when it
    // cannot be had there now: obstacle() then says why, or is empty when another process took the
    // lock meanwhile. The holder looks every kLockKeepMs and acts on a failure.
    bool keep();
    QString lockFilePath() const { return path_; }
    // After a refusal: empty when a live holder has the lock; otherwise what stands at the lock's
    // path instead, a sentence naming the path and the cause (a folder with files in it, a file
    // this user can neither open nor remove), or why the lock's folder cannot be had.
    QString obstacle() const { return obstacle_; }

private:
    enum class Outcome { Taken, Held, Blocked, Again };
    Outcome takeOnce();
    // The lock's folder, made again when it has gone; false, with obstacle() saying why, when it
    // cannot be had.
    bool remakeFolder();
    // Blocked, with obstacle() saying why the lock file cannot be used: the system's words for the
    // error `code` (errno, or GetLastError() on Windows) of what was tried.
    Outcome blocked(const QString& what, int code);
    bool liveHolder() const;  // whether a live process holds the file at the path
    void release();

    QString path_;         // empty when the lock's folder cannot be had
    QString unreachable_;  // why it cannot
    QString obstacle_;
    QString lastFailure_;  // why the last round that came to nothing did (for the refusal's words)
    bool ownFolder_ = true;  // the lock's folder is instanceFolder()
#ifdef _WIN32
    bool create();
#endif
    // Open (on Linux with its flock) for as long as the lock is held.
    FileHandle held_;
};

// While one lives, the next lock taken runs `meanwhile` once, after it has found the lock file at
// the path and before it holds it: what another copy may do in that moment (for tests).
class LockTakeoverMeanwhile : public ScriptedSeam<LockTakeoverMeanwhile> {
public:
    explicit LockTakeoverMeanwhile(std::function<void()> meanwhile) : meanwhile_(std::move(meanwhile)) {}
    // What is to run, once: empty from the second time on.
    std::function<void()> take() { return std::exchange(meanwhile_, nullptr); }

private:
    std::function<void()> meanwhile_;
};

// While one lives, a lock file found at the path cannot be opened, as for a user its permissions
// shut out (tests run as root or an administrator, whom they do not shut out), and with `removable`
// false it cannot be removed either, as an immutable file or one in another user's folder.
class LockFileDenied : public ScriptedSeam<LockFileDenied> {
public:
    explicit LockFileDenied(bool removable) : removable_(removable) {}
    bool removable() const { return removable_; }

private:
    bool removable_;
};

}  // namespace xylp
