/*
 * Drives the reduction window through its own controls and checks what comes out on three sides:
 * the shared state (ticket count and ticket file), the result grid with its count and page labels,
 * and what a screen reader hears. A test usually ticks numbers or fills in a ticket list, clicks a
 * command, and reads the state and the labels afterwards. Message boxes and file dialogs are
 * answered by script objects that live for the length of a test, except where a real message box
 * is needed to follow the keyboard focus. An answer for a file dialog has to be queued before the
 * click that opens it.
 */
#include "button_control/tavrel_cool_button.h"
#include "core/draw_loader.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/scripted_seam.h"
#include "reduction/ticket_file.h"
#include "reduction/ticket_text_file.h"
#include "reduction/ui/reduction_window.h"
#include "reduction_window_fixture.h"
#include "support/accessibility_events.h"
#include "support/window_manager.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

TEST(ReductionWindow, LoadSetsCaptionDrawChoiceAndWheelBoxes)
{
    WindowFixture f;
    const QString last = f.state.drawNumberText(f.state.last_draw_index);
    EXPECT_EQ(f.w->windowTitle(), QStringLiteral("罗盘缩水--第%1期(总第30期)").arg(last) + QString(10, u' ') +
                                      QStringLiteral("星渊罗盘双色球版") + f.state.version_text);
    auto* combo8 = f.child<QComboBox>(QStringLiteral("Combo8"));
    EXPECT_EQ(combo8->currentText(), last);
    ASSERT_EQ(combo8->count(), 30);
    // The newest draw comes first, so entry i stands for the draw i places before the last one.
    EXPECT_EQ(combo8->itemText(0), last);
    // Field 7 of a draw is its blue number; fields 1 to 6 come before it.
    EXPECT_EQ(f.w->newest_draw[7].value(), f.state.blue(f.state.draw_count));

    QStringList hits, kept;
    for (int i = 0; i < f.child<QComboBox>(QStringLiteral("Combo3"))->count(); ++i)
        hits << f.child<QComboBox>(QStringLiteral("Combo3"))->itemText(i);
    for (int i = 0; i < f.child<QComboBox>(QStringLiteral("Combo4"))->count(); ++i)
        kept << f.child<QComboBox>(QStringLiteral("Combo4"))->itemText(i);
    EXPECT_EQ(hits, (QStringList{"2", "3", "4", "5", "6"}));
    EXPECT_EQ(kept, (QStringList{"2", "3", "4", "5"}));
    EXPECT_EQ(f.child<QComboBox>(QStringLiteral("Combo3"))->currentText(), QStringLiteral("2"));

    EXPECT_EQ(f.state.ticket_count, 0);
    // The header is a row of the grid too: an empty list has 1 row, and n tickets on a page give n
    // + 1.
    EXPECT_EQ(f.grid()->Rows(), 1);
    EXPECT_EQ(f.grid()->TextMatrix(0, 0), QStringLiteral("注号"));
    EXPECT_EQ(f.grid()->TextMatrix(0, 1), QStringLiteral("投注结果"));
    EXPECT_EQ(f.visibleFrames(), 1);
    EXPECT_FALSE(f.w->conditionFrame(0)->isHidden());
}

// Controls whose caption or label tells a listener nothing alone are heard by what they set, as a
// sighted user reads their row and frame: 旋转矩阵's 中 [m] 保 [n], page 201's rows 2· 0· 1· (the
// count of each road's reds) and their bounds; a caption that ends with a blank is heard without it.
TEST(ReductionWindow, ControlsAreHeardByWhatTheySet)
{
    WindowFixture f;
    f.w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.w.get()));
    const std::pair<const char*, const char*> names[] = {
        {"Combo3", "中奖号码个数"},     {"Combo4", "保证中奖个数"},
        {"Check13_0", "2路个数"},       {"Text20_0", "2路个数 下限"}, {"Text20_1", "2路个数 上限"},
        {"Check13_1", "0路个数"},       {"Text20_2", "0路个数 下限"}, {"Text20_3", "0路个数 上限"},
        {"Check13_2", "1路个数"},       {"Text20_4", "1路个数 下限"}, {"Text20_5", "1路个数 上限"},
        {"Check16_0", "区间一：1 12 23"}, {"Check16_10", "区间11：11 22 33"},
    };
    for (const auto& [control, name] : names) {
        QWidget* w = f.child<QWidget>(QString::fromUtf8(control));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name), QString::fromUtf8(name)) << control;
    }
}

