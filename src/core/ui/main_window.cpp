/*
 * Builds the main window, then takes the program through its start and its end. The constructor
 * creates the controls, timers and download controls; Form_Load fills them step by step and starts
 * the timers last. Toolbars, menus and ranking buttons reach other windows by name through the
 * window registry, whose availability signal enables or disables them. Parts that fill the plan
 * area plug into the start, the plan timer and the unload through optional hooks. Closing runs
 * through closeEvent and endProgram to Form_Unload, whose work is done once however often it is
 * called.
 */
#include "core/ui/main_window.h"

#include "core/databases.h"
#include "core/draw_loader.h"
#include "core/shared_state.h"
#include "core/ui/main_window_commands.h"
#include "button_control/tavrel_cool_button.h"
#include "core/ui/msg_scroller.h"
#include "core/ui/vendor_page.h"
#include "platform/ui/window_placement.h"
#include "core/vendor.h"
#include "core/version_check.h"
#include "platform/date_text.h"
#include "platform/ui/accessible_kinds.h"
#include "platform/ui/download_control.h"
#include "platform/ui/online.h"
#include "platform/ui/modal_dialogs.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/shell.h"
#include "platform/ui/reading_order.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMovie>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace xylp {

namespace {
// Tooltip that tells the user why a toolbar button, menu entry or ranking button is disabled.
const QString kNotYetProvided = QStringLiteral("尚未提供");
const QString kFontName = QStringLiteral("宋体");

// Takes a fractional size because the toolbar and the bottom bar ask for 10.5 points, which the
// integer setPointSize could not hold.
QFont boldFont(double pointSize)
{
    QFont f(kFontName);
    f.setPointSizeF(pointSize);
    f.setBold(true);
    return f;
}

// An OLE colour with the top bit set names a system colour by index instead of holding RGB values;
// index 7 is the menu text colour. It serves as the background of both the marquee and the clock.
constexpr OleColor kSystemMenuText{0x80000007u};

void markAvailability(QWidget* w, bool available)
{
    w->setEnabled(available);
    w->setToolTip(available ? QString() : kNotYetProvided);
}

// Unlike the widget version, an available action gets its own caption as tooltip, since the menus
// are built with tooltips switched on.
void markAvailability(QAction* a, bool available)
{
    a->setEnabled(available);
    a->setToolTip(available ? a->text() : kNotYetProvided);
}
}  // namespace

// The order matters: updateAvailability uses both command toolbars and the three ranking buttons
// without a null check, so it may run only after they are built. The catalog's parts are attached
// last, when every control exists, and in time to install their hooks before Form_Load.
Form1::Form1(SharedState& state, Services services, QWidget* parent)
    : QMainWindow(parent), state_(state), services_(std::move(services)),
      windows_(std::make_unique<WindowRegistry>(state))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kProductTitle);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // Each service is defaulted on its own, so a caller can replace one and keep the other. Later
    // calls rely on this and do not test for an empty function.
    if (!services_.isOnline)
        services_.isOnline = [] { return isOnline(); };
    if (!services_.endProgram)
        services_.endProgram = [] { QCoreApplication::quit(); };

    windows_->setMainWindow(this);
    if (const auto& catalog = installedWindowCatalog(); catalog.registerWindows)
        catalog.registerWindows(*windows_);

    buildMenus();
    Toolbar2 = new QToolBar(this);
    Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    buildToolbar(Toolbar2, topToolbarCommands(), 10.5);
    addToolBar(Qt::TopToolBarArea, Toolbar2);

    buildPlanArea();

    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    buildToolbar(Toolbar1, bottomToolbarCommands(), 9);
    Toolbar3 = new QToolBar(this);
    Toolbar3->setObjectName(QStringLiteral("Toolbar3"));
    buildBottomBar();
    // The bottom area stacks its lines upwards: the bottom bar first, the toolbar above it.
    addToolBar(Qt::BottomToolBarArea, Toolbar3);
    // Without the break both toolbars would share one line of the bottom area.
    addToolBarBreak(Qt::BottomToolBarArea);
    addToolBar(Qt::BottomToolBarArea, Toolbar1);

    // The timers are only set up here. Form_Load starts them as its last step, so no tick reaches
    // a half-loaded program.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(1000);
    connect(Timer2, &QTimer::timeout, this, &Form1::Timer2_Timer);
    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    Timer3->setInterval(10000);
    connect(Timer3, &QTimer::timeout, this, &Form1::Timer3_Timer);

    DL = new DownloadControl(this);
    DL->setObjectName(QStringLiteral("DL"));
    connect(DL, &DownloadControl::DownloadComplete, this, &Form1::DL_DownloadComplete);
    DL1 = new DownloadControl(this);
    DL1->setObjectName(QStringLiteral("DL1"));
    connect(DL1, &DownloadControl::DownloadComplete, this, &Form1::DL1_DownloadComplete);

    // Windows registered above sent their signals before this connection existed, so the first
    // update is called by hand; later changes arrive through the signal.
    connect(windows_.get(), &WindowRegistry::availabilityChanged, this, &Form1::updateAvailability);
    updateAvailability();
    if (const auto& catalog = installedWindowCatalog(); catalog.attachMainWindowParts)
        catalog.attachMainWindowParts(*this);
}

