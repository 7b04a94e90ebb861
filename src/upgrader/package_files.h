// A copy of the program and the installer package that upgrades it. The copy the installer
// installed is the installer's product and is upgraded by the installer. Any other copy (one
// unpacked from the zip) is not the product: its upgrade writes the package's program files into
// its own folder and installs or registers nothing, so that upgrading or removing one copy never
// takes another.
#pragma once

#include "upgrader/package_install.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace xylp {

// Where the installer recorded installing the product for this user: on Windows the value
// InstallFolder of HKCU\Software\xylp\xylp_ssq, which the package writes and its removal deletes.
// Empty when the product is not installed, and elsewhere than on Windows.
QString recordedInstallFolder();

// Rows of a package's Directory table, and of its File table with the directory and attributes of
// each file's component.
struct PackageDirectory {
    QString id, parent, defaultDir;
};
struct PackageFileRow {
    QString key, fileName, directory;
    int componentAttributes = 0;
    qint64 size = 0;
};
// A file of the package (its key in the File table and in the cabinet), its path relative to the
// install folder and its size.
using ProgramFile = IncomingFile;

// The component attribute of the user's files: installed only where there is none.
inline constexpr int kNeverOverwrite = 128;

// The folders below installDir (a directory's id), relative to it, by the directories' target names.
QStringList packageFolders(const std::vector<PackageDirectory>& directories, const QString& installDir);

// What the package writes into a copy in folder: every file below installDir at its path relative
// to it (the directories' target names and the files' long names), in the order of the rows, except
// a user's file (its component never overwritten) that folder already holds. A file outside
// installDir is not the folder's.
std::vector<ProgramFile> programFilePlan(const std::vector<PackageDirectory>& directories,
                                         const std::vector<PackageFileRow>& files, const QString& installDir,
                                         const QString& folder);

// Why a package cannot be used, in words naming the name: a name of a folder or a file in its tables
// (each of "short|long", the target and the source of a folder) that is no plain name of a file
// on Windows: empty, holding a drive's or stream's ':', a path separator, a control character or
// one of <>"|?*, ending in a dot or a blank, or a device's name (CON, PRN, AUX, NUL, COM1-9,
// LPT1-9, with any extension, in any case). A folder's name may be "." (the folder above it).
// Empty when every name is plain.
QString packageNameFault(const std::vector<PackageDirectory>& directories, const std::vector<PackageFileRow>& files);

// Why relative is no name of a file or folder inside a program folder, in words: a root, a "." or a
// ".." (named as not in the folder), or a name of it between its "/" that packageNameFault would
// refuse (so no drive, no "\"). Empty when every name is plain.
QString relativePathFault(const QString& relative);

// The record of the program files a copy holds from its last upgrade (installProgramFiles): one
// path a line, relative to the folder.
inline const QString kProgramFilesRecord = QStringLiteral("program_files.txt");

// True when relative (a path inside a program folder) is one of the program's own files there, the
// one list of what it writes into its folder itself or at the user's request: its databases
// (data/*.db, with SQLite's files beside them), the history the update keeps (data/data_ssq.bak),
// the ticket files FLT.RND and TEMP.RND, the hologram's export Temp_data.txt, saved schemes (*.flt
// anywhere), the tickets and the analysis saved under the names the program proposes in the folder
// (*投注结果.txt, 星渊罗盘双色球版数据.txt), a file being written beside the one it replaces (*.<8 hex digits>.part) and whatever
// is in tzh/, pf/, ycsz/ and temp/. No course touches one. Letter case ignored.
bool isMadeByProgram(const QString& relative);
// True when relative is a name the program's package ships into its folder (and so the only kind
// of file a course writes where the folder had none): the two programs (xylp_ssq, xylpssq_sj, with
// ".exe" on Windows; no other program) and their libraries (*.dll, lib*.so*), qt.conf, Qt's plugin and text folders, the wheel tables
// (MATRIX/S6/*.db), picture/, data/ver.txt, data/pmd.txt, data/upgrade_key.pub, the user's shipped
// files and program_files.txt; never one of the program's own files (isMadeByProgram). A file of
// any other name (one the user saved in the folder) is never taken for a file a course wrote.
// Letter case ignored.
bool isShippedName(const QString& relative);
// True when relative is a file no upgrade or undoing of one may write over or remove: one of the
// user's files among the shipped ones (packaging/user_files.txt; put in only where the folder has
// none) or one the program makes (isMadeByProgram). Letter case ignored.
bool isUsersFile(const QString& relative);

