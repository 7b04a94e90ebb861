// The per-user key of a running program, made from its title and its program folder: it names the
// single-instance lock file and the close channel's local server, so a copy of the program in
// another folder has a lock and a channel of its own. Tests make their keys private with an
// InstanceScope.
#pragma once

#include <QString>

namespace xylp {

// A file-name-safe key ("xylp-" and 24 hex digits) from the exact title, the user, the program
// folder (its canonical path: a link to the folder gives the folder's key) and the current scope.
// Titles or folders that differ in any character give different keys.
QString instanceKey(const QString& title, const QString& programFolder);

// The folder that holds the lock files and the close channels: private to the user (the runtime
// folder on Linux, the temporary folder where there is none; the local application data on
// Windows).
QString instanceFolder();

// While one lives, every key of this process is mixed with its scope text (for example a test's
// unique name), so parallel test programs never meet one another or a running program.
class InstanceScope {
public:
    explicit InstanceScope(const QString& scope);
    ~InstanceScope();
    InstanceScope(const InstanceScope&) = delete;
    InstanceScope& operator=(const InstanceScope&) = delete;

private:
    QString previous_;
};

}  // namespace xylp