// Does nothing after a normal close, which has already unloaded. It covers a window destroyed
// without being closed; the timers, registry and hooks still exist while this body runs.
Form1::~Form1()
{
    Form_Unload();
}

// Builds two levels at most: a Submenu entry becomes a menu with its items as actions, and any
// other entry becomes an action directly on the menu bar. The object names set here are what
// updateAvailability later uses to find the actions.
void Form1::buildMenus()
{
    for (const MenuCommand& m : menuBarCommands()) {
        if (m.action == MenuAction::Submenu) {
            QMenu* menu = menuBar()->addMenu(m.caption);
            menu->setObjectName(m.control);
            menu->setToolTipsVisible(true);
            menu->menuAction()->setObjectName(m.control);
            // A menu's title in the menu bar is shown or hidden through its menu action, not
            // through the QMenu itself.
            menu->menuAction()->setVisible(m.visible);
            for (const MenuCommand& item : m.items) {
                QAction* a = menu->addAction(item.caption);
                a->setObjectName(item.control);
                a->setVisible(item.visible);
                // The command is captured by value, so the handler does not depend on the loop's
                // reference.
                connect(a, &QAction::triggered, this, [this, item] { runMenuCommand(item); });
            }
        } else {
            QAction* a = menuBar()->addAction(m.caption);
            a->setObjectName(m.control);
            a->setVisible(m.visible);
            connect(a, &QAction::triggered, this, [this, m] { runMenuCommand(m); });
        }
    }
}

// Fills one toolbar from its command table. The object name given to each button is the key
// commandButton searches by, and the button must stay a direct child of the bar for that search to
// find it.
void Form1::buildToolbar(QToolBar* bar, const std::vector<ToolbarCommand>& commands, double pointSize)
{
    bar->setMovable(false);
    bar->setFloatable(false);
    const QFont font = boldFont(pointSize);
    for (const ToolbarCommand& c : commands) {
        auto* button = new TavrelCoolButton(bar);
        button->setObjectName(c.control);
        // Caption, font and text colour are handed to the button together as a property bag, which
        // load_properties reads in one go.
        PropertyBag design;
        design.writeProperty(QStringLiteral("CaptionTitle"), c.caption);
        design.writeProperty(QStringLiteral("FONT"), font);
        design.writeProperty(QStringLiteral("ButtonTextColor"), c.colour.value());
        button->load_properties(design);
        // A twip is 1/1440 inch, so 300 twips make 20 pixels at 96 dpi.
        button->setMinimumHeight(twipsToPixels(300));
        // A widget in a QToolBar is shown or hidden through the action addWidget returns; calling
        // setVisible on the button would not work. The suffix keeps the action's name distinct
        // from the button's.
        QAction* holder = bar->addWidget(button);
        holder->setObjectName(c.control + QStringLiteral("_holder"));
        holder->setVisible(c.visible);
        // A command without a window name still gets its button, but no click handler here.
        if (!c.window.isEmpty()) {
            const QString window = c.window;
            connect(button, &TavrelCoolButton::CLICKED, this, [this, window] { windows_->show(window); });
        }
    }
}

