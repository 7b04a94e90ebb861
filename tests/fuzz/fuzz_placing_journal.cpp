// Fuzz target: any bytes as the journal of an upgrade's course (temp/upgrade.journal, which the next
// start reads as anyone may have written it). The reader must not crash; a journal it accepts names
// only plain relative paths, none of them a file the program makes, each new or kept file the
// target's own name with the course's suffix, permissions within their bits; and written out again it
// reads back the same.
#include "platform/package_files.h"
#include "platform/package_install.h"

#include <QRegularExpression>
#include <cstdint>
#include <cstdlib>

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
    QString again;
    const std::optional<xylp::PlacingJournal> reread = xylp::parsePlacingJournal(xylp::placingJournalText(*journal), &again);
    require(reread && sameJournal(*journal, *reread));
    return 0;
}
