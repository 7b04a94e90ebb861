// Form25's commands offscreen: the lower panel's modes, the star rating, keys, the search, the
// read-out, scans and pick lists, saving the picks and the help panel.
#include "number_history.h"
#include "numbers/number_scans.h"
#include "numbers/ui/red_kline_window.h"
#include "platform/conventions.h"
#include "platform/text_file.h"
#include "platform/ui/input_box.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/picture_box.h"
#include "support/kline_window_fixture.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QDir>
#include <set>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace xylp {
namespace {

// Drives the red K-line window as a user would, mostly by keys sent to Picture1 and otherwise by
// calling its menu and command methods, and compares labels, pictures, files and shared state with
// values worked out apart from the window. Each fixture test first calls open, which loads a
// history and creates the window. Commands that raise a dialog need their MsgBox or InputBox
// script in place beforehand, and the script's scope decides which dialogs it records. The last
// test skips the fixture and builds its own window on histories of 0 to 14 draws.
struct RedKlineCommandsTest : test::KlineWindowFixture<Form25> {
    RedKlineCommandsTest() : KlineWindowFixture(true) {}
    using KlineWindowFixture::open;
    void open(int draws = 300) { open(test::sampleDrawLines(draws)); }
    // Recomputes the rating from the number's series over the span currently charted and caps it
    // at 6. It reads the span at the time of the call, so compare only after the window has drawn
    // with that span.
    int expectedStars(int n)
    {
        return std::min(6, redNumberSeries(state, window->data(), n, state.chart_window).starPoints);
    }
};

TEST_F(RedKlineCommandsTest, TheLowerPanelCyclesWithZAndTheMenus)
{
    open();
    EXPECT_EQ(window->Label21->text(), QStringLiteral("遗漏"));
    EXPECT_TRUE(window->Picture2->isVisible());
    // The window opens on the omission panel, so the first Z leads to the trend. The fourth press
    // shows that the cycle closes, and leaves the trend panel up for the K, D and J labels checked
    // next.
    const char* cycle[] = {"趋势(3,3,3)", "BIAS(3,6,12)", "遗漏", "趋势(3,3,3)"};
    const int modes[] = {kPanelKdj, kPanelBias, kPanelOmission, kPanelKdj};
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(window->Picture1, Qt::Key_Z);
        EXPECT_EQ(window->Label21->text(), QString::fromUtf8(cycle[i]));
        EXPECT_EQ(window->panel_mode(), modes[i]);
    }
    EXPECT_TRUE(window->Label2->text().startsWith(QStringLiteral("K: ")));
    EXPECT_TRUE(window->Label5->text().startsWith(QStringLiteral("D: ")));
    EXPECT_TRUE(window->Label6->text().startsWith(QStringLiteral("J: ")));
    // The signal panel stands outside the cycle: it is reached by its menu, and Z does not leave
    // it.
    window->menuSignals();
    EXPECT_EQ(window->Label21->text(), QStringLiteral("特征"));
    QTest::keyClick(window->Picture1, Qt::Key_Z);
    EXPECT_EQ(window->panel_mode(), kPanelSignals);
    EXPECT_EQ(window->Label21->text(), QStringLiteral("特征"));
}

TEST_F(RedKlineCommandsTest, OmissionMenuAfterANumberChangeDrawsTheNumberShown)
{
    open();
    // Held by value, so that number 1's omissions survive when the window goes on to number 2.
    const OmissionSeries ofOne = window->omission_series();
    QTest::keyClick(window->Picture1, Qt::Key_Z);  // KDJ: the number steps do not compute omissions
    QTest::keyClick(window->Picture1, Qt::Key_PageDown);
    ASSERT_EQ(window->current_number(), 2);
    window->menuOmission();
    EXPECT_EQ(window->Label21->text(), QStringLiteral("遗漏"));
    // The panel shows number 2's omissions, not those number 1 left behind.
    const OmissionSeries& ofTwo = window->series().omissions;
    // If both numbers had the same omissions, the comparisons below would pass even with number
    // 1's figures still on the panel.
    ASSERT_NE(ofTwo.window_omissions, ofOne.window_omissions) << "the history gives the two numbers other omissions";
    EXPECT_EQ(window->omission_series().current(), ofTwo.current());
    EXPECT_EQ(window->omission_series().window_omissions, ofTwo.window_omissions);
    EXPECT_EQ(window->Label5->text(), QStringLiteral("当前: ") + QString::number(ofTwo.current()) + QStringLiteral(".00"));
    // The menu draws the omission panel but leaves the mode at KDJ, so after this command the
    // caption and panel_mode differ.
    EXPECT_EQ(window->panel_mode(), kPanelKdj);
}

