// The K-line windows' arrow keys with an option button focused: they move among the button's group
// (choosing as they move), while the window's own zoom and cursor keys wait for the charts to have
// the focus; the menu bar keeps its arrow keys. The blue window's arrow buttons have names a
// screen reader reads.
#include "number_history.h"
#include "numbers/ui/blue_kline_window.h"
#include "numbers/ui/red_kline_window.h"
#include "platform/ui/announce.h"
#include "platform/ui/focus_frame.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/scripted_seam.h"
#include "support/accessibility_events.h"
#include "support/window_manager.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>

namespace xylp {
namespace {

struct KlineOptionKeys : ::testing::Test {
    template <class W>
    void open(W& w)
    {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // Runs `check` in a red and a blue K-line window of a 200-draw history, each opened in turn and
    // hidden afterwards.
    void inBothWindows(const std::function<void(KlineWindowBase*)>& check)
    {
        test::loadDraws(state, folder, test::sampleDrawLines(200));
        Form25 red(state);
        BlueKlineWindow blue(state);
        for (KlineWindowBase* w : std::initializer_list<KlineWindowBase*>{&red, &blue}) {
            SCOPED_TRACE(w->metaObject()->className());
            open(*w);
            check(w);
            w->hide();
        }
    }
    // The key goes where the keyboard sends it: to the focused control.
    static void press(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
    // The number a K-line window charts.
    static int numberOf(KlineWindowBase* w)
    {
        if (auto* red = qobject_cast<Form25*>(w)) return red->current_number();
        return static_cast<BlueKlineWindow*>(w)->current_number();
    }
    test::TempProgramFolder folder;
    SharedState state;
};

TEST_F(KlineOptionKeys, BlueViewOptionsAreChosenWithTheArrowKeys)
{
    std::vector<test::Draw> draws = test::rotatingDraws(200, {}, 9);
    for (int d = 1; d <= 200; ++d) draws[size_t(d - 1)].blue = 1 + (d * 7) % 16;
    state.settings = SettingsStore(folder.file(QStringLiteral("config")));
    test::loadDraws(state, folder, draws);
    BlueKlineWindow w(state);
    open(w);
    w.Option1[0]->setFocus(Qt::TabFocusReason);
    const int step = state.chart_x_step, span = state.chart_window;
    // From 各位走势图 through every view, and back: the option the key reaches is chosen and draws
    // its view.
    const struct {
        Qt::Key key;
        QRadioButton* reached;
        int chartMode;
    } moves[] = {
        {Qt::Key_Down, w.Option1[1], 2},        // 总遗漏走势
        {Qt::Key_Down, w.Option1[2], 3},        // 总走势图
        {Qt::Key_Up, w.Option1[1], 2},          //
        {Qt::Key_Right, w.differenceOption, 3},  // 对位差
        {Qt::Key_Up, w.lastDigitOption, 3},     // 尾数
        {Qt::Key_Left, w.Option1[0], 1},        // 各位走势图
        {Qt::Key_Up, w.Option1[0], 1},          // the top of the group: nothing to move to
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.reached->text().toStdString() + " by key " + std::to_string(m.key));
        press(m.key);
        EXPECT_EQ(QApplication::focusWidget(), m.reached);
        EXPECT_TRUE(m.reached->isChecked());
        EXPECT_EQ(w.chart_mode(), m.chartMode);
        // Neither zoom nor the cursor moved.
        EXPECT_EQ(state.chart_x_step, step);
        EXPECT_EQ(state.chart_window, span);
        EXPECT_FALSE(w.Line2[1]->isVisibleTo(w.Picture1));
    }
    // With the chart focused the arrow keys are the window's again.
    w.Picture1->setFocus();
    press(Qt::Key_Left);
    EXPECT_TRUE(w.Line2[1]->isVisibleTo(w.Picture1));
    press(Qt::Key_Up);
    EXPECT_EQ(state.chart_x_step, step + 1);
}

TEST_F(KlineOptionKeys, RedSelectionOptionsAreChosenWithTheArrowKeys)
{
    test::loadDraws(state, folder, test::sampleDrawLines(200));
    Form25 w(state);
    open(w);
    w.Option1->click();
    ASSERT_EQ(w.selected_count(), 1);
    w.Option1->setFocus(Qt::TabFocusReason);
    const int step = state.chart_x_step;
    press(Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), w.Option2);
    EXPECT_TRUE(w.Option2->isChecked());
    EXPECT_EQ(w.selected_count(), 0);
    press(Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), w.Option1);
    EXPECT_EQ(w.selected_count(), 1);
    press(Qt::Key_Down);  // nothing below: the key is not the window's zoom either
    press(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), w.Option1);
    EXPECT_EQ(state.chart_x_step, step);
    EXPECT_FALSE(w.Line2[1]->isVisibleTo(w.Picture1));
}

