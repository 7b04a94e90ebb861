#include "upgrader/placing_journal.h"

#include "platform/conventions.h"
#include "platform/file_acts.h"
#include "platform/replace_file.h"
#include "platform/whole_file.h"
#include "upgrader/package_files.h"
#include "upgrader/placing_states.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <iterator>
#include <string>

namespace xylp {

namespace {

// reachesNoLinkNorShortName for many paths of one folder: each folder on the way is looked at once
// (a journal names thousands of files in the same few folders).
class LinkFreeNames {
public:
    explicit LinkFreeNames(QString folder) : folder_(std::move(folder)) {}

    bool reach(const QString& relative)
    {
        qsizetype from = 0;
        for (;;) {
            const qsizetype slash = relative.indexOf(QLatin1Char('/'), from);
            const QString prefix = slash < 0 ? relative : relative.left(slash);
            if (missing_.contains(prefix)) return true;  // nothing below a name not there
            if (!plain_.contains(prefix)) {
                switch (look(prefix)) {
                case Name::Link: return false;
                case Name::Missing: missing_.insert(prefix); return true;
                case Name::Plain: plain_.insert(prefix); break;
                }
            }
            if (slash < 0) return true;
            from = slash + 1;
        }
    }

private:
    enum class Name { Plain, Link, Missing };
    Name look(const QString& prefix) const
    {
        const QString path = folder_ + QLatin1Char('/') + prefix;
        switch (pathKind(path)) {
        case PathKind::Link: return Name::Link;
        case PathKind::Nothing: return Name::Missing;
        default: break;
        }
        return spelledAsItsOwnName(path) ? Name::Plain : Name::Link;
    }

