// The formula workbench window offscreen: its state after load, the keypad, the kill settings,
// the library buttons on a real database, import and export through scripted file dialogs, and
// the two back-tests as the grid shows them, and the window as the user sees it at its size.
#include "app/window_catalog.h"
#include "core/ui/formula_workbench_window.h"

#include "core/ui/window_registry.h"

#include "core/workbench_fixture.h"
#include "platform/database.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/picture_box.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace xylp {
namespace {

// 120 draws; red 1 stands in draws 30..44 only, red 12 in every fourth draw.
QStringList windowDraws()
{
    // The index is the draw's number within the year: i = 30 becomes draw 2011030. Back-tests over
    // the default range 20..120 therefore meet red 1 in 15 draws, and the rates and run lengths
    // expected below follow from that.
    return test::madeDraws(120, [](int i) {
        test::Reds r = test::redsWith(i >= 30 && i <= 44, 1);
        // The 12 overwrites the last red after the others are set, so the balls are not in
        // ascending order: draw 20 reads "02 05 10 16 20 12" in the grid.
        if (i % 4 == 0) r[5] = 12;
        return r;
    });
}

// Gives each test its own folder, loaded draws and visible window, with message boxes and file
// dialogs handled by scripts instead of a user. The scripts are declared before the window, so
// they exist before it loads and outlive it.
class WorkbenchWindowTest : public ::testing::Test {
protected:
    WorkbenchWindowTest()
    {
        // The draws must be in the state before the window is built, because its caption and its
        // starting range are taken from them.
        test::loadDraws(folder.state, windowDraws());
        window = std::make_unique<Form22>(folder.state);
        window->show();
    }

