#include "upgrader/upgrade_course.h"

#include "core/vendor.h"
#include "upgrader/package_signature.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    case 1: return QStringLiteral("不可下载文件");
    case 2: return QStringLiteral("重定向");
    case 3: return QStringLiteral("没有字节返回");
    case 4: return QStringLiteral("文件保存错误");
    case 5: return QStringLiteral("文件超过大小上限");
    case 99: return QStringLiteral("不明错误");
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
    QFile f(QDir(programFolder).filePath(kPublicKeyFile));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return publicKeyFromText(f.read(4096));
}

QByteArray sha256Hex(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(); }

bool writeNewReadOnlyFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    const bool written = f.write(bytes) == bytes.size() && f.flush();
    f.close();
    if (written && f.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadUser)) return true;
    QFile::remove(path);
    return false;
}

bool fileHolds(const QString& path, const QByteArray& bytes)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile()) return false;
    const std::optional<QByteArray> content = readWholeFile(path, bytes.size());
    return content && *content == bytes;
}

}  // namespace xylp::upgrader