// The red window's menu bar keeps the arrow keys the window takes for its cursor and zoom: F10
// enters it, Left and Right move over its entries (those without a menu too), Escape leaves it
// with the focus where it was, and neither the cursor nor the zoom moved.
TEST_F(KlineOptionKeys, TheRedMenuBarKeepsItsArrowKeys)
{
    test::loadDraws(state, folder, test::sampleDrawLines(200));
    Form25 w(state);
    open(w);
    w.Picture1->setFocus();
    const int step = state.chart_x_step;
    QMenuBar* bar = w.findChild<QMenuBar*>(QStringLiteral("menuBar"));
    ASSERT_TRUE(bar);
    std::vector<QAction*> entries;
    for (QAction* a : bar->actions())
        if (a->isVisible()) entries.push_back(a);
    press(Qt::Key_F10);
    ASSERT_EQ(bar->activeAction(), entries.front());
    // Over every entry to the last one and back to the first.
    const auto key = [](Qt::Key k) {
        QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget(), k);
    };
    for (size_t i = 1; i < entries.size(); ++i) {
        key(Qt::Key_Right);
        EXPECT_EQ(bar->activeAction(), entries[i]) << i;
    }
    key(Qt::Key_Right);
    EXPECT_EQ(bar->activeAction(), entries.front());
    key(Qt::Key_Left);
    EXPECT_EQ(bar->activeAction(), entries.back());
    for (int i = 0; i < 3 && bar->activeAction(); ++i) key(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(w.focusWidget(), w.Picture1);
    EXPECT_EQ(state.chart_x_step, step);
    EXPECT_FALSE(w.Line2[1]->isVisibleTo(w.Picture1));
}

// The blue window's sixteen number boxes are one pad: the arrow keys move among them (four a row)
// and Space ticks one, while neither the zoom nor the cursor moves.
TEST_F(KlineOptionKeys, BluePadNumbersTakeTheArrowKeys)
{
    std::vector<test::Draw> draws = test::rotatingDraws(120, {}, 9);
    state.settings = SettingsStore(folder.file(QStringLiteral("config")));
    test::loadDraws(state, folder, draws);
    BlueKlineWindow w(state);
    open(w);
    const auto box = [&w](int n) { return w.findChild<QCheckBox*>(QStringLiteral("Check1_%1").arg(n)); };
    box(1)->setFocus(Qt::TabFocusReason);
    const int step = state.chart_x_step, span = state.chart_window;
    const bool ticked = box(6)->isChecked();
    press(Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), box(2));
    press(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), box(6));
    press(Qt::Key_Space);
    EXPECT_NE(box(6)->isChecked(), ticked);
    press(Qt::Key_Left);
    press(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), box(1));
    EXPECT_EQ(state.chart_x_step, step);
    EXPECT_EQ(state.chart_window, span);
    EXPECT_FALSE(w.Line2[1]->isVisibleTo(w.Picture1));
}

TEST_F(KlineOptionKeys, BlueArrowButtonsAreNamedByWhatTheyDo)
{
    std::vector<test::Draw> draws = test::rotatingDraws(120, {}, 9);
    state.settings = SettingsStore(folder.file(QStringLiteral("config")));
    test::loadDraws(state, folder, draws);
    BlueKlineWindow w(state);
    w.show();
    const std::pair<QToolButton*, const char*> buttons[] = {
        {w.upButton, "上一个号码"}, {w.downButton, "下一个号码"}, {w.leftButton, "少显示一期"}, {w.rightButton, "多显示一期"}};
    for (const auto& [button, name] : buttons) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(name)) << button->objectName().toStdString();
    }
}

