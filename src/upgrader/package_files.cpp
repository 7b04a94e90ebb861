#include "upgrader/package_files.h"

#include "platform/conventions.h"
#include "platform/file_acts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <map>
#include <optional>
#include <utility>

#include "user_files.h"

#ifdef _WIN32
#include <windows.h>
#include <msi.h>
#include <msiquery.h>
#include <fdi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#endif

namespace xylp {

namespace {

// "short|long": the long name (a name without a short form is both).
QString longName(const QString& names)
{
    const qsizetype bar = names.indexOf(QLatin1Char('|'));
    return bar < 0 ? names : names.mid(bar + 1);
}

using DirectoryIndex = std::map<QString, const PackageDirectory*>;

DirectoryIndex directoryIndex(const std::vector<PackageDirectory>& directories)
{
    DirectoryIndex index;
    for (const PackageDirectory& d : directories) index.emplace(d.id, &d);
    return index;
}

// The path of directory id relative to installDir ("" for installDir itself); nothing when it is
// not installDir or below it, or a name on the way would leave it.
std::optional<QString> relativeDirectory(const DirectoryIndex& index, QString id, const QString& installDir)
{
    QStringList names;
    for (size_t step = 0; step <= index.size(); ++step) {
        if (id == installDir) return names.join(QLatin1Char('/'));
        const auto it = index.find(id);
        if (it == index.end() || it->second->parent == id) return std::nullopt;
        // DefaultDir is "target[:source]"; the target name is where the installer puts it.
        const QString name = longName(it->second->defaultDir.section(QLatin1Char(':'), 0, 0));
        if (name == u".." || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) return std::nullopt;
        if (name != u"." && !name.isEmpty()) names.prepend(name);
        id = it->second->parent;
    }
    return std::nullopt;
}

// A name as a message shows it: each control character as its code.
QString shownName(const QString& name)
{
    QString shown;
    for (const QChar c : name) shown += c.unicode() < 0x20 || c.unicode() == 0x7f ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0')) : QString(c);
    return shown;
}

QString refusedName(const QString& name, const QString& cause)
{
    return QStringLiteral("升级包含有不能用作文件名的名称“%1”（%2），没有写入任何文件").arg(shownName(name), cause);
}

// The names of "[short|]long"; one more "|" is a name holding it.
QStringList namesOf(const QString& names)
{
    const QStringList parts = names.split(QLatin1Char('|'));
    return parts.size() <= 2 ? parts : QStringList{names};
}

// Why name is no plain name of a file or folder on Windows; empty when it is one.
QString nameFault(const QString& name)
{
    if (name.isEmpty()) return QStringLiteral("名称为空");
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return QStringLiteral("含有控制字符");
        if (c == u'/' || c == u'\\') return QStringLiteral("含有路径分隔符");
        if (c == u':') return QStringLiteral("含有冒号");
        if (QStringView(u"<>\"|?*").contains(c)) return QStringLiteral("含有Windows文件名不允许的字符");
    }
    if (name.endsWith(u'.') || name.endsWith(u' ')) return QStringLiteral("以点或空格结尾");
    // A device's name stays the device with any extension ("NUL.txt") and blanks before it.
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9\u00b9\u00b2\u00b3]|LPT[1-9\u00b9\u00b2\u00b3]) *(\\..*)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (device.match(name).hasMatch()) return QStringLiteral("是Windows的设备名");
    return QString();
}

}  // namespace

QString relativePathFault(const QString& relative)
{
    // (A name that leaves the folder is refused for that, before what else it is.)
    if (relative.startsWith(QLatin1Char('/')) || relative.startsWith(QLatin1Char('\\')))
        return QStringLiteral("“%1”不在程序文件夹内（是绝对路径）").arg(shownName(relative));
    for (const QString& name : relative.split(QLatin1Char('/')))
        if (name == u".." || name == u".") return QStringLiteral("“%1”不在程序文件夹内（含有“%2”）").arg(shownName(relative), name);
    for (const QString& name : relative.split(QLatin1Char('/')))
        if (const QString cause = nameFault(name); !cause.isEmpty()) return QStringLiteral("“%1”%2").arg(shownName(relative), cause);
    return QString();
}

