// Refuses a second running copy of a program: a lock file in the user's runtime folder, named
// from the program's title. A lock left by a copy that crashed is taken over.
#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace xylp {

class SingleInstance {
public:
    // lockFolder: where the lock file lives; empty means the user's runtime folder (the temporary
    // folder where there is none).
    explicit SingleInstance(const QString& title, const QString& lockFolder = QString());
    ~SingleInstance();  // releases the lock
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when no other copy holds the lock; this object then holds it until it is destroyed.
    bool tryAcquire();
    bool isHeld() const;
    QString lockFilePath() const { return path_; }

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace xylp