// Space on an arrow button under a K-line chart (上一个号码, 下一个号码, 少显示一期, 多显示一期) makes its
// step and leaves the focus on the button, as every other window's arrow buttons do: a second Space
// makes the step again. A screen reader on the button hears what the chart now shows, once, from the
// button: the chart's name with its new number, or how many draws it now shows and which. The chart,
// which does not get the focus, is not heard, but the platform is told its new name all the same:
// Tab onto it afterwards, and it is heard with the number it shows.
TEST_F(KlineOptionKeys, ArrowButtonsKeepTheFocusAndTellTheChartsNumber)
{
    inBothWindows([this](KlineWindowBase* w) {
        const auto number = [w] { return numberOf(w); };
        const struct {
            QToolButton* button;
            std::function<int()> shows;  // what the step changes
        } steps[] = {
            {w->upButton, number},
            {w->downButton, number},
            {w->leftButton, [this] { return state.chart_window; }},
            {w->rightButton, [this] { return state.chart_window; }},
        };
        QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(w->Picture1);
        for (const auto& s : steps) {
            SCOPED_TRACE(s.button->objectName().toStdString());
            s.button->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(s.button->hasFocus());
            const QString own = QAccessible::queryAccessibleInterface(s.button)->text(QAccessible::Name);
            for (int press = 1; press <= 2; ++press) {
                SCOPED_TRACE(press);
                const int before = s.shows();
                test::HeardEvents heard;
                press == 1 ? QTest::keyClick(s.button, Qt::Key_Space) : QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
                EXPECT_NE(s.shows(), before);
                EXPECT_EQ(QApplication::focusWidget(), s.button);
                EXPECT_TRUE(heard.of(QAccessible::Focus).empty());
                const std::vector<test::HeardEvent> told = heard.spoken();
                ASSERT_EQ(told.size(), 1u);
                EXPECT_EQ(told[0].object, s.button);
                if (s.button == w->leftButton || s.button == w->rightButton) {
                    const int L = state.last_draw_index, first = L - state.chart_window;
                    EXPECT_EQ(told[0].name, own + QStringLiteral(" 显示%1期 %2至%3期")
                                                      .arg(L - first + 1)
                                                      .arg(state.drawNumberText(first), state.drawNumberText(L)));
                    continue;
                }
                EXPECT_EQ(told[0].name, own + u' ' + chart->text(QAccessible::Name));
                EXPECT_TRUE(told[0].name.endsWith(QStringLiteral(" %1").arg(number()))) << told[0].name.toStdString();
                const std::vector<test::HeardEvent> renamed = heard.of(QAccessible::NameChanged, w->Picture1);
                ASSERT_EQ(renamed.size(), 1u);
                EXPECT_EQ(renamed[0].name, chart->text(QAccessible::Name));
            }
            // Left, the button is heard by its own name again.
            w->Picture1->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            EXPECT_EQ(QAccessible::queryAccessibleInterface(s.button)->text(QAccessible::Name), own);
        }
    });
}

// A screen reader keeps the names the platform told it and names a control by them when the focus
// comes to it. The chart's number changed by 下一个号码 twice while the button had the focus: Tab onto
// the chart then, and it is heard with the number it now shows, in both windows.
TEST_F(KlineOptionKeys, TabOntoAChartWhoseNumberChangedUnfocusedTellsTheNewNumber)
{
    inBothWindows([](KlineWindowBase* w) {
        const auto number = [w] { return numberOf(w); };
        test::HeardEvents heard;  // the reader learns the chart's name as the focus comes to it
        w->Picture1->setFocus(Qt::TabFocusReason);
        QAbstractButton* next = nullptr;
        for (QToolButton* b : {w->upButton, w->downButton})
            if (b->accessibleName() == QStringLiteral("下一个号码")) next = b;
        ASSERT_TRUE(next);
        next->setFocus(Qt::TabFocusReason);
        const int before = number();
        QTest::keyClick(next, Qt::Key_Space);
        QTest::keyClick(next, Qt::Key_Space);
        ASSERT_NE(number(), before);
        w->Picture1->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // The reader names the chart at its last focus by the last name it was told of it before.
        const std::vector<test::HeardEvent>& all = heard.all();
        const auto last = std::find_if(all.rbegin(), all.rend(), [w](const test::HeardEvent& e) {
            return e.object == w->Picture1 && e.type == QAccessible::Focus;
        });
        ASSERT_NE(last, all.rend());
        QString kept;
        for (auto e = all.begin(); e != last.base() - 1; ++e)
            if (e->object == w->Picture1 && (e->type == QAccessible::NameChanged || e->type == QAccessible::Focus)) kept = e->name;
        EXPECT_TRUE(kept.endsWith(QStringLiteral(" %1").arg(number()))) << kept.toStdString();
    });
}

