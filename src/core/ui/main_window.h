// The main window: the hub that opens every analysis window from its two toolbars and its menus,
// the bottom bar with the animation, the marquee and the clock, and the load sequence of the
// program's start (version text, settings, start-up downloads, version check, draw history,
// parameter rows, plans). The plan area (SSTab2, SSTab1, Frame4) is filled by the plan controls
// through the load hooks.
#pragma once

#include "core/ui/window_registry.h"

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QMovie;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolBar;

namespace xylp {

struct SharedState;
class MsgScroller;
class DownloadControl;
struct ToolbarCommand;
struct MenuCommand;

class Form1 : public QMainWindow {
    Q_OBJECT
public:
    // What the window asks of the platform; tests give their own.
    struct Services {
        std::function<bool()> isOnline;    // the online test; default: the platform's
        std::function<void()> endProgram;  // ends the program; default: quits the application
    };

    // Steps of the load, timer and unload that belong to other parts of the program (the plan
    // area installs its own in attachMainWindowParts). Each is optional; an empty one is skipped.
    struct LoadHooks {
        std::function<void()> resetPlanSlot;       // step 1: current plan slot back to 0
        // Step 9. Empty: "Form19" created hidden, whose own load reads the draw file (its slot
        // loaddata() when it was built before), when the catalog has that window, else the
        // engine's loaddata with "500".
        std::function<void()> loadDraws;
        std::function<void()> fillChoiceLists;     // step 10: Combo2
        std::function<void()> openPlanDatabase;    // step 11
        std::function<void()> fillPlanSettings;    // step 13
        std::function<void()> fillPeriodList;      // step 14: Combo9 and its click
        std::function<void()> loadFormulaLibrary;  // step 15
        std::function<void()> fillPlanSlots;       // step 16
        std::function<void()> refreshPlan;         // step 17
        std::function<void()> planTimer;           // Timer3, every ten seconds
        std::function<void()> unload;              // the plan area's part of the unload
    };

    // The settings store is the shared state's.
    explicit Form1(SharedState& state, Services services = {}, QWidget* parent = nullptr);
    ~Form1() override;

    // The load sequence of the start. False when the program must end (the user declined the
    // upgrade); the main window is then not to be shown.
    bool Form_Load();

    SharedState& state() { return state_; }
    WindowRegistry& windows() { return *windows_; }
    LoadHooks& hooks() { return hooks_; }
    bool isOnlineAtStart() const { return online_; }

    // The button of a toolbar command by its control name, or nullptr.
    QAbstractButton* commandButton(const QString& control) const;

    // Version check (start and end of the version file's download); the marquee file under a key.
    void VersionCheck();
    void readMarqueeFile(const QString& key);
    void openVendorPage(const QString& path);
    void startUpgradeProgram();

    // Size and place the window on a screen's available area: wide enough for both toolbars to
    // show every button where the area allows, centred. Done once, at the first show.
    void placeOnScreen(const QRect& available);

    // Controls other windows and the plan area write into. The ranking windows "Form47" and
    // "Form48" are driven through their slot Command1_Click().
    QToolBar* Toolbar2 = nullptr;  // top
    QToolBar* Toolbar1 = nullptr;  // bottom
    QToolBar* Toolbar3 = nullptr;  // bottom bar
    QTabWidget* SSTab2 = nullptr;  // plan settings
    QTabWidget* SSTab1 = nullptr;  // plan tabs
    QGroupBox* Frame4 = nullptr;   // formula search
    QGroupBox* Frame1 = nullptr;   // number rankings
    QPlainTextEdit* Text12 = nullptr;  // red ranking
    QPlainTextEdit* Text16 = nullptr;  // blue ranking
    QPushButton* Command12 = nullptr;
    QPushButton* Command13 = nullptr;
    QPushButton* Command14 = nullptr;
    QLabel* AniGif1 = nullptr;
    MsgScroller* MsgScroller1 = nullptr;
    QLabel* Label4_1 = nullptr;  // clock
    QTimer* Timer1 = nullptr;    // clock, 1 s
    QTimer* Timer2 = nullptr;    // marquee reload, 1 s
    QTimer* Timer3 = nullptr;    // plans, 10 s
    DownloadControl* DL = nullptr;   // marquee text, into temp/
    DownloadControl* DL1 = nullptr;  // version file, into data/

public slots:
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    void Command12_Click();
    void Command13_Click();
    void Command14_Click();
    void DL_DownloadComplete(qint64 bytes);
    void DL1_DownloadComplete(qint64 bytes);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    void buildToolbar(QToolBar* bar, const std::vector<ToolbarCommand>& commands, double pointSize);
    void buildPlanArea();
    void buildBottomBar();
    void updateAvailability();
    void runMenuCommand(const MenuCommand& command);
    void endProgram();
    void Form_Unload();
    void startStartupDownloads();

    SharedState& state_;
    Services services_;
    LoadHooks hooks_;
    std::unique_ptr<WindowRegistry> windows_;
    QMovie* movie_ = nullptr;
    bool marqueeStarted_ = false;
    int marqueeTicks_ = 0;
    bool online_ = false;
    bool ending_ = false;
    bool unloaded_ = false;
    bool placed_ = false;  // sized and centred on a screen
};

}  // namespace xylp
