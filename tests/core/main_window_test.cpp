/*
 * Tests the main window from its construction through its load to its unload: caption, toolbars,
 * window commands, clock, marquee, version check, vendor pages and ranking buttons. The fixture
 * supplies a temporary program folder and settings, and records message boxes and program launches
 * instead of performing them. A test usually prepares files or settings, calls make() or load(),
 * then drives the window by clicks, triggered actions or direct timer calls. Two fake windows take
 * the place of real ones in the window registry, so that the main window's calls to them can be
 * counted.
 */
#include "button_control/tavrel_cool_button.h"
#include "core/databases.h"
#include "core/shared_state.h"
#include "core/ui/main_window.h"
#include "core/ui/main_window_commands.h"
#include "core/ui/msg_scroller.h"
#include "core/vendor.h"
#include "core/version_check.h"
#include "platform/settings_store.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/shell.h"
#include "core/draw_loader.h"
#include "core/main_window_fixture.h"
#include "support/accessibility_events.h"
#include "support/program_version.h"
#include "support/temp_program.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <optional>

namespace xylp {

// A ranking window as the main window drives it: its Command1 writes the ranking box.
class FakeRanking : public QWidget {
    Q_OBJECT
public:
    FakeRanking(QPlainTextEdit* box, const QString& text) : box_(box), text_(text) {}
    // Tells one run from two, which the text in the box cannot, since a second run writes the same
    // text.
    int runs = 0;
public slots:
    // A slot under Q_OBJECT can be called by name through a plain QWidget pointer, which is the
    // type the registry's factories return. No test calls it directly, so renaming it would not
    // fail to compile here.
    void Command1_Click()
    {
        ++runs;
        box_->setPlainText(text_);
    }

private:
    QPlainTextEdit* box_;
    QString text_;
};

// The data-management window as the main window's load uses it.
class FakeDataWindow : public QWidget {
    Q_OBJECT
public:
    // Loads as it is built, as the data-management window does.
    explicit FakeDataWindow(SharedState& state) : state_(state) { loaddata(); }
    // Set to 0 before the constructor's body runs, so the load made there brings it to 1.
    int loads = 0;
public slots:
    void loaddata()
    {
        ++loads;
        // The qualified name reaches the free function; a bare loaddata would find this slot
        // instead. With "11" a file of 30 lines gives a history of 10 draws, the figure
        // DrawsLoadThroughTheDataWindowCreatedHidden expects.
        xylp::loaddata(state_, QStringLiteral("11"));
    }

private:
    // The state must outlive this window. The fixture declares its state before the form, so the
    // form is destroyed first.
    SharedState& state_;
};

namespace {
using test::MainWindowTest;
using test::kUpgradeQuestion;

// Returns the object names of a bar's buttons in the order of its actions. The captions and the
// names of hidden buttons are appended to the two lists, which are not cleared first.
QStringList toolbarButtons(QToolBar* bar, QStringList* captions, QStringList* hidden)
{
    QStringList names;
    for (QAction* a : bar->actions()) {
        // Separators and other entries that are not buttons become null at the cast and are
        // skipped.
        auto* b = qobject_cast<QAbstractButton*>(bar->widgetForAction(a));
        if (!b)
            continue;
        names << b->objectName();
        *captions << b->text().trimmed();
        // Asks the action, not the button: a widget of a window not yet shown reports itself
        // invisible, which would list the whole bar as hidden.
        if (!a->isVisible())
            *hidden << b->objectName();
    }
    return names;
}

// A click by the user: the pointer comes over the hover button, presses and releases there.
void userClick(QAbstractButton* b)
{
    auto* hover = qobject_cast<TavrelCoolButton*>(b);
    ASSERT_TRUE(hover);
    // Gives the button its own centre as the pointer position, so the result does not depend on
    // where the real cursor stands.
    hover->setPointerSource([hover] { return hover->mapToGlobal(hover->rect().center()); });
    QTest::mouseMove(hover, hover->rect().center());
    QTest::mouseClick(hover, Qt::LeftButton, {}, hover->rect().center());
}

TEST_F(MainWindowTest, CaptionFollowsTheNewestDrawAfterLoad)
{
    const QStringList lines = test::sampleDrawLines(20);
    folder.writeLines(QStringLiteral("data/data_ssq.txt"), lines);
    // make() and Form_Load are called apart here, so that the caption can be read before the load
    // changes it.
    make();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("星渊罗盘双色球版"));
    EXPECT_TRUE(form->Form_Load());
    EXPECT_EQ(state.draw_count, 20);
    // The first seven characters of a draw line are the draw number; the last line of the file is
    // the newest draw.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("第") + lines.last().left(7) +
                                       QStringLiteral("期(总第20期)          星渊罗盘双色球版") + test::programVersionText());
    EXPECT_EQ(state.version_text, test::programVersionText());
    // The load also stores the program's folder and version in the settings.
    EXPECT_EQ(state.settings.value(kSettingsApp, kSettingsSection, QStringLiteral("path")), folder.path());
    EXPECT_EQ(state.settings.value(kSettingsApp, kSettingsSection, QStringLiteral("ver")), state.version_text);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
}

