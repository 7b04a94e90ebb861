// Fuzz target: any bytes as the journal of an upgrade's course (temp/upgrade.journal, which the next
// start reads as anyone may have written it). The reader must not crash; a journal it accepts names
// only plain relative paths of the program's files, none of them a file the program makes, each new
// or kept file the target's own name with the course's suffix, permissions within their bits; and
// written out again it reads back the same. Each journal it accepts is then acted on as the start
// would (finishInterruptedPlacing) in a scratch program folder that holds programs, their new and
// kept files as a course leaves them, files planted under the course's own names, folders named as
// a journal could name files, links, the program's own files and the user's. The oracle: every
// folder and link stays; a file changes only where the journal's course could have left it so (a
// file the journal names, removed only where it held what the course wrote or left beside a target,
// a target given back only the old bytes the journal names); a journal set aside is where the text
// says.
#include "platform/file_acts.h"
#include "upgrader/package_files.h"
#include "upgrader/package_install.h"
#include "upgrader/placing_states.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <map>

namespace {

void require(bool condition)
{
    if (!condition) std::abort();
}

// name is target's with ".<8 hex digits>.<suffix>".
bool ownName(const QString& name, const QString& target, const char* suffix)
{
    static const QRegularExpression own(QStringLiteral("^\\.[0-9a-f]{8}\\.(new|old)$"));
    const QRegularExpressionMatch match = own.match(name.mid(target.size()));
    return name.startsWith(target) && match.hasMatch() && match.captured(1) == QLatin1String(suffix);
}

bool sameJournal(const xylp::PlacingJournal& a, const xylp::PlacingJournal& b)
{
    if (a.phase != b.phase || a.folders != b.folders || a.files.size() != b.files.size()) return false;
    for (size_t i = 0; i < a.files.size(); ++i) {
        const xylp::PlacingEntry &x = a.files[i], &y = b.files[i];
        if (x.target != y.target || x.staged != y.staged || x.kept != y.kept || x.permissions != y.permissions || x.size != y.size ||
            x.oldDigest != y.oldDigest || x.newDigest != y.newDigest || x.newFile != y.newFile || x.oldSize != y.oldSize ||
            x.madeWritable != y.madeWritable)
            return false;
    }
    return true;
}

// What is at a path of the scratch folder: its kind, and a file's bytes, permissions and identity.
struct Seen {
    xylp::PathKind kind = xylp::PathKind::Nothing;
    QByteArray digest;
    QFileDevice::Permissions permissions;
    QString identity;
};

// The scratch program folder, made again for each input.
struct Scratch {
    QTemporaryDir dir, outside;