TEST_F(RedKlineCommandsTest, StarsFollowTheNumberShownAndHoldOverRedraws)
{
    open();
    std::set<int> seen;
    // Each round checks the number shown and then steps on; the 33rd step wraps round to number 1,
    // which the check after the loop confirms.
    for (int n = 1; n <= 33; ++n) {
        EXPECT_EQ(window->current_number(), n);
        EXPECT_EQ(window->shown_stars(), expectedStars(n)) << n;
        seen.insert(window->shown_stars());
        QTest::keyClick(window->Picture1, Qt::Key_PageDown);
    }
    // Guards against a rating that is the same for every number, which would make the comparison
    // above say little.
    EXPECT_GT(seen.size(), 1u);
    EXPECT_EQ(window->current_number(), 1);
    // Redrawing the same number over the same span leaves the stars and the signal panel alone.
    window->menuSignals();
    // Reference picture for the end of the test, where the signal panel is drawn anew and must
    // match it pixel for pixel.
    const QImage signalPanel = window->Picture2->image();
    const int stars = window->shown_stars();
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_K, Qt::Key_R, Qt::Key_K}) {
        QTest::keyClick(window->Picture1, key);
        // The key may redraw or not; the explicit redraw makes sure that the stars are tested
        // against a drawing each round.
        window->redraw(KlineCommand::Resize);
        EXPECT_EQ(window->shown_stars(), stars);
    }
    window->menuSignals();
    EXPECT_EQ(window->Picture2->image(), signalPanel);
}

TEST_F(RedKlineCommandsTest, MaximisingRedrawsOnTheOmissionPanel)
{
    open();
    QTest::keyClick(window->Picture1, Qt::Key_Z);
    QTest::keyClick(window->Picture1, Qt::Key_Left);
    // Both preconditions matter: without the trend panel and a visible read-out, the checks after
    // maximising would hold even if nothing had been reset.
    ASSERT_EQ(window->panel_mode(), kPanelKdj);
    ASSERT_TRUE(window->Label26->isVisible());
    window->showMaximized();
    // Lets the window handle the resize before its panel is looked at.
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->isMaximized());
    EXPECT_EQ(window->panel_mode(), kPanelOmission);
    EXPECT_EQ(window->Label21->text(), QStringLiteral("遗漏"));
    EXPECT_FALSE(window->Label26->isVisible());
}

