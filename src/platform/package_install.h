// Putting a new version's files into a program folder all or nothing: the space is checked first,
// every new file is written beside its target, then each target is swapped for its new file; any
// failure puts every swapped file back and removes what was written, so the folder holds either
// the old version or the new one, never a mix. Plain files only: it runs the same on every system.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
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

// Puts files into folder all or nothing, as this file's header says:
//  - the sum of the files' sizes must fit the free space of the folder's disk;
//  - each of folders (relative to folder, a parent before the folders in it) that exists must lie
//    inside folder (no link leading out), the missing ones are made;
//  - write puts each file's content beside its target; then each target (a read-only one too) is
//    moved aside and its new file takes its place; at the end the old files go.
// True when every file is in place. Otherwise false with message naming the file and the cause, and
// the folder as it was: each file already swapped is put back (and named with where it is now when
// it cannot be), what was written is removed, the folders made are removed.
bool putFilesInPlace(const QString& folder, const QStringList& folders, const std::vector<IncomingFile>& files,
                     const WriteStagedFiles& write, QString* message, const RenameStep& rename = systemRename());

// The cause of a failed file operation in words: a system error code (GetLastError() on Windows,
// errno elsewhere).
QString fileErrorCause(int code);

}  // namespace xylp
