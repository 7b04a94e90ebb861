#include "upgrader/upgrade_course.h"

#include "core/vendor.h"
#include "platform/download_cause.h"
#include "platform/file_acts.h"
#include "platform/whole_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <array>
#include <utility>

#ifdef _WIN32
#include <cstring>
#include <vector>
#include <windows.h>
#include <msi.h>
#else
#include <fcntl.h>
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
    case DownloadCause::CannotDownload: return QStringLiteral("不可下载文件");
    case DownloadCause::Redirected: return QStringLiteral("重定向");
    case DownloadCause::NoBytes: return QStringLiteral("没有字节返回");
    case DownloadCause::SaveFailed: return QStringLiteral("文件保存错误");
    case DownloadCause::TooLarge: return QStringLiteral("文件超过大小上限");
    case DownloadCause::Unknown: return QStringLiteral("不明错误");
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

namespace {
// The first three fields of a version "a.b.c[.d]" (each a number below 65536); nothing for any
// other text.
std::optional<std::array<int, 3>> versionFields(const QString& text)
{
    const QStringList fields = text.trimmed().split(QLatin1Char('.'));
    if (fields.size() < 3 || fields.size() > 4) return std::nullopt;
    std::array<int, 3> numbers{};
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QString& field = fields[i];
        if (field.isEmpty() || field.size() > 5 || !std::all_of(field.begin(), field.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return std::nullopt;
        const int n = field.toInt();
        if (n > 65535) return std::nullopt;
        if (i < 3) numbers[size_t(i)] = n;
    }
    return numbers;
}
}  // namespace

bool packageIsNewer(const QString& offered, const QString& running)
{
    const std::optional<std::array<int, 3>> a = versionFields(offered), b = versionFields(running);
    return a && b && *a > *b;
}

bool packageMayInstall(const QString& offered, const QString& running, bool copyMayBeMixed)
{
    const std::optional<std::array<int, 3>> a = versionFields(offered), b = versionFields(running);
    return a && b && (*a > *b || (copyMayBeMixed && *a == *b));
}

QByteArray sha256Hex(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(); }

namespace {
// True when what read gives, piece by piece through one buffer, is exactly bytes: the file is
// never held a second time beside them. read returns the count it read, 0 at the end, -1 on error.
template <class Read>
bool readsExactly(Read read, const QByteArray& bytes)
{
    QByteArray piece(256 * 1024, Qt::Uninitialized);
    for (qint64 at = 0;;) {
        const qint64 n = read(piece.data(), piece.size());
        if (n < 0) return false;
        if (n == 0) return at == bytes.size();
        if (at + n > bytes.size() || QByteArrayView(bytes).sliced(at, n) != QByteArrayView(piece).first(n)) return false;
        at += n;
    }
}

// True when the open file is the one with identity `made` (volume and index), still a plain
// read-only file with one name.
bool stillTheFile(const FileIdentity& there, quint64 volume, quint64 index)
{
    return there.known && there.volume == volume && there.index == index && there.kind == PathKind::File && there.links == 1 &&
           there.readOnly;
}
}  // namespace

#ifdef _WIN32
bool PackageFile::create(const QString& path, const QByteArray& bytes)
{
    // Made read-only: this handle may write it, no later opening may.
    FileHandle file = createNewFile(path, NewFile::ReadOnly);
    if (!file.isOpen()) return false;  // what is there stays
    bool ok = writeAll(file, bytes.constData(), bytes.size());
    const FileIdentity written = openFileIdentity(file);
    volume_ = written.volume;
    index_ = written.index;
    ok = ok && stillTheFile(written, volume_, index_);
    file.close();
    // Held from now on: nobody may write, rename or delete it while it is open.
    FileHandle held = ok ? openHeldForReading(path) : FileHandle();
    if (stillTheFile(openFileIdentity(held), volume_, index_)) {
        held_ = std::move(held);
        path_ = path;
        return true;
    }
    held.close();
    removeFile(path);
    return false;
}

bool PackageFile::holds(const QByteArray& bytes) const
{
    if (!held_.isOpen()) return false;
    const FileHandle file = openHeldForReading(path_);
    if (!file.isOpen()) return false;
    return stillTheFile(openFileIdentity(file), volume_, index_) && openFileSize(file) == bytes.size() &&
           readsExactly([&file](char* data, qint64 max) { return readSome(file, data, max); }, bytes);
}

std::optional<QString> runningProgramVersion()
{
    // The fixed part of the version resource (VS_FIXEDFILEINFO) begins with its signature.
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(16) /* RT_VERSION */);
    HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    const auto* data = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    const DWORD size = found ? SizeofResource(nullptr, found) : 0;
    if (!data) return std::nullopt;
    const QByteArray resource = QByteArray::fromRawData(data, qsizetype(size));
    const QByteArray signature("\xbd\x04\xef\xfe", 4);
    const qsizetype at = resource.indexOf(signature);
    if (at < 0 || at + qsizetype(sizeof(VS_FIXEDFILEINFO)) > resource.size()) return std::nullopt;
    VS_FIXEDFILEINFO fixed{};
    memcpy(&fixed, data + at, sizeof fixed);
    return QStringLiteral("%1.%2.%3")
        .arg(uint(HIWORD(fixed.dwProductVersionMS)))
        .arg(uint(LOWORD(fixed.dwProductVersionMS)))
        .arg(uint(HIWORD(fixed.dwProductVersionLS)));
}

