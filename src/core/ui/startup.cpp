#include "core/ui/startup.h"

#include "core/databases.h"
#include "core/ui/main_window.h"
#include "platform/close_channel.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/status_window.h"
#include "platform/single_instance.h"
#include "platform/start_log.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QTimer>

namespace xylp {

namespace {

// Whether the folder's upgrade program holds its lock (an upgrade, or the installer it handed the
// package to, is at work on the folder).
bool upgradeUnderWay(const QString& programFolder)
{
    SingleInstance upgrade(kUpgradeProgramTitle, programFolder);
    return !upgrade.tryAcquire() && upgrade.obstacle().isEmpty();
}

}  // namespace

// The start's one status window: it shows from the moment the start holds the folder's lock until
// the main window shows, and goes the moment any other window or box of the start is about to show
// (a box asked from deep in the load as much as the main window), so no key meant for that one
// comes to it. Only what it says shows it again.
class Workstation::StartStatus : public QObject {
public:
    StartStatus() : window_(kStartingText) { qApp->installEventFilter(this); }
    ~StartStatus() override { qApp->removeEventFilter(this); }
    void say(const QString& text) { window_.say(text); }
    bool isVisible() const { return window_.isVisible(); }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // The show event comes before the window system shows the window.
        if (event->type() == QEvent::Show && object != &window_ && object->isWidgetType() &&
            static_cast<QWidget*>(object)->isWindow())
            window_.hide();
        return false;
    }

private:
    StatusWindow window_;
};

Workstation::Workstation(StartupOptions options, QObject* parent)
    : QObject(parent), options_(std::move(options)), state_()
{
    state_.program_folder = options_.programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                             : options_.programFolder;
    state_.settings = SettingsStore(options_.settingsRoot);
}

Workstation::~Workstation()
{
    closeAll();
}

bool Workstation::start()
{
    instance_ = std::make_unique<SingleInstance>(kProductTitle, state_.program_folder);
    // A copy of this folder whose lock file was removed meanwhile still answers on its close channel
    // (with its own answer: anything else listening there is no copy).
    const bool acquired = instance_->tryAcquire();
    logStartStep(acquired ? "instance lock taken" : "instance lock held elsewhere");
    const bool answered = acquired && CloseChannel::answers(kProductTitle, state_.program_folder);
    if (acquired) logStartStep(answered ? "close channel answered" : "close channel silent");
    if (!acquired || answered) {
        // A refused start holds nothing while its box shows: a lock taken at a path the running copy
        // lost is its again at its next look.
        const QString obstacle = instance_->obstacle();
        instance_.reset();
        // Something at the lock's path that is not a running copy is named, never taken for one.
        if (!acquired && !obstacle.isEmpty())
            MsgBox::show(nullptr, obstacle + QStringLiteral("程序没有启动。"), MsgBox::Buttons::Ok, MsgBox::Icon::Critical,
                         QStringLiteral("系统提示"));
        else if (upgradeUnderWay(state_.program_folder)) {
            // Ending a task now would end the upgrade that keeps the folder while its files are
            // replaced: the user is asked to wait instead. This process holds its own program and
            // libraries for as long as it shows anything, and the installer cannot replace a held
            // file: the upgrade program says it (its own files moved aside for the installer) and
            // this start ends at once. Only an upgrade program that does not answer that it heard
            // the knock (one of an earlier version) leaves it to this box.
            if (!CloseChannel::answers(kUpgradeProgramTitle, state_.program_folder) ||
                !CloseChannel::requestClose(kUpgradeProgramTitle, state_.program_folder))
                MsgBox::show(nullptr, QStringLiteral("正在升级，请稍候"), MsgBox::Buttons::Ok, MsgBox::Icon::Information,
                             QStringLiteral("系统提示"));
        }
        else
            MsgBox::show(nullptr, QStringLiteral("该程序已经处于运行状态!请使用Ctrl+Alt+Del键关闭此任务。"),
                         MsgBox::Buttons::Ok, MsgBox::Icon::Information, QStringLiteral("系统提示"));
        return false;
    }
    // A window within moments of the start, whatever the recovery and the build have to do.
    status_ = std::make_unique<StartStatus>();
    logStartStep("status window shown");
    // Under the lock: a start meanwhile is refused, and nothing reads the folder before it is whole.
    if (options_.recoverUpgrade) {
        QString notice;
        const bool goOn = options_.recoverUpgrade(state_.program_folder, &notice,
                                                  [this](const QString& text) { status_->say(text); });
        logStartStep(goOn ? "upgrade recovery done" : "upgrade recovery ended the start");
        if (status_->isVisible()) status_->say(kStartingText);
        if (!notice.isEmpty())
            MsgBox::show(nullptr, notice, MsgBox::Buttons::Ok, MsgBox::Icon::Warning, QStringLiteral("系统提示"));
        if (!goOn) {
            status_.reset();
            instance_.reset();
            return false;
        }
    }
    closeChannel_ = new CloseChannel(kProductTitle, state_.program_folder, this);
    connect(closeChannel_, &CloseChannel::closeRequested, this, [this] {
        emit closeRequested();
        closeAll();
    });
    // Without its channel the program runs all the same, but no upgrade can ask it to close: what
    // keeps the channel from being made is named, once (the looks below go on trying quietly).
    lockLostTold_ = !closeChannel_->listen();
    if (lockLostTold_)
        MsgBox::show(nullptr, closeChannel_->obstacle() + QStringLiteral("程序照常运行，但升级程序无法通知它退出。"),
                     MsgBox::Buttons::Ok, MsgBox::Icon::Warning, QStringLiteral("系统提示"));
    // The lock's file, its close channel or their folder may be removed while the program runs (by
    // hand, by a cleaner of old temporary files): they are made again at the next look.
    auto* lockPoll = new QTimer(this);
    connect(lockPoll, &QTimer::timeout, this, &Workstation::keepLock);
    lockPoll->start(kLockKeepMs);

    // The reduction engine keeps its current ticket file under this number.
    state_.ticket_file_no = 1;
    prepareData();
    logStartStep("databases ready");
    const bool shown = showMainWindow();
    logStartStep(shown ? "main window shown" : "main window not shown");
    status_.reset();
    return shown;
}