// A draw file that gives no history is named once at start, with what is wrong with it, although
// the draws load twice (the data window's load and the main window's); the program opens with the
// caption of an empty history.
TEST_F(MainWindowTest, ADrawFileThatGivesNoHistoryIsToldOnce)
{
    const QString path = folder.file(QStringLiteral("data/data_ssq.txt"));
    // `make` puts the draw file into its bad state; `says` is the part of the message that names
    // the fault.
    struct Case {
        const char* name;
        std::function<void()> make;
        QString says;
    };
    const Case cases[] = {
        {"no file", [&] { QFile::remove(path); }, QStringLiteral("不存在")},
        {"an empty file", [&] { folder.writeBytes(QStringLiteral("data/data_ssq.txt"), {}); }, QStringLiteral("是空的")},
        {"blank lines only", [&] { folder.writeBytes(QStringLiteral("data/data_ssq.txt"), " \r\n\t\r\n\r\n"); },
         QStringLiteral("是空的")},
        {"a folder in its place", [&] { QDir().mkpath(path); }, QStringLiteral("不是文件")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both removals are needed: QFile::remove does not delete a folder, and a case may find
        // either a file or a folder left by the one before. Every case thus starts with nothing at
        // the path.
        QFile::remove(path);
        QDir(path).removeRecursively();
        c.make();
        // Forgets the boxes of the previous case, so that the count of one below belongs to this
        // start.
        boxes.clear();
        load();
        ASSERT_TRUE(loaded);
        ASSERT_EQ(boxes.shown().size(), 1u) << boxes.texts().join('\n').toStdString();
        const QString text = boxes.shown().front().text;
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(path)) && text.contains(c.says)) << text.toStdString();
        EXPECT_EQ(state.draw_count, 0);
        // With no newest draw the number between 第 and 期 is empty and the total is 0.
        EXPECT_EQ(form->windowTitle(), QStringLiteral("第期(总第0期)          星渊罗盘双色球版") + test::programVersionText());
    }
}