// Lays out three columns and fills only the rankings frame; the two tab widgets and Frame4 are
// left empty for the plan controls.
void Form1::buildPlanArea()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("planArea"));
    auto* row = new QHBoxLayout(central);

    SSTab2 = new QTabWidget(central);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    SSTab1 = new QTabWidget(central);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    Frame4 = new QGroupBox(central);
    Frame4->setObjectName(QStringLiteral("Frame4"));

    Frame1 = new QGroupBox(central);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(Frame1);
    // One ranking row: its label, the multi-line box and the "生成" button.
    auto rankingRow = [this, grid](int row, const char* label, const QString& caption, const char* box,
                                   const char* button, QPlainTextEdit** boxOut, QPushButton** buttonOut) {
        auto* l = new QLabel(caption, Frame1);
        l->setObjectName(QLatin1String(label));
        auto* b = new QPlainTextEdit(Frame1);
        b->setObjectName(QLatin1String(box));
        // Tab moves on to the next control instead of typing a tab character, so keyboard users
        // can leave the box.
        b->setTabChangesFocus(true);
        b->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Three text lines plus 12 pixels for the frame and margins: with a line spacing of 16 the
        // box is at most 60 pixels high.
        b->setMaximumHeight(3 * b->fontMetrics().lineSpacing() + 12);
        auto* c = new QPushButton(QStringLiteral("生成"), Frame1);
        c->setObjectName(QLatin1String(button));
        // Both rows have a button with the same caption, so the accessible name adds the row's
        // label, with its final colon cut off, to tell them apart.
        c->setAccessibleName(caption.chopped(1) + QStringLiteral("生成"));  // 红球号码排序生成
        grid->addWidget(l, row, 0);
        grid->addWidget(b, row, 1);
        grid->addWidget(c, row, 2);
        *boxOut = b;
        *buttonOut = c;
    };
    rankingRow(0, "Label7", QStringLiteral("红球号码排序:"), "Text12", "Command13", &Text12, &Command13);
    rankingRow(1, "Label16", QStringLiteral("蓝球号码排序:"), "Text16", "Command14", &Text16, &Command14);
    // Belongs to the frame but to no layout, so it is hidden explicitly; otherwise it would appear
    // over the frame's contents. It must exist all the same, because updateAvailability sets its
    // state.
    Command12 = new QPushButton(Frame1);
    Command12->setObjectName(QStringLiteral("Command12"));
    Command12->setVisible(false);
    connect(Command12, &QPushButton::clicked, this, &Form1::Command12_Click);
    connect(Command13, &QPushButton::clicked, this, &Form1::Command13_Click);
    connect(Command14, &QPushButton::clicked, this, &Form1::Command14_Click);

    auto* centre = new QVBoxLayout;
    centre->addWidget(SSTab1, 1);
    centre->addWidget(Frame1);
    // Stretch factors 1, 2 and 1 give the centre column about half the width: roughly 300, 600 and
    // 300 pixels of 1200, as far as the contents' minimum sizes allow.
    row->addWidget(SSTab2, 1);
    row->addLayout(centre, 2);
    row->addWidget(Frame4, 1);
    setCentralWidget(central);
}

// Puts animation, marquee and clock side by side in Toolbar3, which must already exist. The
// animation label stays empty until Form_Load finds a playable file.
void Form1::buildBottomBar()
{
    Toolbar3->setMovable(false);
    Toolbar3->setFloatable(false);
    AniGif1 = new QLabel(Toolbar3);
    AniGif1->setObjectName(QStringLiteral("AniGif1"));
    Toolbar3->addWidget(AniGif1);

    MsgScroller1 = new MsgScroller(Toolbar3);
    MsgScroller1->setObjectName(QStringLiteral("MsgScroller1"));
    PropertyBag design;
    design.writeProperty(QStringLiteral("BackColor"), kSystemMenuText.value());
    design.writeProperty(QStringLiteral("ForeColor"), OleColor::rgb(255, 224, 192).value());
    design.writeProperty(QStringLiteral("Font"), boldFont(10.5));
    design.writeProperty(QStringLiteral("ScrollSpeed"), 10);
    design.writeProperty(QStringLiteral("ScrollInterval"), 2);
    MsgScroller1->ReadProperties(design);
    // The marquee takes the raw OLE value, but a palette needs a real colour, so the same system
    // colour is resolved here and both backgrounds match.
    const QColor menuText = kSystemMenuText.toColor(QApplication::palette());
    MsgScroller1->setVendorAddress(readVendorSettings(state_.settings).address);
    // One line high: a message longer than the bar passes through it line by line as it scrolls,
    // and no second line stands cut at the bar's edge.
    MsgScroller1->setFixedHeight(MsgScroller1->lineHeight());
    // The marquee takes all the width that the animation and the clock leave over.
    MsgScroller1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Toolbar3->addWidget(MsgScroller1);

    Label4_1 = new QLabel(Toolbar3);
    Label4_1->setObjectName(QStringLiteral("Label4_1"));
    quietLabel(Label4_1);  // the clock: read when asked, not announced every second
    Label4_1->setFont(boldFont(10.5));
    QPalette p = Label4_1->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Window, menuText);
    Label4_1->setPalette(p);
    Label4_1->setBackgroundRole(QPalette::Window);
    Label4_1->setForegroundRole(QPalette::WindowText);
    // A label does not paint its own background by default; without this the white clock text
    // would stand on the toolbar's colour.
    Label4_1->setAutoFillBackground(true);
    // A fixed width keeps the marquee beside it from being resized every second.
    Label4_1->setFixedWidth(QFontMetrics(Label4_1->font()).horizontalAdvance(dateTimeText(QDateTime::currentDateTime())) + 24);
    Label4_1->setAlignment(Qt::AlignCenter);
    Toolbar3->addWidget(Label4_1);
}

