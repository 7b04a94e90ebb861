#include "upgrader/upgrade_course.h"

#include "core/vendor.h"

#include <QCryptographicHash>
#include <QFile>

namespace xylp::upgrader {

QString packageUrl(const QString& vendorAddress)
{
    return vendorUrl(vendorAddress, QStringLiteral("/ssq_soft/") + kPackageName);
}

QString checksumUrl(const QString& vendorAddress) { return packageUrl(vendorAddress) + QStringLiteral(".sha256"); }

QString downloadErrorText(int code)
{
    switch (code) {
    case 1: return QStringLiteral("不可下载文件");
    case 2: return QStringLiteral("重定向");
    case 3: return QStringLiteral("没有字节返回");
    case 4: return QStringLiteral("文件保存错误");
    case 99: return QStringLiteral("不明错误");
    default: return {};
    }
}

std::optional<QByteArray> checksumDigest(const QByteArray& text)
{
    const QByteArray trimmed = text.trimmed();
    if (trimmed.size() < 64) return std::nullopt;
    const QByteArray digest = trimmed.left(64).toLower();
    for (char c : digest)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
    // A longer run of digits is no SHA-256 digest.
    if (trimmed.size() > 64 && QByteArray("0123456789abcdefABCDEF").contains(trimmed[64])) return std::nullopt;
    return digest;
}

QByteArray fileSha256(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&f)) return {};
    return hash.result().toHex();
}

}  // namespace xylp::upgrader