// With no draws the window must still open: the draw choice is empty, the seven draw fields hold
// no value, and the title leaves the draw number out and counts 0 draws.
TEST(ReductionWindow, LoadsWithoutDraws)
{
    TicketFixture f;
    Form33 w(f.state);
    EXPECT_EQ(w.findChild<QComboBox*>(QStringLiteral("Combo8"))->count(), 0);
    EXPECT_TRUE(w.findChild<QComboBox*>(QStringLiteral("Combo8"))->currentText().isEmpty());
    for (int field = 1; field <= 7; ++field) EXPECT_TRUE(w.newest_draw[size_t(field)].isEmpty());
    EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("罗盘缩水--第期(总第0期)")));
}

TEST(ReductionWindow, PadsCountTheirTickedBoxes)
{
    WindowFixture f;
    f.tickRed(5);
    EXPECT_EQ(f.w->red_count, 1);
    EXPECT_EQ(f.w->red_selection[5].value(), 5);
    // Ticking is a toggle: the second call for the same number takes it off again, and the stored
    // value becomes empty rather than 0.
    f.tickRed(5);
    EXPECT_EQ(f.w->red_count, 0);
    EXPECT_TRUE(f.w->red_selection[5].isEmpty());
    EXPECT_EQ(f.child<QGroupBox>(QStringLiteral("Frame7_0"))->title(), QStringLiteral("0个"));

    for (int n = 1; n <= 6; ++n) f.tickRed(n);
    // Inverting 6 ticked reds of 33 leaves 33 - 6 = 27, the numbers 7 to 33.
    f.click(QStringLiteral("反选"));
    EXPECT_EQ(f.w->red_count, 27);
    for (int n = 1; n <= 33; ++n)
        EXPECT_EQ(f.child<QCheckBox>(QStringLiteral("Check1_%1").arg(n))->isChecked(), n >= 7) << n;
    f.click(QStringLiteral("复原"));
    EXPECT_EQ(f.w->red_count, 0);
    f.click(QStringLiteral("全选"));
    EXPECT_EQ(f.w->red_count, 33);

    f.click(QStringLiteral("全选后区"));
    EXPECT_EQ(f.w->blue_count, 16);
    EXPECT_EQ(f.child<QGroupBox>(QStringLiteral("Frame15"))->title(), QStringLiteral("16个"));
    f.click(QStringLiteral("清除生肖码"));
    EXPECT_EQ(f.w->blue_count, 0);
    // The blue array marks an unticked number with 0, where the red one uses an empty value.
    EXPECT_EQ(f.w->blue_selection[16], 0);
}

// What the user chooses on the pads is told once by the control that has the focus: a number toggled
// with Space its new state after its name (红球07 选中), a command of a pad the count it now has
// chosen, as the pad's caption shows it (红球全选 33个).
TEST(ReductionWindow, AChangeOfWhatIsChosenIsToldByTheFocusedControl)
{
    WindowFixture f;
    f.w->show();
    f.w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.w.get()));
    // The steps build on each other, so their order matters: 7 goes on and off again, all 33 are
    // then chosen, and inverting those gives 0. The last row clears a red pad that is already
    // empty and must still be told.
    const struct {
        const char* control;
        const char* heard;
    } steps[] = {
        {"Check1_7", "红球07 选中"},   {"Check1_7", "红球07 未选中"}, {"全选", "红球全选 33个"},
        {"反选", "红球反选 0个"},      {"Check15_3", "蓝球03 选中"},  {"全选后区", "蓝球全选 16个"},
        {"清除生肖码", "蓝球清除 0个"}, {"复原", "红球清除 0个"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.heard);
        auto* control = f.child<QAbstractButton>(QString::fromUtf8(s.control));
        // The focus is moved and its events are handled before listening starts, so that the focus
        // announcement is not counted with the change.
        control->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        HeardEvents heard;
        QTest::keyClick(control, Qt::Key_Space);
        const std::vector<HeardEvent> spoken = heard.spoken();
        ASSERT_EQ(spoken.size(), 1u);
        EXPECT_EQ(spoken[0].object, control);
        EXPECT_EQ(spoken[0].name, QString::fromUtf8(s.heard));
    }
}

