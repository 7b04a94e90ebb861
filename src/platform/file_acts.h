// The file acts the program's own safe file handling is built of (the upgrade's course, replacing a
// user's file, the instance lock), each written once: what is at a path, whether it is a link,
// which file it is, an open file of the system's that closes itself, bringing a file and a rename
// onto the disk, and the path as Windows' own calls take it.
#pragma once

#include "platform/scripted_seam.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <string>

class QFile;

namespace xylp {

#ifdef _WIN32
// path as Windows' wide calls take it: native separators, and an absolute path with the "\\?\"
// prefix ("\\?\UNC\" for a share) so that no call stops at 260 characters. A relative path is
// made absolute first.
std::wstring widePath(const QString& path);
#endif

// What the name path itself is, a link never followed. Any symbolic link is a link, and on Windows
// any reparse point (a junction, a mount point, any other kind) is one too. Other is anything
// else that is there (a FIFO, a socket, a device).
enum class PathKind { Nothing, File, Folder, Link, Other };
PathKind pathKind(const QString& path);

// True when the name path is a link by pathKind's rule.
inline bool isLink(const QString& path) { return pathKind(path) == PathKind::Link; }

// Removes what is at path: a folder with everything in it, a file (a read-only one too), a link
// (by pathKind's rule: any reparse point, a junction too) as itself, never what it leads to,
// wherever in the tree it is found. True when nothing is left at path.
bool removeTree(const QString& path);

// True when anything is at path: a file, a folder, a link (even one leading nowhere), anything.
inline bool pathTaken(const QString& path) { return pathKind(path) != PathKind::Nothing; }

// Which file the file system knows at path: its volume (the device; on Windows the volume serial
// number) and its index (the inode; on Windows the file index), with its kind and how many names
// it has. Follow::Links looks through every link on the way and at the end; Follow::None takes a
// link at the end as itself (kind Link). known is false when nothing can be read there (errno, on
// Windows GetLastError(), then says why).
// readOnly: nobody may write it (on Windows its read-only attribute; elsewhere no write permission
// for anyone).
struct FileIdentity {
    bool known = false;
    PathKind kind = PathKind::Nothing;
    quint64 volume = 0, index = 0, links = 0;
    bool readOnly = false;
};
enum class Follow { None, Links };
FileIdentity fileIdentity(const QString& path, Follow follow);

// A file (or folder) the system has open for this program, owned: closed when this goes, or when
// another is put in its place. It moves, never copies. On Windows it holds a HANDLE (closed with
// CloseHandle; INVALID_HANDLE_VALUE and null are no file), elsewhere a file descriptor (-1 is none).
// (On Windows it owns any other handle CloseHandle closes as well: a started process's.)
class FileHandle {
public:
#ifdef _WIN32
    using Native = void*;
#else
    using Native = int;
#endif
    FileHandle() = default;
    // Takes native over (what an open call returned, a failure too: then isOpen() is false).
    explicit FileHandle(Native native) : native_(native) {}
    ~FileHandle() { close(); }
    FileHandle(FileHandle&& other) noexcept : native_(other.release()) {}
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool isOpen() const;
    // The system's own value, still owned here: for the system's calls on it.
    Native native() const { return native_; }
    // Closes the file now (nothing when none is open). The error the system told last (errno, on
    // Windows GetLastError()) stays what it was before.
    void close();

private:
    Native release();
#ifdef _WIN32
    Native native_ = nullptr;
#else
    Native native_ = -1;
#endif
};

// Which file an open file is, as fileIdentity tells it.
FileIdentity openFileIdentity(const FileHandle& file);
#ifndef _WIN32
// The same of any open descriptor, one a QFile keeps too.
FileIdentity openFileIdentity(int fd);
#endif

#ifdef _WIN32
// A new file at path, never one that is there (nothing is made then), open for writing through the
// handle returned and shared with nobody while it is open. NewFile::ReadOnly makes it read-only
// from the start: only this handle may write it. No file open when it cannot be made
// (GetLastError() says why).
enum class NewFile { Writable, ReadOnly };
FileHandle createNewFile(const QString& path, NewFile made);

// The file at path opened for reading and shared for reading only, a link at the end taken as
// itself (never followed): while the handle is open nobody may write, rename or delete it. No file
// open when it cannot be opened.
FileHandle openHeldForReading(const QString& path);

// Writes the size bytes at data through the open file, in as many pieces as that takes; false when
// any of them cannot be written (GetLastError() says why).
bool writeAll(const FileHandle& file, const char* data, qint64 size);

// Reads up to max bytes from where the open file stands into data: how many it read (0 at its end),
// -1 when it cannot be read.
qint64 readSome(const FileHandle& file, char* data, qint64 max);

// The size in bytes of the open file; -1 when it cannot be read.
qint64 openFileSize(const FileHandle& file);

// Removes the file at path, a read-only one too (never a folder); true when it has gone.
bool removeFile(const QString& path);

// The path of the file or folder at path with each name in its short (8.3) form where it has one,
// as Windows gives it (in native separators, not prefixed, however long the path); empty when it
// cannot be read.
QString shortPathName(const QString& path);
#endif

// Leaves a folder this program has just made open to its owner only, and everything made in it
// later: on Windows one entry of full access for its owner, none taken from the folder above; elsewhere
// no access for group or others (QTemporaryDir makes it so already). False when that fails or no
// folder is at path.
bool restrictToOwner(const QString& folder);

// True when a and b are known and are one file.
bool sameFile(const FileIdentity& a, const FileIdentity& b);

// The folder at path as the file system knows it, through every link and junction on the way, as
// text: what names one folder however its path is written (a link, a junction, a subst drive, a
// short name, another letter case, another drive letter). Empty when it cannot be read (nothing
// there, not a folder, no access).
QString folderIdentity(const QString& path);

// Brings what was written to file (open for writing, flushed) onto the disk; false when that
// fails, with the cause in cause when given.
bool syncFile(QFile& file, QString* cause = nullptr);

// Brings the content of the file at path onto the disk; false, with the cause, when that fails.
bool syncFileAt(const QString& path, QString* cause = nullptr);

#ifdef _WIN32
// Brings what was written through the open file onto the disk; false, with the cause, when that
// fails.
bool syncFile(const FileHandle& file, QString* cause = nullptr);
#endif

// Brings the names in the folder at path onto the disk (a rename in it survives a power cut once
// this returns true). Windows keeps names on the disk by itself (renames there are written
// through): true at once. False where the system refuses (some file systems do).
bool syncFolder(const QString& path);

// Renames from to to in one step, replacing a file there; the rename is on the disk when this
// returns true (on Linux the folders of both names are synced). False with the cause.
bool renameReplacing(const QString& from, const QString& to, QString* cause);

// A second name link for the file at existing (a hard link), on the disk of both; false with the
// cause where the disk has none (FAT, exFAT) or the system refuses.
bool makeHardLink(const QString& existing, const QString& link, QString* cause = nullptr);

// While one lives, makeHardLink fails as on a disk without hard links (FAT, exFAT), for tests of
// what is done there instead.
class HardLinksRefused : public ScriptedSeam<HardLinksRefused> {
public:
    HardLinksRefused() = default;
};

// How the file system compares names: letter case ignored on Windows, kept elsewhere.
Qt::CaseSensitivity nameCase();

// True when the last name of path (which is there) is the name the file system keeps for it, not
// the short (8.3) form of another one, which could name a file by a name no list holds (Windows);
// false when that cannot be read. Elsewhere always true: no file has a second spelling.
bool spelledAsItsOwnName(const QString& path);

// The names of the files this process has loaded: its own program and every library, each its file
// name alone in lower case.
QStringList loadedModuleNames();

// The cause of a failed file operation in words: a system error code (GetLastError() on Windows,
// errno elsewhere).
QString fileErrorCause(int code);

// While one lives, every folder syncFolder is asked to sync is noted in it (for tests: a rename
// whose folder is never synced is lost in a power cut, which no test can cause).
class FolderSyncsSeen : public ScriptedSeam<FolderSyncsSeen> {
public:
    FolderSyncsSeen() = default;
    // The folders synced so far, each as given, oldest first.
    const QStringList& folders() const { return folders_; }

private:
    friend bool syncFolder(const QString&);
    QStringList folders_;
};

}  // namespace xylp
