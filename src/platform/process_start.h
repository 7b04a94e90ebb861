// Starting programs: a program with an argument list (never a command line), an installer whose end
// its starter can wait for, and the desktop's own launch, opening a file or an address with its
// default program (the one opener: the windows reach it as Shell, platform/ui/shell.h). Tests
// install a ProcessStart::Script that records each launch instead of performing it; the checks
// before a launch (file present, program runnable, address allowed) stay real.
#pragma once

#include "platform/file_acts.h"
#include "platform/scripted_seam.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace xylp {

// The installer a hand-off started and left running (msiexec, for the installed copy on Windows),
// known until it ends. Destroying this lets go of it, never ends it: nothing of it is left behind
// once it ends (on Windows its handle is closed; elsewhere the ended child is reaped, at once or
// when it ends).
class InstallerRun {
public:
    InstallerRun() = default;
    ~InstallerRun();
    InstallerRun(InstallerRun&& other) noexcept;
    InstallerRun& operator=(InstallerRun&& other) noexcept;
    InstallerRun(const InstallerRun&) = delete;
    InstallerRun& operator=(const InstallerRun&) = delete;

    // Whether a hand-off left an installer running (it may have ended since).
    bool started() const;
    // Whether it has ended (true when none was started).
    bool ended();
    // Returns once it has ended, however (finished, cancelled, killed).
    void wait();

private:
    friend class ProcessStart;
    void letGo();
#ifdef _WIN32
    FileHandle process_;  // its process handle, owned (closed as any handle of the system's)
#else
    long long pid_ = 0;  // a child of this process
    bool reaped_ = false;
#endif
};

class ProcessStart {
public:
    // Starts program with the given arguments in workdir (empty: the program's own folder) and does
    // not wait for it. On failure returns false and, when message is given, sets it to a text naming
    // the program and the cause.
    static bool start(const QString& program, const QStringList& arguments = {},
                      const QString& workdir = QString(), QString* message = nullptr);

    // Opens a local file, or an address with the scheme http, https, mailto or file, with the
    // desktop's default program (on Windows the shell's, elsewhere xdg-open's), and does not wait.
    // On failure returns false and, when message is given, sets it to a text naming the file and
    // the cause. While a Script lives, it is recorded as an open.
    static bool open(const QString& fileOrUrl, QString* message = nullptr);

    struct Call {
        enum class Kind { Open, Start, Install } kind = Kind::Open;
        QString target;         // the file or address opened, the program started, the package installed
        QStringList arguments;  // Start: its arguments; Install: the folder installed into
        QString workdir;        // Start only
    };

    // While a Script lives, launches that pass their checks are recorded and reported as done.
    class Script : public ScriptedSeam<Script> {
    public:
        const std::vector<Call>& calls() const { return calls_; }
        // From now on every open or install is recorded and fails, with a message naming the target
        // and cause.
        void failOpens(const QString& cause) { openFailure_ = cause; }
        // From now on every install that is recorded is reported done with note as its message (as
        // writing a package's files into the folder reports what it found on the way).
        void noteInstalls(const QString& note) { installNote_ = note; }
        // From now on every install that is recorded also starts program with arguments, a real
        // process, as the installer the hand-off leaves running.
        void runInstaller(const QString& program, const QStringList& arguments)
        {
            installer_ = program;
            installerArguments_ = arguments;
        }

    private:
        friend class ProcessStart;
        std::vector<Call> calls_;
        QString openFailure_;
        QString installNote_;
        QString installer_;
        QStringList installerArguments_;
    };

    // Records an install of package into folder in the current Script (one lives) and answers as
    // the script says: the upgrader's hand-off of a package (upgrader/package_handoff.h) in tests.
    static bool scriptedInstall(const QString& package, const QString& folder, QString* message, InstallerRun* installer);

    // Starts program, a child of this process that is let run, and gives its process to installer
    // (when given, else lets go of it). No handle of this program is passed on. On Windows the
    // arguments are written out as the program reads them (an installer reads NAME="value").
#ifdef _WIN32
    static bool startInstaller(const QString& program, const QString& nativeArguments, const QString& workdir, InstallerRun* installer);
#else
    static bool startInstaller(const QString& program, const QStringList& arguments, InstallerRun* installer);
#endif

private:
    // Records an open or install in the current script (one lives) and answers as the script says;
    // shown is the target as a message names it.
    static bool scriptedOpen(const Call& call, const QString& shown, QString* message, InstallerRun* installer = nullptr);
};

}  // namespace xylp
