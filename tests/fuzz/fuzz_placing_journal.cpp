// Fuzz target: any bytes as the journal of an upgrade's course (temp/upgrade.journal, which the next
// start reads as anyone may have written it). The reader must not crash; a journal it accepts names
// only plain relative paths, none of them a file the program makes, each new or kept file the
// target's own name with the course's suffix, permissions within their bits; and written out again it
// reads back the same. Each journal it accepts is then acted on as the start would
// (finishInterruptedPlacing) in a scratch program folder that holds programs, folders named as a
// journal could name files, the program's own files and a user's: the oracle is that every folder,
// every one of the program's own files and the user's file keeps its bytes and permissions.
#include "platform/package_files.h"
#include "platform/package_install.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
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
        if (x.target != y.target || x.staged != y.staged || x.kept != y.kept || x.permissions != y.permissions) return false;
    }
    return true;
}

// The scratch program folder, made once: what must never change, and the programs a journal may
// name (put back after each input).
struct Scratch {
    QTemporaryDir dir;
    std::map<QString, std::pair<QByteArray, QFileDevice::Permissions>> untouchable;
    QStringList folders = {"data", "platforms", "Qt6Core.dll", "xylp_ssq.0123abcd.old", "libxlsxwriter.dll.0123abcd.new"};
    QStringList programs = {"xylp_ssq", "xylpssq_sj.exe", "Qt6Gui.dll", "platforms/qwindows.dll"};

    Scratch()
    {
        const QDir root(dir.path());
        for (const QString& folder : folders) write(folder + QStringLiteral("/in it.flt"), "a scheme in a folder");
        for (const char* own : {"FLT.RND", "2025074.flt", "Temp_data.txt", "data/data_ssq.bak", "data/fnc.db", "data/fnc_xj.db-wal",
                                "tzh/zj_data.txt", "data/data_ssq.txt", "MATRIX/lib.gif", "我的号码.txt"})
            write(QString::fromUtf8(own), "the program's or the user's: " + QByteArray(own));
        for (const char* empty : {"pf", "ycsz"}) QDir().mkpath(QDir(dir.path()).filePath(QString::fromUtf8(empty)));
        restorePrograms();
    }
    void write(const QString& relative, const QByteArray& bytes)
    {
        const QString path = QDir(dir.path()).filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        require(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        untouchable[relative] = {bytes, QFile::permissions(path)};
    }
    void restorePrograms()
    {
        for (const QString& program : programs) {
            QFile file(QDir(dir.path()).filePath(program));
            if (!file.exists()) require(file.open(QIODevice::WriteOnly) && file.write("a program") == 9);
        }
        QDir(QDir(dir.path()).filePath(QStringLiteral("temp"))).removeRecursively();
        QDir().mkpath(QDir(dir.path()).filePath(QStringLiteral("temp")));
    }
    // Acts on text as the journal of the folder, and checks the oracle.
    void actOn(const QByteArray& text)
    {
        {
            QFile journal(xylp::placingJournalPath(dir.path()));
            require(journal.open(QIODevice::WriteOnly) && journal.write(text) == text.size());
        }
        xylp::finishInterruptedPlacing(dir.path());
        for (const auto& [relative, content] : untouchable) {
            QFile file(QDir(dir.path()).filePath(relative));
            require(file.open(QIODevice::ReadOnly) && file.readAll() == content.first && file.permissions() == content.second);
        }
        for (const QString& folder : folders) require(QFileInfo(QDir(dir.path()).filePath(folder)).isDir());
        for (const char* empty : {"tzh", "pf", "ycsz", "temp"}) require(QFileInfo(QDir(dir.path()).filePath(QString::fromUtf8(empty))).isDir());
        restorePrograms();
    }
};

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
        require(xylp::relativePathFault(e.target).isEmpty() && !xylp::isMadeByProgram(e.target));
        require(!e.staged.isEmpty() || !e.kept.isEmpty());
        require(e.staged.isEmpty() || ownName(e.staged, e.target, "new"));
        require(e.kept.isEmpty() || (ownName(e.kept, e.target, "old") && !xylp::isUsersFile(e.target)));
        require((e.permissions & ~0x7777) == 0);
    }
    static Scratch scratch;
    scratch.actOn(text);
    QString again;
    const std::optional<xylp::PlacingJournal> reread = xylp::parsePlacingJournal(xylp::placingJournalText(*journal), &again);
    require(reread && sameJournal(*journal, *reread));
    return 0;
}
