#include "platform/ui/instance_key.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace xylp {

namespace {
QString g_scope;

// Who runs the program: the user id (the home folder names the user's profile on Windows).
QString currentUser()
{
#ifdef _WIN32
    return QDir::homePath();
#else
    return QString::number(::geteuid());
#endif
}

QString canonicalFolder(const QString& folder)
{
    const QString canonical = QDir(folder).canonicalPath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : canonical;
}
}  // namespace

QString instanceKey(const QString& title, const QString& programFolder)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& part : {title, currentUser(), canonicalFolder(programFolder), g_scope}) {
        hash.addData(part.toUtf8());
        hash.addData(QByteArrayView("\0", 1));
    }
    return QStringLiteral("xylp-") + QString::fromLatin1(hash.result().toHex().left(24));
}

QString instanceFolder()
{
    // Looked up once: the close channel asks for it again at every poll.
    static const QString folder = [] {
#ifdef _WIN32
        const QString found = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#else
        const QString found = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
#endif
        return found.isEmpty() || !QDir().mkpath(found) ? QDir::tempPath() : found;
    }();
    return folder;
}

InstanceScope::InstanceScope(const QString& scope) : previous_(g_scope)
{
    g_scope = scope;
}

InstanceScope::~InstanceScope()
{
    g_scope = previous_;
}

}  // namespace xylp
