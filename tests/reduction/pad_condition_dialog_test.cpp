/*
 * Exercises the condition dialogs that have a number pad, from opening to the text they leave in
 * the reduction window's boxes. A dialog fills its list or marks from its box when it opens, edits
 * them on its own, and writes back only when confirmed, so the tests often reopen a dialog to see
 * what was kept. Items are joined with semicolons, for example numbers, a colon and a range. File
 * choices, messages and opened windows are recorded by the fixture. The last test runs the
 * conditions on generated tickets and compares the counts kept with binomials.
 */
#include "condition_dialog_support.h"
#include "reduction/ui/banker_dialog.h"
#include "reduction/ui/pad_condition_dialogs.h"

#include <QFile>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

TEST(GroupDialog, BuildsWritesAndLoadsBackItsItems)
{
    DialogFixture f;
    for (int n = 1; n <= 10; ++n) f.tickRed(n);
    QPointer<QWidget> d = f.open<fzgl>();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("分组过滤"));
    EXPECT_TRUE(f.label(d, 10)->isEnabled());
    EXPECT_EQ(f.label(d, 7)->accessibleName(), QStringLiteral("红球07"));  // the pad told from the others
    // Only the ten ticked reds can be marked.
    for (int n = 11; n <= 33; ++n) EXPECT_FALSE(f.label(d, n)->isEnabled()) << n;
    EXPECT_EQ(f.in<QComboBox>(d, QStringLiteral("Combo1"))->currentText(), QStringLiteral("1"));
    EXPECT_EQ(f.in<QComboBox>(d, QStringLiteral("Combo2"))->currentText(), QStringLiteral("4"));
    EXPECT_FALSE(f.in<QPushButton>(d, QStringLiteral("替换"))->isEnabled());
    EXPECT_EQ(f.in<QPushButton>(d, QStringLiteral("取消"))->text(), QStringLiteral("关闭"));
    EXPECT_TRUE(f.in<QLabel>(d, QStringLiteral("说明"))->text().startsWith(
        QStringLiteral("分组过滤是为一个选定的号码组合中分出现若干个号码而设计的")));

    // A red ticked while the dialog is open stays disabled in it.
    f.tickRed(20);
    // The marks are made out of order, yet the item written below lists the numbers ascending.
    f.mark(d, {3, 1, 2, 20});
    EXPECT_FALSE(f.label(d, 20)->marked());
    f.choose(d, QStringLiteral("Combo1"), QStringLiteral("1"));
    f.choose(d, QStringLiteral("Combo2"), QStringLiteral("2"));
    f.press(d, QStringLiteral("添加"));
    EXPECT_TRUE(f.in<QPushButton>(d, QStringLiteral("替换"))->isEnabled());
    f.press(d, QStringLiteral("确定"));
    f.settle();
    // QPointer turns null when its object is deleted, so this shows that the dialog is gone and
    // not merely hidden; settle() has to come first.
    EXPECT_TRUE(d.isNull());
    EXPECT_EQ(f.box(QStringLiteral("Text39")), QStringLiteral("01 02 03:1-2;"));

    d = f.open<fzgl>();
    EXPECT_TRUE(f.label(d, 20)->isEnabled());  // enabled at the next opening
    ASSERT_EQ(f.lines(d), QStringList{QStringLiteral("01 02 03:1-2")});
    // Marks and a range that differ from the stored item are set first, so the checks after the
    // click prove that the line replaced them: 7 and 8 must be unmarked again.
    f.mark(d, {7, 8});
    f.choose(d, QStringLiteral("Combo1"), QStringLiteral("4"));
    f.clickLine(d, 0);
    EXPECT_EQ(f.in<QComboBox>(d, QStringLiteral("Combo1"))->currentText(), QStringLiteral("1"));
    EXPECT_EQ(f.in<QComboBox>(d, QStringLiteral("Combo2"))->currentText(), QStringLiteral("2"));
    for (int n = 1; n <= 33; ++n) EXPECT_EQ(f.label(d, n)->marked(), n <= 3) << n;

    // The closing button discards the edits; 确定 with an empty list empties the box.
    f.press(d, QStringLiteral("全删"));
    f.press(d, QStringLiteral("取消"));
    f.settle();
    // The emptied list was dropped with the dialog, so the box still holds the item and the next
    // opening finds it again.
    EXPECT_EQ(f.box(QStringLiteral("Text39")), QStringLiteral("01 02 03:1-2;"));
    d = f.open<fzgl>();
    f.press(d, QStringLiteral("全删"));
    f.press(d, QStringLiteral("确定"));
    EXPECT_EQ(f.box(QStringLiteral("Text39")), QString());
}