namespace {
// The program's own files in its folder, the one list of them (letter case ignored): what it makes
// and writes there itself or at the user's request.
const char* const kProgramsOwnFiles[] =
    {// its databases, with SQLite's files beside them (-journal, -wal, -shm)
     "data/[^/]*\\.db([-.][^/]*)?",
     // the history the update keeps
     "data/data_ssq\\.bak",
     // a file being written beside the one it replaces
     "(.*/)?[^/]*\\.[0-9a-f]{8}\\.part",
     // the ticket files in the folder, the hologram's export
     "flt\\.rnd", "temp\\.rnd", "temp_data\\.txt",
     // saved schemes, wherever the user saved them in the folder; the tickets and the analysis
     // saved under the names the program proposes there
     "(.*/)?[^/]*\\.flt", "[^/]*投注结果\\.(txt|xlsx)", "星渊罗盘双色球版数据\\.txt",
     // the folders its outputs and its scratch files go to: tickets and prizes, scores, exports
     "(tzh|pf|ycsz|temp)/.*"};

// What a package of the program ships into its folder (letter case ignored), as the release is
// assembled: the two programs (no other program: a user's own one is never taken for a shipped
// file) and their libraries, Qt's configuration, plugins and texts, the files of
// the shipped tree (the wheel tables, the pictures, the data files) and the record of the last
// upgrade. A course writes nothing else.
const char* const kShippedFiles[] =
    {"(xylp_ssq|xylpssq_sj)\\.exe", "([^/]+/)*[^/]*\\.dll", "([^/]+/)*lib[^/]*\\.so(\\.[0-9]+)*", "xylp_ssq", "xylpssq_sj", "qt\\.conf",
     "(platforms|platformthemes|platforminputcontexts|styles|imageformats|iconengines|tls|printsupport|generic|"
     "networkinformation|translations)/[^/]*",
     "matrix/s6/[^/]*\\.db", "picture/[^/]*", "data/(ver\\.txt|pmd\\.txt|upgrade_key\\.pub)", "program_files\\.txt"};

// One expression matching a whole path by any of patterns.
QRegularExpression anyOf(const char* const* first, const char* const* last)
{
    QStringList alternatives;
    for (auto it = first; it != last; ++it) alternatives << QStringLiteral("(%1)").arg(QString::fromUtf8(*it));
    return QRegularExpression(QStringLiteral("^(%1)$").arg(alternatives.join(u'|')), QRegularExpression::CaseInsensitiveOption);
}
}  // namespace

bool isMadeByProgram(const QString& relative)
{
    static const QRegularExpression own = anyOf(std::begin(kProgramsOwnFiles), std::end(kProgramsOwnFiles));
    return own.match(relative).hasMatch();
}