TEST_F(RedKlineCommandsTest, KeysTable)
{
    open();
    // Number 1 is the lower end, so PageUp wraps to 33 and PageDown wraps back.
    QTest::keyClick(window->Picture1, Qt::Key_PageUp);
    EXPECT_EQ(window->current_number(), 33);
    EXPECT_EQ(window->shown_stars(), expectedStars(33));
    QTest::keyClick(window->Picture1, Qt::Key_PageDown);
    EXPECT_EQ(window->current_number(), 1);
    // Three presses widen the step from 3 to 6.
    for (int i = 0; i < 3; ++i) QTest::keyClick(window->Picture1, Qt::Key_Up);
    EXPECT_EQ(state.chart_x_step, 6);
    EXPECT_LE(window->points().last_point_x(), 149);
    // Five presses bring the step from 6 down to 1; the other three must leave it there.
    for (int i = 0; i < 8; ++i) QTest::keyClick(window->Picture1, Qt::Key_Down);
    EXPECT_EQ(state.chart_x_step, 1);
    // A at 0 keeps 0 and draws nothing; D then redraws with 1.
    while (state.chart_window > 0) QTest::keyClick(window->Picture1, Qt::Key_A);
    const QImage before = window->Picture1->image();
    QTest::keyClick(window->Picture1, Qt::Key_A);
    EXPECT_EQ(state.chart_window, 0);
    EXPECT_EQ(window->Picture1->image(), before);
    QTest::keyClick(window->Picture1, Qt::Key_D);
    EXPECT_EQ(state.chart_window, 1);
    // Esc in mode 5 resets the step and draws nothing.
    const QImage atStepOne = window->Picture1->image();
    QTest::keyClick(window->Picture1, Qt::Key_Escape);
    // The Down keys had left the step at 1, so the 3 comes from Esc, while the picture remains the
    // one drawn with step 1.
    EXPECT_EQ(state.chart_x_step, 3);
    EXPECT_EQ(window->cursor_draw(), state.last_draw_index);
    EXPECT_EQ(window->Picture1->image(), atStepOne);
    // Q and other keys do nothing.
    QTest::keyClick(window->Picture1, Qt::Key_Q);
    EXPECT_EQ(window->current_number(), 1);
}

TEST_F(RedKlineCommandsTest, DNeverShortensTheSpanWithFewDraws)
{
    open(120);
    const int bound = klineSpanBound(120, 3);
    for (int i = 0; i < 20; ++i) {
        const int was = state.chart_window;
        QTest::keyClick(window->Picture1, Qt::Key_D);
        // Checked after every press, because a span that shrinks and grows again could still end
        // on the bound.
        EXPECT_GE(state.chart_window, was);
    }
    EXPECT_EQ(state.chart_window, bound);
}

TEST_F(RedKlineCommandsTest, SearchTakesWholeNumbersInRangeOnly)
{
    open();
    // 0 and 34 lie just outside 1 to 33, 2.5 must not be rounded to a number, and the null pointer
    // stands for cancelling the prompt.
    const char* const answers[] = {"0", "34", "2.5", "abc", "", nullptr};
    for (const char* bad : answers) {
        // New scripts in every round, so that the counts of one prompt and one message belong to
        // this answer alone. They must exist before the key is pressed, since the dialogs come up
        // during the key click.
        MsgBox::Script messages;
        InputBox::Script input;
        if (bad) input.answer(QString::fromLatin1(bad));
        else input.cancel();
        QTest::keyClick(window->Picture1, Qt::Key_5, Qt::KeypadModifier);
        ASSERT_EQ(input.asked().size(), 1u);
        EXPECT_EQ(input.asked()[0].prompt, QStringLiteral("输入要查询的数字"));
        EXPECT_EQ(input.asked()[0].title, QStringLiteral("数字曲线走势线图"));
        ASSERT_EQ(messages.shown().size(), 1u) << (bad ? bad : "cancel");
        EXPECT_EQ(messages.shown()[0].text, QStringLiteral("数据输入错误,请重新输入!"));
        EXPECT_EQ(messages.shown()[0].title, QStringLiteral("星渊罗盘双色球版"));
        // The keypad digit merely opens the prompt: 5 was pressed, yet the window stays on number
        // 1 when the answer is refused.
        EXPECT_EQ(window->current_number(), 1);
    }
    InputBox::Script input;
    input.answer(QStringLiteral("33"));
    window->search();
    EXPECT_EQ(window->current_number(), 33);
    // Label1 has to follow the search as well: it shows number 33's rank at the last draw.
    EXPECT_EQ(window->Label1->text(), QString::number(window->data().ranks.rank_by_number(state.last_draw_index, 33)));
}