// Searches the top toolbar first, then the bottom one. Only direct children count, so a part
// nested inside a button is not taken for the button.
QAbstractButton* Form1::commandButton(const QString& control) const
{
    for (QToolBar* bar : {Toolbar2, Toolbar1})
        if (auto* b = bar->findChild<QAbstractButton*>(control, Qt::FindDirectChildrenOnly))
            return b;
    return nullptr;
}

// Brings every command that opens a window in line with what the registry can open now. Toolbar
// commands without a window, and menu commands that do something else, keep their state.
void Form1::updateAvailability()
{
    for (const auto* list : {&topToolbarCommands(), &bottomToolbarCommands()})
        for (const ToolbarCommand& c : *list)
            if (!c.window.isEmpty())
                if (QAbstractButton* b = commandButton(c.control))
                    markAvailability(b, windows_->isAvailable(c.window));
    for (const MenuCommand& m : menuBarCommands()) {
        // Submenu items and entries placed directly on the menu bar are gathered into one list, so
        // a single loop treats both. The pointers refer to the command table and are used only
        // within this pass.
        std::vector<const MenuCommand*> leaves;
        if (m.action == MenuAction::Submenu)
            for (const MenuCommand& item : m.items)
                leaves.push_back(&item);
        else
            leaves.push_back(&m);
        for (const MenuCommand* leaf : leaves)
            if (leaf->action == MenuAction::ShowWindow)
                if (auto* a = findChild<QAction*>(leaf->control))
                    markAvailability(a, windows_->isAvailable(leaf->target));
    }
    // Command12 and Command13 both lead to Form47, Command14 to Form48.
    markAvailability(Command13, windows_->isAvailable(QStringLiteral("Form47")));
    markAvailability(Command12, windows_->isAvailable(QStringLiteral("Form47")));
    markAvailability(Command14, windows_->isAvailable(QStringLiteral("Form48")));
}

// Quit goes through close() instead of ending the program directly, so closeEvent can first deal
// with open dialogs. The two cases that do nothing are listed rather than left to a default, so a
// compiler can warn when a new action is not handled.
void Form1::runMenuCommand(const MenuCommand& command)
{
    switch (command.action) {
    case MenuAction::Quit:
        close();
        break;
    case MenuAction::Upgrade:
        startUpgradeProgram();
        break;
    case MenuAction::VendorPage:
        openVendorPage(command.target);
        break;
    case MenuAction::ShowWindow:
        windows_->show(command.target);
        break;
    case MenuAction::None:
    case MenuAction::Submenu:
        break;
    }
}

