// The upgrade program never moves the files of a program folder while it runs from that folder: on
// Windows a program and the libraries it has loaded cannot be replaced while it runs, and a path
// emptied to free one could stay empty (the process killed between the two renames) with nothing
// left able to start and put it back. Started from a program folder, the upgrade program copies
// itself and what it loads (its run copy) into a fresh folder of the user's outside the program
// folder, starts the copy with the program folder named in its arguments, and ends; the copy works
// on the named folder and loads nothing from it. Earlier run copies go at the next start.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace xylp {
class SingleInstance;
}

namespace xylp::upgrader {

// "--program-folder <folder>": the program folder a run copy works on.
inline const QString kProgramFolderArgument = QStringLiteral("--program-folder");

// A run copy's folder: this name and six characters, in runCopiesPlace().
inline const QString kRunCopyPrefix = QStringLiteral("upgrade-run-");

// Whether the upgrade program runs from a run copy: on Windows, where a running program's files
// cannot be replaced. Elsewhere a running program's files are replaced by renaming over them, and
// the program runs where it was started (a start that names its folder works on that one too).
#ifdef _WIN32
inline constexpr bool kRunsFromCopy = true;
#else
inline constexpr bool kRunsFromCopy = false;
#endif

// The two programs' files in a program folder.
#ifdef _WIN32
inline const QString kWorkstationProgram = QStringLiteral("xylp_ssq.exe");
inline const QString kUpgradeProgram = QStringLiteral("xylpssq_sj.exe");
#else
inline const QString kWorkstationProgram = QStringLiteral("xylp_ssq");
inline const QString kUpgradeProgram = QStringLiteral("xylpssq_sj");
#endif

// What a start of the upgrade program was asked: the program folder it works on (the one named by
// kProgramFolderArgument, otherwise programDir, the folder its program file is in) and the other
// arguments, in their order, without the program's own name. A start naming the folder its own
// program file is in is no run copy's (named false). The folder named twice is no start: fault says
// so.
struct ProgramStart {
    QString programFolder;
    QStringList arguments;
    bool named = false;  // the folder was named: this start is a run copy
    QString fault;       // why the arguments name no one folder; empty when they do
};
ProgramStart readProgramStart(const QStringList& arguments, const QString& programDir);

// True when folder is a program folder of this product: both programs are files there (no link),
// and its upgrade program holds the bytes of runningProgram (the upgrade program started, a run copy
// made from that very file): a folder of two files so named (empty, or another program) is none.
// The upgrade program works on no other folder.
bool isProgramFolder(const QString& folder, const QString& runningProgram);

// The arguments a run copy is started with: the program folder named, then the start's own.
QStringList runCopyArguments(const QString& programFolder, const QStringList& arguments);

// The files of programFolder a run copy is made of, relative to it: the program itself
// (programName), the libraries beside it (*.dll), qt.conf, Qt's plugins (*.dll in the plugin
// folders the release ships) and Qt's texts (translations/*.qm). Plain files only: no link, and
// nothing else of the folder (no file of the user's or one the program makes).
QStringList runCopyFiles(const QString& programFolder, const QString& programName);

// Qt's platform plugin, without which the program shows no window (the run copy is made on Windows).
inline const QString kPlatformPlugin = QStringLiteral("platforms/qwindows.dll");

// What a run copy of programFolder would lack that the program needs to start, in words naming it;
// empty when nothing: the program itself as a plain file, each file of the copy's kind that is a
// link or lies in a linked folder (runCopyFiles leaves it out), and Qt's platform plugin.
QString runCopyLack(const QString& programFolder, const QString& programName);

// Where run copies are made: the folder xylp_ssq in the user's private instance folder (on
// Windows the local application data folder), made when missing. Empty, with why saying so, when
// it cannot be had.
QString runCopiesPlace(QString* why = nullptr);

// Makes a run copy in place: a folder of a new random name (kRunCopyPrefix and six characters),
// open to its owner only, holding each of files copied from programFolder at its relative path.
// Returns the folder; empty when anything of it cannot be made (disk full ...), with cause naming
// what, and nothing of it left.
QString makeRunCopy(const QString& programFolder, const QStringList& files, const QString& place, QString* cause);

// The lock a run copy holds for as long as it runs (its title; keyed by the copy's folder), so
// that no start removes a copy in use.
inline const QString kRunCopyLockTitle = QStringLiteral("xylpssq_sj run copy");

// Removes the run copies in place that no running copy holds (kRunCopyLockTitle): only folders of
// our own naming, directly in place, never through a link (a link found inside goes itself; what
// it leads to is never touched). A file that cannot be removed stays.
void removeEarlierRunCopies(const QString& place);

// A start of the upgrade program from programFolder (its program file named programName), started
// with arguments: the run copies earlier starts left go, a new one is made in place and started
// with runCopyArguments, its working folder its own; this returns true once the copy holds its
// lock. False, with cause, when the copy would lack what the program needs (runCopyLack: nothing is
// made or started), when the copy cannot be made or started (nothing of it is left then), or
// when it has not taken its lock within waitMs (its folder stays for a copy that starts late). Earlier copies are removed and the new one made under a lock of place, so that no
// start removes a copy another start has just made.
bool startRunCopy(const QString& programFolder, const QString& programName, const QStringList& arguments,
                  const QString& place, QString* cause, int waitMs = 10000);

// A run copy's first act: takes its lock (trying again for up to waitMs while the start that made
// it looks at it). The lock is held until the returned object goes; null when it could not be had.
std::unique_ptr<SingleInstance> holdRunCopy(const QString& runFolder, int waitMs = 10000);

}  // namespace xylp::upgrader