TEST_F(RedKlineCommandsTest, ReadOutStaysOnTheDrawnPoints)
{
    open();
    const int L = state.last_draw_index;
    // Builds the text expected in Label26: the six reds without leading zeros, a plus sign and the
    // blue, as in "3 8 12 19 25 31+7".
    auto numbersOf = [&](int d) {
        QStringList reds;
        for (int p = 1; p <= 6; ++p) reds << QString::number(state.red(d, p));
        return reds.join(u' ') + u'+' + QString::number(state.blue(d));
    };
    QTest::keyClick(window->Picture1, Qt::Key_Left);
    // The first Left brings up the read-out on the last draw itself; the second one moves it to
    // the draw before.
    EXPECT_EQ(window->cursor_draw(), L);
    EXPECT_EQ(window->Label27->text(), state.drawNumberText(L));
    EXPECT_EQ(window->Label26->text(), numbersOf(L));
    EXPECT_TRUE(window->Line2[1]->isVisible());
    EXPECT_TRUE(window->Label24->text().startsWith(QStringLiteral("均线1(5期): ")));
    EXPECT_TRUE(window->Label23->text().startsWith(QStringLiteral("均线2(8期): ")));
    EXPECT_TRUE(window->Label22->text().startsWith(QStringLiteral("均线3(13期): ")));
    QTest::keyClick(window->Picture1, Qt::Key_Left);
    EXPECT_EQ(window->cursor_draw(), L - 1);
    EXPECT_EQ(window->Label27->text(), state.drawNumberText(L - 1));
    // From L - 1, 39 presses reach L - 40. The remaining 21 must not carry the cursor past the
    // oldest point drawn.
    for (int i = 0; i < 60; ++i) QTest::keyClick(window->Picture1, Qt::Key_Left);
    EXPECT_EQ(window->cursor_draw(), L - 40);
    EXPECT_EQ(window->Label26->text(), numbersOf(L - 40));
    // After a number change the legend follows the line.
    QTest::keyClick(window->Picture1, Qt::Key_PageDown);
    QTest::keyClick(window->Picture1, Qt::Key_Right);
    // The change of number has dropped the old cursor place: Right starts again at L instead of
    // going from L - 40 to L - 39.
    EXPECT_EQ(window->cursor_draw(), L);
    EXPECT_EQ(window->Label27->text(), state.drawNumberText(L));
    EXPECT_EQ(window->Label26->text(), numbersOf(L));
}

TEST_F(RedKlineCommandsTest, ScansAndPickLists)
{
    open();
    const int L = state.last_draw_index;
    const std::vector<int> heat = heatClasses(window->data().hits, L, 33);
    window->scan(int(NumberScan::KdjBullish));
    // The expected list is worked out number by number from each series: J above K above D at the
    // last draw, with equality not enough. Numbers ascend and each is followed by a space, the
    // last one included.
    QString expected;
    for (int m = 1; m <= 33; ++m) {
        const RedNumberSeries s = redNumberSeries(state, window->data(), m, state.chart_window);
        if (s.kdj.jAt(L) > s.kdj.kAt(L) && s.kdj.kAt(L) > s.kdj.dAt(L)) expected += QString::number(m) + u' ';
    }
    EXPECT_EQ(window->RichTextBox1->toPlainText(), expected);
    // The scan goes through all 33 numbers but must not change the one on display.
    EXPECT_EQ(window->current_number(), 1);

    // The hot pick considers the six reds of the last draw and keeps those in heat class 2.
    window->pick(2);
    QString hot;
    for (int p = 1; p <= 6; ++p) {
        const int m = state.red(L, p);
        if (heat[size_t(m)] == 2) hot += QString::number(m) + u' ';
    }
    // The reds of a draw are ascending, so the list is too.
    EXPECT_EQ(window->RichTextBox1->toPlainText(), QStringLiteral("热码推荐\n") + hot);
    // Reds of the last draw that are not hot must stay unflagged, so both outcomes are checked.
    for (int p = 1; p <= 6; ++p) {
        const int m = state.red(L, p);
        EXPECT_EQ(window->selection_flags()[size_t(m)], heat[size_t(m)] == 2 ? 1 : 0);
    }
    // Stepping to a flagged number shows "选择".
    const int flagged = state.red(L, 1);
    // Steps before it tests, so the window arrives at the number by a key press even if the number
    // wanted is the 1 already shown; in that case the walk goes once round all 33.
    do {
        QTest::keyClick(window->Picture1, Qt::Key_PageDown);
    } while (window->current_number() != flagged);
    EXPECT_EQ(window->Option1->isChecked(), heat[size_t(flagged)] == 2);
}

