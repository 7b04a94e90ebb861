// A folder's identity in the file system: what names one folder however its path is written (a
// link, a junction, a subst drive, a short name, another letter case, another drive letter).
#pragma once

#include <QString>

namespace xylp {

// The folder at path as the file system knows it, through every link and junction on the way
// (device and inode; on Windows volume serial number and file index), as text. Empty when it
// cannot be read (nothing there, not a folder, no access).
QString folderIdentity(const QString& path);

}  // namespace xylp