// The chart a K-line window gives the focus to has a name a screen reader reads, and the name says
// which number the chart shows (the number of the seven-segment display beside 号码: or 蓝球:):
// PageUp and PageDown, which show another number with the focus on the chart, change the name. (The
// window announces the change to the platform's accessibility; offscreen there is none to hear it.)
TEST_F(KlineOptionKeys, TheChartThatTakesTheFocusIsNamedWithItsNumber)
{
    test::loadDraws(state, folder, test::sampleDrawLines(200));
    Form25 red(state);
    BlueKlineWindow blue(state);
    struct Case {
        QWidget* window;
        PictureBox* chart;
        std::function<int()> number;
        const char* caption;
    };
    const Case cases[] = {
        {&red, red.Picture1, [&red] { return red.current_number(); }, "号码"},
        {&blue, blue.Picture1, [&blue] { return blue.current_number(); }, "蓝球"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        ASSERT_TRUE(c.chart->focusPolicy() & Qt::TabFocus);
        open(*c.window);
        c.chart->setFocus(Qt::TabFocusReason);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c.chart);
        ASSERT_NE(a, nullptr);
        const auto expected = [&] { return QStringLiteral("K线图 %1 %2").arg(QString::fromUtf8(c.caption)).arg(c.number()); };
        EXPECT_EQ(a->text(QAccessible::Name), expected());
        for (const Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_PageUp}) {
            const int before = c.number();
            press(key);
            ASSERT_NE(c.number(), before);
            EXPECT_EQ(QApplication::focusWidget(), c.chart);
            EXPECT_EQ(a->text(QAccessible::Name), expected());
        }
        c.window->hide();
    }
}

// A key on the chart is told once, by the chart with the focus, as its new name: PageUp and
// PageDown its new number, Left and Right the draw the cursor moves to with what the read-out shows
// (the draw, its balls, the averages and strengths); Escape, which takes the read-out away, too.
// The chart is a chart to a screen reader, not a bare container, and the values written on it (the
// labels on its pictures) change without telling, each read as its text when asked.
TEST_F(KlineOptionKeys, AKeyOnTheChartIsToldOnceByTheChart)
{
    test::loadDraws(state, folder, test::sampleDrawLines(200));
    Form25 red(state);
    BlueKlineWindow blue(state);
    const struct {
        KlineWindowBase* window;
        PictureBox* chart;
    } cases[] = {{&red, red.Picture1}, {&blue, blue.Picture1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window->metaObject()->className());
        open(*c.window);
        c.chart->setFocus(Qt::TabFocusReason);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c.chart);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), QAccessible::Chart);
        test::HeardEvents heard;
        for (const Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left,
                                  Qt::Key_Right, Qt::Key_PageUp, Qt::Key_Left, Qt::Key_Escape}) {
            SCOPED_TRACE(key);
            const QString before = a->text(QAccessible::Name);
            heard.clear();
            press(key);
            const std::vector<test::HeardEvent> named = heard.of(QAccessible::NameChanged);
            const QString now = a->text(QAccessible::Name);
            EXPECT_NE(now, before);
            ASSERT_EQ(named.size(), 1u);
            EXPECT_EQ(named[0].object, c.chart);
            EXPECT_EQ(named[0].name, now);
            // No label on the charts tells its new text: the chart tells what they show.
            for (const test::HeardEvent& e : heard.of(QAccessible::NameChanged))
                EXPECT_FALSE(qobject_cast<QLabel*>(e.object.data())) << e.name.toStdString();
            if (key == Qt::Key_Escape) {
                EXPECT_FALSE(c.window->Label27->isVisible());
                EXPECT_FALSE(now.contains(c.window->Label27->text()));
                continue;
            }
            if (key != Qt::Key_Left && key != Qt::Key_Right) continue;
            // The read-out's texts, in the order a sighted user reads them.
            const QString draw = state.drawNumberText(c.window->cursor_draw());
            ASSERT_EQ(c.window->Label27->text(), draw);
            QStringList shown;
            for (const QLabel* l : {c.window->Label27, c.window->Label26, c.window->Label24, c.window->Label23,
                                    c.window->Label22, c.window->Label20, c.window->Label18, c.window->Label17}) {
                ASSERT_FALSE(l->text().simplified().isEmpty()) << l->objectName().toStdString();
                shown << l->text().simplified();
            }
            EXPECT_TRUE(now.endsWith(u' ' + shown.join(u' '))) << now.toStdString();
            EXPECT_TRUE(shown[2].contains(QStringLiteral("均线1"))) << shown[2].toStdString();
        }
        // The labels on the charts read as what they show.
        int labels = 0;
        for (QLabel* label : c.chart->parentWidget()->findChildren<QLabel*>()) {
            if (label->text().isEmpty()) continue;
            ++labels;
            EXPECT_EQ(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name), label->text())
                << label->objectName().toStdString();
        }
        EXPECT_GT(labels, 10);
        c.window->hide();
    }
}

