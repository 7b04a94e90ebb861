// Putting a new version's files into a program folder all or nothing: the space is checked first,
// every new file is written beside its target, then each target is swapped for its new file; any
// failure puts every swapped file back and removes what was written, so the folder holds either
// the old version or the new one, never a mix. Plain files only: it runs the same on every system.
//
// The course survives its process being ended at any moment (killed, a crash, a power cut): a
// journal in the folder's temp/ names every file it will write, keep or move before anything is
// written, and the phase the course is in. Each target is swapped in one replacing rename, its old
// file kept under a second name (a hard link, or a copy where the disk has none) until the end,
// so each path holds a whole file at every moment. The next start of a program of the folder
// finishes a course that had swapped every file and undoes any other (finishInterruptedPlacing).
#pragma once

#include "platform/file_acts.h"
#include "platform/scripted_seam.h"
#include "upgrader/placing_journal.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

namespace xylp {

// A file to put into the folder: its key (what the content is known by), its path relative to the
// folder and its size in bytes.
struct IncomingFile {
    QString key, relative;
    qint64 size = 0;
};

// A file's new content goes to path, a new file beside its target.
struct StagedFile {
    QString key, path;
};

// Writes the content of each file into its path (none exists yet). False when any cannot be
// written, with the key of the file that failed (empty when the failure is no one file's) and the
// cause; what was written is removed by the caller.
using WriteStagedFiles = std::function<bool(const std::vector<StagedFile>& files, QString* failedKey, QString* cause)>;

// Renames from to to, replacing a file at to; false with the cause when that fails.
using RenameStep = std::function<bool(const QString& from, const QString& to, QString* cause)>;
// The system's rename (on Windows MoveFileExW, write-through).
RenameStep systemRename();

// True when folder is the folder the installer recorded as the product's install folder (recorded,
// as the installer wrote it): one folder by its identity in the file system (folderIdentity),
// however either path is written (another letter case, a short name, a link or a junction on the
// way, a subst drive or another drive letter). Only where the identity of either cannot be read (a
// recorded folder that is gone) are the two compared as Windows compares paths: "\" and "/" alike,
// letter case ignored, "." and ".." resolved, a trailing separator ignored. False when nothing is
// recorded.
bool isInstalledFolder(const QString& recorded, const QString& folder);

// A file as a version of the program has it: its path relative to the program folder, and a file
// (elsewhere) holding its bytes.
struct ExpectedFile {
    QString relative, source;
};

// Puts right each file of folder that does not hold the bytes of its expected file (missing, or
// left from another version): those are put in place all or nothing (putFilesInPlace), each copied
// from its source. True when every file holds its bytes, with repaired (when given) naming the
// files put in place, relative to folder. Otherwise false, message naming each file that is not
// as expected and the cause, and the folder as it was.
bool repairFiles(const QString& folder, const std::vector<ExpectedFile>& expected, QStringList* repaired, QString* message,
                 const RenameStep& rename = systemRename());

// Puts files into folder all or nothing, as this file's header says:
//  - the sum of the files' sizes must fit the free space of the folder's disk (spaceFault);
//  - each of folders (relative to folder, a parent before the folders in it) that exists must lie
//    inside folder (no link leading out), the missing ones are made;
//  - the journal is written; write puts each file's content beside its target; then each target
//    (a read-only one too) is kept under a second name and its new file renamed over it; each of
//    obsolete (files of the old version the new one no longer has, relative to folder) that exists
//    is moved aside; at the end the old files go, and the journal.
// True when every file is in place. Otherwise false with message naming the file and the cause, and
// the folder as it was: each file already swapped is put back (and named with where it is now when
// it cannot be; the journal then stays, so the next start tries again), what was written is
// removed, the folders made are removed. A journal of an earlier course in the way is ended first
// (finishInterruptedPlacing) or set aside; once every file is in place, the leftovers of journals
// set aside go (removeLeftoversOfJournalsSetAside).
bool putFilesInPlace(const QString& folder, const QStringList& folders, const std::vector<IncomingFile>& files,
                     const WriteStagedFiles& write, QString* message, const RenameStep& rename = systemRename(),
                     const QStringList& obsolete = {});

// Why files cannot go into folder for lack of space, in words naming the sizes; empty when they fit
// (or the free space cannot be read).
QString spaceFault(const QString& folder, const std::vector<IncomingFile>& files);

// The SHA-256 of the bytes of the file at path, in lower-case hexadecimal; empty when it cannot be
// read.
QByteArray fileDigest(const QString& path);

// True when the files at a and b hold the same bytes.
bool sameBytes(const QString& a, const QString& b);

// The files this version ships into its folder, built into the programs (package_files.h).
const QStringList& builtInShippedFiles();

// Ends a course of putFilesInPlace in folder that its process left unfinished (its journal is
// there): one that had swapped every file is finished (the old files and the journal go), any other
// is undone (each swapped file put back, what was written and the folders made removed), so the
// folder is wholly the old or wholly the new version. The caller holds what keeps a course of the
// folder from running meanwhile and has none of the folder's program files loaded (on Windows the
// upgrade program, run from its copy outside the folder).
// The journal is read as any file of the folder: anyone may have written it. Everything is looked
// at before anything is done: a journal that readPlacingJournal refuses, or one whose every entry
// is not in a state of the table of its phase (placing_states.h), is acted on in nothing and set
// aside (setPlacingJournalAside), the text naming why, where it went, and that the program files
// may be part new, part old until an upgrade writes them whole. Undoing removes a new file that had
// no old one only where programFiles (a list the programs trust: their own built-in one) names it or
// where it is the record of the program's files (program_files.txt, which every course writes: a
// folder's first upgrade adds it), and any other stays and is named; it removes only folders of
// programFiles' files, only when empty; it gives a file it puts back or had made writable for its
// swap its own permissions, never taking away the owner's reading nor a program's run bit; it never
// removes or changes a folder, a link or a file with another name (a hard link). Returns the texts
// of what it could not do, or of the journal set aside, or of the files left where they are; nothing
// when there was no journal or everything was done.
// How it ended, in end when given: no journal (Nothing); the course finished (Finished) or undone
// (Undone), its journal gone; every file new but an old file that cannot be removed yet, held open
// by another program (OldFilesLeft: the texts name each; the journal stays, and a later start or
// the next upgrade removes them); a file not put back or removed yet, or the recovery itself ended
// midway (Unfinished: the journal stays for the next start); the journal set aside (SetAside).
enum class PlacingEnd { Nothing, Finished, OldFilesLeft, Undone, Unfinished, SetAside };
QStringList finishInterruptedPlacing(const QString& folder, const RenameStep& rename = systemRename(),
                                     PlacingEnd* end = nullptr);
QStringList finishInterruptedPlacing(const QString& folder, const QStringList& programFiles, const RenameStep& rename = systemRename(),
                                     PlacingEnd* end = nullptr);

// The files that courses whose journals were set aside left beside the program files (their new
// files and kept old files, and the old files a finished course could not remove) go, each only
// while it holds the bytes its journal names. putFilesInPlace does it once its own course is done:
// every program file is whole then.
void removeLeftoversOfJournalsSetAside(const QString& folder);

// The old files a course that made every file new could not remove then (held open by another
// program while an upgrade ran after it: its journal went aside as AsideWhy::OldFilesLeft), each
// while it holds the old bytes its journal names; the journal goes with the last of them. Every
// start does it where no course is ended midway (finishInterruptedPlacing), and every upgrade once
// its files are in place.
void removeOldFilesOfFinishedCourses(const QString& folder);

// While one lives, removing a file of a course at one of paths fails, as it fails on Windows where
// another program holds the file open (for tests of what the course and the next start do then).
class RemovalRefused : public ScriptedSeam<RemovalRefused> {
public:
    explicit RemovalRefused(QStringList refused) : paths(std::move(refused)) {}
    const QStringList paths;
};

// A step of a course: a file written beside its target (writers report each one) or a target
// swapped. False once a PlacingCut has ended the course: the writer stops at once, leaving
// everything as it is.
bool placingGoesOn();

// While one lives, the course running ends after `steps` steps as if its process had ended there:
// nothing more is written, swapped, put back or removed (for tests of what the next start does).
// Cuts nest as every ScriptedSeam; the course may run on another thread (its steps are counted
// safely there).
class PlacingCut : public ScriptedSeam<PlacingCut> {
public:
    explicit PlacingCut(int steps) : left_(steps) {}
    // True once the course has been ended.
    bool ended() const { return ended_.load(); }

private:
    friend bool placingGoesOn();
    std::atomic<int> left_;
    std::atomic<bool> ended_ = false;
};

}  // namespace xylp