TEST_F(MainWindowTest, ToolbarsHoldTheirButtonsInOrder)
{
    make();
    QStringList topCaptions, bottomCaptions, hidden;
    // These are object names, the keys commandButton() takes. They differ from the captions in
    // places: the button named 罗盘曲线 reads 红球K线.
    EXPECT_EQ(toolbarButtons(form->Toolbar2, &topCaptions, &hidden),
              (QStringList{"数据管理", "罗盘曲线", "罗盘评级", "罗盘生克", "红球11区间", "罗盘组号", "罗盘杀码",
                           "蓝球分布图", "蓝球K线", "蓝球指标分析", "蓝球六区间", "TavrelCoolButton1", "罗盘荐号"}));
    EXPECT_EQ(topCaptions, (QStringList{"数据管理", "红球K线", "红球评分", "红球生克", "红球11区间", "罗盘缩水",
                                        "罗盘公式", "蓝球分布图", "蓝球K线", "蓝球分析", "蓝球八区间", "罗盘分类",
                                        "罗盘荐号"}));
    // The hidden button still has its place in the two lists above, so hiding it does not change
    // the order.
    EXPECT_EQ(hidden, QStringList{"罗盘荐号"});
    // The helper appends, so the top bar's hidden button would otherwise be counted for the bottom
    // bar too.
    hidden.clear();
    EXPECT_EQ(toolbarButtons(form->Toolbar1, &bottomCaptions, &hidden),
              (QStringList{"点状图", "冷热分析", "余数分析", "最值分析", "周期分析", "重号分析", "连号分析",
                           "奇偶分析", "区间分析", "和值分析", "AC值分析", "同尾分析", "大小号分析", "位差走势",
                           "质数", "e201", "间隔"}));
    EXPECT_EQ(bottomCaptions, (QStringList{"分布图", "冷温热", "余数", "跨度", "遗漏", "重号", "连号", "奇偶", "区间",
                                           "和值", "AC值", "尾数", "大小", "号距", "质合", "201(阵容)", "间隔"}));
    EXPECT_TRUE(hidden.isEmpty());

    struct Look {
        const char* control;
        OleColor colour;
        double points;
    };
    for (const Look l : {Look{"数据管理", OleColor::rgb(192, 0, 0), 10.5}, Look{"红球11区间", OleColor::rgb(192, 64, 0), 10.5},
                         Look{"罗盘组号", OleColor::rgb(0, 0, 0), 10.5}, Look{"蓝球K线", OleColor::rgb(0, 0, 255), 10.5},
                         Look{"罗盘荐号", OleColor::rgb(255, 0, 0), 10.5}, Look{"点状图", OleColor::rgb(192, 0, 0), 9},
                         Look{"e201", OleColor::rgb(0, 0, 255), 9}}) {
        SCOPED_TRACE(l.control);
        auto* b = qobject_cast<TavrelCoolButton*>(form->commandButton(QString::fromUtf8(l.control)));
        ASSERT_TRUE(b);
        EXPECT_TRUE(b->ButtonTextColor() == l.colour);
        // An exact comparison is possible because 10.5 and 9 have exact binary values.
        EXPECT_EQ(b->FONT().pointSizeF(), l.points);
        EXPECT_TRUE(b->FONT().bold());
        // A button without an accessible name of its own is judged by its text; either way a
        // screen reader gets the caption title.
        EXPECT_EQ(b->accessibleName().isEmpty() ? b->text() : b->accessibleName(), b->CaptionTitle());
    }
}

TEST_F(MainWindowTest, CommandsOfWindowsNotBuiltAreDisabledUntilTheWindowIsAdded)
{
    // A program whose catalog holds none of the windows.
    const WindowCatalog program = installedWindowCatalog();
    // Leaves out the windows but keeps the function that attaches the main window's own parts. It
    // must be installed before make() builds the window.
    installWindowCatalog({nullptr, program.attachMainWindowParts});
    // Puts the catalog back when the test ends, also when a failed ASSERT returns early; later
    // tests in the same process would otherwise run without the program's windows.
    struct Restore {
        WindowCatalog catalog;
        ~Restore() { installWindowCatalog(catalog); }
    } restore{program};
    make();
    QAbstractButton* ac = form->commandButton(QStringLiteral("e201"));
    auto* hologram = form->findChild<QAction*>(QStringLiteral("全息图"));
    ASSERT_TRUE(ac && hologram);
    for (QWidget* w : std::initializer_list<QWidget*>{ac, form->Command13, form->Command14}) {
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_EQ(w->toolTip(), QStringLiteral("尚未提供"));
    }
    EXPECT_FALSE(hologram->isEnabled());
    EXPECT_EQ(hologram->toolTip(), QStringLiteral("尚未提供"));

    // Adding a window is enough to enable its command: the main window is neither rebuilt nor
    // loaded in between. Form2 belongs to the button e201, Form_z to the menu entry 全息图.
    addWindow(QStringLiteral("Form2"));
    addWindow(QStringLiteral("Form_z"));
    EXPECT_TRUE(ac->isEnabled());
    EXPECT_TRUE(ac->toolTip().isEmpty());
    EXPECT_TRUE(hologram->isEnabled());
    ac->click();  // a disabled command would have done nothing
    hologram->trigger();
    EXPECT_EQ(created[QStringLiteral("Form2")], 1);
    EXPECT_EQ(created[QStringLiteral("Form_z")], 1);
}

