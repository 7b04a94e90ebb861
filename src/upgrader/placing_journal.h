// The journal of a course that puts a version's files into a program folder (package_install.h):
// what it names, its text, and reading it back. The journal is read as any file of the folder:
// anyone may have written it, so a text that no course of this program could have written is no
// journal, and a journal that cannot be acted on goes aside under a name of its own.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace xylp {

// One file of a course, its paths relative to the program folder: the target, its new file beside it
// (none: an obsolete file that is only moved aside) and the second name its old file is kept under
// until the course ends (none: the folder had no file there), with the old file's own permissions
// (as they were, for whoever reads the journal: nothing is set from them) and whether the course
// gives its owner the writing for its swap (the old file was read-only), which its undoing takes
// back: the one change of permissions a course makes.
// What the course leaves at each path is named before it acts there: the size of the new file, the
// SHA-256 of the old file's bytes (hexadecimal; empty where the folder had no file) and, once every
// new file is written, the SHA-256 of the new file's bytes and which file it is (its volume and
// index, "<volume>:<index>"; it stays that file when it is renamed over its target); and the old
// file's size (-1: not named, a journal of an earlier version), so that sizes are compared before
// any byte is read.
struct PlacingEntry {
    QString target, staged, kept;
    int permissions = 0;
    qint64 size = 0;
    QByteArray oldDigest, newDigest;
    QString newFile;
    qint64 oldSize = -1;
    bool madeWritable = false;
};

// Where a course is: the journal names it.
enum class PlacingPhase { Staging, Swapping, Undoing, Finishing };

// What the journal of a course says.
struct PlacingJournal {
    PlacingPhase phase = PlacingPhase::Staging;
    QStringList folders;  // made by the course, a parent first
    std::vector<PlacingEntry> files;
};

// The most bytes and files a journal may have: a course of the package (some 400 files, a journal of
// some 150 KB) writes far less, and the start acts on any journal within them in well under the
// 2 s in which it shows its window however deep the folders (bench/bench_placing_journal.cpp).
inline constexpr qint64 kMaxPlacingJournalBytes = qint64(1) << 20;
inline constexpr int kMaxPlacingJournalFiles = 2000;

// The largest file of the program a journal may name (new or old): no package is larger, and no
// file it ships is near it. A file larger than this at a path of a course is none of the course's,
// known by its size before any byte is read.
inline constexpr qint64 kMaxProgramFileBytes = qint64(256) << 20;

// The journal's text as a course writes it.
QByteArray placingJournalText(const PlacingJournal& journal);

// The journal a text holds, or why it holds none a course of this program could have written (in
// words naming the entry): no JSON object of the journal's fields, a phase of none, more files or
// bytes than the bounds; a target or folder that is no plain relative path (relativePathFault), a
// path named twice (letter case ignored), a target that is a file the program makes (isUsersFile: a
// user's shipped file only as a file the folder had none of) or has no name a package ships
// (isShippedName; no short 8.3 name either), a staged or kept name other than the target's with
// the course's own suffix (".<8 hex digits>.new", ".<8 hex digits>.old"), an entry with neither,
// permissions beyond the permission bits, digests and identities missing where the phase has them.
std::optional<PlacingJournal> parsePlacingJournal(const QByteArray& text, QString* fault);

// Where a course keeps its journal in folder.
QString placingJournalPath(const QString& folder);

// True when the folder temp/ of folder, where the courses keep their journal and the upgrades their
// downloads, is a folder of its own or not there yet: never a link (a symbolic link, a junction or
// another reparse point), which would take what is written, moved or removed there elsewhere.
bool ownTempFolder(const QString& folder);

// True when folder holds the journal of an unfinished course (none where temp/ is a link: nothing
// there is the folder's).
bool placingInterrupted(const QString& folder);

// True when relative (a path inside folder) reaches no link: none of its names, the last one too,
// is a symbolic link, a junction or another reparse point; and on Windows none of them is another
// name's short (8.3) form, which could name a user's file by a name no list holds. A name not
// there ends the looking.
bool reachesNoLinkNorShortName(const QString& folder, const QString& relative);

// A name of its own beside target: target, "." and 8 hexadecimal digits, "." and suffix.
QString besideName(const QString& target, const char* suffix);

// The journal written whole to its path in folder (on the disk before anything it names is done);
// false with the cause. A course and its recovery write it only through writePlacingPhase
// (placing_states.h), which allows only the changes of phase the table beside the states declares.
bool writePlacingJournal(const QString& folder, const PlacingJournal& journal, QString* cause);

// The journal's text half written where a course was ended while it wrote it (its
// "upgrade.journal.<8 hex digits>.part" in temp/, a link there itself) goes; nothing else of temp/.
// Only the holder of the folder's upgrade lock calls it: no course writes its journal meanwhile.
void removeHalfWrittenJournals(const QString& folder);

// The journal of folder as a course of this program wrote it, whose every path reaches no link;
// nothing, with the cause, for any other (not a plain file, unreadable, refused by
// parsePlacingJournal, a path through a link).
std::optional<PlacingJournal> readPlacingJournal(const QString& folder, QString* fault);

// The first path journal names (its folders', its entries' targets, new and kept names) that
// reaches a link or a short name in folder (reachesNoLinkNorShortName), in words; empty when none.
QString pathThroughLink(const QString& folder, const PlacingJournal& journal);

// Why readPlacingJournal would refuse journal, were it written in folder now, in its words; empty
// when it would not. A course checks its own with it before its first act: it never leaves a
// journal its recovery refuses.
QString placingJournalFault(const QString& folder, const PlacingJournal& journal);

// Why a journal goes aside: it is none a course of this program wrote, or what the folder holds
// is no state its course could have left (either way it is acted on in nothing); or its course
// made every file new but old files it kept are still held open, and an upgrade now runs.
enum class AsideWhy { NotACourses, DoesNotFit, OldFilesLeft };

// A journal set aside, with where it lies.
struct JournalAside {
    QString path;
    PlacingJournal journal;
};

// The journals set aside in folder, each that is a journal a course of this program wrote and whose
// paths reach no link: those acted on in nothing (placingJournalPath with ".<8 hex digits>.refused",
// a few of the newest), or those of courses that made every file new and left old files held open
// (".<8 hex digits>.oldfiles", AsideWhy::OldFilesLeft).
std::vector<JournalAside> journalsSetAside(const QString& folder, AsideWhy why);

// True when a journal set aside in folder as acted on in nothing says that the program files may be
// part new, part old (setPlacingJournalAside): any such journal but one a course wrote while it was
// still staging.
bool copyMayBeMixed(const QString& folder);

// The journal of folder goes aside, so that it blocks no later course: the text returned (a
// sentence, ending in its 。) names it, why (fault), and where it is now; for a journal acted on in
// nothing whose course may have swapped a file (any phase but staging, which phase says; an unread
// one may be in any), that the program files may be part new, part old, and that 开始升级程序 makes
// them whole (the next upgrade writes every one and removes what the course set aside left beside
// them). One larger than any course writes is removed rather
// than kept. Of those set aside earlier (files, folders, links alike) only the newest stay beside
// this one, which stays whatever its time. One whose old files are left (OldFilesLeft) goes aside
// under a name of its own, and goes once they have gone (removeOldFilesOfFinishedCourses).
QString setPlacingJournalAside(const QString& folder, const QString& fault, AsideWhy why, std::optional<PlacingPhase> phase = std::nullopt);

}  // namespace xylp