// Call once, after construction, when the hooks are installed. The steps build on each other, so
// keep their order. The result is false when endProgram ran during the load, whether in the
// version check or in a later step.
bool Form1::Form_Load()
{
    auto run = [](const std::function<void()>& hook) {
        if (hook)
            hook();
    };
    // 1. Marquee not started yet; draw-number text taken whole; plan slot 0.
    marqueeStarted_ = false;
    marqueeTicks_ = 0;
    state_.draw_no_mid_start = 1;
    state_.draw_no_mid_len = 7;
    run(hooks_.resetPlanSlot);

    // 2. Version text.
    state_.version_text = QStringLiteral("%1.%2.%3 Build:%4")
                              .arg(state_.version_major)
                              .arg(state_.version_minor)
                              .arg(state_.version_revision)
                              .arg(QStringLiteral(XYLP_BUILD_NUMBER));

    // 3. The animation of the bottom bar.
    const QString gif = state_.path(QStringLiteral("picture/xylp.gif"));
    // The animation is optional: if the file is absent or cannot be played, the label stays empty
    // and the start goes on.
    if (QFileInfo::exists(gif)) {
        movie_ = new QMovie(gif, QByteArray(), AniGif1);
        if (movie_->isValid()) {
            AniGif1->setMovie(movie_);
            movie_->start();
        }
    }

    // 4. Where the program lives and which version it is.
    state_.settings.setValue(kSettingsApp, kSettingsSection, QStringLiteral("path"), state_.program_folder);
    // Stores the text put together in step 2, so it must come after that step.
    state_.settings.setValue(kSettingsApp, kSettingsSection, QStringLiteral("ver"), state_.version_text);

    // 5. The vendor banner starts the marquee.
    const VendorSettings vendor = readVendorSettings(state_.settings);
    MsgScroller1->setVendorAddress(vendor.address);
    QString banner = vendorBanner(vendor);
    // The banner goes in under key "0"; the marquee file is read under "1" in step 8 and under "2"
    // by Timer2.
    QString bannerKey = QStringLiteral("0");
    MsgScroller1->Add_Message(banner, bannerKey);
    MsgScroller1->Scroll();

    // 6. Online: the marquee text and the newest version number are fetched in the background.
    online_ = services_.isOnline();
    if (online_)
        startStartupDownloads();

    // 7. The local version file; declining the upgrade ends the program here.
    VersionCheck();
    // ending_ is set by endProgram. Returning here leaves the draws and plans unloaded and the
    // timers stopped, as Form_Unload has already run.
    if (ending_)
        return false;

    // 8. The local marquee text.
    readMarqueeFile(QStringLiteral("1"));
    MsgScroller1->Scroll();

    // 9. The draw history, through the data-management window (created hidden on first use) when
    // it exists, else straight from the draw file; the caption follows the newest draw. The file
    // is read once: a data-management window built now has read it in its own load.
    if (hooks_.loadDraws) {
        hooks_.loadDraws();
    } else {
        // Must be asked before instance(), which creates the window when it is not there yet.
        // Asked afterwards, the answer would be true even for a window just built, and the draw
        // file would be read a second time.
        const bool built = windows_->find(QStringLiteral("Form19"));
        if (QWidget* data = windows_->instance(QStringLiteral("Form19"))) {
            if (built)
                QMetaObject::invokeMethod(data, "loaddata");
        } else {
            loaddata(state_, QStringLiteral("500"));
        }
    }
    setWindowTitle(mainWindowCaption(state_));
    // A draw file that gives no history, or whose draws fall, is told once, here, from what the load
    // found; the program opens all the same.
    if (!state_.draw_file_problem.isEmpty())
        MsgBox::show(this, state_.draw_file_problem, MsgBox::Buttons::Ok, MsgBox::Icon::Warning,
                     QStringLiteral("系统提示"));

    // 10-11. Plan choice lists and the plan database.
    run(hooks_.fillChoiceLists);
    run(hooks_.openPlanDatabase);

    // 12. Parameter rows of the per-number windows.
    state_.shape_forecast.assign(12, OptNum());
    loadParameterRows(state_);

    // 13-17. Plan settings, periods, formula library, plan slots, the current plan.
    run(hooks_.fillPlanSettings);
    run(hooks_.fillPeriodList);
    run(hooks_.loadFormulaLibrary);
    run(hooks_.fillPlanSlots);
    run(hooks_.refreshPlan);

    // Called by hand so that the clock shows the time at once instead of staying empty for the
    // first second.
    Timer1_Timer();
    Timer1->start();
    Timer2->start();
    Timer3->start();
    // The message box and the hooks above may let the user close the window, so the flag is tested
    // once more.
    return !ending_;
}

void Form1::Timer1_Timer() { Label4_1->setText(dateTimeText(QDateTime::currentDateTime())); }

// Ticks once a second. The first tick reads the file at once and brings the count to 1; the 30th
// tick reads it again and resets the count to 0. The second read thus comes about 29 seconds after
// the first, and later ones every 30 seconds.
void Form1::Timer2_Timer()
{
    if (!marqueeStarted_) {
        readMarqueeFile(QStringLiteral("2"));
        MsgScroller1->Scroll();
        marqueeStarted_ = true;
    }
    if (++marqueeTicks_ >= 30) {
        readMarqueeFile(QStringLiteral("2"));
        MsgScroller1->Scroll();
        marqueeTicks_ = 0;
    }
}