TEST_F(MainWindowTest, EveryToolbarCommandOfTheProgramIsEnabled)
{
    make();
    // Pointers to the two lists let one loop cover both bars without copying them.
    for (const auto* commands : {&topToolbarCommands(), &bottomToolbarCommands()})
        for (const ToolbarCommand& c : *commands) {
            // Commands hidden on the bar or without a window of their own are left out, as there
            // is no availability to compare with.
            if (!c.visible || c.window.isEmpty()) continue;
            QAbstractButton* b = form->commandButton(c.control);
            ASSERT_TRUE(b) << c.control.toStdString();
            EXPECT_EQ(b->isEnabled(), form->windows().isAvailable(c.window)) << c.control.toStdString();
        }
}

TEST_F(MainWindowTest, EachWindowIsOneInstanceAndUnloadClosesThemAll)
{
    load();
    // Added after the load, these plain windows are the ones the commands open, as the counts in
    // `created` show.
    addWindow(QStringLiteral("Form6"));
    addWindow(QStringLiteral("蓝球走势"));
    addWindow(QStringLiteral("Form8"));
    QAbstractButton* ac = form->commandButton(QStringLiteral("AC值分析"));
    form->show();
    userClick(ac);
    QWidget* first = form->windows().find(QStringLiteral("Form6"));
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    // The second click must bring back the window of the first: same pointer, and still one
    // creation.
    userClick(ac);
    EXPECT_EQ(form->windows().find(QStringLiteral("Form6")), first);
    EXPECT_EQ(created[QStringLiteral("Form6")], 1);

    form->commandButton(QStringLiteral("蓝球K线"))->click();
    form->findChild<QAction*>(QStringLiteral("智能分析"))->trigger();
    // Three shown, and the data-management window the load created hidden.
    EXPECT_EQ(form->windows().openNames().size(), 4);

    // A window the user closes is made afresh on its next show.
    QPointer<QWidget> blue = form->windows().find(QStringLiteral("蓝球走势"));
    blue->close();
    // A closed window is deleted by a deferred event. No event loop runs here, so the event is
    // delivered by hand; until then the QPointer would still hold the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(blue.isNull());
    form->commandButton(QStringLiteral("蓝球K线"))->click();
    EXPECT_EQ(created[QStringLiteral("蓝球走势")], 2);

    // A QPointer turns null when its window is deleted, while the plain pointer `first` would
    // dangle after the quit.
    QPointer<QWidget> ac6 = first;
    form->findChild<QAction*>(QStringLiteral("quit"))->trigger();
    // The quit deletes the open windows at once: the test delivers no deferred deletes between the
    // trigger and this check.
    EXPECT_TRUE(ac6.isNull());
    EXPECT_TRUE(form->windows().openNames().isEmpty());
    EXPECT_EQ(ended, 1);
}

TEST_F(MainWindowTest, BuiltWindowsOpenFromTheirButtons)
{
    load();
    form->show();
    QAbstractButton* reduction = form->commandButton(QStringLiteral("罗盘组号"));
    ASSERT_TRUE(reduction->isEnabled());
    userClick(reduction);
    userClick(reduction);
    QPointer<QWidget> w = form->windows().find(QStringLiteral("Form33"));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    // Two clicks leave one Form33 in the list; Form19 is there because the load created it.
    EXPECT_EQ(form->windows().openNames(), (QStringList{"Form19", "Form33"}));
    // Closing the main window takes its open windows with it, as the quit command does.
    form->close();
    EXPECT_TRUE(w.isNull());
}

