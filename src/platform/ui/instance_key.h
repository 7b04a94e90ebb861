// The per-user key of a running program, made from its title: it names the single-instance lock
// file and the close channel's local server. Tests make their keys private with an InstanceScope.
#pragma once

#include <QString>

namespace xylp {

// A file-name-safe key ("xylp-" and 24 hex digits) from the exact title, the user's home folder
// and the current scope. Titles that differ in any character give different keys.
QString instanceKey(const QString& title);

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