void Workstation::keepLock()
{
    const bool lockKept = instance_->keep();
    if (lockKept && closeChannel_->keep()) {
        lockLostTold_ = false;
        lockMisses_ = 0;
        return;
    }
    // A start that is being refused holds the lock's new file for a moment (until the running copy
    // has answered it): only a loss that lasts four looks in a row (two seconds) is told.
    constexpr int kLookedLostTold = 4;
    if (++lockMisses_ < kLookedLostTold || lockLostTold_) return;  // the next looks go on trying
    // Without its lock another copy may start on the folder while this one runs, and without its
    // channel no upgrade can ask it to close: the user is told so, once.
    lockLostTold_ = true;
    const QString cause = !lockKept ? (instance_->obstacle().isEmpty()
                                           ? QStringLiteral("锁文件被移走期间，另一个程序取得了这个程序文件夹的锁。")
                                           : instance_->obstacle())
                                    : closeChannel_->obstacle();
    MsgBox::show(nullptr,
                 QStringLiteral("程序的锁文件或关闭通道被移走后无法重新建立：") + cause +
                     QStringLiteral("本程序文件夹可能同时运行两个程序，升级程序也可能无法通知本程序退出。"),
                 MsgBox::Buttons::Ok, MsgBox::Icon::Warning, QStringLiteral("系统提示"));
}

void Workstation::prepareData()
{
    QDir(state_.program_folder).mkpath(QStringLiteral("data"));
    QString error;
    state_.db_password = ensureDatabasePassword(state_.settings, state_.dataFolder(), &error);
    if (state_.db_password.isEmpty() || !ensureDatabases(state_.dataFolder(), state_.db_password, &error)) {
        // The settings file whose password opens no database is left as it is for the user to mend.
        state_.settings.keepUnchanged(kSettingsApp);
        MsgBox::show(nullptr, error, MsgBox::Buttons::Ok, MsgBox::Icon::Critical, QStringLiteral("系统提示"));
    }
}

bool Workstation::showMainWindow()
{
    Form1::Services services;
    if (options_.offline) services.isOnline = [] { return false; };
    auto* w = new Form1(state_, services);
    w->setAttribute(Qt::WA_DeleteOnClose);
    mainWindow_ = w;
    // The load writes the settings, checks the version, loads the draws and the parameter rows;
    // declining a needed upgrade ends the program here.
    if (!w->Form_Load()) {
        delete w;
        return false;
    }
    w->show();
    return true;
}

void Workstation::closeAll()
{
    // The main window's unload closes every window it opened.
    if (mainWindow_) mainWindow_->close();
}

}  // namespace xylp