    template <class T>
    T* child(const char* name) const
    {
        // Object names are partly Chinese, hence the UTF-8 decoding. ASSERT cannot be used in a
        // function that returns a value, so a name that is not found is reported by EXPECT and the
        // result is null.
        T* w = window->findChild<T*>(QString::fromUtf8(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    // Clicks near the left edge, where check boxes and options have their mark.
    void click(const char* name) const
    {
        QAbstractButton* b = child<QAbstractButton>(name);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    QLineEdit* box(const char* name) const { return child<QLineEdit>(name); }
    bool checked(const char* name) const { return child<QAbstractButton>(name)->isChecked(); }
    FlexGrid* grid() const { return child<FlexGrid>("MSFlexGrid1"); }
    QListWidget* list() const { return child<QListWidget>("List1"); }
    void pickListItem(int row) const
    {
        QListWidget* l = list();
        // visualItemRect gives viewport coordinates, and the viewport is the widget that receives
        // the mouse, so the click goes there and not to the list itself.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
    }
    void pickRange(const char* combo, const QString& drawNumber) const
    {
        // Emits the signal directly instead of opening the combo box. The combo's own current
        // entry does not change, and a number that is not in its list can be sent too, which the
        // refusal of "1999001" relies on.
        emit child<QComboBox>(combo)->textActivated(drawNumber);
    }
    QStringList listTexts() const
    {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i) out << list()->item(i)->text();
        return out;
    }
    QStringList column(const QString& table, const QString& field) const { return folder.column(table, field); }

    test::WorkbenchFolder folder;
    MsgBox::Script messages;
    FileDialogs::Script dialogs;
    std::unique_ptr<Form22> window;
};

TEST_F(WorkbenchWindowTest, LoadSetsCaptionSettingsAndRange)
{
    EXPECT_EQ(window->windowTitle(), "罗盘公式--第2011120期(总第120期)" + QString(10, u' ') + "星渊罗盘双色球版");
    EXPECT_EQ(window->killType(), 1);
    EXPECT_TRUE(window->killSubtype().isEmpty());
    EXPECT_TRUE(checked("杀红球"));
    EXPECT_TRUE(checked("Option6_0"));
    EXPECT_EQ(box("Text7_0")->text(), "33");
    EXPECT_EQ(box("Text7_33")->text(), "33");
    EXPECT_TRUE(checked("JGQS"));
    EXPECT_TRUE(checked("JGQS_QW_1"));
    EXPECT_FALSE(checked("Check11"));
    EXPECT_EQ(box("JGQS_Ws")->text(), "1");
    // The second field follows the direction option (P for JGQS_QW_1, N for JGQS_QW_2) and the
    // third is the text of JGQS_Ws.
    EXPECT_EQ(window->digitSetting(), (DigitSetting{"1", "P", "1"}));
    EXPECT_EQ(window->sortChoice(), "0");
    EXPECT_EQ(box("Text1")->text(), "B1");
    EXPECT_EQ(box("Text5")->text(), "未命名");
    EXPECT_TRUE(checked("Option3_4"));  // "公式形2"
    EXPECT_TRUE(grid()->isVisible());
    EXPECT_FALSE(child<PictureBox>("Picture1")->isVisible());
    // The range starts as the newest 101 draws.
    EXPECT_EQ(window->rangeFirst(), 20);
    EXPECT_EQ(window->rangeLast(), 120);
    // The label shows last minus first, 120 - 20 = 100, one less than the 101 draws in the range.
    // It equals the number of verdicts, since the first draw has no earlier kill to judge.
    EXPECT_EQ(child<QLabel>("Label7_3")->text(), "100");
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(WorkbenchWindowTest, KillTypeOptionsSetBoxZeroAndNormalisation)
{
    click("杀蓝球");
    EXPECT_EQ(window->killType(), 2);
    EXPECT_EQ(box("Text7_0")->text(), "16");
    EXPECT_TRUE(checked("Option6_2"));
    EXPECT_FALSE(checked("杀红球"));
    click("杀红球");
    EXPECT_EQ(box("Text7_0")->text(), "33");
    EXPECT_TRUE(checked("Option6_0"));
    click("杀红球尾数");
    EXPECT_EQ(window->killType(), 3);
    EXPECT_EQ(box("Text7_0")->text(), "33");
}

TEST_F(WorkbenchWindowTest, DigitTakingFollowsDirectionAndCount)
{
    click("JGQS_QW_2");
    // Typed keys are inserted into the existing text, so without clearing, the "1" set at load
    // would stay beside the "3".
    box("JGQS_Ws")->clear();
    QTest::keyClicks(box("JGQS_Ws"), "3");
    EXPECT_EQ(window->digitSetting(), (DigitSetting{"1", "N", "3"}));
    click("JGQS_QW_1");
    EXPECT_EQ(window->digitSetting(), (DigitSetting{"1", "P", "3"}));
    // The character boxes leave the setting alone.
    click("Check11");
    box("Text3")->setText("2");
    EXPECT_EQ(window->digitSetting(), (DigitSetting{"1", "P", "3"}));
}

TEST_F(WorkbenchWindowTest, KeypadAndFunctionKeys)
{
    // One row of the keypad table: the text set first, the keys clicked in order, the text
    // expected afterwards and the caret position after the last key.
    struct Case {
        const char* before;
        std::vector<const char*> keys;
        const char* after;
        int caret;  // -1: not checked
    };
    // Function keys wrap the whole formula, while digits and operators are appended. The caret
    // lands where typing goes on: in "Sqr(HZ)" 6 is just before the closing bracket, in
    // "Sum(HZ,,)" 6 is before the first comma, and in "IsOdd(R1)", which takes nothing more, 9 is
    // the end. The point key puts a 0 in front only when the formula is empty.
    const Case cases[] = {
        {"R1+R2", {"左括弧"}, "(R1+R2", -1},
        {"R1+R2", {"左括弧", "右括弧"}, "(R1+R2)", -1},
        {"HZ", {"开平方根"}, "Sqr(HZ)", 6},
        {"HZ", {"从左向右取M位"}, "Left(HZ,3)", 7},
        {"HZ", {"计算参数的和"}, "Sum(HZ,,)", 6},
        {"HZ", {"Command10"}, "IsMod(HZ,)", 8},
        {"HZ", {"顺序排列"}, "Sort(HZ,up)", 10},
        {"R1", {"Command1"}, "IsOdd(R1)", 9},
        {"HZ", {"取结果的整数部分"}, "Int(HZ)", 6},
        {"", {"point"}, "0.", -1},
        {"12", {"point"}, "12.", -1},
        {"HZ", {"取余数"}, "HZ%10", -1},
        {"HZ", {"前缀"}, "HZP<1>", 3},
        {"", {"开奖号码的第1位", "plus", "红球的第6位", "乘", "seven"}, "R1+R6*7", -1},
        {"", {"蓝球", "minus", "开奖期号后三位", "X的Y次方", "重复号"}, "B1-QZ^CFH(1,1)", -1},
        {"", {"AC值", "slash", "质数个数", "plus", "尾数组数"}, "AC/ZSGS+WSZS", -1},
    };
    QLineEdit* formula = box("Text1");
    for (const Case& c : cases) {
        // setText also moves the caret to the end, so each case starts from the same position
        // whatever the case before it did.
        formula->setText(c.before);
        for (const char* k : c.keys) click(k);
        EXPECT_EQ(formula->text(), c.after) << c.before;
        if (c.caret >= 0) {
            EXPECT_EQ(formula->cursorPosition(), c.caret) << c.after;
        }
    }
    click("Command5");
    EXPECT_EQ(formula->text(), "");
    EXPECT_EQ(box("Text5")->text(), "未命名");
    click("智能公式");
    // Only the beginning is compared. It belongs to the formula shape chosen at load, Option3_4,
    // which this test leaves selected.
    EXPECT_TRUE(formula->text().startsWith("Abs("));  // "公式形2"
}

TEST_F(WorkbenchWindowTest, SameFormulaTwiceGivesTwoRecordsAndDeleteRemovesTheFirst)
{
    box("Text1")->setText("R1+R2");
    box("Text5")->setText("first");
    click("save");
    box("Text5")->setText("second");
    click("save");
    EXPECT_EQ(listTexts(), QStringList({"R1+R2", "R1+R2"}));
    EXPECT_EQ(column("GongShi", "GongShiName"), QStringList({"first", "second"}));
    EXPECT_TRUE(messages.shown().empty());  // an add says nothing

    // Both records have the same formula text. The name entered last was "second", yet the record
    // called "first" goes, so the name does not decide which duplicate is deleted.
    click("delete");
    EXPECT_EQ(messages.texts(), QStringList({"删除成功！"}));
    EXPECT_EQ(column("GongShi", "GongShiName"), QStringList({"second"}));
    EXPECT_EQ(listTexts(), QStringList({"R1+R2"}));
}

TEST_F(WorkbenchWindowTest, PickingAndModifyingAListedFormula)
{
    box("Text1")->setText("HZ%7");
    box("Text5")->setText("和");
    click("Option6_5");
    click("save");
    // Empties the formula box, so that text found there later can only have come from picking the
    // list entry.
    click("Command5");

    // Stored as a red kill: not found while the blue kill is selected.
    click("杀蓝球");
    pickListItem(0);
    EXPECT_EQ(box("Text1")->text(), "");
    click("杀红球");
    pickListItem(0);
    EXPECT_EQ(box("Text1")->text(), "HZ%7");
    EXPECT_EQ(box("Text5")->text(), "和");
    // Clicking 杀红球 selects Option6_0, so Option6_5 can be ticked here only because the picked
    // record brought it back.
    EXPECT_TRUE(checked("Option6_5"));

    box("Text1")->setText("HZ%9");
    // The box already holds the new text, so the record to change has to be known from the earlier
    // pick. The list still has one entry afterwards: it was changed, not added.
    click("Command2");
    EXPECT_EQ(messages.texts(), QStringList({"修改成功！"}));
    EXPECT_EQ(listTexts(), QStringList({"HZ%9"}));

    // Select all and none.
    click("全选");
    EXPECT_EQ(list()->selectedItems().size(), 1);
    click("清除");
    EXPECT_TRUE(list()->selectedItems().isEmpty());
}

TEST_F(WorkbenchWindowTest, ExportSuggestsACleanNameInTheProgramFolder)
{
    box("Text1")->setText("R1/R2");
    const QString path = folder.folder.file("chosen.txt");
    // The answer is set before the click, because the dialog is opened and answered while the
    // click is being handled.
    dialogs.choose(path);
    click("导出公式");
    ASSERT_EQ(dialogs.requests().size(), 1u);
    const FileDialogs::Request& r = dialogs.requests()[0];
    EXPECT_EQ(r.kind, FileDialogs::Kind::Save);
    EXPECT_EQ(r.caption, "公式导出");
    EXPECT_EQ(r.filter, "导出公式(*.txt)");
    // The request's folder field holds folder and suggested file name together. The "/" of the
    // formula becomes "_", as it would otherwise split the name into a folder "R1" and a file
    // "R2.txt".
    EXPECT_EQ(QFileInfo(r.folder).fileName(), "R1_R2.txt");
    EXPECT_EQ(QFileInfo(r.folder).absolutePath(), QFileInfo(folder.folder.path()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(messages.shown().empty());

    // Cancelling writes nothing; a folder that does not exist is reported with the file's name.
    dialogs.cancel();
    click("导出公式");
    dialogs.choose(folder.folder.file("missing/f.txt"));
    click("导出公式");
    // One message for both clicks: the cancelled dialog adds none, and the failed write adds its
    // own.
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains("f.txt"));
}

TEST_F(WorkbenchWindowTest, ImportAppliesTheFileAndExportWritesItBack)
{
    const FormulaEntry e = test::sampleExchangeEntry();
    const QString original = folder.folder.file("in.txt");
    ASSERT_TRUE(writeExchangeFile(original, e, "双色球"));

    dialogs.choose(original);
    click("导入公式");
    EXPECT_EQ(dialogs.requests()[0].caption, "星渊罗盘公式导入");
    EXPECT_EQ(dialogs.requests()[0].filter, "All Files (*.txt)");
    EXPECT_EQ(box("Text1")->text(), e.text);
    EXPECT_EQ(window->digitSetting(), e.digits);
    EXPECT_TRUE(checked("Check11"));
    EXPECT_TRUE(checked("JGQS"));  // stays ticked
    EXPECT_EQ(box("Text3")->text(), "3");
    EXPECT_EQ(box("Text4")->text(), "6");
    EXPECT_TRUE(checked("杀红球尾数"));
    EXPECT_EQ(window->killType(), 3);
    EXPECT_EQ(window->killSubtype(), "2");
    EXPECT_EQ(window->sortChoice(), "7");
    EXPECT_EQ(box("Text7_13")->text(), "21");
    EXPECT_EQ(box("Text7_9")->text(), "九");
    EXPECT_EQ(box("Text7_0")->text(), "33");
    EXPECT_EQ(box("Text5")->text(), "未命名");
    // The import writes the lottery type into the shared state itself, not into a copy held by the
    // window. From then on the library works on the table 公式 instead of GongShi, and the export
    // caption begins with the type.
    EXPECT_EQ(folder.state.lottery_type_name, "双色球");
    EXPECT_EQ(window->library().table(), "公式");

    const QString copy = folder.folder.file("out.txt");
    dialogs.choose(copy);
    click("导出公式");
    EXPECT_EQ(dialogs.requests()[1].caption, "双色球公式导出");
    // Comparing bytes also covers fields of the entry that no check above looks at: one lost or
    // altered between reading and writing would make the files differ.
    EXPECT_EQ(folder.folder.readBytes("out.txt"), folder.folder.readBytes("in.txt"));
}

TEST_F(WorkbenchWindowTest, FormulaAddedAfterAnImportStaysVisibleAndEditable)
{
    FormulaEntry e;
    e.text = "R1+R2";
    ASSERT_TRUE(writeExchangeFile(folder.folder.file("in.txt"), e, "双色球"));
    dialogs.choose(folder.folder.file("in.txt"));
    click("导入公式");
    // Importing fills the controls but stores no record, and the list now shows the table 公式,
    // which is still empty.
    EXPECT_TRUE(listTexts().isEmpty());

    click("save");
    EXPECT_EQ(listTexts(), QStringList({"R1+R2"}));
    EXPECT_EQ(column("公式", "CaiPiaoLeiXing"), QStringList({"双色球"}));
    pickListItem(0);
    box("Text5")->setText("改");
    click("Command2");
    EXPECT_EQ(messages.texts(), QStringList({"修改成功！"}));
    EXPECT_EQ(column("公式", "GongShiName"), QStringList({"改"}));
}

TEST_F(WorkbenchWindowTest, ImportOfAForeignFileChangesNothing)
{
    folder.folder.writeLines("bad.txt", {"红球$$1P1"});
    box("Text1")->setText("R1");
    dialogs.choose(folder.folder.file("bad.txt"));
    click("导入公式");
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains("bad.txt"));
    EXPECT_EQ(box("Text1")->text(), "R1");
    // A refused file must be turned down before anything is applied: the formula box and the
    // library table are both as they were.
    EXPECT_EQ(window->library().table(), "GongShi");
}

TEST_F(WorkbenchWindowTest, LibraryThatCannotBeOpenedLosesNothingSilently)
{
    box("Text1")->setText("R1");
    click("save");
    // Works on a copy, so that the changed password does not reach the first window. The copy is
    // declared before the second window and therefore outlives it.
    SharedState wrongKey = folder.state;
    wrongKey.db_password = "not the password";
    Form22 other(wrongKey);
    EXPECT_TRUE(messages.shown().empty());  // opening says nothing more than the start-up did
    EXPECT_EQ(other.findChild<QListWidget*>("List1")->count(), 0);
    QTest::mouseClick(other.findChild<QAbstractButton*>("save"), Qt::LeftButton);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains("没有保存"));
    // Read with the fixture's own password: the record saved by the first window is still the only
    // one.
    EXPECT_EQ(column("GongShi", "GongShi").size(), 1);
}

TEST_F(WorkbenchWindowTest, SingleBacktestFillsGridRateAndName)
{
    box("Text1")->setText("1");
    click("Command4");
    FlexGrid* g = grid();
    // One header row, 101 draw rows and five summary rows make 107. Draw n stands in row n - 19,
    // so draw 20 is row 1 and draw 120 is row 101; the summary fills rows 102 to 106.
    ASSERT_EQ(g->Rows(), 101 + 6);
    EXPECT_EQ(g->Cols(), 9);
    EXPECT_EQ(g->TextMatrix(0, 5), "杀红球");
    EXPECT_EQ(g->TextMatrix(1, 0), "0");
    EXPECT_EQ(g->TextMatrix(1, 1), "2011020");
    EXPECT_EQ(g->TextMatrix(1, 2), "02 05 10 16 20 12 + 05");
    EXPECT_EQ(g->TextMatrix(1, 3), "1");
    // The verdict in a row judges the kill made at the draw before it. The range's first draw has
    // none before it, so its cell stays empty.
    EXPECT_EQ(g->TextMatrix(1, 6), "");
    // Row of draw 30 (red 1 drawn): the kill made at draw 29 failed.
    EXPECT_EQ(g->TextMatrix(11, 1), "2011030");
    EXPECT_EQ(g->TextMatrix(11, 6), "×");
    EXPECT_EQ(g->CellForeColor(11, 6), rgb(0, 0, 255));
    EXPECT_EQ(g->TextMatrix(10, 6), "√");
    EXPECT_EQ(g->CellForeColor(10, 6), rgb(255, 0, 0));
    EXPECT_EQ(g->TextMatrix(10, 7), "全对");
    EXPECT_EQ(g->TextMatrix(102, 4), "下期杀码:");
    EXPECT_EQ(g->TextMatrix(102, 5), "1");
    // Killing red 1 fails in draws 30..44. Successes are draws 21..29 (9) and 45..120 (76),
    // together 85 of 100. The longest run of successes is therefore 76 and the longest run of
    // failures 15.
    EXPECT_EQ(g->TextMatrix(103, 5), "85");
    EXPECT_EQ(g->TextMatrix(104, 5), "85.0%");
    EXPECT_EQ(g->TextMatrix(105, 5), "76期");
    EXPECT_EQ(g->TextMatrix(106, 5), "15期");
    EXPECT_EQ(box("Text5")->text(), "未命名,近100期成功率：85.0%");
    click("Command4");
    // A second run replaces the rate in the name box and does not append another one.
    EXPECT_EQ(box("Text5")->text(), "未命名,近100期成功率：85.0%");

    // The chart view shows the picture instead of the grid.
    click("Option2_1");
    EXPECT_FALSE(g->isVisible());
    EXPECT_TRUE(child<PictureBox>("Picture1")->isVisible());
    click("Option2_0");
    EXPECT_TRUE(g->isVisible());
}

TEST_F(WorkbenchWindowTest, ResultAboveTheRangeShowsItsNormalisedKill)
{
    box("Text1")->setText("45");
    click("Command4");
    EXPECT_EQ(grid()->TextMatrix(1, 3), "45");
    // The raw result 45 is brought into the range of 33 reds: 45 - 33 = 12. Row 1 shows the raw
    // result; the kill stands one row lower, beside draw 21, against which it is judged.
    EXPECT_EQ(grid()->TextMatrix(2, 4), "12");
    // Red 12 stands in every fourth draw: the kill of 12 fails there.
    EXPECT_EQ(grid()->TextMatrix(5, 1), "2011024");
    EXPECT_EQ(grid()->TextMatrix(5, 6), "×");
    EXPECT_EQ(grid()->TextMatrix(4, 6), "√");
}

TEST_F(WorkbenchWindowTest, RangesArePickedOrderedOrRefused)
{
    pickRange("Combo1", "2011120");
    pickRange("Combo2", "2011111");
    // The first draw is now 120 and the last 111. The label shows the distance, 9, whichever way
    // round they are, and the two ends are not swapped until a back-test runs.
    EXPECT_EQ(child<QLabel>("Label7_3")->text(), "9");
    pickRange("Combo2", "1999001");  // no such draw: unchanged
    EXPECT_EQ(window->rangeLast(), 111);
    box("Text1")->setText("1");
    click("Command4");
    EXPECT_EQ(grid()->TextMatrix(1, 1), "2011111");
    EXPECT_EQ(grid()->TextMatrix(10, 1), "2011120");
    EXPECT_EQ(window->rangeFirst(), 111);
    EXPECT_EQ(window->rangeLast(), 120);
    EXPECT_TRUE(messages.shown().empty());

    // Without loaded draws there is no range: a message instead of a result.
    SharedState empty;
    // The second state gets the folder and password of the first, so the library can be opened and
    // the absence of draws is what sets this window apart.
    empty.program_folder = folder.state.program_folder;
    empty.db_password = folder.state.db_password;
    Form22 other(empty);
    other.findChild<QLineEdit*>("Text1")->setText("1");
    QTest::mouseClick(other.findChild<QAbstractButton*>("Command4"), Qt::LeftButton);
    QTest::mouseClick(other.findChild<QAbstractButton*>("Command6"), Qt::LeftButton);
    EXPECT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(other.findChild<FlexGrid*>("MSFlexGrid1")->TextMatrix(1, 1), "");
}

TEST_F(WorkbenchWindowTest, SeveralFormulasSucceedOnlyTogether)
{
    click("Command6");
    // This message stays in the script's record, so the count of 1 after the real run further down
    // means that the run added none.
    EXPECT_EQ(messages.texts().size(), 1);  // no formula selected

    for (const char* f : {"1", "3"}) {
        box("Text1")->setText(f);
        click("save");
    }
    click("全选");
    click("Command6");
    EXPECT_EQ(messages.texts().size(), 1);
    FlexGrid* g = grid();
    // Three leading columns, one for each of the two formulas and one for the combined verdict.
    ASSERT_EQ(g->Cols(), 6);
    // The summary has six rows here, 102 to 107, so the success count stands in row 104 and not in
    // 103 as with a single formula. The figures for formula "1" are the same as in the single
    // back-test.
    ASSERT_EQ(g->Rows(), 101 + 7);
    EXPECT_EQ(g->TextMatrix(0, 2), "开奖号码");
    EXPECT_EQ(g->TextMatrix(0, 3), "1");
    EXPECT_EQ(g->TextMatrix(0, 4), "3");
    EXPECT_EQ(g->TextMatrix(0, 5), "综合情况");
    // Draw 30 holds red 1: formula "1" failed, "3" succeeded, so the draw failed.
    EXPECT_EQ(g->TextMatrix(11, 1), "2011030");
    EXPECT_EQ(g->TextMatrix(11, 3), "×");
    EXPECT_EQ(g->TextMatrix(11, 4), "√");
    EXPECT_EQ(g->TextMatrix(11, 5), "×");
    EXPECT_EQ(g->TextMatrix(10, 5), "√");
    EXPECT_EQ(g->TextMatrix(1, 5), "");  // the first draw's row holds no verdict
    EXPECT_EQ(g->TextMatrix(102, 2), "下期杀码:");
    EXPECT_EQ(g->TextMatrix(102, 3), "1");
    EXPECT_EQ(g->TextMatrix(102, 4), "3");
    EXPECT_EQ(g->TextMatrix(102, 5), "");
    EXPECT_EQ(g->TextMatrix(104, 3), "85");
    EXPECT_EQ(g->TextMatrix(105, 3), "85.0%");
    EXPECT_EQ(g->TextMatrix(106, 3), "76期");
    EXPECT_EQ(g->TextMatrix(107, 3), "15期");
    EXPECT_EQ(box("Text5")->text(), "未命名");  // the name box is not touched
}

TEST_F(WorkbenchWindowTest, MainWindowOpensTheWorkbenchFromItsRegistry)
{
    WindowRegistry registry(folder.state);
    registerBuiltWindows(registry);
    ASSERT_TRUE(registry.isAvailable("Form22"));
    // The cast gives null if the registry opened some other kind of window, which the next check
    // catches.
    auto* opened = qobject_cast<Form22*>(registry.show("Form22"));
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_EQ(registry.show("Form22"), opened);  // one instance
}

// ---- as the user sees it: readable keys, room for the result rows, a chart at its size ----

TEST_F(WorkbenchWindowTest, EveryKeyShowsItsWholeCaption)
{
    // The screen rectangle is passed in, so the result does not depend on the display the tests
    // run on.
    window->placeOnScreen(QRect(0, 0, 1280, 900));
    QCoreApplication::processEvents();
    QWidget* pad = child<QWidget>("keypad");
    ASSERT_TRUE(pad);
    const auto keys = pad->findChildren<QPushButton*>();
    // Without this count, an empty key list would let the loop below pass with nothing checked.
    ASSERT_EQ(keys.size(), 68);
    for (QPushButton* key : keys) {
        SCOPED_TRACE(key->objectName().toStdString());
        // The 8 pixels on top of the text width leave room for the button's frame.
        EXPECT_GE(key->width(), key->fontMetrics().horizontalAdvance(key->text()) + 8);
    }
}

TEST_F(WorkbenchWindowTest, OpensWithinTheScreenWithRoomForTheResultRows)
{
    window->placeOnScreen(QRect(0, 0, 1280, 900));
    QCoreApplication::processEvents();
    EXPECT_LE(window->frameGeometry().width(), 1280);
    EXPECT_LE(window->frameGeometry().height(), 900);
    click("Command4");  // the back-test of "B1" over the newest 101 draws
    QCoreApplication::processEvents();
    // Makes sure the back-test filled the grid before row 1 is used as the measure of a row's
    // height.
    ASSERT_GT(grid()->Rows(), 100);
    EXPECT_GE(grid()->viewport()->height(), 12 * grid()->rowHeight(1));
}

// Rows of the picture that hold a pixel of the given colour.
std::vector<int> rowsWith(const QImage& image, QRgb colour)
{
    // A row is entered once, at its first matching pixel, and rows are visited from the top, so
    // front() is the topmost and back() the lowest. The comparison masks out alpha.
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) == (colour & 0xffffff)) {
                rows.push_back(y);
                break;
            }
    return rows;
}

TEST_F(WorkbenchWindowTest, ChartOfARunMadeWhileTheGridShowsIsDrawnAtTheChartsSize)
{
    // The run is made while the chart is still hidden, so the picture has to be drawn for the size
    // the chart gets when it is shown.
    click("Command4");
    click("Option2_1");  // "图形"
    QCoreApplication::processEvents();
    PictureBox* chart = child<PictureBox>("Picture1");
    ASSERT_TRUE(chart->isVisible());
    // The scale runs from 4 at the top to -1 at the bottom; the red line joins counts 0 and 1.
    const QImage image = chart->image();
    const std::vector<int> red = rowsWith(image, qRgb(255, 0, 0));
    ASSERT_FALSE(red.empty());
    const int h = image.height();
    // The scale spans five units, so count 1 lies at 3/5 of the height and count 0 at 4/5. With a
    // height of 500 the red line must stay within rows 297 to 403; the 3 pixels allow for line
    // width and rounding.
    EXPECT_GE(red.front(), 3 * h / 5 - 3);
    EXPECT_LE(red.back(), 4 * h / 5 + 3);

    // The chart follows the window when it grows.
    window->resize(window->width(), window->height() + 120);
    QCoreApplication::processEvents();
    const QImage taller = chart->image();
    ASSERT_GT(taller.height(), h);
    const std::vector<int> moved = rowsWith(taller, qRgb(255, 0, 0));
    ASSERT_FALSE(moved.empty());
    // A chart left at its old size fails here: growing from 500 to 620, the red line must reach
    // row 493, while the old drawing ended by 403.
    EXPECT_GE(moved.back(), 4 * taller.height() / 5 - 3);
}

}  // namespace
}  // namespace xylp