QString installedProductSource()
{
    // The product's upgrade code (packaging/xylp_ssq.wxs) finds its installed product code.
    wchar_t product[39] = {0};
    if (MsiEnumRelatedProductsW(L"{6A0F3C52-8D7B-4E19-9B2E-3F7C1D5A9E41}", 0, 0, product) != ERROR_SUCCESS) return QString();
    wchar_t none[1] = {0};
    DWORD length = 0;
    if (MsiGetProductInfoW(product, L"InstallSource", none, &length) != ERROR_MORE_DATA) return QString();
    std::vector<wchar_t> source(length + 1);
    length = DWORD(source.size());
    if (MsiGetProductInfoW(product, L"InstallSource", source.data(), &length) != ERROR_SUCCESS) return QString();
    return QString::fromWCharArray(source.data(), int(length));
}
#else
std::optional<QString> runningProgramVersion() { return std::nullopt; }

QString installedProductSource() { return QString(); }

bool PackageFile::create(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;  // what is there stays
    bool ok = f.write(bytes) == bytes.size() && f.flush() && ::fchmod(f.handle(), S_IRUSR) == 0;
    const FileIdentity written = openFileIdentity(f.handle());
    ok = ok && written.known;
    // Held from now on, opened while the written one is still open: the same file, whose identity
    // no other file can take while it is held.
    held_ = ok ? FileHandle(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)) : FileHandle();
    ok = held_.isOpen() && sameFile(openFileIdentity(held_), written);
    f.close();
    if (!ok) {
        held_.close();
        QFile::remove(path);
        return false;
    }
    volume_ = written.volume;
    index_ = written.index;
    path_ = path;
    return true;
}

bool PackageFile::holds(const QByteArray& bytes) const
{
    if (!held_.isOpen()) return false;
    // Not following a link, not waiting on a pipe put in its place.
    const FileHandle file(::open(QFile::encodeName(path_).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file.isOpen()) return false;
    struct stat st {};
    // Still the file written: a plain file with this one name, that nobody can write, owned by this
    // program's user.
    const int fd = file.native();
    return stillTheFile(openFileIdentity(fd), volume_, index_) && ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() &&
           st.st_size == bytes.size() &&
           readsExactly([fd](char* data, qint64 max) -> qint64 { return qint64(::read(fd, data, size_t(max))); }, bytes);
}
#endif

}  // namespace xylp::upgrader