void Form1::Timer3_Timer()
{
    if (hooks_.planTimer)
        hooks_.planTimer();
}

void Form1::Command12_Click() { windows_->show(QStringLiteral("Form47")); }

// Both windows live in the same thread, so invokeMethod calls the slot directly and it has
// returned before show() runs. When the registry gives no window, the ranking step is skipped.
void Form1::Command13_Click()
{
    // The red ranking writes Text12; its window is shown afterwards.
    if (QWidget* ranking = windows_->instance(QStringLiteral("Form47")))
        QMetaObject::invokeMethod(ranking, "Command1_Click");
    windows_->show(QStringLiteral("Form47"));
}

void Form1::Command14_Click()
{
    // The blue ranking writes Text16, twice in a row as the window has always done; not shown.
    if (QWidget* ranking = windows_->instance(QStringLiteral("Form48"))) {
        QMetaObject::invokeMethod(ranking, "Command1_Click");
        QMetaObject::invokeMethod(ranking, "Command1_Click");
    }
}

void Form1::openVendorPage(const QString& path)
{
    // The qualifier is needed: inside the class the plain name finds this one-argument method and
    // hides the free function.
    xylp::openVendorPage(this, state_.settings, path);
}

// Speaks up only when the start fails, with the cause Shell::start reports. This window stays open
// either way.
void Form1::startUpgradeProgram()
{
    QString cause;
    if (!Shell::start(upgradeProgramPath(state_), {}, state_.program_folder, &cause))
        MsgBox::show(this, cause, MsgBox::Buttons::Ok, MsgBox::Icon::None, kProductTitle);
}

// ending_ is set first, so a close event that arrives during the unload or the quit is simply
// accepted by closeEvent and does not start the ending again. The service that ends the program
// comes last, after the unload.
void Form1::endProgram()
{
    ending_ = true;
    Form_Unload();
    hide();
    services_.endProgram();
}

void Form1::Form_Unload()
{
    if (unloaded_)
        return;
    // Set before the work begins, so a call that comes back here while windows close or the hook
    // runs returns at once.
    unloaded_ = true;
    // The timers stop before the windows close, so no tick reaches a window or hook that is being
    // taken down. The plan area's hook runs last, with the other windows already told to close.
    Timer1->stop();
    Timer2->stop();
    Timer3->stop();
    windows_->closeAll();
    if (hooks_.unload)
        hooks_.unload();
}

// Handles three cases: with a dialog open the close is put off, with the ending already under way
// the event is just accepted, and otherwise it is accepted and the program ends.
void Form1::closeEvent(QCloseEvent* event)
{
    if (!ending_ && openModalDialogs() > 0) {
        // A dialog is open inside a window's handler: it is cancelled first, and the program ends
        // once that handler has returned, never under it.
        event->ignore();
        // The repeated close() passes through this handler again, so a dialog opened in the
        // meantime postpones it once more.
        afterModalDialogs(this, [this] { close(); });
        return;
    }
    event->accept();
    if (!ending_)
        endProgram();
}

// Only the first placed show sets size, position and focus; later shows keep what the user has
// arranged. Without a screen placed_ stays false, and the next show tries again.
void Form1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (placed_)
        return;
    if (QScreen* screen = this->screen())
        placeOnScreen(screen->availableGeometry());
    // The window opens on its first control in reading order, the top toolbar's first button, with
    // the focus shown as Tab shows it.
    if (QWidget* first = firstInReadingOrder(this)) first->setFocus(Qt::TabFocusReason);
}

void Form1::placeOnScreen(const QRect& available)
{
    // Room for the plan area below the toolbars, and never narrower than the longer toolbar.
    placed_ = true;
    constexpr int kPlanWidth = 1200, kPlanHeight = 800;
    // The size hint is the width a toolbar needs to show all its buttons. Hints of 1350 and 1100
    // ask for a window 1350 wide and 800 high; hints of 900 and 1000 leave the width at 1200.
    const int toolbars = std::max(Toolbar2->sizeHint().width(), Toolbar1->sizeHint().width());
    fitAndCentre(this, QSize(std::max(kPlanWidth, toolbars), kPlanHeight), available);
}

}  // namespace xylp
