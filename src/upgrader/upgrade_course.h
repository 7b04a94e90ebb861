// The upgrade program's rules: where the package, its checksum and its signature are published,
// where the publisher's public key comes from, the texts of its log, the checks of the saved
// package, and the stages of one upgrade with the buttons they allow.
#pragma once

#include "platform/file_acts.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace xylp::upgrader {

inline const QString kPackageName = QStringLiteral("ssq_sj.msi");

// The publisher's public key: the setting CfgRoot/upgrade_key when it is set, otherwise this file
// of the program folder; either holds the 32-byte key as 64 hexadecimal digits.
inline const QString kPublicKeySetting = QStringLiteral("upgrade_key");
inline const QString kPublicKeyFile = QStringLiteral("data/upgrade_key.pub");

// The most bytes the package (a few MB in practice) and the checksum and signature texts (a line
// each) may have; a larger reply is cut off when it passes the bound.
inline constexpr qint64 kMaxPackageBytes = qint64(256) << 20;
inline constexpr qint64 kMaxPublishedTextBytes = 4096;

// <vendor address>/ssq_soft/ssq_sj.msi over the scheme the address names (http when none), and
// the same address with ".sha256" (its checksum) or ".sig" (its signature) appended.
QString packageUrl(const QString& vendorAddress);
QString checksumUrl(const QString& vendorAddress);
QString signatureUrl(const QString& vendorAddress);

// The text of a download error code: 1 "不可下载文件", 2 "重定向", 3 "没有字节返回", 4 "文件保存错误",
// 5 "文件超过大小上限" (a reply larger than its bound), 99 "不明错误"; empty for other codes.
QString downloadErrorText(int code);

// The digest of a checksum file: its first 64 characters (after leading blanks) when they are all
// hexadecimal digits, in lower case ("sha256sum" output is accepted). Nothing otherwise.
std::optional<QByteArray> checksumDigest(const QByteArray& text);
// The bytes written in a public key or signature text: exactly 64 (key) or 128 (signature)
// hexadecimal digits, either letter case, on one line (blanks and one line end around it allowed).
// Nothing for any other text.
std::optional<QByteArray> publicKeyFromText(const QByteArray& text);
std::optional<QByteArray> signatureFromText(const QByteArray& text);
// The public key to check packages with: keySetting when it is not empty, otherwise the key file
// of the program folder. Nothing when that text is missing or is no key.
std::optional<QByteArray> publisherKey(const QString& programFolder, const QString& keySetting);

// The SHA-256 of bytes in lower-case hexadecimal.
QByteArray sha256Hex(const QByteArray& bytes);

// The checked package in a file this program made, known by that file's identity (device and file
// number; on Windows volume serial and file index), not only by its name and bytes. The file stays
// open while this object lives, so no other file can be given its identity; on Windows it is
// shared for reading only: nobody may write, rename or delete it until the installer has it.
class PackageFile {
public:

    // Writes bytes into a new file that did not exist before (never into one someone else made)
    // and leaves it read-only. False, with nothing left at path, when that fails.
    bool create(const QString& path, const QByteArray& bytes);
    // True when path still names the very file create made, as create left it: not a link, one
    // name only, read-only, owned by this user, holding exactly bytes (compared piece by piece,
    // never read whole).
    bool holds(const QByteArray& bytes) const;
    QString path() const { return path_; }

private:
    QString path_;
    quint64 volume_ = 0;
    quint64 index_ = 0;
    FileHandle held_;
};

// True when the version a package installs is newer than the running copy's: versions
// "major.minor.build" compared field by field as numbers, as Windows Installer compares them (a
// fourth field is ignored, as it ignores it). A text that is no such version is never newer.
bool packageIsNewer(const QString& offered, const QString& running);
// True when a package of version offered may be installed over the running copy's: a newer one
// (packageIsNewer), or one of the very version where the copy may be part new, part old
// (copyMayBeMixed: a journal set aside says so), so that the same version can make it whole.
bool packageMayInstall(const QString& offered, const QString& running, bool copyMayBeMixed);

// The version of this running program: on Windows the product version of its version resource
// ("2.2.0"); nothing elsewhere, where no package's version can be read either.
std::optional<QString> runningProgramVersion();

// Where Windows Installer keeps the source of the installed product (the folder of the package it
// was last installed from, which a repair reads again); empty when the product is not installed,
// and elsewhere than on Windows.
QString installedProductSource();

// One upgrade: idle -> fetching the checksum -> fetching the signature -> downloading -> checking
// -> closing the main program -> opening the package -> ending (the window closes). Any failure
// goes back to idle. When the main program does not end, the checked package is kept for the next
// try (package kept), which goes on with closing the main program.
// AwaitingRecovery: another start of the folder puts back an upgrade ended midway; the window works
// on the folder once it is whole.
enum class Stage { Idle, FetchingChecksum, FetchingSignature, Downloading, Checking, ClosingMain, Opening, Ending, PackageKept, AwaitingRecovery };

inline bool beginEnabled(Stage s) { return s == Stage::Idle || s == Stage::PackageKept; }
inline bool cancelEnabled(Stage s)
{
    return s == Stage::FetchingChecksum || s == Stage::FetchingSignature || s == Stage::Downloading;
}

}  // namespace xylp::upgrader