TEST_F(RedKlineCommandsTest, APickListWithNoNumberShowsOnlyItsTitle)
{
    // Thirty-three numbers drawn in turn: each twice in any eleven draws, so none is hot.
    open(test::numberDrawLines(test::rotatingDraws(150)));
    window->pick(2);
    EXPECT_EQ(window->RichTextBox1->toPlainText(), QStringLiteral("热码推荐\n"));
    for (int m = 1; m <= 33; ++m) EXPECT_EQ(window->selection_flags()[size_t(m)], 0);
}

TEST_F(RedKlineCommandsTest, ColdPickFlagsAndKills)
{
    // Numbers 4 and 19 drawn often long ago and once in the newest 11 draws, right before L, so
    // their first strength line at L is above the third.
    std::vector<test::Draw> draws = test::rotatingDraws(150, {4, 19});
    // Indices count from 0, so these are draws 51 to 60. 4 and 19 were kept out of the rotation,
    // so writing them over two reds cannot put a number into a draw twice.
    for (int d = 50; d < 60; ++d) {
        draws[size_t(d)].reds[0] = 4;
        draws[size_t(d)].reds[1] = 19;
    }
    // Index 148 is draw 149, one before the last draw, 150.
    draws[148].reds[0] = 4;
    draws[148].reds[1] = 19;
    open(test::numberDrawLines(draws));
    const std::vector<int> passing = numbersPassing(NumberScan::Cold, state, window->data(),
                                                    heatClasses(window->data().hits, 150, 33), state.chart_window);
    // Makes sure the made-up history does what it was built for; otherwise the flag and kill
    // checks on 4 and 19 would fail for a reason unrelated to the pick.
    ASSERT_NE(std::find(passing.begin(), passing.end(), 4), passing.end());
    ASSERT_NE(std::find(passing.begin(), passing.end(), 19), passing.end());
    window->pick(0);
    QString list;
    for (int m : passing) list += QString::number(m) + u' ';
    EXPECT_EQ(window->RichTextBox1->toPlainText(), QStringLiteral("冷码推荐\n") + list);
    EXPECT_EQ(window->selection_flags()[4], 1);
    EXPECT_EQ(window->selection_flags()[19], 1);
    // The cold pick goes further than flagging: the number is also entered in the shared kill
    // list, in the slot of its own index.
    EXPECT_EQ(int(state.kill_list[4]), 4);
    EXPECT_EQ(int(state.kill_list[19]), 19);
}

