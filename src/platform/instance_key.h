// The per-user key of a running program, made from its title and its program folder: it names the
// single-instance lock file and the close channel's local server, so a copy of the program in
// another folder has a lock and a channel of its own. Tests make their keys private with an
// InstanceScope.
#pragma once

#include "platform/scripted_seam.h"

#include <QString>
#include <utility>

namespace xylp {

// A file-name-safe key ("xylp-" and 24 hex digits) from the exact title, the user, the program
// folder and the current scope. The folder counts by its identity in the file system (device and
// inode; on Windows volume serial number and file index), not by how it is written: a link to it,
// a junction, a subst drive, a short name or another letter case give the folder's own key. (A
// folder whose identity cannot be read counts by its canonical path, in any letter case on
// Windows.) Titles or folders that differ give different keys.
QString instanceKey(const QString& title, const QString& programFolder);

// The folder that holds the lock files and the close channels: private to the user and the same for
// every start of the user's programs, whatever their environment, and one no other user can make
// or take. On Linux the folder kInstanceFolderName in the user's home as the user database gives it
// (never HOME, XDG_RUNTIME_DIR or TMPDIR), made by the first start, owned by the user and closed to
// everyone else; on Windows the user's local application data. Made again when it was removed.
// Empty when it cannot be had; `why` is then a sentence naming the folder and the cause.
QString instanceFolder(QString* why = nullptr);

#ifndef _WIN32
inline constexpr char kInstanceFolderName[] = ".xylp-locks";
#endif

#ifndef _WIN32
// While one lives, instanceFolder() makes and checks its folder at this path instead (for tests:
// what another user or a plant leaves at the place).
class InstanceFolderAt : public ScriptedSeam<InstanceFolderAt> {
public:
    explicit InstanceFolderAt(QString path) : path_(std::move(path)) {}
    const QString& path() const { return path_; }

private:
    QString path_;
};
#endif

// While one lives, every key of this process is mixed with its scope text (for example a test's
// unique name), so parallel test programs never meet one another or a running program.
class InstanceScope : public ScriptedSeam<InstanceScope> {
public:
    explicit InstanceScope(QString scope) : scope_(std::move(scope)) {}
    const QString& scope() const { return scope_; }

private:
    QString scope_;
};

}  // namespace xylp