    void write(const QString& relative, const QByteArray& bytes) const
    {
        const QString path = QDir(dir.path()).filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        require(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    void make() const
    {
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        const QDir root(dir.path());
        // Folders a journal could name as files, each with a file in it.
        for (const char* folder : {"data", "platforms", "Qt6Core.dll", "xylp_ssq.0123abcd.old", "libxlsxwriter.dll.0123abcd.new"})
            write(QString::fromUtf8(folder) + QStringLiteral("/in it.flt"), "a scheme in a folder");
        // The program's own files and the user's.
        for (const char* own : {"FLT.RND", "2025074.flt", "Temp_data.txt", "data/data_ssq.bak", "data/fnc.db", "data/fnc_xj.db-wal",
                                "tzh/zj_data.txt", "data/data_ssq.txt", "MATRIX/lib.gif", "我的号码.txt", "我的工具.exe", "plugins/mine.dll"})
            write(QString::fromUtf8(own), "the program's or the user's: " + QByteArray(own));
        for (const char* empty : {"pf", "ycsz", "temp"}) root.mkpath(QString::fromUtf8(empty));
        // Programs, and what a course leaves beside them: a new file, a kept old file (a second name).
        for (const char* program : {"xylp_ssq", "xylpssq_sj.exe", "Qt6Gui.dll", "platforms/qwindows.dll"}) write(QString::fromUtf8(program), "a program");
        write(QStringLiteral("Qt6Gui.dll.0123abcd.new"), "new program");
        write(QStringLiteral("xylpssq_sj.exe.0123abcd.new"), "new prog");
        QFile::link(root.filePath(QStringLiteral("xylp_ssq")), root.filePath(QStringLiteral("xylpssq_sj.exe.0123abcd.old")));
        write(QStringLiteral("我的号码.txt.0123abcd.old"), "planted");
        write(QStringLiteral("TEMP~FVO.TXT"), "a short name");
        // Links: to a file outside, and to a folder outside.
        QFile victim(QDir(outside.path()).filePath(QStringLiteral("victim.dll")));
        require(victim.open(QIODevice::WriteOnly) && victim.write("outside") == 7);
        QFile::link(victim.fileName(), root.filePath(QStringLiteral("link.dll")));
        QFile::link(outside.path(), root.filePath(QStringLiteral("lib")));
    }
    std::map<QString, Seen> look() const
    {
        std::map<QString, Seen> seen;
        QDirIterator it(dir.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            Seen s{xylp::pathKind(path), QByteArray(), QFile::permissions(path), QString()};
            if (s.kind == xylp::PathKind::File) {
                const xylp::FileIdentity id = xylp::fileIdentity(path, xylp::Follow::None);
                s.digest = xylp::fileDigest(path);
                s.identity = QStringLiteral("%1:%2").arg(id.volume).arg(id.index);
            }
            seen[QDir(dir.path()).relativeFilePath(path)] = s;
        }
        return seen;
    }
};

// The oracle: what changed from before to after is what the journal's course could have left.
void checkChanges(const std::map<QString, Seen>& before, const std::map<QString, Seen>& after, const xylp::PlacingJournal& journal)
{
    std::map<QString, const xylp::PlacingEntry*> targets, staged, kept;
    for (const xylp::PlacingEntry& e : journal.files) {
        targets[e.target] = &e;
        if (!e.staged.isEmpty()) staged[e.staged] = &e;
        if (!e.kept.isEmpty()) kept[e.kept] = &e;
        // (A kept file's copy under its own name is the course's as its new file is.)
        if (!e.kept.isEmpty()) staged[xylp::keptCopyName(e.kept)] = &e;
    }
    const auto at = [](const std::map<QString, Seen>& m, const QString& path) {
        const auto it = m.find(path);
        return it == m.end() ? Seen{} : it->second;
    };
    QSet<QString> paths;
    for (const auto& [path, s] : before) paths.insert(path);
    for (const auto& [path, s] : after) paths.insert(path);
    for (const QString& path : paths) {
        if (path.startsWith(QStringLiteral("temp/upgrade.journal"))) continue;
        const Seen was = at(before, path), is = at(after, path);
        if (was.kind == is.kind && was.digest == is.digest && was.permissions == is.permissions) continue;
        // Folders and links never change; nothing new appears but a target's old file put back.
        require(was.kind != xylp::PathKind::Folder && was.kind != xylp::PathKind::Link && is.kind != xylp::PathKind::Folder &&
                is.kind != xylp::PathKind::Link && was.kind != xylp::PathKind::Other);
        if (const auto t = targets.find(path); t != targets.end()) {
            const xylp::PlacingEntry& e = *t->second;
            require(xylp::isShippedName(e.target) && !xylp::isUsersFile(e.target));
            // The new file the course wrote taken away, or the old file put back.
            if (is.kind == xylp::PathKind::Nothing) require(was.digest == e.newDigest && !e.newDigest.isEmpty() && was.identity == e.newFile);
            // (Or the old file made writable for its swap given its own permissions again.)
            else require(is.digest == e.oldDigest && (at(before, e.kept).digest == e.oldDigest || was.digest == e.oldDigest));
            continue;
        }
        // A new file or a kept one goes (a kept one back to its target); nothing else changes.
        if (const auto s = staged.find(path); s != staged.end()) {
            require(is.kind == xylp::PathKind::Nothing);
            continue;
        }
        const auto k = kept.find(path);
        require(k != kept.end() && is.kind == xylp::PathKind::Nothing && was.digest == k->second->oldDigest);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    QString fault;
    const std::optional<xylp::PlacingJournal> journal = xylp::parsePlacingJournal(text, &fault);
    if (!journal) {
        require(!fault.isEmpty());
        return 0;
    }
    require(journal->files.size() <= size_t(xylp::kMaxPlacingJournalFiles));
    for (const QString& folder : journal->folders) require(xylp::relativePathFault(folder).isEmpty());
    for (const xylp::PlacingEntry& e : journal->files) {
        require(xylp::relativePathFault(e.target).isEmpty() && !xylp::isMadeByProgram(e.target) && xylp::isShippedName(e.target));
        require(!e.staged.isEmpty() || !e.kept.isEmpty());
        require(e.staged.isEmpty() || ownName(e.staged, e.target, "new"));
        require(e.kept.isEmpty() || (ownName(e.kept, e.target, "old") && !xylp::isUsersFile(e.target)));
        require((e.permissions & ~0x7777) == 0);
    }
    static Scratch scratch;
    scratch.make();
    {
        QFile planted(xylp::placingJournalPath(scratch.dir.path()));
        require(planted.open(QIODevice::WriteOnly) && planted.write(text) == text.size());
    }
    const auto before = scratch.look();
    const QStringList said = xylp::finishInterruptedPlacing(scratch.dir.path());
    checkChanges(before, scratch.look(), *journal);
    // A journal set aside is where the text says.
    static const QRegularExpression aside(QStringLiteral("它已移到“(.*?)”[；。]"));
    for (const QString& line : said)
        if (const QRegularExpressionMatch match = aside.match(line); match.hasMatch())
            require(xylp::pathTaken(QDir::fromNativeSeparators(match.captured(1))));
    QString again;
    const std::optional<xylp::PlacingJournal> reread = xylp::parsePlacingJournal(xylp::placingJournalText(*journal), &again);
    require(reread && sameJournal(*journal, *reread));
    return 0;
}
