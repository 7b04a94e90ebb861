#include "platform/instance_key.h"

#include "platform/file_acts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#endif

namespace xylp {

namespace {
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
    const QString path = canonical.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : canonical;
#ifdef _WIN32
    return path.toCaseFolded();  // Windows names a folder in any letter case
#else
    return path;
#endif
}

QString folderKeyPart(const QString& folder)
{
    const QString identity = folderIdentity(folder);
    return identity.isEmpty() ? QStringLiteral("path ") + canonicalFolder(folder) : identity;
}

QString unusableFolder(const QString& folder, const QString& cause)
{
    return QStringLiteral("程序无法使用存放锁文件的文件夹“%1”：%2。").arg(QDir::toNativeSeparators(folder), cause);
}

#ifndef _WIN32
// The user's private folder at path: made when missing (open to its owner only); one that is there
// counts only as a folder (not a link) of this user's, and is closed to everyone else. Empty, with
// why saying so, otherwise.
QString privateFolder(const QString& path, QString* why)
{
    const QByteArray native = QFile::encodeName(path);
    const auto fail = [&](const QString& cause) {
        if (why) *why = unusableFolder(path, cause);
        return QString();
    };
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return fail(QStringLiteral("无法建立它（%1）").arg(qt_error_string(errno)));
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0) return fail(QStringLiteral("无法查看它（%1）").arg(qt_error_string(errno)));
    if (!S_ISDIR(st.st_mode)) return fail(QStringLiteral("那里是一个文件或链接，不是文件夹。请移走它后再试"));
    if (st.st_uid != ::geteuid()) return fail(QStringLiteral("它属于另一个用户"));
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::chmod(native.constData(), S_IRWXU) != 0)
        return fail(QStringLiteral("无法让它只对本用户开放（%1）").arg(qt_error_string(errno)));
    return path;
}

// The user's home folder as the user database gives it (never $HOME: the environment is not the
// user's own); empty, with why saying so, when the database has no such user.
QString databaseHome(QString* why)
{
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    int error = 0;
    while ((error = ::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE && buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    if (found && found->pw_dir && *found->pw_dir == '/') return QFile::decodeName(found->pw_dir);
    if (why)
        *why = QStringLiteral("程序在用户数据库中找不到本用户（编号%1）的主文件夹%2，无法建立锁文件。")
                   .arg(::geteuid())
                   .arg(error ? QStringLiteral("（%1）").arg(qt_error_string(error)) : QString());
    return QString();
}
#endif
}  // namespace

QString instanceKey(const QString& title, const QString& programFolder)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const InstanceScope* scope = InstanceScope::current();
    for (const QString& part : {title, currentUser(), folderKeyPart(programFolder), scope ? scope->scope() : QString()}) {
        hash.addData(part.toUtf8());
        hash.addData(QByteArrayView("\0", 1));
    }
    return QStringLiteral("xylp-") + QString::fromLatin1(hash.result().toHex().left(24));
}

QString instanceFolder(QString* why)
{
#ifdef _WIN32
    // The known folder, not the environment's idea of it.
    const QString found = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (found.isEmpty()) {
        if (why) *why = QStringLiteral("程序找不到本用户的本地应用程序数据文件夹，无法在那里建立锁文件。");
        return QString();
    }
    if (!QDir().mkpath(found)) {
        if (why) *why = unusableFolder(found, QStringLiteral("无法建立它"));
        return QString();
    }
    return found;
#else
    // A fixed place of the user's: a terminal, a desktop session and a service of one user, with
    // whatever HOME, XDG_RUNTIME_DIR or TMPDIR, all find it; and one in the user's own home, which
    // no other user can make first or take (as one in the shared /tmp could be).
    if (const InstanceFolderAt* at = InstanceFolderAt::current()) return privateFolder(at->path(), why);
    const QString home = databaseHome(why);
    return home.isEmpty() ? QString() : privateFolder(QDir(home).filePath(QString(kInstanceFolderName)), why);
#endif
}

}  // namespace xylp
