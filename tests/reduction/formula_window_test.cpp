/*
 * Tests the formula row of the condition window and the number picker dialog that fills its pick
 * lines. The formula tests generate a full list of tickets, run a pass from the window and compare
 * the count with one that can be worked out by hand. The picker tests set the line to edit, open
 * the dialog, click its boxes and read the window's text box after confirming. PickerFixture
 * rewrites the newest draws so that the recommended numbers are known.
 */
#include "condition_dialog_support.h"
#include "reduction/formula_condition.h"
#include "reduction/ui/number_picker.h"

#include <gtest/gtest.h>

namespace xylp::test {
namespace {

TEST(FormulaWindow, PassesFromTheWindow)
{
    DialogFixture f;
    EXPECT_EQ(f.box(QStringLiteral("Text45")), QStringLiteral("R1+R2+R3=20,21"));
    EXPECT_EQ(f.child<QCheckBox>(QStringLiteral("Check19"))->text(), QStringLiteral("容错"));
    ASSERT_EQ(f.generate(1, 16), 8008);
    // Of the 8,008 tickets from 16 reds, 296 have first reds adding up to 20 and 265 to 21,
    // together 561.
    EXPECT_EQ(f.passWith(QStringLiteral("公式1"), QStringLiteral("R1+R2+R3=20,21"), QStringLiteral("Text45")), 561);

    // The pass above has cut down the first window's list, so the second formula gets a new
    // fixture.
    DialogFixture g;
    ASSERT_EQ(g.generate(1, 16), 8008);
    // R1 can be 1 to 6, and the four middle reds come from the nine numbers between R1 and R6: 6 *
    // 126 = 756.
    EXPECT_EQ(g.passWith(QStringLiteral("公式1"), QStringLiteral("R6-R1=10"), QStringLiteral("Text45")), 756);
}

TEST(FormulaWindow, RejectedTicketsAreNeverEvaluated)
{
    DialogFixture f;
    ASSERT_EQ(f.generate(1, 16), 8008);
    f.child<QCheckBox>(QStringLiteral("分组过滤"))->setChecked(true);
    // Of the 8,008 tickets, 1,716 hold none of the three numbers and 286 hold all three, which
    // leaves 6,006.
    f.setBox(QStringLiteral("Text39"), QStringLiteral("01 02 03:1-2;"));  // keeps 6,006
    // The counter keeps running across passes, so just the difference says anything about this
    // one. A result of 8,008 would mean that the formula was also evaluated for tickets the group
    // condition had rejected.
    const long long before = formulaConditionEvaluations();
    f.passWith(QStringLiteral("公式1"), QStringLiteral("R6-R1=10"), QStringLiteral("Text45"));
    EXPECT_EQ(formulaConditionEvaluations() - before, 6006);
}

TEST(FormulaWindow, AnUnreadableFormulaIsRefusedWithAMessage)
{
    DialogFixture f;
    ASSERT_EQ(f.generate(1, 10), 210);
    EXPECT_EQ(f.passWith(QStringLiteral("公式1"), QStringLiteral("R1+XYZ=5"), QStringLiteral("Text45")), 210);
    // The formula is refused before any ticket is filtered, so the user gets one message and the
    // list keeps its 210 tickets in the generated file.
    EXPECT_EQ(f.msgs.texts(), QStringList{QStringLiteral("公式无法识别，没有缩水：R1+XYZ")});
    EXPECT_TRUE(f.state.ticket_file_path.endsWith(QStringLiteral("TEMP.RND")));
}

struct PickerFixture : DialogFixture {
    PickerFixture()
    {
        // The newest ten draws: first reds adding up to 45, blues adding up to 140.
        QStringList lines = draws;
        // The mean first red is 4.5 and the mean blue is 14. The values run from oldest to newest,
        // so the last two draws start with 6 and 7.
        const int firsts[10] = {1, 2, 3, 4, 5, 5, 6, 6, 6, 7};
        const int blues[10] = {14, 14, 14, 14, 14, 14, 14, 14, 14, 14};
        for (int i = 0; i < 10; ++i)
            lines[20 + i] = lines[20 + i].left(7) + QStringLiteral(" %1 10 20 25 30 33 %2")
                                                        .arg(firsts[i], 2, 10, QLatin1Char('0'))
                                                        .arg(blues[i], 2, 10, QLatin1Char('0'));
        // The base fixture has already loaded its own draws, so the changed file has to be read
        // into the state again.
        folder.writeLines(QStringLiteral("data/data_ssq.txt"), lines);
        loaddata(state, QStringLiteral("500"));
    }
    Form_xh* openFor(int k)
    {
        // The dialog takes its line from this field, so it must be set before opening. Positions 0
        // to 5 are the reds and 6 is the blue.
        w->picker_position = k;
        return open<Form_xh>(std::as_const(state));
    }
    static std::vector<int> ticked(QWidget* d)
    {
        // Box names count from 0 and numbers from 1, so Check1_4 stands for 5. The result is in
        // ascending order.
        std::vector<int> out;
        for (int i = 0; i < 33; ++i)
            if (in<QCheckBox>(d, QStringLiteral("Check1_%1").arg(i))->isChecked()) out.push_back(i + 1);
        return out;
    }
};

TEST(NumberPicker, RecommendsAroundTheRecentCentre)
{
    PickerFixture f;
    Form_xh* d = f.openFor(0);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("选号"));
    f.press(d, QStringLiteral("Command3"));
    // The mean 4.5 gives centre 4, and four numbers on either side would be 0 to 8, cut to 1 to 8.
    EXPECT_EQ(f.ticked(d), range(1, 8));
    f.press(d, QStringLiteral("Command2"));