TEST(GroupDialog, ListButtonsEditTheSelectedLine)
{
    DialogFixture f;
    for (int n = 1; n <= 33; ++n) f.tickRed(n);
    f.setBox(QStringLiteral("Text39"), QStringLiteral("01:0-1;;02:0-1;03:0-1;"));
    QWidget* d = f.open<fzgl>();
    // The empty item between the two semicolons makes no line.
    ASSERT_EQ(f.lines(d).size(), 3);
    // Without a selected line 删除 and 替换 change nothing.
    f.press(d, QStringLiteral("删除"));
    f.press(d, QStringLiteral("添加"));  // nothing marked: ":1-4"
    f.press(d, QStringLiteral("替换"));
    EXPECT_EQ(f.lines(d), (QStringList{QStringLiteral("01:0-1"), QStringLiteral("02:0-1"), QStringLiteral("03:0-1"),
                                       QStringLiteral(":1-4")}));
    f.clickLine(d, 1);
    f.press(d, QStringLiteral("删除"));
    f.press(d, QStringLiteral("删除"));  // the removal left no line selected
    EXPECT_EQ(f.lines(d).size(), 3);
    f.clickLine(d, 0);
    f.press(d, QStringLiteral("号码全清"));
    f.press(d, QStringLiteral("号码全选"));
    f.press(d, QStringLiteral("替换"));
    EXPECT_TRUE(f.lines(d).first().startsWith(QStringLiteral("01 02 03 04")));
    EXPECT_TRUE(f.lines(d).first().endsWith(QStringLiteral("32 33:0-1")));
}

TEST(GroupDialog, ConditionListFiles)
{
    DialogFixture f;
    const QString path = f.folder.file(QStringLiteral("g.fzl"));
    f.setBox(QStringLiteral("Text39"), QStringLiteral("01 02:1-1;05 06 07:0-2;"));
    QWidget* d = f.open<fzgl>();
    // An answer given to choose() serves one request, which is why it is repeated before each
    // press that should get a file.
    f.files.choose(path);
    f.press(d, QStringLiteral("保存条件"));
    ASSERT_EQ(f.files.requests().size(), 1u);
    EXPECT_EQ(f.files.requests()[0].caption, QStringLiteral("分组过滤条件保存"));
    EXPECT_EQ(f.files.requests()[0].folder, QStringLiteral("分组过滤条件.fzl"));
    EXPECT_EQ(f.files.requests()[0].filter, QStringLiteral("分组过滤条件(*.fzl)"));
    // The whole list is written as one line, in the form the box uses, and ended with CR LF.
    EXPECT_EQ(f.folder.readBytes(QStringLiteral("g.fzl")), QByteArray("01 02:1-1;05 06 07:0-2;\r\n"));

    f.press(d, QStringLiteral("保存条件"));  // cancelled: nothing written, no message
    EXPECT_TRUE(f.msgs.shown().empty());

    f.press(d, QStringLiteral("全删"));
    // The same file is loaded twice to show that the lines do not double: two remain, not four,
    // and the combo boxes keep their 6 entries.
    for (int i = 0; i < 2; ++i) {
        f.files.choose(path);
        f.press(d, QStringLiteral("调出条件"));
    }
    EXPECT_EQ(f.files.requests().back().caption, QStringLiteral("分组过滤条件导入"));
    EXPECT_EQ(f.files.requests().back().filter, QStringLiteral("All Files (*.fzl)"));
    EXPECT_EQ(f.lines(d), (QStringList{QStringLiteral("01 02:1-1"), QStringLiteral("05 06 07:0-2")}));
    EXPECT_EQ(f.in<QComboBox>(d, QStringLiteral("Combo1"))->count(), 6);
    EXPECT_EQ(f.in<QComboBox>(d, QStringLiteral("Combo2"))->count(), 6);
    EXPECT_TRUE(f.in<QPushButton>(d, QStringLiteral("替换"))->isEnabled());

    // A file that cannot be read or written changes nothing and says why.
    f.files.choose(f.folder.file(QStringLiteral("missing.fzl")));
    f.press(d, QStringLiteral("调出条件"));
    EXPECT_EQ(f.lines(d).size(), 2);
    f.files.choose(f.folder.file(QStringLiteral("no/such/x.fzl")));
    f.press(d, QStringLiteral("保存条件"));
    // Two messages in all, one for each failure, so the earlier saving and loading showed none.
    // The ASSERT guards the two indexes below.
    ASSERT_EQ(f.msgs.texts().size(), 2);
    EXPECT_TRUE(f.msgs.texts()[0].contains(QStringLiteral("missing.fzl")));
    EXPECT_TRUE(f.msgs.texts()[1].contains(QStringLiteral("x.fzl")));
    // A name without a file part.
    f.files.choose(f.folder.path() + u'/');
    f.press(d, QStringLiteral("保存条件"));
    EXPECT_EQ(f.msgs.texts().last(), QStringLiteral("没有输入文件名"));
}