    QString folder_;
    QSet<QString> plain_, missing_;
};

const char* const kPlacingPhaseNames[] = {"staging", "swapping", "undoing", "finishing"};

// True when name is target's with a suffix of the course's own (besideName): ".<8 hex digits>.<suffix>".
bool besideNameOf(const QString& name, const QString& target, const char* suffix)
{
    static const QRegularExpression own(QStringLiteral("^\\.[0-9a-f]{8}\\.(new|old)$"));
    if (!name.startsWith(target)) return false;
    const QRegularExpressionMatch match = own.match(QStringView(name).sliced(target.size()));
    return match.hasMatch() && match.captured(1) == QLatin1String(suffix);
}

// True when a name of relative has the shape of a short (8.3) name Windows makes for a longer one
// ("TEMP~FVO.TXT", "XYLPSS~1.EXE"): at most eight characters holding a "~", and an extension of at
// most three. No file of the program is so named, and such a name may be a second spelling of a
// user's file that no list holds (the system's own check does not know every system's short names).
bool hasShortNameShape(const QString& relative)
{
    for (const QString& name : relative.split(QLatin1Char('/'))) {
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        const QString base = dot < 0 ? name : name.left(dot);
        if (base.contains(QLatin1Char('~')) && base.size() <= 8 && (dot < 0 || name.size() - dot - 1 <= 3)) return true;
    }
    return false;
}

// Why entry is none a course of phase writes; empty when it is one.
QString entryFault(const PlacingEntry& e, PlacingPhase phase)
{
    static const QRegularExpression digest(QStringLiteral("^([0-9a-f]{64})?$")), identity(QStringLiteral("^([0-9]{1,20}:[0-9]{1,20})?$"));
    if (const QString fault = relativePathFault(e.target); !fault.isEmpty()) return fault;
    // (A user's shipped file is put in only where the folder had none: never kept, never moved aside.)
    if (isMadeByProgram(e.target) || (isUsersFile(e.target) && !e.kept.isEmpty())) return QStringLiteral("“%1”是用户的文件").arg(e.target);
    // A course writes only files of the program, under their own names.
    if (!isShippedName(e.target) || hasShortNameShape(e.target)) return QStringLiteral("“%1”不是程序的文件").arg(e.target);
    if (!e.staged.isEmpty() && !besideNameOf(e.staged, e.target, "new")) return QStringLiteral("“%1”不是这个文件的新文件名").arg(shownPath(e.staged));
    if (!e.kept.isEmpty() && !besideNameOf(e.kept, e.target, "old")) return QStringLiteral("“%1”不是这个文件的旧文件名").arg(shownPath(e.kept));
    if (e.staged.isEmpty() && e.kept.isEmpty()) return QStringLiteral("“%1”既无新文件也无旧文件").arg(e.target);
    if (e.size > kMaxProgramFileBytes || e.oldSize > kMaxProgramFileBytes) return QStringLiteral("“%1”比任何程序文件都大").arg(e.target);
    if (e.permissions & ~0x7777) return QStringLiteral("“%1”的权限不是权限位").arg(e.target);
    // (Only an old file is made writable for its swap.)
    if (e.madeWritable && e.kept.isEmpty()) return QStringLiteral("“%1”没有旧文件，不会为替换而变为可写").arg(e.target);
    // What the course leaves at each path: the old file's bytes exactly where there was one, the new
    // file's bytes and which file it is together, and both once every new file is written.
    const bool named = digest.match(QString::fromLatin1(e.oldDigest)).hasMatch() && digest.match(QString::fromLatin1(e.newDigest)).hasMatch() &&
                       identity.match(e.newFile).hasMatch() && e.kept.isEmpty() == e.oldDigest.isEmpty() &&
                       e.newDigest.isEmpty() == e.newFile.isEmpty() && (!e.staged.isEmpty() || e.newDigest.isEmpty()) &&
                       (e.staged.isEmpty() || !e.newDigest.isEmpty() || phase == PlacingPhase::Staging || phase == PlacingPhase::Undoing);
    if (!named) return QStringLiteral("“%1”没有写明升级前后的文件").arg(e.target);
    return QString();
}

// The journals set aside that stay (the newest ones); older ones go, so that they never pile up.
constexpr int kJournalsKeptAside = 3;

// Of the journals set aside as acted on in nothing in temp (files, folders, links alike), only the
// newest few stay, kept among them whatever its time (a journal renamed keeps its own time). A name
// of the course's own pattern only, never anything else of temp/.
void keepFewJournalsAside(const QDir& temp, const QString& kept)
{
    QFileInfoList earlier = temp.entryInfoList({QStringLiteral("upgrade.journal.????????.refused")},
                                               QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Time);
    earlier.removeIf([&kept](const QFileInfo& entry) { return entry.filePath() == kept; });
    for (qsizetype i = kJournalsKeptAside - (kept.isEmpty() ? 0 : 1); i < earlier.size(); ++i) removeTree(earlier[i].filePath());
}

}  // namespace

QString besideName(const QString& target, const char* suffix)
{
    return QStringLiteral("%1.%2.%3").arg(target).arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')).arg(QLatin1String(suffix));
}

QString placingJournalPath(const QString& folder) { return QDir(folder).filePath(QStringLiteral("temp/upgrade.journal")); }

bool ownTempFolder(const QString& folder)
{
    const PathKind temp = pathKind(QDir(folder).filePath(QStringLiteral("temp")));
    return temp == PathKind::Folder || temp == PathKind::Nothing;
}

bool placingInterrupted(const QString& folder) { return ownTempFolder(folder) && pathTaken(placingJournalPath(folder)); }

bool reachesNoLinkNorShortName(const QString& folder, const QString& relative) { return LinkFreeNames(folder).reach(relative); }

QByteArray placingJournalText(const PlacingJournal& journal)
{
    QJsonArray folders, files;
    for (const QString& f : journal.folders) folders.append(f);
    for (const PlacingEntry& e : journal.files)
        files.append(QJsonObject{{"target", e.target},
                                 {"staged", e.staged},
                                 {"kept", e.kept},
                                 {"permissions", e.permissions},
                                 {"size", double(e.size)},
                                 {"old", QString::fromLatin1(e.oldDigest)},
                                 {"new", QString::fromLatin1(e.newDigest)},
                                 {"newFile", e.newFile},
                                 {"oldSize", double(e.oldSize)},
                                 {"madeWritable", e.madeWritable}});
    return QJsonDocument(QJsonObject{{"phase", QString::fromLatin1(kPlacingPhaseNames[int(journal.phase)])}, {"folders", folders}, {"files", files}})
        .toJson(QJsonDocument::Compact);
}

std::optional<PlacingJournal> parsePlacingJournal(const QByteArray& text, QString* fault)
{
    const auto refused = [fault](const QString& why) {
        if (fault) *fault = why;
        return std::nullopt;
    };
    if (text.size() > kMaxPlacingJournalBytes) return refused(QStringLiteral("比任何升级写下的都大"));
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return refused(QStringLiteral("不是完整的升级记录"));
    const QJsonObject root = document.object();
    PlacingJournal journal;
    const auto phase = std::find(std::begin(kPlacingPhaseNames), std::end(kPlacingPhaseNames), root.value("phase").toString().toStdString());
    if (phase == std::end(kPlacingPhaseNames)) return refused(QStringLiteral("没有升级的阶段"));
    journal.phase = PlacingPhase(phase - std::begin(kPlacingPhaseNames));
    const QJsonValue folders = root.value("folders"), files = root.value("files");
    if (!folders.isArray() || !files.isArray()) return refused(QStringLiteral("不是完整的升级记录"));
    if (files.toArray().size() > kMaxPlacingJournalFiles || folders.toArray().size() > kMaxPlacingJournalFiles)
        return refused(QStringLiteral("比任何升级写下的都大"));
    QSet<QString> paths;
    for (const QJsonValue& v : files.toArray()) {
        const QJsonObject e = v.toObject();
        const QJsonValue target = e.value("target"), staged = e.value("staged"), kept = e.value("kept"), permissions = e.value("permissions"),
                         size = e.value("size"), oldDigest = e.value("old"), newDigest = e.value("new"), newFile = e.value("newFile");
        if (!v.isObject() || !target.isString() || !staged.isString() || !kept.isString() || !permissions.isDouble() ||
            permissions.toDouble() != double(permissions.toInt(-1)) || !size.isDouble() || size.toDouble() < 0 ||
            size.toDouble() != double(size.toInteger(-1)) || !oldDigest.isString() || !newDigest.isString() || !newFile.isString())
            return refused(QStringLiteral("第%1项不完整").arg(journal.files.size() + 1));
        // (No old file's size in a journal of an earlier version: unknown.)
        // (Nor whether a read-only old file was made writable: none was, as far as it tells.)
        const QJsonValue oldSize = e.value("oldSize"), madeWritable = e.value("madeWritable");
        if ((!oldSize.isUndefined() && (!oldSize.isDouble() || oldSize.toDouble() < -1 || oldSize.toDouble() != double(oldSize.toInteger(-2)))) ||
            (!madeWritable.isUndefined() && !madeWritable.isBool()))
            return refused(QStringLiteral("第%1项不完整").arg(journal.files.size() + 1));
        const PlacingEntry entry{target.toString(),   staged.toString(),      kept.toString(),         permissions.toInt(),
                                 size.toInteger(),    oldDigest.toString().toLatin1(), newDigest.toString().toLatin1(), newFile.toString(),
                                 oldSize.toInteger(-1), madeWritable.toBool()};
        if (const QString why = entryFault(entry, journal.phase); !why.isEmpty())
            return refused(QStringLiteral("第%1项：%2").arg(journal.files.size() + 1).arg(why));
        // (Each path named once: no entry's file is another's.)
        for (const QString& named : {entry.target, entry.staged, entry.kept}) {
            if (named.isEmpty()) continue;
            if (paths.contains(named.toLower())) return refused(QStringLiteral("第%1项：“%2”出现两次").arg(journal.files.size() + 1).arg(named));
            paths.insert(named.toLower());
        }
        journal.files.push_back(entry);
    }
    for (const QJsonValue& v : folders.toArray()) {
        if (const QString why = v.isString() ? relativePathFault(v.toString()) : QStringLiteral("不是名称"); !why.isEmpty())
            return refused(QStringLiteral("文件夹%1").arg(why));
        journal.folders << v.toString();
    }
    return journal;
}

bool writePlacingJournal(const QString& folder, const PlacingJournal& journal, QString* cause)
{
    const QString path = placingJournalPath(folder);
    QDir().mkpath(QFileInfo(path).absolutePath());
    ReplacingFile file(path);
    QString error;
    if (file.open(&error) && file.write(placingJournalText(journal)) && file.commit(&error)) return true;
    *cause = QStringLiteral("无法写入升级记录：%1").arg(error);
    return false;
}

void removeHalfWrittenJournals(const QString& folder)
{
    if (!ownTempFolder(folder)) return;
    // (ReplacingFile's own name for the text it writes: the journal's name and 8 hexadecimal digits.)
    static const QRegularExpression part(QStringLiteral("^upgrade\\.journal\\.[0-9a-f]{8}\\.part$"));
    const QDir temp(QFileInfo(placingJournalPath(folder)).absolutePath());
    for (const QString& name : temp.entryList({QStringLiteral("upgrade.journal.*.part")}, QDir::Files | QDir::System | QDir::Hidden))
        if (part.match(name).hasMatch() && pathKind(temp.filePath(name)) != PathKind::Folder) removeTree(temp.filePath(name));
}

std::optional<PlacingJournal> readPlacingJournal(const QString& folder, QString* fault)
{
    const QString path = placingJournalPath(folder);
    QFile file(path);
    if (!reachesNoLinkNorShortName(folder, QDir(folder).relativeFilePath(path)) || !QFileInfo(path).isFile()) {
        *fault = QStringLiteral("不是文件");
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *fault = QStringLiteral("无法读取：%1").arg(file.errorString());
        return std::nullopt;
    }
    // (Never read further than a journal can be long.)
    std::optional<PlacingJournal> journal = parsePlacingJournal(file.read(kMaxPlacingJournalBytes + 1), fault);
    if (!journal) return std::nullopt;
    if (*fault = pathThroughLink(folder, *journal); !fault->isEmpty()) return std::nullopt;
    return journal;
}

QString pathThroughLink(const QString& folder, const PlacingJournal& journal)
{
    QStringList paths = journal.folders;
    for (const PlacingEntry& e : journal.files) paths << e.target << e.staged << e.kept;
    LinkFreeNames names(folder);
    for (const QString& relative : paths)
        if (!relative.isEmpty() && !names.reach(relative)) return QStringLiteral("“%1”经过链接").arg(relative);
    return QString();
}

QString placingJournalFault(const QString& folder, const PlacingJournal& journal)
{
    QString fault;
    if (!parsePlacingJournal(placingJournalText(journal), &fault)) return fault;
    return pathThroughLink(folder, journal);
}

std::vector<JournalAside> journalsSetAside(const QString& folder, AsideWhy why)
{
    std::vector<JournalAside> journals;
    const QDir temp(QFileInfo(placingJournalPath(folder)).absolutePath());
    if (!ownTempFolder(folder)) return journals;
    const bool oldFiles = why == AsideWhy::OldFilesLeft;
    const QString pattern = oldFiles ? QStringLiteral("upgrade.journal.????????.oldfiles") : QStringLiteral("upgrade.journal.????????.refused");
    for (const QString& name : temp.entryList({pattern}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        const QString path = temp.filePath(name);
        QFile file(path);
        std::optional<PlacingJournal> journal;
        if (pathKind(path) == PathKind::File && file.open(QIODevice::ReadOnly)) journal = parsePlacingJournal(file.read(kMaxPlacingJournalBytes + 1), nullptr);
        if (journal && pathThroughLink(folder, *journal).isEmpty()) {
            journals.push_back({path, std::move(*journal)});
            continue;
        }
        // (One whose old files are to go that cannot be acted on joins those acted on in nothing,
        // within their few: no start reads it again.)
        file.close();
        QString cause;
        if (oldFiles && !renameReplacing(path, besideName(placingJournalPath(folder), "refused"), &cause)) removeTree(path);
    }
    keepFewJournalsAside(temp, QString());
    return journals;
}

bool copyMayBeMixed(const QString& folder)
{
    if (!ownTempFolder(folder)) return false;
    const QDir temp(QFileInfo(placingJournalPath(folder)).absolutePath());
    for (const QString& name : temp.entryList({QStringLiteral("upgrade.journal.????????.refused")}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        // (One that cannot be read may have been any course's.)
        const std::optional<QByteArray> text = pathKind(temp.filePath(name)) == PathKind::File ? readWholeFile(temp.filePath(name), kMaxPlacingJournalBytes) : std::nullopt;
        const std::optional<PlacingJournal> journal = text ? parsePlacingJournal(*text, nullptr) : std::nullopt;
        if (!journal || swappedIn(journal->phase) != Swapped::None) return true;
    }
    return false;
}

QString setPlacingJournalAside(const QString& folder, const QString& fault, AsideWhy why, std::optional<PlacingPhase> phase)
{
    const QString path = placingJournalPath(folder);
    const QString lead =
        why == AsideWhy::NotACourses ? QStringLiteral("升级记录“%1”不是本程序的升级写下的（%2），没有按它做任何事").arg(shownPath(path), fault)
        : why == AsideWhy::DoesNotFit ? QStringLiteral("升级记录“%1”与程序文件夹中的文件不符（%2），没有按它做任何事").arg(shownPath(path), fault)
                                      : QStringLiteral("升级记录“%1”的旧文件还无法删除（%2），升级完成后再删除").arg(shownPath(path), fault);
    // (Acted on in nothing: what its course did stays as it is. One still staging swapped nothing.)
    const QString mixed = why == AsideWhy::OldFilesLeft || (phase && swappedIn(*phase) == Swapped::None)
                              ? QString()
                              : QStringLiteral("；程序文件可能一部分是新版本、一部分是旧版本，请运行升级程序并按“开始升级程序”，升级会写入全部程序文件");
    const QFileInfo journal(path);
    QString cause, outcome, aside;
    if (pathKind(path) == PathKind::File && journal.size() > kMaxPlacingJournalBytes) {
        removeTree(path);
        outcome = !pathTaken(path) ? QStringLiteral("它比任何升级记录都大，已删除") : QStringLiteral("它比任何升级记录都大，无法删除");
    } else {
        aside = besideName(path, why == AsideWhy::OldFilesLeft ? "oldfiles" : "refused");
        if (renameReplacing(path, aside, &cause)) outcome = QStringLiteral("它已移到“%1”").arg(shownPath(aside));
        else if (removeTree(path)) outcome = QStringLiteral("它无法移开（%1），已删除").arg(cause);
        else outcome = QStringLiteral("它无法移开（%1）").arg(cause);
    }
    keepFewJournalsAside(QDir(QFileInfo(path).absolutePath()), aside);
    return lead + QStringLiteral("；") + outcome + mixed + QStringLiteral("。");
}

}  // namespace xylp
