// The states a course (package_install.h) leaves at the paths of each file it names, step by step,
// and those its undoing leaves: one table. The recovery acts on a journal only where every entry's
// paths hold one of the states of the journal's phase; the course's tests cut the real course at
// every step and find each state there, and find every other state refused.
#pragma once

#include "platform/file_acts.h"
#include "upgrader/placing_journal.h"

#include <QHash>
#include <QString>
#include <optional>
#include <span>
#include <vector>

namespace xylp {

// What one path of an entry holds, as the check sees it.
enum class Held {
    Absent,  // nothing at all
    Old,     // the old file's bytes (its size first)
    New,     // the new file: at the target its bytes and which file it is; at its staged name its
             // bytes, or while they are not named yet (staging) no more bytes than it has
    Part,    // a file being copied under a name of its own (the kept file's copy: any bytes)
    Other,   // a file of its own holding anything else
    NotOwn,  // a folder, a link, a file with another name, anything but a file of its own
};

// The kinds of entry: a target whose old file the new one replaces, a target the folder had no
// file at, and an old file the new version no longer has (only moved aside).
enum class EntryKind { Replaced, Added, MovedAside };
EntryKind entryKind(const PlacingEntry& e);

// What the paths of one entry hold: its target, its new file, its old file's second name, and the
// name that second name is copied under where the disk has no hard links (keptCopyName).
struct EntryHeld {
    Held target = Held::Absent, staged = Held::Absent, kept = Held::Absent, copy = Held::Absent;
    bool operator==(const EntryHeld&) const = default;
};

// One row of the table: for an entry of kind, what its paths hold once step is done, and in which
// phases of the journal the course (or its undoing) leaves it (a bit for each PlacingPhase).
struct PlacingState {
    EntryKind kind;
    EntryHeld held;
    unsigned phases;
    const char* step;
};
inline constexpr unsigned phaseBit(PlacingPhase phase) { return 1u << unsigned(phase); }

// The table, in the order of the steps: every state an entry of a course is in at some moment.
std::span<const PlacingState> placingStates();

// The row of the table an entry of kind holding held is in, in phase; nullptr when it is in none.
const PlacingState* placingStateOf(EntryKind kind, const EntryHeld& held, PlacingPhase phase);

// How many of a course's files its journal's phase may have swapped: none yet (staging), some but
// perhaps not all (swapping, and undoing, which puts them back), every one (finishing).
enum class Swapped { None, Some, All };
Swapped swappedIn(PlacingPhase phase);

// A change of phase a journal may go through on the disk: from a phase (none: its first writing)
// to another; checked: the journal in its new phase is first checked as its recovery would read it
// (placingJournalFault), so that a course never begins what its recovery refuses.
struct PhaseChange {
    std::optional<PlacingPhase> from;
    PlacingPhase to;
    bool checked;
};
// Every change a course and its recovery make, and no other: written first while staging; staging
// to swapping once every new file is written and named; swapping to finishing once every file is
// swapped; staging or swapping to undoing when the course fails or a start undoes it. A finishing
// course is never undone (its old files are going), and an undoing one is never finished.
std::span<const PhaseChange> placingPhaseChanges();
// The change from from (none: a journal not written yet) to to; nullptr when there is none.
const PhaseChange* placingPhaseChange(std::optional<PlacingPhase> from, PlacingPhase to);

// The one writer of a course's journal: journal taken from its phase (first: from nothing, its
// first writing) to to and written whole to its path in folder (writePlacingJournal). A change
// placingPhaseChanges() does not have is refused and nothing is written. False with the cause when
// refused, checked and found faulty, or not written; journal keeps its phase then.
bool writePlacingPhase(const QString& folder, PlacingJournal& journal, PlacingPhase to, QString* cause, bool first = false);

// The name a kept file is copied under before it takes its kept name, where the disk has no hard
// links: kept with ".copy".
QString keptCopyName(const QString& kept);

// True when relative names a file either program may need to start: the two programs themselves
// (in either system's spelling), or a file of the name of one this process has loaded (its own
// program and every library, in any folder; letter case ignored). A new version may add one (a
// library it loads); an undoing never removes one (it may be what the folder needs to start).
bool programsNeed(const QString& relative);

// What is at one path of a course.
struct FileSeen {
    bool present = false;  // anything at all
    bool own = false;      // a file of its own (no folder, no link, no other name than its partner)
    FileIdentity id;
    qint64 size = 0;
};

// Looks at the paths of a course in folder: sizes first, each file's bytes read only where its size
// is the one looked for, and once (a kept old file is often its target's second name).
class FolderLook {
public:
    explicit FolderLook(QString folder) : folder_(std::move(folder)) {}
    const QString& folder() const { return folder_; }

    // What is at relative; partner is the one other name it may have (the course's own).
    FileSeen at(const QString& relative, const QString& partner = QString());
    // The SHA-256 of the bytes of what seen saw at relative (read once per file).
    QByteArray digest(const QString& relative, const FileSeen& seen);
    // What each path of e holds.
    EntryHeld held(const PlacingEntry& e);
    // What its new file's name (staged) or its old file's second name (kept) holds, as held says,
    // the other paths not looked at.
    Held stagedHeld(const PlacingEntry& e);
    Held keptHeld(const PlacingEntry& e);
    // Why a file at a path of e is none the course leaves there, known by its size alone (no byte
    // read), in words naming it; empty when every size may fit.
    QString sizeMisfit(const PlacingEntry& e);

private:
    // True when what seen saw at relative holds e's old file's bytes.
    bool holdsOld(const PlacingEntry& e, const QString& relative, const FileSeen& seen);

    QString folder_;
    QHash<QString, QByteArray> digests_;
};

// Why what the folder holds for entry e is no state of the table in phase: the first path that
// does not fit, named with the folder. Empty when it fits.
QString entryMisfit(const QString& folder, const PlacingEntry& e, const EntryHeld& held, PlacingPhase phase);

// What the folder holds for each entry of journal; the first entry that fits no state of the
// journal's phase named in misfit (left empty when all fit). Where misfit is asked for, every
// entry's sizes are compared before any byte is read (FolderLook::sizeMisfit), and the look stops at
// the first misfit (what it found then covers only the entries looked at).
std::vector<EntryHeld> lookAtCourse(const QString& folder, const PlacingJournal& journal, QString* misfit);
// The same through look, which keeps each file's digest for what is looked at after.
std::vector<EntryHeld> lookAtCourse(FolderLook& look, const PlacingJournal& journal, QString* misfit);

// "<volume>:<index>" of a file the file system knows, as a journal names it; empty when unknown.
QString identityText(const FileIdentity& id);

// True when the name path is a plain file of its own: no folder, no link, and no other name (a hard
// link) through which a course would change a file it did not make. partner, when given, is the one
// other name it may have: the course's own second name for it.
bool ownFile(const QString& path, const QString& partner = QString());

}  // namespace xylp