TEST_F(RedKlineCommandsTest, SavingThePicks)
{
    open();
    // The name carries the number of the draw to come, the last one loaded plus 1: after 2010120
    // the file is for 2010121.
    const QString file = folder.file(QStringLiteral("ycsz/") + window->saveFileName());
    EXPECT_EQ(window->saveFileName(),
              QStringLiteral("第 %1 期选号数据.txt").arg(qlonglong(state.draw_table.value(0, state.last_draw_index)) + 1));
    {
        MsgBox::Script messages;
        // Saving without a pick still succeeds and writes a file, which then consists of the
        // heading line with a count of 0.
        EXPECT_TRUE(window->save());
        const QString text = TextFile::decode(folder.readBytes(QStringLiteral("ycsz/") + window->saveFileName()));
        EXPECT_EQ(text, QString(10, u' ') + QStringLiteral("共选出0个号码\r\n"));
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_TRUE(messages.shown()[0].text.endsWith(QStringLiteral("共导出0个记录。")));
    }
    // The numbers ascend, so PageDown gets from one to the next without wrapping.
    for (int n : {3, 7, 15}) {
        while (window->current_number() != n) QTest::keyClick(window->Picture1, Qt::Key_PageDown);
        window->Option1->click();
    }
    EXPECT_EQ(window->RichTextBox1->toPlainText(), QStringLiteral("3 7 15 "));
    EXPECT_EQ(window->selected_count(), 3);
    {
        MsgBox::Script messages;
        EXPECT_TRUE(window->save());
        const QByteArray bytes = folder.readBytes(QStringLiteral("ycsz/") + window->saveFileName());
        // The picks follow the heading's line end directly, each with a space before it and with
        // no line end after the last.
        EXPECT_TRUE(bytes.endsWith("\r\n 3 7 15"));
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].title, QStringLiteral("星渊罗盘双色球版"));
        EXPECT_EQ(messages.shown()[0].text, QStringLiteral("成功导出到 ") + shownPath(folder.path() + QStringLiteral("/ycsz/")) + u' '
                                                + window->saveFileName() + QStringLiteral("共导出3个记录。"));
    }
    // No folder to write into: the failure is said, no success.
    QDir(folder.file(QStringLiteral("ycsz"))).removeRecursively();
    // A script of its own keeps the earlier success messages out of the count, so the single
    // message found is the failure.
    MsgBox::Script messages;
    EXPECT_FALSE(window->save());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_FALSE(messages.shown()[0].text.startsWith(QStringLiteral("成功")));
    EXPECT_TRUE(messages.shown()[0].text.contains(window->saveFileName()));
    // The save must not have put the removed folder back and written there after all.
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(RedKlineCommandsTest, HelpPanel)
{
    open();
    window->help();
    EXPECT_TRUE(window->Picture4->isVisible());
    EXPECT_TRUE(window->RichTextBox3->toPlainText().startsWith(
        QStringLiteral("1.最上面的窗口是该号码的走势图，大点表示该号码在该期出现") ));
    // The seventh hint is padded with 60 spaces, and the padding is part of the text expected.
    EXPECT_TRUE(window->RichTextBox3->toPlainText().contains(QStringLiteral("7.按小键盘上数字键可直接查看该数字的走势。") + QString(60, u' ')));
    // The panel's own button closes it again.
    window->Command1->click();
    EXPECT_FALSE(window->Picture4->isVisible());
}

}  // namespace
}  // namespace xylp

namespace xylp {
namespace {

// With no draw or a single draw loaded the window opens and every command runs without a fault.
TEST(RedKlineFewDraws, EveryCommandRunsOnTinyHistories)
{
    // Folder, state and window are built anew for each count, so nothing from one history carries
    // over to the next.
    for (int count : {0, 1, 2, 14}) {
        SCOPED_TRACE(count);
        test::TempProgramFolder folder(true);
        SharedState state;
        test::loadHistory(state, folder, test::sampleDrawLines(count));
        Form25 w(state);
        w.show();
        // Both scripts are set up before the first key and live through the whole round, so a
        // message or prompt raised by any of the commands does not wait for a user.
        MsgBox::Script messages;
        InputBox::Script input;
        // The single answer is meant for the keypad search further down.
        input.answer(QStringLiteral("7"));
        // Three Z presses take the lower panel once through its cycle, so the cursor keys, Esc and
        // the rest run after each panel has been drawn.
        for (Qt::Key k : {Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Up, Qt::Key_Down, Qt::Key_A, Qt::Key_D, Qt::Key_Z,
                          Qt::Key_Z, Qt::Key_Z, Qt::Key_Left, Qt::Key_Right, Qt::Key_Escape, Qt::Key_K, Qt::Key_R}) {
            QTest::keyClick(w.Picture1, k);
        }
        QTest::keyClick(w.Picture1, Qt::Key_1, Qt::KeypadModifier);
        w.menuSignals();
        // Runs each scan kind from 0 up to and including Hot; a kind numbered above Hot would need
        // this bound raised.
        for (int kind = 0; kind <= int(NumberScan::Hot); ++kind) w.scan(kind);
        w.help();
        // A light check, since the commands getting this far is the main result: even without
        // draws the window must still stand on a number of at least 1.
        EXPECT_GE(w.current_number(), 1);
    }
}

}  // namespace
}  // namespace xylp