TEST_F(MainWindowTest, DrawsLoadThroughTheDataWindowCreatedHidden)
{
    folder.writeLines(QStringLiteral("data/data_ssq.txt"), test::sampleDrawLines(30));
    make();
    FakeDataWindow* data = nullptr;
    // Registered between make() and Form_Load, so that the load builds this fake; the assignment
    // inside the return keeps a pointer to it for the checks.
    form->windows().add(QStringLiteral("Form19"), [&](WindowContext& c) { return data = new FakeDataWindow(c.state); });
    ASSERT_TRUE(form->Form_Load());
    ASSERT_TRUE(data);
    // The one load is that of the constructor: the main window did not ask a freshly built data
    // window to load again.
    EXPECT_EQ(data->loads, 1);
    EXPECT_FALSE(data->isVisible());
    // Ten of the thirty lines show that the count comes from the fake's load with "11".
    EXPECT_EQ(state.draw_count, 10);
    EXPECT_TRUE(form->windowTitle().contains(QStringLiteral("(总第10期)")));
}

TEST_F(MainWindowTest, LoadRunsItsStepsInOrder)
{
    make();
    QStringList steps;
    // The hooks must be set after make() has built the window and before Form_Load runs them.
    Form1::LoadHooks& h = form->hooks();
    // Makes a hook that records its name. The inner function copies the name pointer but refers to
    // `steps`, which must live as long as the hooks are used.
    auto note = [&steps](const char* name) { return [&steps, name] { steps << QLatin1String(name); }; };
    h.resetPlanSlot = note("slot");
    h.loadDraws = [&] {
        // The marquee already holds the banner and the local marquee text.
        EXPECT_FALSE(form->MsgScroller1->messageByKey(QStringLiteral("0")).isEmpty());
        EXPECT_FALSE(form->MsgScroller1->messageByKey(QStringLiteral("1")).isEmpty());
        steps << QStringLiteral("draws");
    };
    h.fillChoiceLists = note("lists");
    h.openPlanDatabase = note("plandb");
    h.fillPlanSettings = [&] {
        EXPECT_EQ(state.kdj_params[1], 3);  // parameter rows read before the plan settings
        steps << QStringLiteral("settings");
    };
    h.fillPeriodList = note("periods");
    h.loadFormulaLibrary = note("library");
    h.fillPlanSlots = note("slots");
    h.refreshPlan = note("plan");
    h.planTimer = note("timer3");
    h.unload = note("unload");
    EXPECT_TRUE(form->Form_Load());
    // The last two steps are not part of the load: this call gives "timer3" and the close gives
    // "unload".
    form->Timer3_Timer();
    form->close();
    EXPECT_EQ(steps, (QStringList{"slot", "draws", "lists", "plandb", "settings", "periods", "library", "slots",
                                  "plan", "timer3", "unload"}));
    EXPECT_TRUE(form->Timer1->interval() == 1000 && form->Timer2->interval() == 1000 &&
                form->Timer3->interval() == 10000);
}

TEST_F(MainWindowTest, ParameterRowsAreReadAtLoad)
{
    {
        // Opened in a block of its own, so that the recordset and the database are released before
        // the load reads the same file.
        auto db = openParamDb(state.dataFolder(), state.db_password);
        ASSERT_TRUE(db);
        auto rs = db->openRecordset(QStringLiteral("参数"));
        ASSERT_TRUE(rs);
        rs->moveFirst();
        rs->edit();
        // Field n of a row lands at index n of its array: field 9 of the first row becomes the
        // ninth weight, 7, and field 2 of the second row the second RSI period, 21.
        rs->setField(9, 7);
        rs->update();
        rs->moveNext();
        rs->edit();
        rs->setField(2, 21);
        rs->update();
    }
    load();
    // Index 0 is skipped because the arrays are used from 1.
    EXPECT_EQ(std::vector<double>(state.score_weights.begin() + 1, state.score_weights.end()),
              (std::vector<double>{5, 5, 1, 5, 5, -5, 5, 5, 7}));
    EXPECT_EQ(std::vector<double>(state.rsi_periods.begin() + 1, state.rsi_periods.end()),
              (std::vector<double>{5, 21, 13}));
    EXPECT_EQ(std::vector<double>(state.kdj_params.begin() + 1, state.kdj_params.end()),
              (std::vector<double>{3, 3, 3}));
    EXPECT_EQ(state.shape_forecast.size(), 12u);
}

