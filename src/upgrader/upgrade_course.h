// The upgrade program's rules: where the package and its checksum are published, the texts of its
// log, the check of the saved package, and the stages of one upgrade with the buttons they allow.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace xylp::upgrader {

inline const QString kPackageName = QStringLiteral("ssq_sj.msi");

// <vendor address>/ssq_soft/ssq_sj.msi over the scheme the address names (http when none), and
// the same address with ".sha256" appended.
QString packageUrl(const QString& vendorAddress);
QString checksumUrl(const QString& vendorAddress);

// The text of a download error code: 1 "不可下载文件", 2 "重定向", 3 "没有字节返回", 4 "文件保存错误",
// 99 "不明错误"; empty for other codes.
QString downloadErrorText(int code);

// The digest of a checksum file: its first 64 characters (after leading blanks) when they are all
// hexadecimal digits, in lower case ("sha256sum" output is accepted). Nothing otherwise.
std::optional<QByteArray> checksumDigest(const QByteArray& text);
// The SHA-256 of a file in lower-case hexadecimal; empty when it cannot be read.
QByteArray fileSha256(const QString& path);

// One upgrade: idle -> fetching the checksum -> downloading -> checking -> closing the main
// program -> opening the package -> ending (the window closes). Any failure goes back to idle.
enum class Stage { Idle, FetchingChecksum, Downloading, Checking, ClosingMain, Opening, Ending };

inline bool beginEnabled(Stage s) { return s == Stage::Idle; }
inline bool cancelEnabled(Stage s) { return s == Stage::FetchingChecksum || s == Stage::Downloading; }

}  // namespace xylp::upgrader