TEST(LastDigitDialog, DigitPadLastDigitsAndItems)
{
    DialogFixture f;
    QStringList draws = f.draws;
    // left(7) keeps the draw number and only the numbers after it are replaced. The lines have to
    // be written to the data file and loaded again before the state shows them.
    draws.last() = draws.last().left(7) + QStringLiteral(" 05 11 17 20 28 33 04");
    draws[draws.size() - 2] = draws[draws.size() - 2].left(7) + QStringLiteral(" 01 02 03 14 26 30 04");
    f.folder.writeLines(QStringLiteral("data/data_ssq.txt"), draws);
    loaddata(f.state, QStringLiteral("500"));
    QWidget* d = f.open<wsgl>(f.state);
    EXPECT_EQ(f.in<QLabel>(d, QStringLiteral("Label7"))->text(), QStringLiteral("上期尾数：5 1 7 0 8 3"));
    // Moving the last index back by one makes the draw before it count as the previous one: 01 02
    // 03 14 26 30 give 1 2 3 4 6 0.
    f.state.last_draw_index -= 1;
    EXPECT_EQ(wsgl::lastDigitsText(f.state), QStringLiteral("上期尾数：1 2 3 4 6 0"));
    EXPECT_EQ(f.in<QComboBox>(d, QStringLiteral("Combo1"))->currentText(), QStringLiteral("0"));
    EXPECT_EQ(f.in<QComboBox>(d, QStringLiteral("Combo2"))->currentText(), QStringLiteral("1"));
    EXPECT_EQ(f.in<QPushButton>(d, QStringLiteral("取消"))->text(), QStringLiteral("取消"));
    // Unlike the pads of reds, the digits are enabled although this test ticks no red.
    for (int n = 0; n <= 9; ++n) EXPECT_TRUE(f.label(d, n)->isEnabled());
    EXPECT_EQ(f.label(d, 7)->text(), QStringLiteral("7"));
    f.mark(d, {7, 0, 3});
    f.choose(d, QStringLiteral("Combo2"), QStringLiteral("2"));
    f.choose(d, QStringLiteral("Combo1"), QStringLiteral("1"));

    f.press(d, QStringLiteral("添加"));
    f.press(d, QStringLiteral("号码全清"));
    f.clickLine(d, 0);
    EXPECT_TRUE(f.label(d, 0)->marked() && f.label(d, 3)->marked() && f.label(d, 7)->marked());
    // The button asks for another window and leaves this dialog open, so it can still be confirmed
    // below.
    f.press(d, QStringLiteral("走势"));
    EXPECT_EQ(f.shownWindows, QStringList{QStringLiteral("Form24")});
    f.press(d, QStringLiteral("确定"));
    EXPECT_EQ(f.box(QStringLiteral("Text40_11")), QStringLiteral("0 3 7:1-2;"));
}

// Reds a hand-edited draw file holds out of range (or as letters) have no last digit.
TEST(LastDigitDialog, RedsThatCannotBeReadHaveNoLastDigit)
{
    DialogFixture f;
    QStringList draws = f.draws;
    // Here -5 and 34 lie outside 1 to 33 and x is no number, so 11, 28 and 33 remain and give 1 8
    // 3.
    draws.last() = draws.last().left(7) + QStringLiteral(" -5 11 34 x 28 33 04");
    f.folder.writeLines(QStringLiteral("data/data_ssq.txt"), draws);
    loaddata(f.state, QStringLiteral("500"));
    EXPECT_EQ(wsgl::lastDigitsText(f.state), QStringLiteral("上期尾数：1 8 3"));
}

TEST(GenerateRestrainDialog, BuildsKindAndNumbers)
{
    DialogFixture f;
    for (int n = 1; n <= 5; ++n) f.tickRed(n);
    QWidget* d = f.open<xsgl>();
    EXPECT_TRUE(f.in<QRadioButton>(d, QStringLiteral("Option1_0"))->isChecked());
    f.mark(d, {2, 1});
    f.press(d, QStringLiteral("添加"));
    f.in<QRadioButton>(d, QStringLiteral("Option1_1"))->click();
    // Adding keeps the marks, so the second item has the same numbers and only its kind changes
    // from S to K.
    f.press(d, QStringLiteral("添加"));
    f.clickLine(d, 0);  // no reaction beyond the selection
    EXPECT_TRUE(f.label(d, 1)->marked());
    f.press(d, QStringLiteral("确定"));
    EXPECT_EQ(f.box(QStringLiteral("Text41")), QStringLiteral("S|01 02;K|01 02;"));
}