// Why the package's program files cannot go into folder, in words, found before anything is closed
// or written: a name packageNameFault refuses, two files for one path (letter case ignored), or too
// little space on the disk (spaceFault). Empty when they can.
QString programFilesFault(const std::vector<PackageDirectory>& directories, const std::vector<PackageFileRow>& files,
                          const QString& installDir, const QString& folder);

// The files this version of the program ships into its folder, as the build listed its release:
// each path relative to the folder ("/" between names), sorted; none of the user's files nor of
// the program's own (isUsersFile). Built into the programs, so that the version that wrote a
// record knows which of its names are its files whatever the record says. Empty where the build
// made no release (a build for Linux, a first build for Windows before its release is listed).
const QStringList& builtInShippedFiles();

// Puts the package's program files (programFilePlan) and folders (packageFolders) into folder all
// or nothing (putFilesInPlace), write giving each file's content by its key. A package that
// programFilesFault refuses is refused whole: false with the message, nothing written. The program
// files (not the user's) are recorded in program_files.txt of the folder with them, each with the
// SHA-256 of the bytes written (a line "<path>\t<hex digest>", the record synced to the disk). A
// file the record of the last upgrade names that this package no longer has is removed with the
// course only while it is that upgrade's: a plain relative path (relativePathFault), one of the
// files the recorded version ships (recordedVersionFiles, letter case ignored: the course runs in
// that version's upgrade program, so its built-in list), no user's file (isUsersFile, the package's
// never-overwritten ones), a name the package ships (isShippedName), no link on its way or at its
// end, one name only (no hard link to it), and still holding the recorded bytes. A line without a
// digest (a record of an older version) removes nothing.
bool installProgramFiles(const std::vector<PackageDirectory>& directories, const std::vector<PackageFileRow>& files,
                         const QString& installDir, const QString& folder, const WriteStagedFiles& write,
                         QString* message, const RenameStep& rename = systemRename(),
                         const QStringList& recordedVersionFiles = builtInShippedFiles());

// Writes the program files of the installer package into folder with installProgramFiles, each
// file's content taken from the package's embedded cabinets (read in memory, never under a name of
// the package's). True when every file is in place; otherwise false with message naming the file
// and the cause, the folder as it was. Windows only (Windows Installer's database functions and
// the cabinet functions read the package); elsewhere false.
bool writePackageFiles(const QString& package, const QString& folder, QString* message);

// After the installer has installed package into folder (the installed copy): every program file
// of the package there (not the user's files) is compared with the package's own bytes, and each
// that is missing or other (one the installer could not replace because a process held it) is put
// right with repairFiles, the package's files taken out of its cabinets into scratch (a folder made
// for it, on the folder's disk, and removed again). True when every program file is the package's,
// with repaired naming those put right; otherwise false with message naming what is not and why.
// Windows only (the cabinet functions read the package); elsewhere true, nothing done.
bool repairInstalledProgramFiles(const QString& package, const QString& folder, const QString& scratch, QStringList* repaired,
                                 QString* message);

// programFilesFault for an installer package written into folder by writePackageFiles, its tables
// read without its cabinets. Windows only; elsewhere empty (nothing is written there).
QString packageFilesFault(const QString& package, const QString& folder);

// The value of property name in the Property table of an installer package; empty when the package
// cannot be read or has no such property, and elsewhere than on Windows.
QString packageProperty(const QString& package, const QString& name);

// The version of the product an installer package installs (its ProductVersion property, as
// "2.3.1"). Windows only (Windows Installer's database functions read it); nothing elsewhere, and
// nothing when the package cannot be read or names no version.
std::optional<QString> packageProductVersion(const QString& package);

}  // namespace xylp
