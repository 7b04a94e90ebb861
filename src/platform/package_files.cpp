/*
 * Brings the files of a Windows Installer package into a program folder without running the
 * installer. The writing path first empties a scratch folder, reads the directory and file tables
 * and unpacks the embedded cabinets there, each file under its table key. A plan then turns the
 * rows into paths relative to the program folder, and each planned file is copied beside its
 * target and swapped in. The planning functions work on plain rows and hold no Windows calls,
 * while reading a package needs Windows: elsewhere a property reads as empty and writing fails
 * with a message.
 */
#include "platform/package_files.h"

#include "platform/replace_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QUuid>
#include <map>
#include <optional>

#ifdef _WIN32
#include <windows.h>
#include <msi.h>
#include <msiquery.h>
#include <setupapi.h>

#include <functional>
#include <set>
#endif

namespace xylp {

namespace {

// A path as Windows compares it: one kind of separator, "." and ".." resolved, no trailing
// separator.
QString comparable(const QString& path)
{
    // (Windows' separator on every system: the record is Windows' own text.)
    QString clean = QDir::cleanPath(QString(path.trimmed()).replace(QLatin1Char('\\'), QLatin1Char('/')));
    while (clean.size() > 1 && clean.endsWith(QLatin1Char('/')) && !clean.endsWith(QLatin1String(":/"))) clean.chop(1);
    return clean;
}

// "short|long": the long name (a name without a short form is both).
QString longName(const QString& names)
{
    const qsizetype bar = names.indexOf(QLatin1Char('|'));
    return bar < 0 ? names : names.mid(bar + 1);
}

using DirectoryIndex = std::map<QString, const PackageDirectory*>;

DirectoryIndex directoryIndex(const std::vector<PackageDirectory>& directories)
{
    // The index points into the caller's vector, so that vector must outlive it and must not grow
    // meanwhile. When two rows share an id, the first one stays.
    DirectoryIndex index;
    for (const PackageDirectory& d : directories) index.emplace(d.id, &d);
    return index;
}

// The path of directory id relative to installDir ("" for installDir itself); nothing when it is
// not installDir or below it, or a name on the way would leave it.
std::optional<QString> relativeDirectory(const DirectoryIndex& index, QString id, const QString& installDir)
{
    QStringList names;
    // Walks from the directory up to installDir. The step limit ends a loop of parents: with A
    // under B and B under A, two entries allow three steps, then the answer is nothing. installDir
    // is tested before the lookup, so its own name never enters the path.
    for (size_t step = 0; step <= index.size(); ++step) {
        if (id == installDir) return names.join(QLatin1Char('/'));
        const auto it = index.find(id);
        // A root may name itself as its parent; stopping here also covers an id that has no row,
        // such as the empty parent of a root.
        if (it == index.end() || it->second->parent == id) return std::nullopt;
        // DefaultDir is "target[:source]"; the target name is where the installer puts it.
        const QString name = longName(it->second->defaultDir.section(QLatin1Char(':'), 0, 0));
        // For "PROGRA~1|Program Files:src" the name is "Program Files". A ".." or a separator
        // inside a name could lead outside installDir, so the whole directory is refused.
        if (name == u".." || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) return std::nullopt;
        // "." means the directory shares its parent's folder, so it adds no level. Names are
        // prepended because the walk goes from child to parent.
        if (name != u"." && !name.isEmpty()) names.prepend(name);
        id = it->second->parent;
    }
    return std::nullopt;
}

}  // namespace

bool isInstalledFolder(const QString& recorded, const QString& folder)
{
    // Without this test a missing record would equal an empty folder path.
    if (recorded.trimmed().isEmpty()) return false;
    return comparable(recorded).compare(comparable(folder), Qt::CaseInsensitive) == 0;
}

QString recordedInstallFolder()
{
#ifdef _WIN32
    const QSettings record(QStringLiteral("HKEY_CURRENT_USER\\Software\\xylp\\xylp_ssq"), QSettings::NativeFormat);
    // A missing key or value reads as an empty text, which isInstalledFolder() matches with no
    // folder.
    return record.value(QStringLiteral("InstallFolder")).toString();
#else
    return QString();
#endif
}

QStringList packageFolders(const std::vector<PackageDirectory>& directories, const QString& installDir)
{
    const DirectoryIndex index = directoryIndex(directories);
    QStringList folders;
    // Folders come in table order, so a child may precede its parent; whoever makes them must make
    // parents too. Folders without files are included, and installDir itself, whose relative path
    // is empty, is left out.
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
        // The row is dropped when its directory is not under installDir or its name is not a plain
        // file name, so no planned path can climb out of the folder.
        if (!directory || name.isEmpty() || name == u"." || name == u".." || name.contains(QLatin1Char('/')) ||
            name.contains(QLatin1Char('\\')))
            continue;
        // With directory "lib" and file name "ALPHA~1.DLL|alpha.dll" this gives "lib/alpha.dll";
        // in installDir itself it is just "alpha.dll", with no leading slash.
        const QString relative = directory->isEmpty() ? name : *directory + QLatin1Char('/') + name;
        // The user's file: installed only where the folder has none, as the installer would.
        if ((file.componentAttributes & kNeverOverwrite) && QFileInfo::exists(QDir(folder).filePath(relative))) continue;
        // The key travels with the path because the unpacked file is found in scratch by its key,
        // not by its installed name.
        plan.push_back({file.key, relative});
    }
    return plan;
}