// The clock is written in the Chinese form whatever the language of the system.
TEST_F(MainWindowTest, ClockShowsDateOneBlankAndTime)
{
    for (const QLocale& system : {QLocale(QLocale::Chinese, QLocale::China), QLocale(QLocale::English, QLocale::UnitedKingdom),
                                  QLocale(QLocale::German, QLocale::Germany)}) {
        SCOPED_TRACE(system.name().toStdString());
        // Set before the load, so that the window is built and ticks under this language.
        QLocale::setDefault(system);
        load();
        form->Timer1_Timer();
        const QString text = form->Label4_1->text();
        // Restored before the checks, so that a failing one leaves no foreign default for later
        // tests.
        QLocale::setDefault(QLocale::c());
        // Month and day may have one digit, the time parts have two: "2026/1/5 09:03:07" matches,
        // a date with dots does not.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}/\\d{1,2}/\\d{1,2} \\d{2}:\\d{2}:\\d{2}$")).match(text).hasMatch())
            << text.toStdString();
        EXPECT_EQ(text.count(u' '), 1);
    }
}

// The clock's tick is not told to a screen reader (it would speak every second); the clock reads
// as the time it shows whenever a reader asks. A label of the window that is not the clock is heard
// as its text changes: the listener hears what a reader hears.
TEST_F(MainWindowTest, ClockTicksAreNotAnnounced)
{
    load();
    form->Label4_1->clear();  // the next tick is a change of the clock's text
    // Starts listening after the clear above, which would otherwise count as a change of the text.
    test::HeardEvents heard;
    form->Timer1_Timer();
    EXPECT_FALSE(form->Label4_1->text().isEmpty());
    EXPECT_EQ(heard.all().size(), 0u);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form->Label4_1)->text(QAccessible::Name), form->Label4_1->text());

    // The counter-check: if this label were not heard either, the silence of the clock would prove
    // nothing.
    auto* other = new QLabel(form.get());
    other->show();
    // Drops what creating and showing the label may have raised, leaving the change of text alone.
    heard.clear();
    other->setText(QStringLiteral("已更新"));
    const std::vector<test::HeardEvent> told = heard.of(QAccessible::NameChanged, other);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].name, QStringLiteral("已更新"));
}

TEST_F(MainWindowTest, MarqueeShowsBannerAndLocalTextAndKeepsHeldMessagesOnReload)
{
    // Written before the load, which reads the file into the message with key "1".
    folder.writeLines(QStringLiteral("data/pmd.txt"), {QStringLiteral("本地跑马灯")}, false);
    load();
    MsgScroller* m = form->MsgScroller1;
    EXPECT_TRUE(m->messageByKey(QStringLiteral("0")).startsWith(QStringLiteral("星渊罗盘网 http://v.example 这里有")));
    EXPECT_EQ(m->messageByKey(QStringLiteral("1")), QStringLiteral("本地跑马灯"));
    EXPECT_TRUE(m->isRunning());
    EXPECT_EQ(m->ScrollSpeed(), 10);
    EXPECT_EQ(m->timerInterval(), 180);
    EXPECT_TRUE(m->ForeColor() == OleColor::rgb(255, 224, 192));

    form->Timer2_Timer();  // first tick: the file again under "2"
    EXPECT_EQ(m->messageByKey(QStringLiteral("2")), QStringLiteral("本地跑马灯"));
    EXPECT_TRUE(m->isRunning());

    folder.writeLines(QStringLiteral("data/pmd.txt"), {QStringLiteral("新的内容")}, false);
    // The click asks for the pause; the marquee's own tick is then run by hand before its state is
    // read.
    QTest::mouseClick(m, Qt::LeftButton, {}, QPoint(3, 3));  // the user pauses it
    m->Timer1_Timer();
    EXPECT_FALSE(m->isRunning());
    // With the first tick above, 29 more make thirty.
    for (int i = 0; i < 29; ++i)
        form->Timer2_Timer();  // the thirtieth tick reads the file again
    // The file now says 新的内容, but key "2" is already held and keeps its first text. The count
    // stays at three, the keys "0", "1" and "2".
    EXPECT_EQ(m->messageByKey(QStringLiteral("2")), QStringLiteral("本地跑马灯"));
    EXPECT_EQ(m->messageCount(), 3);
    EXPECT_FALSE(m->isRunning());  // the two toggles leave it as the user left it
}

