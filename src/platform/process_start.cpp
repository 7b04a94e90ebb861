#include "platform/process_start.h"

#include "platform/conventions.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#else
#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
extern char** environ;
#endif

namespace xylp {

namespace {

bool refuse(QString* message, const QString& text)
{
    if (message) *message = text;
    return false;
}

bool looksLikeAddress(const QString& text)
{
    return text.contains(QLatin1String("://")) || text.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
}

// Hands target (a local file's absolute path, or an address) to the desktop's opener, which opens it
// with its default program; false when none takes it.
bool openWithDefaultProgram(const QString& target)
{
#ifdef _WIN32
    // (The default verb of the file's or the scheme's program; a result above 32 is a success.)
    const std::wstring wide = target.toStdWString();
    return reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, nullptr, wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL)) > 32;
#else
    return QProcess::startDetached(QStringLiteral("xdg-open"), {target});
#endif
}

}  // namespace

InstallerRun::~InstallerRun() { letGo(); }

InstallerRun::InstallerRun(InstallerRun&& other) noexcept { *this = std::move(other); }

#ifdef _WIN32
InstallerRun& InstallerRun::operator=(InstallerRun&& other) noexcept
{
    process_ = std::move(other.process_);
    return *this;
}

void InstallerRun::letGo() { process_.close(); }

bool InstallerRun::started() const { return process_.isOpen(); }

bool InstallerRun::ended() { return !process_.isOpen() || WaitForSingleObject(process_.native(), 0) != WAIT_TIMEOUT; }

void InstallerRun::wait()
{
    if (process_.isOpen()) WaitForSingleObject(process_.native(), INFINITE);
}

// Starts program with its arguments written out, in workdir (the installer reads a property as
// NAME="value"); its process goes to installer, or is let go of.
bool ProcessStart::startInstaller(const QString& program, const QString& nativeArguments, const QString& workdir,
                                  InstallerRun* installer)
{
    const std::wstring application = QDir::toNativeSeparators(program).toStdWString();
    std::wstring commandLine = (QLatin1Char('"') + QDir::toNativeSeparators(program) + QStringLiteral("\" ") + nativeArguments).toStdWString();
    const std::wstring folder = QDir::toNativeSeparators(workdir).toStdWString();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // No handle of this program is passed on (its locks stay its own).
    if (!CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        workdir.isEmpty() ? nullptr : folder.c_str(), &startup, &started))
        return false;
    CloseHandle(started.hThread);
    FileHandle process(started.hProcess);
    if (installer) installer->process_ = std::move(process);
    return true;
}
#else
InstallerRun& InstallerRun::operator=(InstallerRun&& other) noexcept
{
    if (this != &other) {
        letGo();
        pid_ = std::exchange(other.pid_, 0);
        reaped_ = std::exchange(other.reaped_, false);
    }
    return *this;
}

void InstallerRun::letGo()
{
    // An ended child is reaped now; one still running is waited for off this thread, so that it
    // ends as no zombie either way.
    // (No thread to be had, it is left as it was: letting go never throws.)
    if (!ended()) {
        try {
            std::thread([pid = pid_t(pid_)] {
                while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
                }
            }).detach();
        } catch (const std::system_error&) {
        }
    }
    pid_ = 0;
    reaped_ = false;
}

bool InstallerRun::started() const { return pid_ > 0; }

bool InstallerRun::ended()
{
    if (pid_ <= 0 || reaped_) return true;
    const pid_t done = ::waitpid(pid_t(pid_), nullptr, WNOHANG);
    reaped_ = done == pid_t(pid_) || (done < 0 && errno == ECHILD);
    return reaped_;
}

void InstallerRun::wait()
{
    while (pid_ > 0 && !reaped_) {
        const pid_t done = ::waitpid(pid_t(pid_), nullptr, 0);
        reaped_ = done == pid_t(pid_) || (done < 0 && errno != EINTR);
    }
}

// Starts program with its arguments, a child of this process; it goes to installer, or is let go of.
bool ProcessStart::startInstaller(const QString& program, const QStringList& arguments, InstallerRun* installer)
{
    std::vector<QByteArray> texts{QFile::encodeName(program)};
    for (const QString& argument : arguments) texts.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    InstallerRun started;
    started.pid_ = pid;
    if (installer) *installer = std::move(started);
    return true;
}
#endif

bool ProcessStart::open(const QString& fileOrUrl, QString* message)
{
    QUrl url;
    const bool address = looksLikeAddress(fileOrUrl);
    const QString shown = address ? fileOrUrl : shownPath(fileOrUrl);
    if (address) {
        url = QUrl(fileOrUrl, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || !(scheme == u"http" || scheme == u"https" || scheme == u"mailto" || scheme == u"file"))
            return refuse(message, QStringLiteral("无法打开“%1”：地址无效。").arg(shown));
    } else {
        url = QUrl::fromLocalFile(QFileInfo(fileOrUrl).absoluteFilePath());
    }
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return refuse(message, QStringLiteral("无法打开“%1”：文件不存在。").arg(shown));

    if (Script::current()) return scriptedOpen(Call{Call::Kind::Open, fileOrUrl, {}, {}}, shown, message);
    // A file by its path as the system writes it, an address as the web writes it.
    if (!openWithDefaultProgram(url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toString(QUrl::FullyEncoded)))
        return refuse(message, QStringLiteral("无法打开“%1”：没有可用的默认程序。").arg(shown));
    return true;
}

bool ProcessStart::scriptedInstall(const QString& package, const QString& folder, QString* message, InstallerRun* installer)
{
    return scriptedOpen(Call{Call::Kind::Install, package, {folder}, {}}, shownPath(package), message, installer);
}

bool ProcessStart::scriptedOpen(const Call& call, const QString& shown, QString* message, InstallerRun* installer)
{
    Script* script = Script::current();
    script->calls_.push_back(call);
    if (!script->openFailure_.isEmpty())
        return refuse(message, QStringLiteral("无法打开“%1”：%2").arg(shown, script->openFailure_));
    if (call.kind == Call::Kind::Install && message && !script->installNote_.isEmpty()) *message = script->installNote_;
    if (call.kind != Call::Kind::Install || script->installer_.isEmpty()) return true;
#ifdef _WIN32
    QStringList quoted;
    for (const QString& argument : script->installerArguments_)
        quoted << (argument.contains(u' ') ? QLatin1Char('"') + argument + QLatin1Char('"') : argument);
    const bool started = startInstaller(script->installer_, quoted.join(u' '), QString(), installer);
#else
    const bool started = startInstaller(script->installer_, script->installerArguments_, installer);
#endif
    return started || refuse(message, QStringLiteral("无法打开“%1”：安装程序没有启动。").arg(shown));
}

bool ProcessStart::start(const QString& program, const QStringList& arguments, const QString& workdir, QString* message)
{
    const QFileInfo info(program);
    if (!info.exists())
        return refuse(message, QStringLiteral("无法启动“%1”：文件不存在。").arg(shownPath(program)));
    if (!info.isFile() || !info.isExecutable())
        return refuse(message, QStringLiteral("无法启动“%1”：不是可执行的程序。").arg(shownPath(program)));
    const QString folder = workdir.isEmpty() ? info.absolutePath() : workdir;

    if (Script::current()) {
        Script::current()->calls_.push_back(Call{Call::Kind::Start, program, arguments, folder});
        return true;
    }
    if (!QProcess::startDetached(info.absoluteFilePath(), arguments, folder))
        return refuse(message, QStringLiteral("无法启动“%1”。").arg(shownPath(program)));
    return true;
}

}  // namespace xylp