// A key of the window pressed while one of its buttons has the focus (PageUp on 多显示一期) shows
// another number and gives the chart the focus: the chart is renamed first, so the focus comes to it
// by its new name, heard once.
TEST_F(KlineOptionKeys, AKeyOnAButtonGivesTheChartTheFocusByItsNewName)
{
    inBothWindows([](KlineWindowBase* w) {
        QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(w->Picture1);
        for (const Qt::Key key : {Qt::Key_PageUp, Qt::Key_PageDown}) {
            SCOPED_TRACE(key);
            w->rightButton->setFocus(Qt::TabFocusReason);
            const int before = numberOf(w);
            test::HeardEvents heard;
            press(key);
            ASSERT_NE(numberOf(w), before);
            EXPECT_EQ(QApplication::focusWidget(), w->Picture1);
            const std::vector<test::HeardEvent> spoken = heard.spoken();
            ASSERT_EQ(spoken.size(), 1u);
            EXPECT_EQ(spoken[0].type, QAccessible::Focus);
            EXPECT_EQ(spoken[0].object, w->Picture1);
            EXPECT_EQ(spoken[0].name, chart->text(QAccessible::Name));
            EXPECT_TRUE(spoken[0].name.endsWith(QStringLiteral(" %1").arg(numberOf(w)))) << spoken[0].name.toStdString();
        }
    });
}

// Every key that changes the draws the chart shows (Up and Down zoom, A and D one draw less or more,
// Escape back to the first step) tells them once, "显示36期 2025039至2025074期", by the control that
// has the focus: the chart, after its name, or the chart the key gives the focus to from a button.
// A key that leaves the draws as they were tells none; the chart has its own name again once left.
TEST_F(KlineOptionKeys, AKeyThatChangesTheDrawsShownTellsThemOnce)
{
    inBothWindows([this](KlineWindowBase* w) {
        const auto shown = [this] {
            const int L = state.last_draw_index, first = L - state.chart_window;
            return QStringLiteral("显示%1期 %2至%3期").arg(L - first + 1).arg(state.drawNumberText(first), state.drawNumberText(L));
        };
        QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(w->Picture1);
        const struct {
            Qt::Key key;
            QWidget* from;  // the focus before
        } presses[] = {
            {Qt::Key_Up, w->Picture1},    {Qt::Key_Up, w->Picture1},   {Qt::Key_Down, w->Picture1},
            {Qt::Key_A, w->Picture1},     {Qt::Key_D, w->Picture1},    {Qt::Key_D, w->Picture1},
            {Qt::Key_Escape, w->Picture1}, {Qt::Key_Escape, w->Picture1}, {Qt::Key_Down, w->rightButton},
            {Qt::Key_A, w->rightButton},
        };
        int told = 0;
        for (const auto& p : presses) {
            SCOPED_TRACE(std::to_string(int(p.key)) + " on " + p.from->objectName().toStdString());
            p.from->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            const int before = state.chart_window;
            const QString own = ownName(w->Picture1);  // without the draws told before
            test::HeardEvents heard;
            press(p.key);
            ASSERT_EQ(QApplication::focusWidget(), w->Picture1);
            int tellings = 0;
            for (const test::HeardEvent& e : heard.spoken()) tellings += e.name.contains(QStringLiteral("显示"));
            if (state.chart_window == before) {
                EXPECT_EQ(tellings, 0);
                continue;
            }
            ++told;
            const std::vector<test::HeardEvent> spoken = heard.spoken();
            ASSERT_EQ(spoken.size(), 1u);
            EXPECT_EQ(spoken[0].object, w->Picture1);
            EXPECT_EQ(spoken[0].type, p.from == w->Picture1 ? QAccessible::NameChanged : QAccessible::Focus);
            EXPECT_TRUE(spoken[0].name.startsWith(QStringLiteral("K线图 "))) << spoken[0].name.toStdString();
            EXPECT_TRUE(spoken[0].name.endsWith(u' ' + shown())) << spoken[0].name.toStdString();
            if (p.key != Qt::Key_Escape) EXPECT_EQ(spoken[0].name, own + u' ' + shown());
        }
        EXPECT_GE(told, 7);
        // Left, the chart is named by its number again.
        w->rightButton->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_FALSE(chart->text(QAccessible::Name).contains(QStringLiteral("显示"))) << chart->text(QAccessible::Name).toStdString();
    });
}

