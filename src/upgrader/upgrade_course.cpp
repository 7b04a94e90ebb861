#include "upgrader/upgrade_course.h"

#include "core/vendor.h"
#include "platform/ui/download_control.h"
#include "platform/whole_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace xylp::upgrader {

QString packageUrl(const QString& vendorAddress)
{
    return vendorUrl(vendorAddress, QStringLiteral("/ssq_soft/") + kPackageName);
}

QString checksumUrl(const QString& vendorAddress) { return packageUrl(vendorAddress) + QStringLiteral(".sha256"); }

QString signatureUrl(const QString& vendorAddress) { return packageUrl(vendorAddress) + QStringLiteral(".sig"); }

QString downloadErrorText(int code)
{
    switch (code) {
    case DownloadControl::CannotDownload: return QStringLiteral("不可下载文件");
    case DownloadControl::Redirected: return QStringLiteral("重定向");
    case DownloadControl::NoBytes: return QStringLiteral("没有字节返回");
    case DownloadControl::SaveFailed: return QStringLiteral("文件保存错误");
    case DownloadControl::TooLarge: return QStringLiteral("文件超过大小上限");
    case DownloadControl::Unknown: return QStringLiteral("不明错误");
    default: return {};
    }
}

namespace {
bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The number of hexadecimal digits at the start of text.
qsizetype hexRun(const QByteArray& text)
{
    qsizetype n = 0;
    while (n < text.size() && isHexDigit(text[n])) ++n;
    return n;
}

// The bytes of a text that is exactly `digits` hexadecimal digits on one line, blanks around.
std::optional<QByteArray> exactHex(const QByteArray& text, qsizetype digits)
{
    const QByteArray trimmed = text.trimmed();
    if (trimmed.size() != digits || hexRun(trimmed) != digits) return std::nullopt;
    return QByteArray::fromHex(trimmed);
}
}  // namespace

std::optional<QByteArray> checksumDigest(const QByteArray& text)
{
    const QByteArray trimmed = text.trimmed();
    // Exactly 64 digits first: a longer run of digits is no SHA-256 digest.
    if (hexRun(trimmed) != 64) return std::nullopt;
    return trimmed.left(64).toLower();
}

std::optional<QByteArray> publicKeyFromText(const QByteArray& text) { return exactHex(text, 64); }

std::optional<QByteArray> signatureFromText(const QByteArray& text) { return exactHex(text, 128); }

std::optional<QByteArray> publisherKey(const QString& programFolder, const QString& keySetting)
{
    if (!keySetting.trimmed().isEmpty()) return publicKeyFromText(keySetting.toLatin1());
    const std::optional<QByteArray> text = readWholeFile(QDir(programFolder).filePath(kPublicKeyFile), kMaxPublishedTextBytes);
    return text ? publicKeyFromText(*text) : std::nullopt;
}

QByteArray sha256Hex(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(); }

bool writeNewReadOnlyFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;  // what is there stays
    const bool written = f.write(bytes) == bytes.size() && f.flush();
    f.close();
    if (written && f.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadUser)) return true;
    QFile::remove(path);
    return false;
}

namespace {
// True when the open file is still as writeNewReadOnlyFile left it: a plain file with this one
// name, that nobody can write, owned by this program's user.
bool asWritten(const QFile& f)
{
#ifdef _WIN32
    return !(f.permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther));
#else
    struct stat st {};
    return fstat(f.handle(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 &&
           (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 && st.st_uid == geteuid();
#endif
}
}  // namespace

bool fileHolds(const QString& path, const QByteArray& bytes)
{
    if (QFileInfo(path).isSymLink()) return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || !asWritten(f) || f.size() != bytes.size()) return false;
    // Compared piece by piece through one buffer, so the file is never held a second time beside
    // the bytes.
    QByteArray piece(256 * 1024, Qt::Uninitialized);
    for (qint64 at = 0;;) {
        const qint64 n = f.read(piece.data(), piece.size());
        if (n < 0) return false;
        if (n == 0) return at == bytes.size();
        if (at + n > bytes.size() || QByteArrayView(bytes).sliced(at, n) != QByteArrayView(piece).first(n)) return false;
        at += n;
    }
}

}  // namespace xylp::upgrader