TEST_F(MainWindowTest, MissingMarqueeFileShowsTheDefaultLine)
{
    QFile::remove(folder.file(QStringLiteral("data/pmd.txt")));
    load();
    // Without the file nothing is stored under "1"; the default line stands under "2" straight
    // after the load, before any tick of Timer2.
    EXPECT_TRUE(form->MsgScroller1->messageByKey(QStringLiteral("1")).isEmpty());
    EXPECT_EQ(form->MsgScroller1->messageByKey(QStringLiteral("2")), marqueeDefaultLine(QStringLiteral("http://v.example")));
}

TEST_F(MainWindowTest, VersionFileAsksOnlyForANewerVersion)
{
    struct Case {
        std::optional<QString> file;  // nothing: no version file
        bool asks;
    };
    // The case with -1, 7 and 9 asks nothing: a lower first part settles the comparison whatever
    // follows. An absent file and one holding just a line end ask nothing either.
    for (const Case& c : {Case{test::programVersion(), false}, Case{test::programVersion(-1, 7, 9), false},
                          Case{test::programVersion(0, 0, 1), true}, Case{test::programVersion(0, 1, 0), true},
                          Case{test::programVersion(1, 0, 0), true}, Case{std::nullopt, false}, Case{QString(), false}}) {
        SCOPED_TRACE(c.file ? qPrintable(*c.file) : "missing");
        if (c.file)
            folder.writeBytes(QStringLiteral("data/ver.txt"), c.file->toLatin1() + "\r\n");
        else
            QFile::remove(folder.file(QStringLiteral("data/ver.txt")));
        // A script of its own for each case, so that a Yes left unused by a case without a
        // question does not answer the next.
        MsgBox::Script answers;
        answers.answer(MsgBox::Answer::Yes);
        make();
        // Runs the check alone, without the load. When no box was shown, value(0) below gives an
        // empty string, which is what a case that asks nothing expects.
        form->VersionCheck();
        // Yes with no upgrade program in the folder adds a message naming it.
        EXPECT_EQ(answers.texts().value(0), c.asks ? kUpgradeQuestion : QString());
        if (c.asks) {
            EXPECT_EQ(answers.shown()[0].title, QStringLiteral("星渊罗盘双色球在线升级"));
            EXPECT_EQ(answers.shown()[0].buttons, MsgBox::Buttons::YesNo);
        }
        EXPECT_EQ(ended, 0);
    }
}

TEST_F(MainWindowTest, DecliningTheUpgradeEndsTheProgramBeforeTheDrawsLoad)
{
    folder.writeBytes(QStringLiteral("data/ver.txt"), "2.3.0\r\n");
    boxes.answer(MsgBox::Answer::No);
    load();
    // "No" makes Form_Load return false before it reaches the draws, hence the count of 0 although
    // the draw file is there.
    EXPECT_FALSE(loaded);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(state.draw_count, 0);
    EXPECT_TRUE(shell.calls().empty());
}