// The number box (the red window's 搜索 on its menu bar, or a digit of the keypad on either window):
// the first Enter in it takes the number, and when it closes the focus is where the user's command
// leaves it, whether the window system gives the window the keyboard back as the box goes, or has it
// elsewhere for a moment (the window gets it back later, as a window manager gives it): 搜索 gives it
// back to the control it came from (the chart, or the button 多显示一期 or 上一个号码), not to the menu
// bar; a keypad digit leaves it on the chart. A screen reader hears the new number once, as the focus
// comes back (the chart renamed before it comes): from the chart by its name, or from the button
// after the button's own name, as after 上一个号码.
TEST_F(KlineOptionKeys, TheNumberBoxGivesTheFocusBackAndTheNewNumberIsHeard)
{
    const RealDialogs real;
    test::loadDraws(state, folder, test::sampleDrawLines(200));
    Form25 red(state);
    BlueKlineWindow blue(state);
    const std::vector<QKeyCombination> search = {QKeyCombination(Qt::Key_F10), QKeyCombination(Qt::Key_Right),
                                                 QKeyCombination(Qt::Key_Return)};
    const std::vector<QKeyCombination> keypad = {Qt::KeypadModifier | Qt::Key_3};
    struct Case {
        const char* what;
        KlineWindowBase* window;
        QWidget* from;  // the focus before
        std::vector<QKeyCombination> keys;  // the last one opens the box
        QWidget* back;  // the focus after
    };
    const Case cases[] = {
        {"红球K线 搜索", &red, red.Picture1, search, red.Picture1},
        {"红球K线 搜索 on 多显示一期", &red, red.rightButton, search, red.rightButton},
        {"红球K线 搜索 on 上一个号码", &red, red.downButton, search, red.downButton},
        {"红球K线 keypad", &red, red.Picture1, keypad, red.Picture1},
        {"蓝球K线 keypad", &blue, blue.Picture1, keypad, blue.Picture1},
        {"蓝球K线 keypad on 多显示一期", &blue, blue.rightButton, keypad, blue.Picture1},
    };
    QWidget elsewhere;
    elsewhere.show();
    for (const bool atOnce : {false, true})
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SCOPED_TRACE(atOnce ? "the keyboard back as the box goes" : "the keyboard elsewhere for a moment");
        open(*c.window);
        c.from->setFocus(Qt::TabFocusReason);
        const QString own = c.back == c.window->Picture1 ? QString() : c.back->accessibleName();
        // A number other than 7 before the box.
        if (numberOf(c.window) == 7) QTest::keyClick(c.window->upButton, Qt::Key_Space);
        QApplication::setActiveWindow(c.window);
        c.from->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), c.from);
        // The user types 7 and presses Enter, once, into the box that opens.
        const QKeyCombination opening = c.keys.back();
        int entered = 0;
        test::HeardEvents heard;  // from the box's answer on
        test::WindowManager windows;
        QTimer user;
        user.setInterval(10);
        QObject::connect(&user, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            // A user's keys reach the box once the window system has made it the active window; on
            // a loaded machine that comes some ticks after it shows.
            if (!box || !box->isVisible() || !box->isActiveWindow()) return;
            if (++entered > 2) {
                box->reject();  // the Enter was ignored twice: the test fails, and goes on
                return;
            }
            QWidget* focus = QApplication::focusWidget();
            QWidget* to = focus && focus->window() == box ? focus : box->findChild<QLineEdit*>();
            if (entered == 1) {
                // The key that opened the box comes up where the focus now is, in the box.
                QTest::keyRelease(to, opening.key(), opening.keyboardModifiers());
                QTest::keyClick(to, Qt::Key_7);
            }
            // As the box goes, the window system gives the keyboard to the window or elsewhere.
            windows.watch(box, atOnce ? static_cast<QWidget*>(c.window) : &elsewhere);
            heard.clear();
            QTest::keyClick(to, Qt::Key_Return);
        });
        user.start();
        for (size_t k = 0; k + 1 < c.keys.size(); ++k)
            QTest::keyClick(QApplication::focusWidget(), c.keys[k].key(), c.keys[k].keyboardModifiers());
        QTest::keyPress(QApplication::focusWidget(), opening.key(), opening.keyboardModifiers());
        user.stop();
        EXPECT_EQ(entered, 1);
        EXPECT_EQ(numberOf(c.window), 7);
        QApplication::processEvents();
        EXPECT_TRUE(windows.boxGone());
        // The window comes to the front again, as the window system brings it.
        c.window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(c.window));
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), c.back)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
        // The chart's name is its new number, and the new number is heard once: with the focus coming
        // back, not also as a new name told while the box or another window had the keyboard.
        const QString chart = QAccessible::queryAccessibleInterface(c.window->Picture1)->text(QAccessible::Name);
        EXPECT_TRUE(chart.endsWith(QStringLiteral(" 7"))) << chart.toStdString();
        const QString expected = own.isEmpty() ? chart : own + u' ' + chart;
        const std::vector<test::HeardEvent> spoken = heard.spoken();
        std::string said;
        for (const test::HeardEvent& e : spoken)
            said += std::to_string(int(e.type)) + ' ' + (e.object ? e.object->metaObject()->className() : "gone") +
                    " \"" + e.name.toStdString() + "\"\n";
        ASSERT_EQ(spoken.size(), 1u) << said;
        EXPECT_EQ(spoken[0].type, QAccessible::Focus);
        EXPECT_EQ(spoken[0].object, c.back);
        EXPECT_EQ(spoken[0].name, expected);
        c.window->hide();
    }
}

