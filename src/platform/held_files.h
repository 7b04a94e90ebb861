// The program files a running program holds. On Windows a loaded program or library cannot be
// written over while it runs, only renamed, so an installer started by a program that is still
// running cannot replace that program's own files. freeHeldFiles frees their paths beforehand.
#pragma once

#include "platform/package_install.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace xylp {

// Frees the paths of the files this process has loaded from folder or a folder below it (its own
// program, the libraries and plugins it loaded) with freePaths. Does nothing elsewhere than on
// Windows, where a running program's files can be replaced.
QStringList freeHeldFiles(const QString& folder, const QString& asideFolder, QStringList* freed = nullptr);

// The two file steps of freeing a path, each false with its cause when it fails: moving a file to
// a path where there is none, and copying a file to a path where there is none.
struct FileSteps {
    std::function<bool(const QString& from, const QString& to, QString* cause)> move;
    std::function<bool(const QString& from, const QString& to, QString* cause)> copy;
};
// The system's own steps (on Windows MoveFileExW and CopyFileW, which work on a running program's
// files).
FileSteps systemFileSteps();

// Frees each path: a copy of the file is made in asideFolder (made when missing; on the same
// volume), the file is renamed there under a name of its own ending in ".freed", beside a record of
// the path it came from (relative to asideFolder, so that it holds when the folder around both is
// moved or renamed), and the copy is renamed to its path. The path then holds a file nobody holds,
// which an installer can replace, and the program stays whole when nothing replaces it. Freeing is
// a part of the upgrade's course: each step counts as one (placingGoesOn), and a process ended at
// any of them loses no file: the path is empty only between the two renames, and until the copy
// has taken the path the next start puts the file back there (removeFreedFiles). When a step fails
// the file is moved back to its path. Returns one message per path that could not be freed, naming
// it and the cause (that file stays where it was); when even the move back failed, the message
// names where the file is now. freed, when given, gets the path in asideFolder of each file moved
// there (a file that could not go back too).
QStringList freePaths(const QStringList& paths, const QString& asideFolder, const FileSteps& steps = systemFileSteps(),
                      QStringList* freed = nullptr);

// What freePaths left in asideFolder: a file whose freeing was ended midway goes back to its path
// when that is empty (in the program folder, the folder asideFolder is in, through no link; one
// that cannot stays for a later start, never deleted). Every other file moved aside is deleted with
// its record: what an earlier course moved aside and finished freeing never goes back. One still in
// use stays for a later time.
void removeFreedFiles(const QString& asideFolder);

// Undoes freePaths when what the paths were freed for did not happen, for the files it moved aside
// (freed, their paths in the aside folder; only the course that moved them puts them back): each
// one whose path holds its copy byte for byte, or nothing, goes back to its path (in the copy's
// place) and its record goes. A file whose path holds another file (a new version) stays for
// removeFreedFiles; so does one whose record names no path in the program folder. Returns one message
// per file that could not be put back, naming its path and where it is now.
QStringList putFreedFilesBack(const QStringList& freed, const RenameStep& rename = systemRename());

}  // namespace xylp
