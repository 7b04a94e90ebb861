#include "platform/replace_file.h"

#include "platform/conventions.h"
#include "platform/file_acts.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#ifndef _WIN32
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace xylp {

namespace {
bool replacementFailed(const QString& target, const QString& cause, QString* error)
{
    if (error) *error = QStringLiteral("%1: %2").arg(shownPath(target), cause);
    return false;
}

#ifndef _WIN32
// The permission bits of the regular file at path; -1 when there is none.
int fileMode(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) ? int(st.st_mode & 07777) : -1;
}
#endif

// Brings the finished file's content to the disk; false with the cause when that fails (the cause
// given when a failure is injected).
bool syncContent(const QString& finished, const QString* injected, QString* cause)
{
    if (injected) {
        *cause = *injected;
        return false;
    }
    return syncFileAt(finished, cause);
}
}  // namespace

bool replaceFile(const QString& finished, const QString& target, QString* error)
{
    const ReplaceFileFailure* scriptedFailure = ReplaceFileFailure::current();
    if (scriptedFailure && scriptedFailure->at_ == ReplaceFileFailure::At::Start)
        return replacementFailed(target, scriptedFailure->cause_, error);
    const QString* syncFailure = scriptedFailure && scriptedFailure->at_ == ReplaceFileFailure::At::Sync ? &scriptedFailure->cause_ : nullptr;
#ifndef _WIN32
    // The user's file keeps the permissions it had, whoever made the finished file.
    if (const int mode = fileMode(target); mode >= 0) ::chmod(QFile::encodeName(finished).constData(), mode_t(mode));
#endif
    // The new file's data reach the disk before its name replaces the old one.
    QString cause;
    if (!syncContent(finished, syncFailure, &cause)) return replacementFailed(target, cause, error);
    // One replacing rename, on the disk (its folder synced where the system allows it) when it
    // returns. A target another program holds open without sharing its deletion refuses it and
    // stays whole.
    if (!renameReplacing(finished, target, &cause)) return replacementFailed(target, cause, error);
    return true;
}

ReplacingFile::ReplacingFile(QString target) : target_(std::move(target)) {}

ReplacingFile::~ReplacingFile() { discard(); }

void ReplacingFile::discard()
{
    if (!file_.isOpen()) return;
    file_.close();
    if (!unnamed_) file_.remove();  // an unnamed file goes with its last handle
}

bool ReplacingFile::fail(const QString& cause, QString* error)
{
    discard();
    return replacementFailed(target_, cause, error);
}

// A name of its own beside the target for the new file.
QString ReplacingFile::partName() const
{
    return QStringLiteral("%1.%2.part")
        .arg(QFileInfo(target_).absoluteFilePath())
        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

// The new file gets the permissions of the file it replaces, when there is one.
void ReplacingFile::keepPermissions()
{
#ifdef _WIN32
    if (QFileInfo::exists(target_)) file_.setPermissions(QFileInfo(target_).permissions());
#else
    if (const int mode = fileMode(target_); mode >= 0) ::fchmod(file_.handle(), mode_t(mode));
#endif
}

bool ReplacingFile::open(QString* error)
{
    failed_ = false;
    unnamed_ = false;
    const QFileInfo target(target_);
    if (!target.dir().exists()) return replacementFailed(target_, QStringLiteral("文件夹不存在"), error);
#ifdef O_TMPFILE
    // Where the system allows it the new file has no name until it is whole, so an interruption
    // leaves nothing behind (it is named at the end through /proc).
    static const bool canName = QFileInfo(QStringLiteral("/proc/self/fd")).isDir();
    const int fd = !canName || NamedPartFiles::current() ? -1 : ::open(QFile::encodeName(target.absolutePath()).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0 && file_.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        unnamed_ = true;
        keepPermissions();
        return true;
    }
    if (fd >= 0) ::close(fd);
#endif
    for (int attempt = 0; attempt < 16; ++attempt) {
        file_.setFileName(partName());
        if (file_.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            keepPermissions();
            return true;
        }
        if (!QFileInfo::exists(file_.fileName())) break;
    }
    return replacementFailed(target_, file_.errorString(), error);
}

bool ReplacingFile::write(QByteArrayView bytes)
{
    if (!failed_ && (!file_.isOpen() || file_.write(bytes.data(), bytes.size()) != bytes.size())) failed_ = true;
    return !failed_;
}

bool ReplacingFile::commit(QString* error)
{
    if (!file_.isOpen()) return replacementFailed(target_, QStringLiteral("文件没有打开"), error);
    if (failed_ || !file_.flush()) return fail(file_.errorString(), error);
    QString finished = file_.fileName();
#ifdef O_TMPFILE
    if (unnamed_) {
        // The whole file gets a name of its own beside the target; replaceFile renames it over.
        finished = partName();
        const QByteArray handle = "/proc/self/fd/" + QByteArray::number(file_.handle());
        if (::linkat(AT_FDCWD, handle.constData(), AT_FDCWD, QFile::encodeName(finished).constData(), AT_SYMLINK_FOLLOW) != 0)
            return fail(qt_error_string(errno), error);
    }
#endif
    file_.close();
    if (!replaceFile(finished, target_, error)) {
        QFile::remove(finished);
        return false;
    }
    return true;
}

}  // namespace xylp