#ifdef _WIN32
namespace {

std::wstring widePath(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

// Owns one installer handle and closes it on every way out of a scope. Copying is disabled since
// two owners would close the same handle twice. API calls fill h through its address, so each
// object should receive one handle only.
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
    // The reported size leaves out the terminating null: for "abc" it is 3, so the buffer takes 4
    // characters. The second call sets size back to 3, the length used for the result.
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
        // Declared inside the loop so that each record is closed before the next fetch; row must
        // not keep the handle.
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

// Copies the stream in field of record into a new file at path.
bool saveStream(MSIHANDLE record, UINT field, const QString& path)
{
    QFile out(path);
    // NewOnly refuses a path that already exists, so an earlier cabinet is never overwritten. A
    // failure later on leaves a partial file, which goes when the scratch folder is removed.
    if (!out.open(QIODevice::NewOnly)) return false;
    std::vector<char> buffer(1 << 20);
    for (;;) {
        // The call overwrites size with the number of bytes read, so it is set to the full
        // capacity each time round. Zero bytes mark the end of the stream.
        DWORD size = DWORD(buffer.size());
        if (MsiRecordReadStream(record, field, buffer.data(), &size) != ERROR_SUCCESS) return false;
        if (size == 0) break;
        if (out.write(buffer.data(), size) != qint64(size)) return false;
    }
    // Buffered bytes may fail to reach the disk only now, so the flush decides the result.
    return out.flush();
}

// Takes the files of the cabinet whose names are wanted into folder, each under its name.
struct CabinetTake {
    const std::set<QString>* wanted;
    QString folder;
    bool tooLong = false;
};

UINT CALLBACK cabinetFile(PVOID context, UINT notification, UINT_PTR param1, UINT_PTR)
{
    auto* take = static_cast<CabinetTake*>(context);
    // Other notifications are answered with NO_ERROR, which lets the iteration go on.
    if (notification != SPFILENOTIFY_FILEINCABINET) return NO_ERROR;
    auto* info = reinterpret_cast<FILE_IN_CABINET_INFO_W*>(param1);
    const QString name = QString::fromWCharArray(info->NameInCabinet);
    // Files in the cabinet are named by their key in the File table, the same keys that
    // readPackage() gathers in wanted.
    if (!take->wanted->count(name)) return FILEOP_SKIP;
    const std::wstring target = widePath(QDir(take->folder).filePath(name));
    // The target field holds MAX_PATH characters including the terminating null. Skipping does not
    // stop the iteration, so the flag is what tells readPackage() to fail.
    if (target.size() >= MAX_PATH) {
        take->tooLong = true;
        return FILEOP_SKIP;
    }
    wcscpy_s(info->FullTargetName, MAX_PATH, target.c_str());
    return FILEOP_DOIT;
}

// The package's tables and its files taken from its embedded cabinets into files/ of scratch.
bool readPackage(const QString& package, const QString& scratch, std::vector<PackageDirectory>* directories,
                 std::vector<PackageFileRow>* files, QString* cause)
{
    MsiHandle database;
    if (MsiOpenDatabaseW(widePath(package).c_str(), reinterpret_cast<LPCWSTR>(MSIDBOPEN_READONLY), &database.h) != ERROR_SUCCESS) {
        *cause = QStringLiteral("不是可读的安装包");
        return false;
    }
    QStringList cabinets;
    const bool read =
        eachRow(database.h, L"SELECT `Directory`, `Directory_Parent`, `DefaultDir` FROM `Directory`",
                [&](MSIHANDLE r) { directories->push_back({recordText(r, 1), recordText(r, 2), recordText(r, 3)}); }) &&
        eachRow(database.h,
                L"SELECT `File`.`File`, `File`.`FileName`, `Component`.`Directory_`, `Component`.`Attributes` "
                L"FROM `File`, `Component` WHERE `File`.`Component_` = `Component`.`Component`",
                [&](MSIHANDLE r) {
                    // Record fields count from 1, in the order of the SELECT columns.
                    files->push_back({recordText(r, 1), recordText(r, 2), recordText(r, 3), MsiRecordGetInteger(r, 4)});
                }) &&
        eachRow(database.h, L"SELECT `Cabinet` FROM `Media`", [&](MSIHANDLE r) { cabinets << recordText(r, 1); });
    if (!read) {
        *cause = QStringLiteral("无法读取安装包的内容");
        return false;
    }
    // The package's files are in cabinets of its own ("#name"); a package whose files lie beside it
    // is not one this program publishes.
    std::set<QString> embedded;
    for (const QString& cabinet : cabinets) {
        // An empty cabinet name has no "#" either, so such a media row is refused too.
        if (!cabinet.startsWith(QLatin1Char('#'))) {
            *cause = QStringLiteral("安装包的文件不在包内");
            return false;
        }
        // The stream bears the name without its "#". The set counts a cabinet named twice once,
        // which the comparison with saved relies on.
        embedded.insert(cabinet.mid(1));
    }
    int saved = 0;
    bool streamsRead = eachRow(database.h, L"SELECT `Name`, `Data` FROM `_Streams`", [&](MSIHANDLE r) {
        const QString name = recordText(r, 1);
        if (!embedded.count(name)) return;
        // Cabinets are numbered in the order found, so a stream's name never becomes part of a
        // path. The number advances only after a complete save, leaving cabinet0.cab up to saved -
        // 1 for the loop below.
        if (saveStream(r, 2, QDir(scratch).filePath(QStringLiteral("cabinet%1.cab").arg(saved)))) ++saved;
    });
    // A cabinet without a stream and a stream that could not be saved both leave saved short of
    // the expected count; the row callback has no other way to report it.
    if (!streamsRead || saved != int(embedded.size())) {
        *cause = QStringLiteral("无法读取安装包的内容");
        return false;
    }
    std::set<QString> wanted;
    for (const PackageFileRow& file : *files) wanted.insert(file.key);
    CabinetTake take{&wanted, QDir(scratch).filePath(QStringLiteral("files"))};
    QDir().mkpath(take.folder);
    for (int i = 0; i < saved; ++i) {
        const std::wstring cabinet = widePath(QDir(scratch).filePath(QStringLiteral("cabinet%1.cab").arg(i)));
        // tooLong is tested even after a successful iteration, because a skipped file is no error
        // to the cabinet call.
        if (!SetupIterateCabinetW(cabinet.c_str(), 0, cabinetFile, &take) || take.tooLong) {
            *cause = take.tooLong ? QStringLiteral("路径太长") : qt_error_string(int(GetLastError()));
            return false;
        }
    }
    return true;
}

}  // namespace
#endif

QString packageProperty(const QString& package, const QString& name)
{
#ifdef _WIN32
    MsiHandle database;
    if (MsiOpenDatabaseW(widePath(package).c_str(), reinterpret_cast<LPCWSTR>(MSIDBOPEN_READONLY), &database.h) != ERROR_SUCCESS)
        return QString();
    QString value;
    // The result of the query is not needed: a failed query and an absent property both leave
    // value empty. Names are compared with exact case.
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

bool writePackageFiles(const QString& package, const QString& folder, const QString& scratch, QString* message)
{
#ifdef _WIN32
    const QString shownPackage = QDir::toNativeSeparators(package);
    // The scratch folder is wiped before and after use, so it must hold nothing worth keeping.
    // Starting empty matters because saveStream() refuses existing files.
    QDir(scratch).removeRecursively();
    if (!QDir().mkpath(scratch)) {
        *message = QStringLiteral("无法打开“%1”：无法建立文件夹“%2”").arg(shownPackage, QDir::toNativeSeparators(scratch));
        return false;
    }
    std::vector<PackageDirectory> directories;
    std::vector<PackageFileRow> files;
    QString cause;
    if (!readPackage(package, scratch, &directories, &files, &cause)) {
        QDir(scratch).removeRecursively();
        *message = QStringLiteral("无法打开“%1”：%2").arg(shownPackage, cause);
        return false;
    }
    const QString installDir = QStringLiteral("INSTALLDIR");
    // A folder that cannot be made is not reported here; the files meant for it fail to copy below
    // and are named then.
    for (const QString& relative : packageFolders(directories, installDir)) QDir(folder).mkpath(relative);
    QStringList failures;
    // The plan is complete before the first copy, so the test for files that must not be
    // overwritten sees the folder as it was beforehand.
    for (const ProgramFile& file : programFilePlan(directories, files, installDir, folder)) {
        const QString target = QDir(folder).filePath(file.relative);
        const QString from = QDir(scratch).filePath(QStringLiteral("files/") + file.key);
        // Written beside its target, then put in its place in one step.
        const QString part = target + QLatin1Char('.') + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".new");
        QString error;
        // One failure does not stop the rest: the remaining files are still tried and those
        // already replaced stay, so a false result can mean a folder updated in part. A key that
        // was not unpacked also fails here.
        if (!QFile::copy(from, part)) {
            failures << QStringLiteral("无法写入“%1”").arg(QDir::toNativeSeparators(target));
            continue;
        }
        if (!replaceFile(part, target, &error)) {
            // The copy beside the target would otherwise stay in the program folder under its
            // unique name.
            QFile::remove(part);
            failures << error;
        }
    }
    QDir(scratch).removeRecursively();
    if (failures.isEmpty()) return true;
    *message = failures.join(QStringLiteral("；"));
    return false;
#else
    Q_UNUSED(folder);
    Q_UNUSED(scratch);
    *message = QStringLiteral("无法打开“%1”：只有Windows能写入安装包的文件").arg(package);
    return false;
#endif
}

std::optional<QString> packageProductVersion(const QString& package)
{
    const QString version = packageProperty(package, QStringLiteral("ProductVersion"));
    // Nothing stands for an unreadable package, a missing property and a system other than Windows
    // alike.
    if (version.isEmpty()) return std::nullopt;
    return version;
}

}  // namespace xylp