bool isShippedName(const QString& relative)
{
    static const QRegularExpression shipped = anyOf(std::begin(kShippedFiles), std::end(kShippedFiles));
    if (isMadeByProgram(relative)) return false;
    if (shipped.match(relative).hasMatch()) return true;
    for (const char* user : kUserFiles)
        if (relative.compare(QString::fromUtf8(user), Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool isUsersFile(const QString& relative)
{
    for (const char* user : kUserFiles)
        if (relative.compare(QString::fromUtf8(user), Qt::CaseInsensitive) == 0) return true;
    return isMadeByProgram(relative);
}

QString recordedInstallFolder()
{
#ifdef _WIN32
    const QSettings record(QStringLiteral("HKEY_CURRENT_USER\\Software\\xylp\\xylp_ssq"), QSettings::NativeFormat);
    return record.value(QStringLiteral("InstallFolder")).toString();
#else
    return QString();
#endif
}

QStringList packageFolders(const std::vector<PackageDirectory>& directories, const QString& installDir)
{
    const DirectoryIndex index = directoryIndex(directories);
    QStringList folders;
    for (const PackageDirectory& d : directories) {
        const std::optional<QString> relative = relativeDirectory(index, d.id, installDir);
        if (relative && !relative->isEmpty()) folders << *relative;
    }
    return folders;
}

std::vector<ProgramFile> programFilePlan(const std::vector<PackageDirectory>& directories,
                                         const std::vector<PackageFileRow>& files, const QString& installDir,
                                         const QString& folder)
{
    const DirectoryIndex index = directoryIndex(directories);
    std::vector<ProgramFile> plan;
    for (const PackageFileRow& file : files) {
        const std::optional<QString> directory = relativeDirectory(index, file.directory, installDir);
        const QString name = longName(file.fileName);
        if (!directory || name.isEmpty() || name == u"." || name == u".." || name.contains(QLatin1Char('/')) ||
            name.contains(QLatin1Char('\\')))
            continue;
        const QString relative = directory->isEmpty() ? name : *directory + QLatin1Char('/') + name;
        // The user's file: installed only where the folder has none, as the installer would.
        if ((file.componentAttributes & kNeverOverwrite) && QFileInfo::exists(QDir(folder).filePath(relative))) continue;
        plan.push_back({file.key, relative, file.size});
    }
    return plan;
}

QString packageNameFault(const std::vector<PackageDirectory>& directories, const std::vector<PackageFileRow>& files)
{
    for (const PackageDirectory& d : directories) {
        // "target[:source]", each "[short|]long"
        const QStringList places = d.defaultDir.split(QLatin1Char(':'));
        if (places.size() > 2) return refusedName(d.defaultDir, QStringLiteral("含有冒号"));
        for (const QString& place : places)
            for (const QString& name : namesOf(place))
                if (name != u".")
                    if (const QString cause = nameFault(name); !cause.isEmpty()) return refusedName(name, cause);
    }
    for (const PackageFileRow& f : files)
        for (const QString& name : namesOf(f.fileName))
            if (const QString cause = nameFault(name); !cause.isEmpty()) return refusedName(name, cause);
    return QString();
}

namespace {
// (The record's key among the package's files: no key of a package's table holds a control character.)
const QString kRecordKey = QStringLiteral("\x01record");

// A recorded file: its path relative to the folder and the SHA-256 of the bytes the upgrade wrote
// (hexadecimal; empty in a record of an older version, which kept none).
struct RecordedFile {
    QString path;
    QByteArray digest;
};

// The entries of the record in folder whose path is a plain relative path below it (the record is
// read as any file of the folder: anyone may have written it).
std::vector<RecordedFile> recordedProgramFiles(const QString& folder)
{
    QFile record(QDir(folder).filePath(kProgramFilesRecord));
    // (A record no upgrade writes: larger than a line for each of many thousand files.)
    if (!reachesNoLinkNorShortName(folder, kProgramFilesRecord) || !QFileInfo(record.fileName()).isFile() || !record.open(QIODevice::ReadOnly) ||
        record.size() > (qint64(16) << 20))
        return {};
    static const QRegularExpression digest(QStringLiteral("^[0-9a-f]{64}$"));
    std::vector<RecordedFile> files;
    for (const QByteArray& line : record.readAll().split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split('\t');
        const QString path = QString::fromUtf8(fields.value(0));
        const QByteArray hex = fields.value(1).trimmed();
        if (fields.size() > 2 || path.isEmpty() || !relativePathFault(path).isEmpty()) continue;
        files.push_back({path, digest.match(QString::fromLatin1(hex)).hasMatch() ? hex : QByteArray()});
    }
    return files;
}

// The paths of the user's files the package names (never overwritten), relative to the install folder.
QSet<QString> userFilePaths(const std::vector<PackageDirectory>& directories, const std::vector<PackageFileRow>& files,
                            const QString& installDir)
{
    std::vector<PackageFileRow> users;
    for (const PackageFileRow& f : files)
        if (f.componentAttributes & kNeverOverwrite) users.push_back({f.key, f.fileName, f.directory, 0, f.size});
    QSet<QString> paths;
    // (Planned as program files, so that each is named whether the folder has it or not.)
    for (const ProgramFile& file : programFilePlan(directories, users, installDir, QString())) paths.insert(file.relative.toLower());
    return paths;
}
}  // namespace

QString programFilesFault(const std::vector<PackageDirectory>& directories, const std::vector<PackageFileRow>& files,
                          const QString& installDir, const QString& folder)
{
    if (const QString fault = packageNameFault(directories, files); !fault.isEmpty()) return fault;
    const std::vector<ProgramFile> plan = programFilePlan(directories, files, installDir, folder);
    QSet<QString> targets;
    for (const ProgramFile& file : plan) {
        const QString target = file.relative.toLower();
        if (targets.contains(target))
            return QStringLiteral("升级包有两个文件都写到“%1”，没有写入任何文件").arg(shownPath(QDir(folder).filePath(file.relative)));
        targets.insert(target);
    }
    if (const QString fault = spaceFault(folder, plan); !fault.isEmpty()) return fault + QStringLiteral("；程序文件夹保持原样");
    return QString();
}

bool installProgramFiles(const std::vector<PackageDirectory>& directories, const std::vector<PackageFileRow>& files,
                         const QString& installDir, const QString& folder, const WriteStagedFiles& write,
                         QString* message, const RenameStep& rename, const QStringList& recordedVersionFiles)
{
    if (const QString fault = programFilesFault(directories, files, installDir, folder); !fault.isEmpty()) {
        *message = fault;
        return false;
    }
    std::vector<ProgramFile> plan = programFilePlan(directories, files, installDir, folder);
    // The program files of this version (not the user's) are recorded with them; those the last
    // upgrade recorded that this version no longer has go, while they hold what it wrote.
    const QSet<QString> users = userFilePaths(directories, files, installDir);
    QSet<QString> shipped;
    for (const ProgramFile& file : plan) shipped.insert(file.relative.toLower());
    // (A name counts only where it is one of the recorded version's files, not for the record saying so.)
    QSet<QString> versionFiles;
    for (const QString& file : recordedVersionFiles) versionFiles.insert(file.toLower());
    QStringList obsolete;
    for (const RecordedFile& recorded : recordedProgramFiles(folder)) {
        const QString path = recorded.path.toLower();
        if (!versionFiles.contains(path) || shipped.contains(path) || users.contains(path) || isUsersFile(recorded.path) || !isShippedName(recorded.path) ||
            path == kProgramFilesRecord.toLower() || recorded.digest.isEmpty() || obsolete.contains(recorded.path, Qt::CaseInsensitive))
            continue;
        const QString there = QDir(folder).filePath(recorded.path);
        if (reachesNoLinkNorShortName(folder, recorded.path) && QFileInfo(there).isFile() && fileDigest(there) == recorded.digest) obsolete << recorded.path;
    }
    std::vector<ProgramFile> recordedFiles;
    for (const ProgramFile& file : plan)
        if (!users.contains(file.relative.toLower())) recordedFiles.push_back(file);
    // (A line for each file, its path and its digest: a little more than the paths.)
    qint64 recordSize = 0;
    for (const ProgramFile& file : recordedFiles) recordSize += file.relative.toUtf8().size() + 66;
    plan.push_back({kRecordKey, kProgramFilesRecord, recordSize});
    const WriteStagedFiles writeWithRecord = [&write, &recordedFiles](const std::vector<StagedFile>& staged, QString* failedKey, QString* cause) {
        std::vector<StagedFile> packageFiles;
        QString recordPath;
        for (const StagedFile& file : staged) {
            if (file.key == kRecordKey) recordPath = file.path;
            else packageFiles.push_back(file);
        }
        if (!write(packageFiles, failedKey, cause)) return false;
        // The record names the bytes just written, read back from the new files.
        QHash<QString, QString> stagedPaths;
        for (const StagedFile& file : packageFiles) stagedPaths.insert(file.key, file.path);
        QByteArray record;
        for (const ProgramFile& file : recordedFiles) {
            const QByteArray digest = fileDigest(stagedPaths.value(file.key));
            if (digest.isEmpty()) {
                *failedKey = file.key;
                *cause = QStringLiteral("新文件无法读回");
                return false;
            }
            record += file.relative.toUtf8() + '\t' + digest + '\n';
        }
        QFile out(recordPath);
        QString unsynced;
        if (!out.open(QIODevice::NewOnly) || out.write(record) != record.size() || !out.flush() || !syncFile(out, &unsynced)) {
            *failedKey = kRecordKey;
            *cause = unsynced.isEmpty() ? out.errorString() : unsynced;
            return false;
        }
        return true;
    };
    return putFilesInPlace(folder, packageFolders(directories, installDir), plan, writeWithRecord, message, rename, obsolete);
}

#ifdef _WIN32
namespace {

// The package's path as Windows Installer takes it (its own calls are not known to take the "\\?\" form).
std::wstring installerPath(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

struct MsiHandle {
    MSIHANDLE h = 0;
    MsiHandle() = default;
    MsiHandle(const MsiHandle&) = delete;
    MsiHandle& operator=(const MsiHandle&) = delete;
    ~MsiHandle()
    {
        if (h) MsiCloseHandle(h);
    }
};

QString recordText(MSIHANDLE record, UINT field)
{
    wchar_t none[1] = {0};
    DWORD size = 0;
    // An empty field fits the empty buffer; any other answer but "more data" is no text either.
    if (MsiRecordGetStringW(record, field, none, &size) != ERROR_MORE_DATA) return QString();
    std::vector<wchar_t> text(size + 1);
    size = DWORD(text.size());
    if (MsiRecordGetStringW(record, field, text.data(), &size) != ERROR_SUCCESS) return QString();
    return QString::fromWCharArray(text.data(), int(size));
}

// Runs a query of the package; row is called with each record. False when the query fails.
bool eachRow(MSIHANDLE database, const wchar_t* sql, const std::function<void(MSIHANDLE)>& row)
{
    MsiHandle view;
    if (MsiDatabaseOpenViewW(database, sql, &view.h) != ERROR_SUCCESS || MsiViewExecute(view.h, 0) != ERROR_SUCCESS)
        return false;
    for (;;) {
        MsiHandle record;
        const UINT fetched = MsiViewFetch(view.h, &record.h);
        if (fetched == ERROR_NO_MORE_ITEMS) break;
        if (fetched != ERROR_SUCCESS) {
            MsiViewClose(view.h);
            return false;
        }
        row(record.h);
    }
    MsiViewClose(view.h);
    return true;
}

// The stream in field of record, whole; nothing when it cannot be read.
std::optional<QByteArray> readStream(MSIHANDLE record, UINT field)
{
    QByteArray content;
    std::vector<char> buffer(1 << 20);
    for (;;) {
        DWORD size = DWORD(buffer.size());
        if (MsiRecordReadStream(record, field, buffer.data(), &size) != ERROR_SUCCESS) return std::nullopt;
        if (size == 0) return content;
        content.append(buffer.data(), qsizetype(size));
    }
}

// The package's tables and its embedded cabinets, read in memory.
bool readPackage(const QString& package, std::vector<PackageDirectory>* directories, std::vector<PackageFileRow>* files,
                 std::vector<QByteArray>* cabinets, QString* cause)
{
    MsiHandle database;
    if (MsiOpenDatabaseW(installerPath(package).c_str(), reinterpret_cast<LPCWSTR>(MSIDBOPEN_READONLY), &database.h) != ERROR_SUCCESS) {
        *cause = QStringLiteral("不是可读的安装包");
        return false;
    }
    QStringList media;
    const bool read =
        eachRow(database.h, L"SELECT `Directory`, `Directory_Parent`, `DefaultDir` FROM `Directory`",
                [&](MSIHANDLE r) { directories->push_back({recordText(r, 1), recordText(r, 2), recordText(r, 3)}); }) &&
        eachRow(database.h,
                L"SELECT `File`.`File`, `File`.`FileName`, `Component`.`Directory_`, `Component`.`Attributes`, `File`.`FileSize` "
                L"FROM `File`, `Component` WHERE `File`.`Component_` = `Component`.`Component`",
                [&](MSIHANDLE r) {
                    files->push_back({recordText(r, 1), recordText(r, 2), recordText(r, 3), MsiRecordGetInteger(r, 4),
                                      qint64(MsiRecordGetInteger(r, 5))});
                }) &&
        eachRow(database.h, L"SELECT `Cabinet` FROM `Media`", [&](MSIHANDLE r) { media << recordText(r, 1); });
    if (!read) {
        *cause = QStringLiteral("无法读取安装包的内容");
        return false;
    }
    if (!cabinets) return true;  // the tables only
    // The package's files are in cabinets of its own ("#name"); a package whose files lie beside it
    // is not one this program publishes. A cabinet's name is only looked up, never made a path.
    std::set<QString> embedded;
    for (const QString& cabinet : media) {
        if (!cabinet.startsWith(QLatin1Char('#'))) {
            *cause = QStringLiteral("安装包的文件不在包内");
            return false;
        }
        embedded.insert(cabinet.mid(1));
    }
    bool whole = true;
    const bool streamsRead = eachRow(database.h, L"SELECT `Name`, `Data` FROM `_Streams`", [&](MSIHANDLE r) {
        if (!embedded.count(recordText(r, 1))) return;
        if (std::optional<QByteArray> cabinet = readStream(r, 2)) cabinets->push_back(std::move(*cabinet));
        else whole = false;
    });
    if (!streamsRead || !whole || cabinets->size() != embedded.size()) {
        *cause = QStringLiteral("无法读取安装包的内容");
        return false;
    }
    return true;
}

// Taking files out of a cabinet held in memory with the cabinet functions (FDI). Their paths are
// narrow strings: none is given them. The cabinet is opened under a name of ours, and each file
// taken out is created with the wide API at the path the plan gives it.
const char kCabinetName[] = "package.cab";
thread_local const QByteArray* openingCabinet = nullptr;

struct Extraction;

// What an FDI handle stands for: the cabinet in memory, or a file being written.
struct CabinetHandle {
    const QByteArray* cabinet = nullptr;
    qint64 position = 0;
    FileHandle file;
    Extraction* extraction = nullptr;
};

// One cabinet's extraction: the path of each file wanted, by its key, and what became of them.
struct Extraction {
    const QHash<QString, QString>* paths;
    QSet<QString> written;
    QString current, failedKey, cause;
    CabinetHandle* open = nullptr;  // the file being written
    void failed(const QString& key, const QString& why)
    {
        if (!cause.isEmpty()) return;
        failedKey = key;
        cause = why;
    }
};

FNALLOC(cabinetAlloc) { return std::malloc(cb); }
FNFREE(cabinetFree) { std::free(pv); }

FNOPEN(cabinetOpen)
{
    Q_UNUSED(oflag);
    Q_UNUSED(pmode);
    if (!openingCabinet || std::strcmp(pszFile, kCabinetName) != 0) return -1;
    return reinterpret_cast<INT_PTR>(new CabinetHandle{openingCabinet});
}

FNREAD(cabinetRead)
{
    auto* handle = reinterpret_cast<CabinetHandle*>(hf);
    if (!handle->cabinet) return UINT(-1);
    const qint64 count = std::clamp<qint64>(handle->cabinet->size() - handle->position, 0, cb);
    std::memcpy(pv, handle->cabinet->constData() + handle->position, size_t(count));
    handle->position += count;
    return UINT(count);
}

FNWRITE(cabinetWrite)
{
    auto* handle = reinterpret_cast<CabinetHandle*>(hf);
    if (handle->file.isOpen() && writeAll(handle->file, static_cast<const char*>(pv), cb)) return cb;
    if (handle->extraction) handle->extraction->failed(handle->extraction->current, fileErrorCause(int(GetLastError())));
    return UINT(-1);
}

FNCLOSE(cabinetClose)
{
    auto* handle = reinterpret_cast<CabinetHandle*>(hf);
    if (handle->extraction) handle->extraction->open = nullptr;
    delete handle;  // (its file closed with it)
    return 0;
}

FNSEEK(cabinetSeek)
{
    auto* handle = reinterpret_cast<CabinetHandle*>(hf);
    if (!handle->cabinet) return -1;
    const qint64 from = seektype == SEEK_CUR ? handle->position : seektype == SEEK_END ? handle->cabinet->size() : 0;
    if (from + dist < 0 || from + dist > handle->cabinet->size()) return -1;
    handle->position = from + dist;
    return __LONG32(handle->position);
}

FNFDINOTIFY(cabinetNotify)
{
    auto* extraction = static_cast<Extraction*>(pfdin->pv);
    switch (fdint) {
    case fdintCOPY_FILE: {
        // The name in the cabinet is the file's key: it only picks the path, it is never part of one.
        const QString key = (pfdin->attribs & _A_NAME_IS_UTF) ? QString::fromUtf8(pfdin->psz1) : QString::fromLatin1(pfdin->psz1);
        const auto path = extraction->paths->constFind(key);
        if (path == extraction->paths->constEnd() || extraction->written.contains(key)) return 0;  // not wanted: skipped
        FileHandle file = createNewFile(*path, NewFile::Writable);
        if (!file.isOpen()) {
            extraction->failed(key, fileErrorCause(int(GetLastError())));
            return -1;
        }
        extraction->current = key;
        extraction->open = new CabinetHandle{nullptr, 0, std::move(file), extraction};
        return reinterpret_cast<INT_PTR>(extraction->open);
    }
    case fdintCLOSE_FILE_INFO: {
        auto* handle = reinterpret_cast<CabinetHandle*>(pfdin->hf);
        // On the disk before it takes its target's place.
        QString cause;
        const bool flushed = syncFile(handle->file, &cause);
        if (!flushed) extraction->failed(extraction->current, cause);
        cabinetClose(pfdin->hf);
        if (!flushed) return FALSE;
        extraction->written.insert(extraction->current);
        // (A cut in a test ends the writing here, as the end of the process would.)
        if (!placingGoesOn()) {
            extraction->failed(extraction->current, QStringLiteral("升级中断"));
            return FALSE;
        }
        return TRUE;
    }
    case fdintNEXT_CABINET:
        extraction->failed(QString(), QStringLiteral("安装包的压缩文件不完整"));
        return -1;
    default:
        return 0;
    }
}

// Writes the files wanted out of the cabinets into their staged paths.
bool extractFiles(const std::vector<QByteArray>& cabinets, const std::vector<StagedFile>& files, QString* failedKey, QString* cause)
{
    QHash<QString, QString> paths;
    for (const StagedFile& file : files) paths.insert(file.key, file.path);
    ERF error{};
    const HFDI fdi = FDICreate(cabinetAlloc, cabinetFree, cabinetOpen, cabinetRead, cabinetWrite, cabinetClose, cabinetSeek, cpuUNKNOWN, &error);
    if (!fdi) {
        *cause = QStringLiteral("无法解压安装包");
        return false;
    }
    Extraction extraction{&paths, {}, {}, {}, {}, nullptr};
    char name[sizeof kCabinetName];
    char none[1] = {0};
    std::memcpy(name, kCabinetName, sizeof kCabinetName);
    bool copied = true;
    for (const QByteArray& cabinet : cabinets) {
        openingCabinet = &cabinet;
        copied = FDICopy(fdi, name, none, 0, cabinetNotify, nullptr, &extraction);
        openingCabinet = nullptr;
        if (!copied) break;
    }
    FDIDestroy(fdi);
    // A file whose writing was broken off is closed, so that it can be removed.
    if (extraction.open) cabinetClose(reinterpret_cast<INT_PTR>(extraction.open));
    if (copied)
        for (const StagedFile& file : files)
            if (!extraction.written.contains(file.key)) extraction.failed(file.key, QStringLiteral("安装包里没有这个文件"));
    if (extraction.cause.isEmpty() && !copied) extraction.failed(QString(), QStringLiteral("安装包的压缩文件已损坏"));
    *failedKey = extraction.failedKey;
    *cause = extraction.cause;
    return extraction.cause.isEmpty();
}

}  // namespace
#endif

QString packageProperty(const QString& package, const QString& name)
{
#ifdef _WIN32
    MsiHandle database;
    if (MsiOpenDatabaseW(installerPath(package).c_str(), reinterpret_cast<LPCWSTR>(MSIDBOPEN_READONLY), &database.h) != ERROR_SUCCESS)
        return QString();
    QString value;
    eachRow(database.h, L"SELECT `Property`, `Value` FROM `Property`", [&](MSIHANDLE r) {
        if (recordText(r, 1) == name) value = recordText(r, 2);
    });
    return value;
#else
    Q_UNUSED(package);
    Q_UNUSED(name);
    return QString();
#endif
}

bool writePackageFiles(const QString& package, const QString& folder, QString* message)
{
#ifdef _WIN32
    std::vector<PackageDirectory> directories;
    std::vector<PackageFileRow> files;
    std::vector<QByteArray> cabinets;
    QString cause;
    if (!readPackage(package, &directories, &files, &cabinets, &cause)) {
        *message = QStringLiteral("无法打开“%1”：%2").arg(shownPath(package), cause);
        return false;
    }
    const auto extract = [&cabinets](const std::vector<StagedFile>& staged, QString* failedKey, QString* why) {
        return extractFiles(cabinets, staged, failedKey, why);
    };
    return installProgramFiles(directories, files, QStringLiteral("INSTALLDIR"), folder, extract, message);
#else
    Q_UNUSED(folder);
    *message = QStringLiteral("无法打开“%1”：只有Windows能写入安装包的文件").arg(shownPath(package));
    return false;
#endif
}

bool repairInstalledProgramFiles(const QString& package, const QString& folder, const QString& scratch, QStringList* repaired,
                                 QString* message)
{
    if (repaired) repaired->clear();
#ifdef _WIN32
    std::vector<PackageDirectory> directories;
    std::vector<PackageFileRow> files, programRows;
    std::vector<QByteArray> cabinets;
    QString cause;
    if (!readPackage(package, &directories, &files, &cabinets, &cause)) {
        *message = QStringLiteral("无法检查程序文件：无法打开“%1”：%2").arg(shownPath(package), cause);
        return false;
    }
    if (const QString fault = packageNameFault(directories, files); !fault.isEmpty()) {
        *message = fault;
        return false;
    }
    for (const PackageFileRow& f : files)
        if (!(f.componentAttributes & kNeverOverwrite)) programRows.push_back(f);
    const std::vector<ProgramFile> plan = programFilePlan(directories, programRows, QStringLiteral("INSTALLDIR"), folder);
    // Each file under a name of its own in scratch: its place in the plan.
    std::vector<StagedFile> taken;
    std::vector<ExpectedFile> expected;
    for (size_t i = 0; i < plan.size(); ++i) {
        taken.push_back({plan[i].key, QDir(scratch).filePath(QString::number(i))});
        expected.push_back({plan[i].relative, taken.back().path});
    }
    QString key;
    bool done = false;
    if (!QDir().mkpath(scratch)) *message = QStringLiteral("无法检查程序文件：无法建立文件夹“%1”").arg(shownPath(scratch));
    else if (!extractFiles(cabinets, taken, &key, &cause)) *message = QStringLiteral("无法检查程序文件：无法解压“%1”：%2").arg(shownPath(package), cause);
    else done = repairFiles(folder, expected, repaired, message);
    removeTree(scratch);
    return done;
#else
    Q_UNUSED(package);
    Q_UNUSED(folder);
    Q_UNUSED(scratch);
    Q_UNUSED(message);
    return true;
#endif
}

QString packageFilesFault(const QString& package, const QString& folder)
{
#ifdef _WIN32
    std::vector<PackageDirectory> directories;
    std::vector<PackageFileRow> files;
    QString cause;
    if (!readPackage(package, &directories, &files, nullptr, &cause)) return QStringLiteral("无法打开“%1”：%2").arg(shownPath(package), cause);
    return programFilesFault(directories, files, QStringLiteral("INSTALLDIR"), folder);
#else
    Q_UNUSED(package);
    Q_UNUSED(folder);
    return QString();
#endif
}

std::optional<QString> packageProductVersion(const QString& package)
{
    const QString version = packageProperty(package, QStringLiteral("ProductVersion"));
    if (version.isEmpty()) return std::nullopt;
    return version;
}

}  // namespace xylp
