// Start-up of the workstation: the single-instance test, the ticket file number, the settings and
// databases, then the main window. The close channel (the stand-in for the hidden window titled
// with the product title) closes every window and ends the program.
#pragma once

#include "core/shared_state.h"

#include <QObject>
#include <QPointer>
#include <memory>

#include <QWidget>

namespace xylp {

class CloseChannel;
class SingleInstance;

struct StartupOptions {
    QString programFolder;  // empty: the folder of the executable
    QString settingsRoot;   // empty: the user's configuration folder
    bool offline = false;   // skip the start-up downloads (tests)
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
    void prepareData();
    bool showMainWindow();

    StartupOptions options_;
    SharedState state_;
    std::unique_ptr<SingleInstance> instance_;
    CloseChannel* closeChannel_ = nullptr;
    QPointer<QWidget> mainWindow_;
};

}  // namespace xylp
