// Handing a downloaded package to what installs it, for the copy of the program in a folder.
#pragma once

#include "platform/process_start.h"

#include <QString>

namespace xylp {

// Upgrades the copy of the program in folder from a Windows Installer package. On Windows, the
// installed copy (folder is the install folder the installer recorded, however it is written:
// isInstalledFolder) is handed to the system's installer: msiexec /i "<package>"
// INSTALLDIR="<the recorded folder>", which installs over it in place; any other copy (one
// unpacked from the zip) gets the package's program files written into its folder, never the
// user's files, and nothing installed or registered (writePackageFiles, done when this returns).
// Elsewhere the package is opened with the desktop's default program (ProcessStart::open), which is
// told no folder. Fails like ProcessStart::open. When installer is given, it gets the installer
// the hand-off leaves running (msiexec), so that the caller can keep what it holds until that has
// ended. While a ProcessStart::Script lives, the hand-off is recorded there (scriptedInstall).
bool installPackage(const QString& package, const QString& folder, QString* message = nullptr,
                    InstallerRun* installer = nullptr);

// True when installPackage(package, folder) writes the package's files itself (the copy in folder
// is not the installed product, on Windows, and no ProcessStart::Script lives): it returns when they
// are written, so a window runs it off its own thread. (Elsewhere it returns at once.)
bool writesPackageFiles(const QString& folder);

}  // namespace xylp