TEST(ReductionWindow, ConditionTabsShowExactlyOneFrame)
{
    WindowFixture f;
    auto* strip = f.child<QTabBar>(QStringLiteral("TabStrip3"));
    ASSERT_EQ(strip->count(), 10);
    EXPECT_EQ(strip->tabText(7), QStringLiteral("201"));
    // All ten tabs are visited out of order, with tab 1 chosen twice in a row: choosing the tab
    // that already shows must not hide its frame.
    for (int tab : {3, 9, 0, 1, 1, 7, 5, 2, 8, 4, 6}) {
        strip->setCurrentIndex(tab);
        EXPECT_EQ(f.visibleFrames(), 1) << tab;
        EXPECT_FALSE(f.w->conditionFrame(tab)->isHidden()) << tab;
    }
    EXPECT_EQ(f.w->conditionFrame(7)->objectName(), QStringLiteral("Frame_201"));
}

TEST(ReductionWindow, PadGenerationShowsTheFirstPageAndSaysItIsDone)
{
    WindowFixture f;
    MsgBox::Script msgs;
    // Six reds out of 7 can be chosen in 7 ways. The two blues do not multiply this: both are
    // written on each ticket, after the plus sign.
    for (int n = 1; n <= 7; ++n) f.tickRed(n);
    f.tickBlue(3);
    f.tickBlue(11);
    f.click(QStringLiteral("cshm"));
    ASSERT_EQ(msgs.shown().size(), 1u);
    EXPECT_EQ(msgs.shown()[0].text, QStringLiteral("组号结束"));
    EXPECT_EQ(msgs.shown()[0].title, QStringLiteral("系统提示"));
    EXPECT_EQ(f.state.ticket_count, 7);
    EXPECT_EQ(f.label(QStringLiteral("Label7")), QStringLiteral("7"));
    EXPECT_EQ(f.label(QStringLiteral("Label12")), QStringLiteral("1页"));
    // One header row and 7 tickets; row k holds ticket k, so row 7 is the last combination.
    ASSERT_EQ(f.grid()->Rows(), 8);
    EXPECT_EQ(f.grid()->TextMatrix(1, 0), QStringLiteral("1"));
    EXPECT_EQ(f.grid()->TextMatrix(1, 1), QStringLiteral("01 02 03 04 05 06 + 03 11"));
    EXPECT_EQ(f.grid()->TextMatrix(7, 1), QStringLiteral("02 03 04 05 06 07 + 03 11"));

    // Bankers from the banker box.
    msgs.clear();
    // Reds 1 to 10 are now ticked. With 03 and 07 fixed as bankers, 4 more come from the other 8,
    // which makes 70 tickets.
    for (int n = 8; n <= 10; ++n) f.tickRed(n);
    f.child<QLineEdit>(QStringLiteral("Text19"))->setText(QStringLiteral("03 07"));
    f.click(QStringLiteral("cshm"));
    EXPECT_EQ(f.state.ticket_count, 70);
}

// The window shown with the keyboard, seven reds and one blue ticked: 开始组号 makes seven tickets.
void showWithTicketsToMake(WindowFixture& f)
{
    f.w->show();
    f.w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.w.get()));
    for (int n = 1; n <= 7; ++n) f.tickRed(n);
    f.tickBlue(3);
}