// The window's letter keys (A: the span one draw shorter, D: longer, Z: the next lower panel) are
// plain keys, Shift ignored: with Ctrl, Alt or Meta a letter is the focused control's chord (Ctrl+A
// selects all in a text box), and a text box the user types into keeps every letter typed into it.
// A read-only box types nothing: its plain letters stay the window's.
TEST_F(KlineOptionKeys, LetterKeysAreThePlainKeysAndNeverALettersTypedIntoATextBox)
{
    test::loadDraws(state, folder, test::sampleDrawLines(200));
    Form25 red(state);
    open(red);
    const struct {
        Qt::KeyboardModifiers modifiers;
        const char* what;
    } chords[] = {
        {Qt::NoModifier, "plain"},          {Qt::ShiftModifier, "Shift"},
        {Qt::ControlModifier, "Ctrl"},      {Qt::AltModifier, "Alt"},
        {Qt::MetaModifier, "Meta"},         {Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift"},
    };
    const struct {
        QWidget* focus;
        bool plainKeysAct;  // the plain and the Shift letter run the window's command
    } places[] = {
        {red.Picture1, true},
        {red.RichTextBox1, false},  // 选号列表: the user types into it
        {red.RichTextBox2, true},   // 分析报告: read-only
    };
    for (const auto& p : places) {
        for (const auto& c : chords) {
            SCOPED_TRACE(p.focus->objectName().toStdString() + " " + c.what);
            const bool acts = p.plainKeysAct && !(c.modifiers & ~Qt::ShiftModifier);
            const int span = state.chart_window;
            p.focus->setFocus(Qt::TabFocusReason);
            QTest::keyClick(p.focus, Qt::Key_A, c.modifiers);
            EXPECT_EQ(state.chart_window != span, acts) << "A";
            state.chart_window = span;
            const int panel = red.panel_mode();
            p.focus->setFocus(Qt::TabFocusReason);
            QTest::keyClick(p.focus, Qt::Key_Z, c.modifiers);
            EXPECT_EQ(red.panel_mode() != panel, acts) << "Z";
        }
    }
    // The letters typed went into the box, and Ctrl+A there selects its whole text.
    red.RichTextBox1->setPlainText(QStringLiteral("07 12"));
    red.RichTextBox1->setFocus(Qt::TabFocusReason);
    red.RichTextBox1->moveCursor(QTextCursor::End);
    QTest::keyClick(red.RichTextBox1, Qt::Key_A);
    QTest::keyClick(red.RichTextBox1, Qt::Key_D);
    EXPECT_EQ(red.RichTextBox1->toPlainText(), QStringLiteral("07 12ad"));
    QTest::keyClick(red.RichTextBox1, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(red.RichTextBox1->textCursor().selectedText(), QStringLiteral("07 12ad"));
    EXPECT_TRUE(red.RichTextBox1->hasFocus());
}

// On a desktop the window a modal box blocked is given the keyboard back by the window manager
// after the box closed, so late that 搜索, run from the menu bar, has returned meanwhile: the bar
// then still holds the window's focus, and Qt gives the focus back to it with the window. The bar,
// the keyboard no longer on it, gives the focus on to the control that had it: the chart.
TEST_F(KlineOptionKeys, TheMenuBarGivesOnTheFocusItGetsBackWithItsWindow)
{
    test::loadDraws(state, folder, test::sampleDrawLines(200));
    Form25 red(state);
    QWidget elsewhere;
    elsewhere.show();
    open(red);
    red.Picture1->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // The box has the keyboard; the bar keeps the window's focus it took for F10.
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    red.menuBar->setFocus(Qt::MenuBarFocusReason);
    ASSERT_EQ(red.focusWidget(), red.menuBar);
    // The window manager gives the window the keyboard again.
    red.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&red));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), red.Picture1)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    // F10 still puts the keyboard on the bar, its first entry highlighted.
    QTest::keyClick(red.Picture1, Qt::Key_F10);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), red.menuBar);
    EXPECT_NE(red.menuBar->activeAction(), nullptr);
}

