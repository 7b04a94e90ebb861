// Puts a finished file in the place of a user's file in one step: the finished file is renamed over
// the old one, so there is never a moment without either (no "delete, then rename"). A replacement
// that fails changes nothing: the old file stays as it was and the finished file stays where it is.
// The new content is on the disk before the rename, and the rename is on the disk (the folder is
// synced where the system allows it) before the replacement counts as done.
#pragma once

#include "platform/scripted_seam.h"

#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <utility>

namespace xylp {

// Syncs finished to the disk and renames it over target (which may exist); the file keeps the
// permissions of the target it replaces. False, with a message
// naming the target and the cause when error is given, when that fails.
bool replaceFile(const QString& finished, const QString& target, QString* error = nullptr);

// A new file written beside its target (with the target's permissions from the start when it
// exists, so that its content is never open to more users than the target's) that replaces
// the target through replaceFile on commit(); one not committed is removed and leaves the target
// untouched.
class ReplacingFile {
public:
    explicit ReplacingFile(QString target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the new file. False, with a message naming the target and the cause, when it cannot.
    bool open(QString* error = nullptr);
    // False once any write has failed (commit() then fails too).
    bool write(QByteArrayView bytes);
    // Writes out what is buffered and replaces the target. False, with a message naming the target
    // and the cause, when any step failed; the new file is gone then and the target as it was.
    bool commit(QString* error = nullptr);

private:
    QString partName() const;
    void keepPermissions();
    void discard();
    bool fail(const QString& cause, QString* error);
    QString target_;
    QFile file_;
    bool unnamed_ = false;  // the new file has no name until it is committed
    bool failed_ = false;
};

// While one lives, every replaceFile fails with its cause (for tests): at once, or when the new
// content is synced to the disk, as a system reports a write it could not finish.
class ReplaceFileFailure : public ScriptedSeam<ReplaceFileFailure> {
public:
    enum class At { Start, Sync };
    explicit ReplaceFileFailure(QString cause, At at = At::Start) : cause_(std::move(cause)), at_(at) {}

private:
    friend bool replaceFile(const QString&, const QString&, QString*);
    QString cause_;
    At at_;
};

// While one lives, every ReplacingFile writes a named *.part file beside its target, as on a system
// without unnamed new files (for tests).
class NamedPartFiles : public ScriptedSeam<NamedPartFiles> {
public:
    NamedPartFiles() = default;
};

}  // namespace xylp