    d = f.openFor(6);
    // The blue line offers 1 to 16, so the box for 16 shows and the one for 17 is hidden.
    EXPECT_TRUE(f.in<QCheckBox>(d, QStringLiteral("Check1_15"))->isVisibleTo(d));
    EXPECT_FALSE(f.in<QCheckBox>(d, QStringLiteral("Check1_16"))->isVisibleTo(d));
    f.press(d, QStringLiteral("Command3"));
    // Centre 14 would reach from 10 to 18 and is cut at 16.
    EXPECT_EQ(f.ticked(d), range(10, 16));

    // Fewer than ten draws in the analysis window: the mean of those there are; none: nothing.
    f.state.first_draw_index = f.state.last_draw_index - 1;  // first reds 6 and 7
    // The mean 6.5 drops to 6.
    EXPECT_EQ(Form_xh::centre(f.state, 0), 6);
    // The first index now lies beyond the last, which makes the analysis window empty.
    f.state.last_draw_index = 0;
    f.state.first_draw_index = 1;
    EXPECT_EQ(Form_xh::centre(f.state, 0), std::nullopt);
}

TEST(NumberPicker, WritesAndReadsItsLine)
{
    PickerFixture f;
    Form_xh* d = f.openFor(2);
    // Clicks 12, 1 and 5 in that order; the line still comes out ascending, with two digits and a
    // space after each number.
    for (int i : {11, 0, 4}) f.in<QCheckBox>(d, QStringLiteral("Check1_%1").arg(i))->click();
    f.press(d, QStringLiteral("Command1"));
    EXPECT_EQ(f.box(QStringLiteral("Text43_2")), QStringLiteral("01 05 12 "));
    d = f.openFor(2);
    EXPECT_EQ(f.ticked(d), (std::vector<int>{1, 5, 12}));
    f.press(d, QStringLiteral("全不选"));
    f.press(d, QStringLiteral("Command1"));
    EXPECT_EQ(f.box(QStringLiteral("Text43_2")), QString());

    // Reading is lenient: single digits, double spaces and a comma are accepted, x is skipped, and
    // 40 has no box.
    f.setBox(QStringLiteral("Text43_3"), QStringLiteral("1  5,x 40"));
    d = f.openFor(3);
    EXPECT_EQ(f.ticked(d), (std::vector<int>{1, 5}));
}

TEST(NumberPicker, EditsTheLineOfTheLastPickButton)
{
    PickerFixture f;
    f.setBox(QStringLiteral("Text43_0"), QStringLiteral("03 04 "));
    f.setBox(QStringLiteral("Text43_2"), QStringLiteral("07 "));
    Form_xh* d = f.openFor(0);
    EXPECT_EQ(f.ticked(d), (std::vector<int>{3, 4}));
    f.in<QCheckBox>(d, QStringLiteral("Check1_9"))->click();  // unconfirmed, dropped
    // The dialog is still open here; the pick button points the same dialog at another line and
    // reloads its ticks from that line's text.
    f.click(QStringLiteral("选号_2"));
    EXPECT_EQ(d->line(), 2);
    EXPECT_EQ(f.ticked(d), (std::vector<int>{7}));
    f.in<QCheckBox>(d, QStringLiteral("Check1_8"))->click();
    f.press(d, QStringLiteral("Command1"));
    EXPECT_EQ(f.box(QStringLiteral("Text43_2")), QStringLiteral("07 09 "));
    EXPECT_EQ(f.box(QStringLiteral("Text43_0")), QStringLiteral("03 04 "));
}

}  // namespace
}  // namespace xylp::test