TEST(BankerDialog, MarksWritesAndUnmarksAnUntickedBanker)
{
    DialogFixture f;
    for (int n = 1; n <= 20; ++n) f.tickRed(n);
    QPointer<QWidget> d = f.open<xzdm>();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("选择胆码"));
    EXPECT_FALSE(f.label(d, 21)->isEnabled());
    f.mark(d, {12, 5, 1});
    f.press(d, QStringLiteral("Command1"));
    EXPECT_EQ(f.box(QStringLiteral("Text19")), QStringLiteral("01 05 12"));

    f.setBox(QStringLiteral("Text19"), QStringLiteral("05 30"));
    d = f.open<xzdm>();
    // Red 30 was never ticked, yet the box names it, so it opens marked and can be unmarked once;
    // after that it is disabled like the other unticked reds.
    EXPECT_TRUE(f.label(d, 30)->marked());
    f.mark(d, {30});
    EXPECT_FALSE(f.label(d, 30)->marked());
    EXPECT_FALSE(f.label(d, 30)->isEnabled());  // cannot be marked again
    f.mark(d, {30});
    EXPECT_FALSE(f.label(d, 30)->marked());
    f.press(d, QStringLiteral("Command2"));  // 取消 writes nothing
    EXPECT_EQ(f.box(QStringLiteral("Text19")), QStringLiteral("05 30"));
    // The cancelled dialog left 30 in the box, so the new one shows it marked again and this press
    // removes it.
    d = f.open<xzdm>();
    f.mark(d, {30});
    f.press(d, QStringLiteral("Command3"));
    EXPECT_EQ(f.msgs.texts(), QStringList{xzdm::helpText()});
    // The help message leaves the dialog open and its marks unchanged, so confirming still writes
    // the remaining 05.
    f.press(d, QStringLiteral("Command1"));
    EXPECT_EQ(f.box(QStringLiteral("Text19")), QStringLiteral("05"));
}

TEST(ConditionDialogs, CloseWithTheReductionWindow)
{
    DialogFixture f;
    QPointer<QWidget> d = f.open<fzgl>();
    // The dialog is still open when its reduction window is destroyed, and it must not outlive it.
    f.w.reset();
    f.settle();
    EXPECT_TRUE(d.isNull());
}

TEST(ConditionDialogs, PassesFromTheWindow)
{
    {
        DialogFixture f;
        // Ten reds give C(10,6) = 210 tickets. Without 01, 02 and 03 seven reds are left, so the
        // condition keeps C(7,6) = 7.
        ASSERT_EQ(f.generate(1, 10), 210);
        f.setBox(QStringLiteral("Text39"), QStringLiteral("01 02 03:0-0;"));
        EXPECT_EQ(f.state.ticket_count, 210);  // text alone, box unticked
        EXPECT_EQ(f.passWith(QStringLiteral("分组过滤"), QStringLiteral("01 02 03:0-0;"), QStringLiteral("Text39")), 7);
    }
    struct Case {
        const char* check;
        const char* text;
        const char* box;
        long long kept;
    };
    // From 16 reds, one or two of 01 02 03 gives 3 * C(13,5) + 3 * C(13,4) = 3861 + 2145 = 6006.
    // Both 01 and 02 gives C(14,4) = 1001. The digits 0 3 7 cover the reds 3, 7, 10 and 13, and
    // one or two of these four gives 4 * C(12,5) + 6 * C(12,4) = 3168 + 2970 = 6138, so reds are
    // counted, not different digits.
    const Case cases[] = {
        {"分组过滤", "01 02 03:1-2;", "Text39", 6006},
        {"相生相克过滤", "S|01 02;", "Text41", 1001},
        {"Che_wsgl", "0 3 7:1-2;", "Text40_11", 6138},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.check);
        DialogFixture f;
        // C(16,6) = 8008. Each case has its own fixture, so no condition carries over from the one
        // before.
        ASSERT_EQ(f.generate(1, 16), 8008);
        // With the condition unticked, a pass must keep all tickets; this gives the baseline for
        // the count that follows.
        f.child<QCheckBox>(QString::fromUtf8(c.check))->setChecked(false);
        f.click(QStringLiteral("后缩号"));
        EXPECT_EQ(f.state.ticket_count, 8008);
        EXPECT_EQ(f.passWith(QString::fromUtf8(c.check), QString::fromUtf8(c.text), QString::fromUtf8(c.box)), c.kept);
    }
}

}  // namespace
}  // namespace xylp::test