// The end of a run (开始组号, then 红球过滤 on its tickets) is told once, by the control that has the
// focus (the button the user pressed): it is heard with the count line after its name, 共产生: n 注,
// a new name a screen reader speaks for the control it is on. The count's label, which reads 缩水中…
// and then the count, and the pages' label are heard at no step. Left, the button has its own name.
TEST(ReductionWindow, TheEndOfARunIsToldOnceByTheFocusedControl)
{
    WindowFixture f;
    MsgBox::Script msgs;
    showWithTicketsToMake(f);
    QLabel* count = f.child<QLabel>(QStringLiteral("Label7"));
    QLabel* pages = f.child<QLabel>(QStringLiteral("Label12"));
    // The order counts: the filter run works on the tickets that the generation before it has
    // made.
    for (const char* name : {"cshm", "后缩号"}) {
        SCOPED_TRACE(name);
        auto* button = f.child<QPushButton>(QString::fromUtf8(name));
        button->setFocus(Qt::TabFocusReason);
        // Read before the run, while the name does not yet carry a count; the later names are
        // compared with it.
        const QString own = QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
        HeardEvents heard;
        QTest::keyClick(button, Qt::Key_Space);
        const QString line = QStringLiteral("共产生: %1 注").arg(f.state.ticket_count);
        EXPECT_EQ(count->text(), QString::number(f.state.ticket_count));
        const std::vector<HeardEvent> told = heard.of(QAccessible::NameChanged, button);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].name, own + u' ' + line);
        int tellingTheCount = 0;
        for (const HeardEvent& e : heard.all()) {
            EXPECT_NE(e.object, count) << e.type;
            EXPECT_NE(e.object, pages) << e.type;
            // An event adds 1 at most, even if both its name and its description hold the line, so
            // the sum is the number of events that tell the count.
            tellingTheCount += e.name.contains(line) || e.description.contains(line);
        }
        EXPECT_EQ(tellingTheCount, 1);
        // The same run again, the same count: told again.
        heard.clear();
        // The name already ends with this very line. It must be announced again all the same, and
        // the line must not be added a second time.
        QTest::keyClick(button, Qt::Key_Space);
        ASSERT_EQ(heard.of(QAccessible::NameChanged, button).size(), 1u);
        EXPECT_EQ(heard.of(QAccessible::NameChanged, button)[0].name, own + u' ' + line);
        // Moving the focus to the grid takes the count off the button's name, so nothing is left
        // over when the next button has its turn.
        f.child<QWidget>(QStringLiteral("MSFlexGrid1"))->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), own);
    }
}

// After 开始组号 the message 组号结束 has the keyboard; once it is answered, the window gets the
// keyboard back when the window system gives it: as the message goes, or a moment later, another
// window having it meanwhile. The count is heard once: with the focus coming back to the button
// (whose name has the count by then), not also as a change told while the message or another
// window had the keyboard.
TEST(ReductionWindow, TheCountAfterTheMessageIsHeardOnceWithTheFocusComingBack)
{
    // The message has to be a real QMessageBox here, because the timer below looks for it as the
    // active modal widget and presses its button.
    const RealDialogs real;
    WindowFixture f;
    // A second top-level window, which takes the keyboard in the pass where the reduction window
    // does not get it back at once.
    QWidget elsewhere;
    elsewhere.show();
    showWithTicketsToMake(f);
    auto* button = f.child<QPushButton>(QStringLiteral("cshm"));
    for (const bool atOnce : {false, true}) {
        SCOPED_TRACE(atOnce ? "the keyboard back as the message goes" : "the keyboard elsewhere for a moment");
        QApplication::setActiveWindow(f.w.get());
        button->setFocus(Qt::TabFocusReason);
        const QString own = QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
        HeardEvents heard;  // from the message's answer on
        WindowManager windows;
        int answered = 0;
        // The key click below does not return while the message is open, so the answer has to come
        // from a timer that fires in the message's own event loop.
        QTimer user;
        user.setInterval(10);
        QObject::connect(&user, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // The user answers once the window system has given the message the keyboard.
            if (!box || !box->isVisible() || !box->isActiveWindow() || answered) return;
            ++answered;
            // The window that gets the keyboard next is named before the click closes the message.
            // What was heard up to here is dropped, so the counts below start with the answer.
            windows.watch(box, atOnce ? static_cast<QWidget*>(f.w.get()) : &elsewhere);
            heard.clear();
            box->button(QMessageBox::Ok)->click();
        });
        user.start();
        QTest::keyClick(button, Qt::Key_Space);
        user.stop();
        // Shows that the message did appear and was answered once; without this the checks below
        // could pass or fail for the wrong reason.
        ASSERT_EQ(answered, 1);
        QApplication::processEvents();
        EXPECT_TRUE(windows.boxGone());
        // In the second pass this is the moment the keyboard comes back from the other window; in
        // the first the window should have it already.
        f.w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.w.get()));
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), button);
        const QString line = QStringLiteral("共产生: %1 注").arg(f.state.ticket_count);
        int tellingTheCount = 0;
        for (const HeardEvent& e : heard.spoken()) tellingTheCount += e.name.contains(line) || e.description.contains(line);
        EXPECT_EQ(tellingTheCount, 1);
        const std::vector<HeardEvent> focused = heard.of(QAccessible::Focus, button);
        // One focus event for the button, and its name holds the count by then; together with the
        // sum above, this leaves no other event that tells it.
        ASSERT_EQ(focused.size(), 1u);
        EXPECT_EQ(focused[0].name, own + u' ' + line);
        // Left, the button has its own name again.
        f.child<QWidget>(QStringLiteral("MSFlexGrid1"))->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
}

