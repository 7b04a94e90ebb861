// The program files a running program holds. On Windows a loaded program or library cannot be
// written over while it runs, only renamed, so an installer started by a program that is still
// running cannot replace that program's own files. freeHeldFiles frees their paths beforehand.
#pragma once

#include <QString>
#include <QStringList>

namespace xylp {

// Frees the paths of the files this process has loaded from folder or a folder below it (its own
// program, the libraries and plugins it loaded): each is renamed into asideFolder (made when
// missing; on the same volume) under a name of its own ending in ".freed", and a copy of it is put
// back at its path. The path then holds a file nobody holds, which an installer can replace, and the
// program stays whole when nothing replaces it. Returns one message per file whose path could not be
// freed (naming it and the cause; that file stays where it was). Does nothing elsewhere than on
// Windows, where a running program's files can be replaced.
QStringList freeHeldFiles(const QString& folder, const QString& asideFolder);

// Deletes the files freeHeldFiles put in asideFolder; one still in use stays for a later time.
void removeFreedFiles(const QString& asideFolder);

}  // namespace xylp
