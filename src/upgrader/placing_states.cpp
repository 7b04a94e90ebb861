#include "upgrader/placing_states.h"

#include "platform/conventions.h"
#include "upgrader/package_install.h"
#include "upgrader/run_copy.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <array>

namespace xylp {

namespace {

constexpr unsigned kStaging = phaseBit(PlacingPhase::Staging), kSwapping = phaseBit(PlacingPhase::Swapping),
                   kUndoing = phaseBit(PlacingPhase::Undoing), kFinishing = phaseBit(PlacingPhase::Finishing);
// The undoing's states are found under a journal that still says swapping too: a course undoes
// all the same where its journal cannot be written again (a full disk).
constexpr unsigned kUndone = kSwapping | kUndoing;

using H = Held;
using K = EntryKind;

// The course: its journal names every file (staging); each new file is written beside its target;
// the journal names their bytes (swapping); in the entries' order each old file is kept under its
// second name (where the disk has no hard links, copied under a name of its own first) and the new
// file renamed over its target, each file only moved aside moved to its second name; the journal
// says every file is new (finishing); the old files go. Its undoing, the newest entry first: the
// copy and the new file go, the old file goes back to its path (or its second name goes where it is
// still there), a new file goes where a list the programs trust names it.
constexpr std::array kStates = {
    // A target whose old file the new one replaces: {target, staged, kept, copy}.
    PlacingState{K::Replaced, {H::Old, H::Absent, H::Absent, H::Absent}, kStaging | kUndone, "nothing written yet, or undone"},
    PlacingState{K::Replaced, {H::Old, H::New, H::Absent, H::Absent}, kStaging | kUndone, "its new file written (while staging: being written)"},
    PlacingState{K::Replaced, {H::Old, H::New, H::Absent, H::Part}, kUndone, "its old file being copied (a disk without hard links)"},
    PlacingState{K::Replaced, {H::Old, H::New, H::Old, H::Absent}, kUndone, "its old file kept under its second name"},
    PlacingState{K::Replaced, {H::New, H::Absent, H::Old, H::Absent}, kUndone | kFinishing, "its new file renamed over it"},
    PlacingState{K::Replaced, {H::Old, H::Absent, H::Old, H::Absent}, kUndone, "undoing: its new file gone, its second name not yet"},
    PlacingState{K::Replaced, {H::New, H::Absent, H::Absent, H::Absent}, kFinishing, "finishing: its old file gone"},
    // A target the folder had no file at.
    PlacingState{K::Added, {H::Absent, H::Absent, H::Absent, H::Absent}, kStaging | kUndone, "nothing written yet, or undone"},
    PlacingState{K::Added, {H::Absent, H::New, H::Absent, H::Absent}, kStaging | kUndone, "its new file written (while staging: being written)"},
    PlacingState{K::Added, {H::New, H::Absent, H::Absent, H::Absent}, kUndone | kFinishing,
                 "its new file renamed to its path (and where undoing leaves it: no list names it)"},
    // An old file the new version no longer has.
    PlacingState{K::MovedAside, {H::Old, H::Absent, H::Absent, H::Absent}, kStaging | kUndone, "not moved yet, or put back"},
    PlacingState{K::MovedAside, {H::Absent, H::Absent, H::Old, H::Absent}, kUndone | kFinishing, "moved aside"},
    PlacingState{K::MovedAside, {H::Absent, H::Absent, H::Absent, H::Absent}, kFinishing, "finishing: gone"},
};

constexpr std::array kPhaseChanges = {
    PhaseChange{std::nullopt, PlacingPhase::Staging, true},
    PhaseChange{PlacingPhase::Staging, PlacingPhase::Swapping, true},
    PhaseChange{PlacingPhase::Swapping, PlacingPhase::Finishing, false},
    PhaseChange{PlacingPhase::Staging, PlacingPhase::Undoing, false},
    PhaseChange{PlacingPhase::Swapping, PlacingPhase::Undoing, false},
};

const char* const kPhaseNames[] = {"暂存", "替换", "撤销", "完成"};

// A size that fits the one named (unknown: any a file of the program may have).
bool sizeFits(qint64 size, qint64 named) { return named < 0 ? size <= kMaxProgramFileBytes : size == named; }

// The texts naming a path whose file is no state of the course there: the new file, the target, the
// old file.
const char* const kNotNew = "不是升级写下的新文件";
const char* const kNeither = "既不是升级前的文件也不是升级写下的文件";
const char* const kNotOld = "不是升级留下的旧文件";

QString misfitText(const QString& folder, const QString& relative, const char* why)
{
    return QStringLiteral("“%1”%2").arg(shownPath(QDir(folder).filePath(relative)), QString::fromUtf8(why));
}

}  // namespace

bool programsNeed(const QString& relative)
{
    static const QSet<QString> loaded = [] {
        QSet<QString> names;
        // (Either system's spelling of the names run_copy.h gives the two programs.)
        for (const QString& program : {upgrader::kWorkstationProgram, upgrader::kUpgradeProgram}) {
            const QString bare = program.endsWith(QLatin1String(".exe")) ? program.chopped(4) : program;
            names << bare << bare + QStringLiteral(".exe");
        }
        for (const QString& name : loadedModuleNames()) names.insert(name);
        return names;
    }();
    return loaded.contains(QFileInfo(relative).fileName().toLower());
}

EntryKind entryKind(const PlacingEntry& e)
{
    if (e.staged.isEmpty()) return EntryKind::MovedAside;
    return e.kept.isEmpty() ? EntryKind::Added : EntryKind::Replaced;
}

std::span<const PlacingState> placingStates() { return kStates; }

const PlacingState* placingStateOf(EntryKind kind, const EntryHeld& held, PlacingPhase phase)
{
    for (const PlacingState& state : kStates)
        if (state.kind == kind && (state.phases & phaseBit(phase)) && state.held == held) return &state;
    return nullptr;
}

Swapped swappedIn(PlacingPhase phase)
{
    switch (phase) {
    case PlacingPhase::Staging: return Swapped::None;
    case PlacingPhase::Swapping:
    case PlacingPhase::Undoing: return Swapped::Some;
    case PlacingPhase::Finishing: return Swapped::All;
    }
    return Swapped::Some;
}

std::span<const PhaseChange> placingPhaseChanges() { return kPhaseChanges; }

const PhaseChange* placingPhaseChange(std::optional<PlacingPhase> from, PlacingPhase to)
{
    for (const PhaseChange& change : kPhaseChanges)
        if (change.from == from && change.to == to) return &change;
    return nullptr;
}

bool writePlacingPhase(const QString& folder, PlacingJournal& journal, PlacingPhase to, QString* cause, bool first)
{
    const std::optional<PlacingPhase> from = first ? std::nullopt : std::optional(journal.phase);
    const PhaseChange* change = placingPhaseChange(from, to);
    if (!change) {
        *cause = QStringLiteral("升级记录不会从“%1”阶段变为“%2”阶段")
                     .arg(from ? QString::fromUtf8(kPhaseNames[int(*from)]) : QStringLiteral("无"), QString::fromUtf8(kPhaseNames[int(to)]));
        return false;
    }
    const PlacingPhase was = journal.phase;
    journal.phase = to;
    if ((change->checked && !(*cause = placingJournalFault(folder, journal)).isEmpty()) || !writePlacingJournal(folder, journal, cause)) {
        journal.phase = was;
        return false;
    }
    return true;
}

QString keptCopyName(const QString& kept) { return kept + QStringLiteral(".copy"); }

QString identityText(const FileIdentity& id) { return id.known ? QStringLiteral("%1:%2").arg(id.volume).arg(id.index) : QString(); }

bool ownFile(const QString& path, const QString& partner)
{
    const FileIdentity info = fileIdentity(path, Follow::None);
    if (info.kind != PathKind::File) return false;
    if (info.links <= 1) return true;
    if (partner.isEmpty() || info.links != 2) return false;
    return sameFile(info, fileIdentity(partner, Follow::None));
}

FileSeen FolderLook::at(const QString& relative, const QString& partner)
{
    FileSeen seen;
    if (relative.isEmpty()) return seen;
    const QString path = QDir(folder_).filePath(relative);
    seen.present = pathTaken(path);
    if (!seen.present || !ownFile(path, partner.isEmpty() ? QString() : QDir(folder_).filePath(partner))) return seen;
    seen.id = fileIdentity(path, Follow::None);
    seen.own = seen.id.known;
    seen.size = QFileInfo(path).size();
    return seen;
}

QByteArray FolderLook::digest(const QString& relative, const FileSeen& seen)
{
    const QString key = identityText(seen.id);
    auto found = digests_.constFind(key);
    if (found == digests_.constEnd() || key.isEmpty()) found = digests_.insert(key, fileDigest(QDir(folder_).filePath(relative)));
    return *found;
}

QString FolderLook::sizeMisfit(const PlacingEntry& e)
{
    // (A file of its own whose size fits nothing the course leaves there; any other is looked at later.)
    const auto oldFits = [&](const FileSeen& seen) { return !e.oldDigest.isEmpty() && sizeFits(seen.size, e.oldSize); };
    const FileSeen target = at(e.target, e.kept), staged = at(e.staged), kept = at(e.kept, e.target);
    if (staged.own && (staged.size > e.size || (!e.newDigest.isEmpty() && staged.size != e.size))) return misfitText(folder_, e.staged, kNotNew);
    if (target.own && !oldFits(target) && (e.newDigest.isEmpty() || target.size != e.size)) return misfitText(folder_, e.target, kNeither);
    if (kept.own && !oldFits(kept)) return misfitText(folder_, e.kept, kNotOld);
    return QString();
}

namespace {
Held baseHeld(const FileSeen& seen) { return seen.present ? (seen.own ? H::Other : H::NotOwn) : H::Absent; }
}  // namespace

bool FolderLook::holdsOld(const PlacingEntry& e, const QString& relative, const FileSeen& seen)
{
    return !e.oldDigest.isEmpty() && sizeFits(seen.size, e.oldSize) && digest(relative, seen) == e.oldDigest;
}

EntryHeld FolderLook::held(const PlacingEntry& e)
{
    EntryHeld held;
    const FileSeen target = at(e.target, e.kept), copy = at(e.kept.isEmpty() ? QString() : keptCopyName(e.kept));
    held.target = baseHeld(target);
    if (held.target == H::Other) {
        // The new file is that very file (which a copy of it is not), then its bytes; else the old bytes.
        if (!e.newDigest.isEmpty() && identityText(target.id) == e.newFile && target.size == e.size && digest(e.target, target) == e.newDigest)
            held.target = H::New;
        else if (holdsOld(e, e.target, target))
            held.target = H::Old;
    }
    held.staged = stagedHeld(e);
    held.kept = keptHeld(e);
    held.copy = baseHeld(copy);
    if (held.copy == H::Other) held.copy = H::Part;
    return held;
}

Held FolderLook::stagedHeld(const PlacingEntry& e)
{
    const FileSeen staged = at(e.staged);
    const Held held = baseHeld(staged);
    if (held == H::Other && staged.size <= e.size && (e.newDigest.isEmpty() || (staged.size == e.size && digest(e.staged, staged) == e.newDigest)))
        return H::New;
    return held;
}

Held FolderLook::keptHeld(const PlacingEntry& e)
{
    const FileSeen kept = at(e.kept, e.target);
    const Held held = baseHeld(kept);
    return held == H::Other && holdsOld(e, e.kept, kept) ? H::Old : held;
}

QString entryMisfit(const QString& folder, const PlacingEntry& e, const EntryHeld& held, PlacingPhase phase)
{
    const auto misfit = [&folder](const QString& relative, const char* why) { return misfitText(folder, relative, why); };
    // Each path: first what no step leaves there at all.
    const struct {
        const QString& path;
        Held held;
        const char* other;
    } paths[] = {{e.staged, held.staged, kNotNew}, {e.target, held.target, kNeither}, {e.kept, held.kept, kNotOld}, {keptCopyName(e.kept), held.copy, ""}};
    for (const auto& p : paths) {
        if (p.held == Held::NotOwn) return misfit(p.path, "是文件夹、链接或另有名称的文件");
        if (p.held == Held::Other) return misfit(p.path, p.other);
    }
    const EntryKind kind = entryKind(e);
    if (placingStateOf(kind, held, phase)) return QString();
    // Then the first path that differs from the nearest state of the phase.
    const PlacingState* nearest = nullptr;
    int fewest = 5;
    const auto held4 = [](const EntryHeld& h) { return std::array{h.target, h.staged, h.kept, h.copy}; };
    for (const PlacingState& state : placingStates()) {
        if (state.kind != kind || !(state.phases & phaseBit(phase))) continue;
        const auto a = held4(state.held), b = held4(held);
        int differ = 0;
        for (size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
        if (differ < fewest) fewest = differ, nearest = &state;
    }
    const auto want = held4(nearest->held), have = held4(held);
    const QString names[] = {e.target, e.staged, e.kept, keptCopyName(e.kept)};
    for (size_t i = 0; i < want.size(); ++i) {
        if (want[i] == have[i]) continue;
        if (want[i] == Held::Absent) return misfit(names[i], "在升级的这一步不会有");
        if (have[i] == Held::Absent) return misfit(names[i], "在升级的这一步不会不在");
        return misfit(names[i], want[i] == Held::New ? "在升级的这一步应是升级写下的文件" : "在升级的这一步应是升级前的文件");
    }
    return misfit(e.target, "在升级的这一步不会是这样");
}

std::vector<EntryHeld> lookAtCourse(const QString& folder, const PlacingJournal& journal, QString* misfit)
{
    FolderLook look(folder);
    return lookAtCourse(look, journal, misfit);
}

std::vector<EntryHeld> lookAtCourse(FolderLook& look, const PlacingJournal& journal, QString* misfit)
{
    const QString& folder = look.folder();
    std::vector<EntryHeld> found;
    // Every entry's sizes before any byte is read, and the look stops at the first misfit.
    if (misfit) {
        for (const PlacingEntry& e : journal.files)
            if (*misfit = look.sizeMisfit(e); !misfit->isEmpty()) return found;
    }
    for (const PlacingEntry& e : journal.files) {
        found.push_back(look.held(e));
        if (misfit && !(*misfit = entryMisfit(folder, e, found.back(), journal.phase)).isEmpty()) return found;
    }
    return found;
}

}  // namespace xylp
