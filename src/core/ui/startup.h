// Start-up of the workstation: the single-instance test, a status window (StatusWindow) until the
// main window shows, an upgrade ended midway finished or undone,
// the ticket file number, the settings and databases, then the main window. The close channel (the stand-in for the hidden window titled
// with the product title) closes every window and ends the program.
#pragma once

#include "core/shared_state.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include <QWidget>

namespace xylp {

class CloseChannel;
class SingleInstance;

// What the start's status window says while the start is under way.
inline const QString kStartingText = QStringLiteral("正在启动") + kProductTitle + QStringLiteral("，请稍候...");

struct StartupOptions {
    QString programFolder;  // empty: the folder of the executable
    QString settingsRoot;   // empty: the user's configuration folder
    bool offline = false;   // skip the start-up downloads (tests)
    // Run once this start holds the folder's instance lock and before anything reads the folder's
    // files: an upgrade of the folder ended midway is finished or undone there, so that no window
    // reads a folder being put back and a second start meanwhile is refused. False: this start
    // ends (the upgrade program finishes the course and starts the workstation again). What it
    // leaves in notice (a file that could not be put back) the start shows before it goes on.
    // Before work that may take long (a course put back) it calls doing with what it does: the
    // start's status window says that until it returns.
    std::function<bool(const QString& programFolder, QString* notice, const std::function<void(const QString& text)>& doing)>
        recoverUpgrade;
};

class Workstation : public QObject {
    Q_OBJECT
public:
    explicit Workstation(StartupOptions options = {}, QObject* parent = nullptr);
    ~Workstation() override;

    // Runs the start-up. False when the program must end at once (another copy runs, or the
    // user declined a needed upgrade; the user has been told).
    bool start();

    SharedState& state() { return state_; }
    QWidget* mainWindow() const { return mainWindow_; }
    // Closes the main window, which closes every window it opened.
    void closeAll();

signals:
    void closeRequested();

private:
    // Looks whether the lock and the close channel are still at their places, makes them again
    // where they went, and tells the user once when that fails.
    void keepLock();
    void prepareData();
    bool showMainWindow();

    class StartStatus;

    StartupOptions options_;
    SharedState state_;
    std::unique_ptr<SingleInstance> instance_;
    CloseChannel* closeChannel_ = nullptr;
    bool lockLostTold_ = false;  // the user was told the lock or the channel could not be kept
    int lockMisses_ = 0;         // looks in a row that found the lock or the channel lost
    QPointer<QWidget> mainWindow_;
    std::unique_ptr<StartStatus> status_;  // while the start is under way
};

}  // namespace xylp