TEST_F(MainWindowTest, AcceptingTheUpgradeStartsTheUpgradeProgramAndLoadGoesOn)
{
    folder.writeBytes(QStringLiteral("data/ver.txt"), "2.3.0\r\n");
    boxes.answer(MsgBox::Answer::Yes);
    load();  // no upgrade program in the folder: the cause is shown and the load goes on
    EXPECT_TRUE(loaded);
    // The first box is the question, the second the cause.
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_TRUE(boxes.shown()[1].text.contains(QStringLiteral("xylpssq_sj")));
    EXPECT_GT(state.draw_count, 0);

    const QString upgrader = upgradeProgramPath(state);
    // The folder helper takes paths relative to the program folder, so only the file name of the
    // upgrade program is passed.
    folder.writeBytes(QFileInfo(upgrader).fileName(), "#!/bin/sh\n");
    // A newly written file is not executable; with this permission the path names a program that
    // can be started.
    QFile::setPermissions(upgrader, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The first Yes was used up by the load, so the second question needs its own.
    boxes.answer(MsgBox::Answer::Yes);
    form->VersionCheck();
    ASSERT_EQ(shell.calls().size(), 1u);
    EXPECT_EQ(shell.calls()[0].kind, Shell::Call::Kind::Start);
    EXPECT_EQ(shell.calls()[0].target, upgrader);
    EXPECT_TRUE(shell.calls()[0].arguments.isEmpty());
    EXPECT_EQ(ended, 0);

    // The menu command starts the same program; no further answer is queued for it.
    form->findChild<QAction*>(QStringLiteral("zxsj"))->trigger();  // 在线升级
    ASSERT_EQ(shell.calls().size(), 2u);
    EXPECT_EQ(shell.calls()[1].target, upgrader);
}

TEST_F(MainWindowTest, VendorPagesOpenTheVendorsAddress)
{
    // The address ends in a slash here, and the expected pages still have a single slash after the
    // host.
    state.settings.setValue(kSettingsApp, kSettingsSection, kVendorAddressKey, QStringLiteral("https://v.example/"));
    make();
    // Six commands are triggered and four pages open, in this order; the other two launch nothing
    // and show no box.
    for (const char* menu : {"data_center", "question", "复式计算器", "help", "fwwz", "关于"})
        form->findChild<QAction*>(QString::fromUtf8(menu))->trigger();
    QStringList opened;
    for (const Shell::Call& c : shell.calls())
        opened << c.target;
    EXPECT_EQ(opened, (QStringList{"https://v.example/soft1/index_soft.asp", "https://v.example/awfc/ssq/produce_web.asp",
                                   "https://v.example/FX/ssq.htm", "https://v.example/ssq_soft/help_ssq.html"}));
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_FALSE(form->findChild<QAction*>(QStringLiteral("复式分析"))->isVisible());
}

TEST_F(MainWindowTest, RankingButtonsRunTheRankingWindows)
{
    load();
    FakeRanking* red = nullptr;
    FakeRanking* blue = nullptr;
    // The factory runs when the window is first needed, so `red` stays null until the click on
    // Command13.
    form->windows().add(QStringLiteral("Form47"), [&](WindowContext& c) {
        return red = new FakeRanking(c.main->Text12, QStringLiteral("01 02 03 "));
    });
    form->windows().add(QStringLiteral("Form48"), [&](WindowContext& c) {
        return blue = new FakeRanking(c.main->Text16, QStringLiteral("16 15 "));
    });
    QTest::mouseClick(form->Command13, Qt::LeftButton);
    ASSERT_TRUE(red);
    EXPECT_EQ(form->Text12->toPlainText(), QStringLiteral("01 02 03 "));
    // The two buttons differ: the red ranking runs once and its window stays visible, the blue one
    // runs twice and ends up not visible.
    EXPECT_EQ(red->runs, 1);
    EXPECT_TRUE(red->isVisible());
    QTest::mouseClick(form->Command14, Qt::LeftButton);
    ASSERT_TRUE(blue);
    EXPECT_EQ(form->Text16->toPlainText(), QStringLiteral("16 15 "));
    EXPECT_EQ(blue->runs, 2);
    EXPECT_FALSE(blue->isVisible());
}

}  // namespace
}  // namespace xylp

#include "main_window_test.moc"