TEST(ReductionWindow, PerPositionGenerationRunsFromItsTab)
{
    WindowFixture f;
    MsgBox::Script msgs;
    // One list for each position, six reds and then the blue. The first two give 2 x 2 = 4 pairs,
    // but 02 with 02 would repeat a number and is dropped, so 3 tickets remain.
    const char* lists[] = {"01 02", "02 03", "04", "05", "06", "07", "09"};
    for (int k = 0; k <= 6; ++k)
        f.child<QLineEdit>(QStringLiteral("Text43_%1").arg(k))->setText(QString::fromUtf8(lists[k]));
    // The same button serves both ways of generating; the tab that shows decides that the position
    // lists are used and not the pads.
    f.child<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
    f.click(QStringLiteral("cshm"));
    ASSERT_EQ(msgs.shown().size(), 1u);
    EXPECT_EQ(msgs.shown()[0].title, QStringLiteral("罗盘组号"));
    EXPECT_EQ(currentTickets(f.state), (QStringList{"01 02 04 05 06 07 + 09", "01 03 04 05 06 07 + 09",
                                                    "02 03 04 05 06 07 + 09"}));
    f.click(QStringLiteral("清除"));
    for (int k = 0; k <= 6; ++k) EXPECT_TRUE(f.child<QLineEdit>(QStringLiteral("Text43_%1").arg(k))->text().isEmpty());
}

TEST(ReductionWindow, WheelWithoutTableEndsWithAnEmptyListAndAMessage)
{
    WindowFixture f;
    MsgBox::Script msgs;
    // Five tickets are there beforehand, so the empty result proves that the failed run replaced
    // the old list rather than leaving it in place.
    f.ticketsOf(5);
    for (int n = 1; n <= 9; ++n) f.tickRed(n);
    f.click(QStringLiteral("旋转矩阵产生号码"));
    ASSERT_EQ(msgs.shown().size(), 1u);
    EXPECT_TRUE(msgs.shown()[0].text.contains(QStringLiteral("C9S2E2.db"))) << msgs.shown()[0].text.toStdString();
    EXPECT_EQ(f.state.ticket_count, 0);
    // The state points to the temporary ticket file, which exists but holds no bytes, in step with
    // the count of 0.
    EXPECT_EQ(f.state.ticket_file_path, tempTicketFilePath(f.state));
    EXPECT_EQ(QFileInfo(f.state.ticket_file_path).size(), 0);
    EXPECT_EQ(f.grid()->Rows(), 1);
    EXPECT_EQ(f.label(QStringLiteral("Label7")), QStringLiteral("0"));
}