// The chart with the focus shows it at a glance: a ring of light dashes on the black chart, as broad
// as the program's focus rim, along every edge; without the focus, none.
TEST_F(KlineOptionKeys, TheFocusedChartShowsItsFocusAtAGlance)
{
    // The share of light pixels `depth` pixels inside the chart's edge, along the middle of each edge.
    const auto lit = [](const QImage& image, int depth) {
        std::vector<double> shares;
        const int w = image.width(), h = image.height();
        const auto light = [&](int x, int y) { return qGray(image.pixel(x, y)) > 200; };
        for (int edge = 0; edge < 4; ++edge) {
            const bool across = edge < 2;  // the top and bottom edges
            const int from = (across ? w : h) / 5, to = (across ? w : h) * 4 / 5;
            int n = 0;
            for (int i = from; i < to; ++i) {
                const int x = across ? i : (edge == 2 ? depth : w - 1 - depth);
                const int y = across ? (edge == 0 ? depth : h - 1 - depth) : i;
                n += light(x, y);
            }
            shares.push_back(double(n) / (to - from));
        }
        return *std::min_element(shares.begin(), shares.end());
    };
    inBothWindows([&lit](KlineWindowBase* w) {
        w->Picture1->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(w->Picture1->hasFocus());
        QImage shown = w->Picture1->grab().toImage();
        for (int depth = 0; depth < kFocusRimWidth; ++depth) EXPECT_GT(lit(shown, depth), 0.3) << "at depth " << depth;
        w->Picture1->clearFocus();
        shown = w->Picture1->grab().toImage();
        EXPECT_LT(lit(shown, 0), 0.1) << "without the focus";
    });
}

}  // namespace
}  // namespace xylp