TEST(ReductionWindow, WheelAppliesTheShippedTableToTheTickedReds)
{
    WindowFixture f;
    MsgBox::Script msgs;
    const QString table = QStringLiteral("MATRIX/S6/C9S3E3.db");
    // The table is copied from the program's own data into the test folder, where the window looks
    // for it. Nine ticked reds and the choices 3 and 3 lead to this file name.
    ASSERT_TRUE(QFile::copy(QStringLiteral(XYLP_SOURCE_DIR "/program/") + table, f.folder.file(table)));
    // Each line that is not empty becomes one ticket, so the number of lines is the expected
    // ticket count.
    const QStringList lines = QString::fromLatin1(f.folder.readBytes(table)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    for (int n : {2, 5, 7, 11, 13, 17, 19, 23, 29}) f.tickRed(n);
    f.tickBlue(8);
    auto* combo3 = f.child<QComboBox>(QStringLiteral("Combo3"));
    combo3->setCurrentIndex(1);  // 中3
    auto* combo4 = f.child<QComboBox>(QStringLiteral("Combo4"));
    combo4->setCurrentIndex(1);  // 保3
    f.click(QStringLiteral("旋转矩阵产生号码"));
    EXPECT_TRUE(msgs.shown().empty());  // the wheel ends without a message
    EXPECT_EQ(f.state.ticket_count, lines.size());
    EXPECT_EQ(f.label(QStringLiteral("Label7")), QString::number(lines.size()));
    // The first line's indexes choose among the ticked reds.
    const int reds[] = {0, 2, 5, 7, 11, 13, 17, 19, 23, 29};
    // A line holds two-digit indexes that count the ticked reds from 1, which is why the array
    // starts with an unused 0. An index of 03 stands for red 07, and 09 for red 29.
    QStringList first;
    for (int i = 0; i < 6; ++i) first << twoDigit(reds[lines[0].mid(2 * i, 2).toInt()]);
    EXPECT_EQ(f.grid()->TextMatrix(1, 1), first.join(u' ') + QStringLiteral(" + 08"));
}

TEST(ReductionWindow, PagingOverTheResultList)
{
    WindowFixture f;
    // An empty list still counts as one page, and the grid keeps its header.
    f.ticketsOf(0);
    EXPECT_EQ(f.grid()->Rows(), 1);
    EXPECT_EQ(f.label(QStringLiteral("Label12")), QStringLiteral("1页"));

    // 2500 / 1000 + 1 gives 3 pages, and a full page is 1000 tickets under the header row.
    f.ticketsOf(2500);
    EXPECT_EQ(f.label(QStringLiteral("Label12")), QStringLiteral("3页"));
    EXPECT_EQ(f.grid()->Rows(), 1001);
    // Two steps lead to page 3, which starts at ticket 2001 and holds the remaining 500, so the
    // grid has 501 rows.
    f.click(QStringLiteral("下页"));
    f.click(QStringLiteral("下页"));
    EXPECT_EQ(f.child<QLineEdit>(QStringLiteral("Text38"))->text(), QStringLiteral("3"));
    ASSERT_EQ(f.grid()->Rows(), 501);
    EXPECT_EQ(f.grid()->TextMatrix(1, 0), QStringLiteral("2001"));
    EXPECT_EQ(f.grid()->TextMatrix(1, 1), QStringLiteral("ticket 2001"));
    EXPECT_EQ(f.grid()->TextMatrix(500, 1), QStringLiteral("ticket 2500"));
    f.click(QStringLiteral("下页"));  // the last page stays
    EXPECT_EQ(f.grid()->TextMatrix(1, 0), QStringLiteral("2001"));

    auto* page = f.child<QLineEdit>(QStringLiteral("Text38"));
    // There is no page 4: the jump is refused and page 3 keeps showing.
    page->setText(QStringLiteral("4"));
    f.click(QStringLiteral("转到"));
    EXPECT_EQ(f.grid()->TextMatrix(1, 0), QStringLiteral("2001"));
    page->setText(QStringLiteral("2"));
    f.click(QStringLiteral("转到"));
    // Page 2 runs from ticket 1001 to 2000, so its row 1000 is ticket 2000.
    EXPECT_EQ(f.grid()->TextMatrix(1000, 1), QStringLiteral("ticket 2000"));
    f.click(QStringLiteral("上页"));
    EXPECT_EQ(f.grid()->TextMatrix(1, 1), QStringLiteral("ticket 1"));
    EXPECT_EQ(page->text(), QStringLiteral("1"));
}

TEST(ReductionWindow, SaveAndImportThroughTheDialogs)
{
    WindowFixture f;
    MsgBox::Script msgs;
    FileDialogs::Script dialogs;
    // Six reds out of 8 make 28 tickets.
    for (int n = 1; n <= 8; ++n) f.tickRed(n);
    f.tickBlue(16);
    f.click(QStringLiteral("cshm"));
    const QStringList generated = currentTickets(f.state);
    ASSERT_EQ(generated.size(), 28);

    const QString saved = f.folder.file(QStringLiteral("tzh/a.txt"));
    // The answer waits for the next dialog, so it is given before each click that opens one.
    dialogs.choose(saved);
    f.click(QStringLiteral("保存投注结果"));
    ASSERT_EQ(dialogs.requests().size(), 1u);
    // The proposed file name is handed to the dialog as the end of its starting path.
    EXPECT_TRUE(dialogs.requests()[0].folder.endsWith(proposedTicketFileName(f.state)));
    EXPECT_TRUE(QFileInfo::exists(saved));

    f.click(QStringLiteral("复原"));
    f.tickRed(1);  // a different list is current now
    // Red 1 and the reds 10 to 15 are seven numbers and make 7 tickets, so the 28 seen after the
    // import can come only from the file.
    for (int n = 10; n <= 15; ++n) f.tickRed(n);
    f.click(QStringLiteral("cshm"));
    ASSERT_EQ(f.state.ticket_count, 7);

    dialogs.choose(saved);
    f.click(QStringLiteral("结果处理"));
    EXPECT_EQ(dialogs.requests().back().caption, QStringLiteral("星渊罗盘投注结果导入"));
    EXPECT_EQ(currentTickets(f.state), generated);
    EXPECT_EQ(f.label(QStringLiteral("Label7")), QStringLiteral("28"));
    EXPECT_EQ(f.grid()->TextMatrix(28, 1), generated.last());

    // A malformed line: its number is reported and nothing of the file is imported.
    msgs.clear();
    // The first line is well formed and the second has three reds instead of six. The count
    // staying at 28 shows that the good line was not taken either.
    f.folder.writeLines(QStringLiteral("bad.txt"), {"01 02 03 04 05 06 + 01", "01 02 03 + 01"});
    dialogs.choose(f.folder.file(QStringLiteral("bad.txt")));
    f.click(QStringLiteral("结果处理"));
    ASSERT_EQ(msgs.shown().size(), 1u);
    EXPECT_TRUE(msgs.shown()[0].text.contains(QStringLiteral("第2行")));
    EXPECT_EQ(f.state.ticket_count, 28);

    // A save into a folder that cannot be written says so.
    msgs.clear();
    // A plain file takes the name that the path below uses as a folder, so b.txt cannot be created
    // there.
    f.folder.writeBytes(QStringLiteral("plain"), "x");
    dialogs.choose(f.folder.file(QStringLiteral("plain/b.txt")));
    f.click(QStringLiteral("保存投注结果"));
    ASSERT_EQ(msgs.shown().size(), 1u);
    EXPECT_TRUE(msgs.shown()[0].text.contains(QStringLiteral("b.txt")));

    // A cancelled dialog names no file.
    msgs.clear();
    dialogs.cancel();
    f.click(QStringLiteral("保存投注结果"));
    ASSERT_EQ(msgs.shown().size(), 1u);
    EXPECT_EQ(msgs.shown()[0].text, QStringLiteral("没有输入文件名"));
}

TEST(ReductionWindow, WheelChoiceAndDrawChoice)
{
    WindowFixture f;
    f.ticketsOf(12);
    auto* combo3 = f.child<QComboBox>(QStringLiteral("Combo3"));
    combo3->setCurrentIndex(2);
    // Qt emits activated for a choice by the user, not for setCurrentIndex, so the test sends the
    // signal itself.
    emit combo3->activated(2);
    // A new wheel choice sets the ticket count to 0 but leaves the grid alone: 12 tickets and the
    // header are still there.
    EXPECT_EQ(f.state.ticket_count, 0);
    EXPECT_EQ(f.grid()->Rows(), 13);  // the list keeps showing

    auto* combo8 = f.child<QComboBox>(QStringLiteral("Combo8"));
    // Entry 3 of the list, newest first, is the draw three before the last.
    const int d = f.state.last_draw_index - 3;
    combo8->setCurrentIndex(3);
    emit combo8->activated(3);
    for (int field = 1; field <= 7; ++field)
        EXPECT_EQ(f.w->newest_draw[size_t(field)].value(), f.state.draw_table.value(field, d)) << field;
    combo8->setEditText(QStringLiteral("1999001"));
    // Index 0 is a listed draw, yet the fields become empty: the typed text decides which draw is
    // looked up.
    emit combo8->activated(0);
    for (int field = 1; field <= 7; ++field) EXPECT_TRUE(f.w->newest_draw[size_t(field)].isEmpty());
}

TEST(ReductionWindow, TrendAndDialogButtonsShowTheWindowsThatExist)
{
    WindowFixture f;
    QStringList shown;
    // The opener is a pair of functions: one shows a window by name, the other says whether that
    // window exists. Here the first notes the name and returns no window, which the buttons must
    // put up with.
    f.w->setWindowOpener({[&](const QString& name) {
                              shown << name;
                              return static_cast<QWidget*>(nullptr);
                          },
                          [](const QString& name) { return name == "Form21" || name == "Form2" || name == "Form_zjcx"; }});
    EXPECT_TRUE(f.child<QPushButton>(QStringLiteral("走势_0"))->isEnabled());
    EXPECT_FALSE(f.child<QPushButton>(QStringLiteral("走势_10"))->isEnabled());
    f.click(QStringLiteral("走势_0"));
    f.click(QStringLiteral("走势_10"));  // disabled: nothing
    f.child<QTabBar>(QStringLiteral("TabStrip3"))->setCurrentIndex(7);
    f.click(QStringLiteral("Com_012"));
    // The count is carried over to the prize check when its button is clicked, hence the 42 at the
    // end.
    f.ticketsOf(42);
    f.click(QStringLiteral("中奖查询"));
    auto* dialog = f.child<TavrelCoolButton>(QStringLiteral("dw_g"));
    EXPECT_FALSE(dialog->isEnabled());
    EXPECT_TRUE(dialog->CaptionTitle().isEmpty());
    // Setting a new opener replaces the first and works out anew which buttons are enabled; the
    // dialog button, disabled a moment ago, becomes usable.
    f.w->setWindowOpener({[&](const QString& name) {
                              shown << name;
                              return static_cast<QWidget*>(nullptr);
                          },
                          [](const QString& name) { return name == "dwgl" || name == "xzdm"; }});
    EXPECT_TRUE(dialog->isEnabled());
    emit dialog->CLICKED();
    emit f.child<TavrelCoolButton>(QStringLiteral("普通胆拖"))->CLICKED();
    // Both openers write to the same list, so it shows the whole order of the requests; the
    // disabled trend button has left no entry.
    EXPECT_EQ(shown, (QStringList{"Form21", "Form2", "Form_zjcx", "dwgl", "xzdm"}));
    EXPECT_EQ(f.state.prize_check_ticket_count, 42);
    EXPECT_EQ(Form33::trendWindowName(13), QStringLiteral("Form10"));
}

}  // namespace
}  // namespace xylp::test
