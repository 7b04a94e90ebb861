// The plan area on real widgets: the load fills the slots and shows the first plan, the buttons
// search, save, copy, lock and reload, the timer refreshes only for a newer draw, and a search
// keeps the window's events flowing.
#include "core/ui/plan_area.h"

#include "core/databases.h"
#include "core/plan_fixture.h"
#include "platform/database.h"
#include "platform/text_file.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/msg_box.h"
#include "support/temp_program.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace xylp {
namespace {

// The databases are created with this password and later opened with it by setStoredSlots and by
// the test that reads the stores back, so both sides share one constant.
const QString kPlanAreaPassword = QStringLiteral("plan-area-password");

// Draws 1..8 numbered 2011001..2011008: 07 in 5 and 7, 08 in 5, 6 and 8, 09 in 6.
std::vector<int> eightDrawReds(int k)
{
    // A special number replaces one position of the base 1..6, so a draw keeps six distinct reds:
    // draw 5 becomes 7 8 3 4 5 6 and draw 6 becomes 1 8 9 4 5 6.
    std::vector<int> reds{1, 2, 3, 4, 5, 6};
    if (k == 5 || k == 7) reds[0] = 7;
    if (k == 5 || k == 6 || k == 8) reds[1] = 8;
    if (k == 6) reds[2] = 9;
    return reds;
}

// A test first writes the library, the stored slots and the draws, then calls load(), then works
// the widgets. Widget pointers must be taken from area after load(), because each call deletes the
// three containers and builds a new PlanArea on fresh ones.
class PlanAreaTest : public ::testing::Test {
protected:
    PlanAreaTest()
    {
        // The folder and the password go into the state before ensureDatabases runs, since the
        // data folder it gets is asked of the state.
        state.program_folder = folder.path();
        state.db_password = kPlanAreaPassword;
        ensureDatabases(state.dataFolder(), kPlanAreaPassword);
        // A layout built with a widget as its parent installs itself there and is owned by it.
        // load() relies on this when it calls host.layout().
        new QVBoxLayout(&host);
    }

    // The plan steps of the main window's load, in its order, on fresh containers.
    void load()
    {
        // The old area goes first because it was given pointers to the containers deleted next. On
        // the first call the pointers are null and the deletes do nothing. A deleted container
        // also leaves the layout of host, so a second load() starts with an empty one.
        area.reset();
        delete SSTab1;
        delete SSTab2;
        delete Frame4;
        SSTab1 = new QTabWidget;
        SSTab2 = new QTabWidget;
        Frame4 = new QGroupBox;
        host.layout()->addWidget(SSTab2);
        host.layout()->addWidget(SSTab1);
        host.layout()->addWidget(Frame4);
        area = std::make_unique<PlanArea>(state, PlanArea::Containers{SSTab1, SSTab2, Frame4, &host});
        // The fixed date must be set before refreshPlan(), whose heading shows it; the tests
        // expect the heading to start with 2024/1/2 on whatever day they run.
        area->today = [] { return QDate(2024, 1, 2); };
        area->resetPlanSlot();
        area->fillCountList();
        area->openPlanDatabase();
        area->fillPlanSettings();
        area->fillPeriodList();
        area->GSK1();
        area->fillPlanSlots();
        area->refreshPlan();
        host.show();
    }

    // Writes a kind's stored slots as ten formula numbers and a start draw, separated by commas.
    // Tests call it before load(), so that the new area finds the text. A failed ASSERT here
    // leaves this helper but not the calling test.
    void setStoredSlots(const QString& field, const QString& text)
    {
        auto db = openPlanDb(state.dataFolder(), kPlanAreaPassword);
        ASSERT_TRUE(db);
        // A column name cannot be bound as a parameter, so it is put into the statement in quotes,
        // while the value is bound. Without a WHERE clause the update reaches every row of the
        // table.
        ASSERT_TRUE(db->exec(QStringLiteral("UPDATE \"参数\" SET \"%1\" = ?").arg(field), {text}));
    }

    QStringList slotNumbers() const
    {
        QStringList out;
        for (QLineEdit* e : area->Text8) out << e->text();
        return out;
    }

    // Line ends stay in the decoded text, so a test can check that a saved formula was appended as
    // a line ending in CR LF.
    QString libraryBytes() const { return TextFile::decode(folder.readBytes(QStringLiteral("MATRIX/lib.gif"))); }

    template <class W>
    W* find(const QString& name) const
    {
        return host.findChild<W*>(name);
    }

    test::TempProgramFolder folder;
    SharedState state;
    QWidget host;
    // These three belong to host once load() has added them to its layout, so the fixture does not
    // delete them at the end.
    QTabWidget* SSTab1 = nullptr;
    QTabWidget* SSTab2 = nullptr;
    QGroupBox* Frame4 = nullptr;
    // Declared after host so that it is destroyed before it, while the containers it works on
    // still exist.
    std::unique_ptr<PlanArea> area;
    // Collects the messages shown during a test. The list grows until clear() is called, so a
    // count of one also proves that no earlier step showed a message.
    MsgBox::Script messages;
};

TEST_F(PlanAreaTest, ControlsCarryTheirNames)
{
    test::loadPlanDraws(state, 8, eightDrawReds);
    load();
    // The names are looked up as Qt object names, at any depth below host. The number after the
    // underscore tells the members of a control group apart.
    for (const char* name : {"Text4_0", "Text4_9", "Text8_0", "Text9_9", "Com_gs_0", "Com_gs_10", "Com_gs_18",
                             "Command1_0", "Command1_9", "List3", "Option5_9", "Option5_0", "Combo2", "Text5_9",
                             "Text10_0", "Text10_1", "Check1_0", "Check1_6", "刷新公式", "复制计划", "复制开奖号码",
                             "Text7", "Text13", "Text14", "Text15", "Text23", "Che_yl", "保存设置", "计划参数设置",
                             "Combo9", "Text28", "MSFlexGrid1", "Option1_0", "Option1_1", "Command2", "Command3",
                             "ProgressBar1", "Command15", "Text18", "Command16", "Command17", "MSFlexGrid2"})
        EXPECT_NE(host.findChild<QWidget*>(QString::fromUtf8(name)), nullptr) << name;
    QStringList tabs;
    for (int i = 0; i < SSTab1->count(); ++i) tabs << SSTab1->tabText(i);
    EXPECT_EQ(tabs, QStringList({"方案1", "方案2", "方案3", "方案4", "方案5", "方案6", "方案7", "方案8", "方案9", "方案10",
                                 "公式", "走势图", "遗漏统计"}));
    EXPECT_EQ(area->Combo2->count(), 14);
    EXPECT_EQ(area->Combo2->currentText(), QStringLiteral("10码复式"));
    EXPECT_EQ(area->Combo9->currentText(), QStringLiteral("30期"));
    // The first four boxes start unchecked and the last three, 4 to 6, start checked.
    for (int k = 0; k < 7; ++k) EXPECT_EQ(area->Check1[size_t(k)]->isChecked(), k >= 4);
}

TEST_F(PlanAreaTest, LoadShowsThePlanOfTheFirstSlotAndTheDrawList)
{
    // Draws 100 and 110 hold 07, which makes row 100 of the draw list recognisable further down.
    test::loadPlanDraws(state, 120, test::planRedsWith(7, {100, 110}));
    setStoredSlots(QStringLiteral("参数1"), QStringLiteral("12,7,33,1,5,9,41,2,18,26,2011148"));
    folder.writeLines(QStringLiteral("MATRIX/lib.gif"), {"公式库", "R1+R2", "HZ", "R1", "R2", "R3", "R4", "R5", "R6",
                                                          "KD", "AC", "JZ", "R1*2", "QZ"});
    load();
    // 参数1 fills the ten slots; the start draw is the period's, not the stored one.
    EXPECT_EQ(slotNumbers(), QStringList({"12", "7", "33", "1", "5", "9", "41", "2", "18", "26"}));
    // The period of 30 is counted back from the newest draw: 120 - 30 = 90 gives 2011090. With 100
    // chosen below, 120 - 100 = 20 gives 2011020.
    EXPECT_EQ(area->Text28->text(), QStringLiteral("2011090"));
    EXPECT_EQ(state.Gs_Gs, 14);
    const QString plan = area->Text4[0]->toPlainText();
    EXPECT_TRUE(plan.startsWith(QStringLiteral("2024/1/2 星渊罗盘  5期红球  公式:12号\n")))
        << plan.toStdString();
    // The first plan covers the start draw and the four after it, as the chase length is 5:
    // 2011090 to 2011094.
    EXPECT_TRUE(plan.contains(QStringLiteral(" 2011090-2011094期 星渊罗盘 红球【 ")));
    EXPECT_TRUE(plan.trimmed().endsWith(QString(52, u'-') + QStringLiteral("\n《星渊罗盘双色球版》100元/年")));
    EXPECT_EQ(area->Text9[0]->text(), QStringLiteral("R1*2"));
    EXPECT_TRUE(area->Text4[1]->toPlainText().isEmpty());  // other slots wait for their tab

    // The draw list: oldest first, with the reds joined by "," and the blue after "-".
    FlexGrid* list = area->MSFlexGrid2;
    EXPECT_FALSE(list->isHidden());
    // One heading row and 120 draws. Row k therefore shows draw k, and row 100 holds the draw with
    // 07 in it.
    EXPECT_EQ(list->Rows(), 121);
    EXPECT_EQ(list->TextMatrix(0, 1), QStringLiteral("开奖号"));
    EXPECT_EQ(list->TextMatrix(1, 0), QStringLiteral("2011001"));
    EXPECT_EQ(list->TextMatrix(100, 1), QStringLiteral("07,02,03,04,05,06-01"));
    // 2000 twips, wider where the face needs it to show a draw whole (the blue at its end).
    EXPECT_GE(list->ColWidth(1), 2000 - 15);  // whole pixels
    // Qt's standard item drawing keeps the focus frame margin plus one pixel free on both sides of
    // a cell's text, so this is added to the text width before comparing with the column.
    const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    EXPECT_LE(QFontMetrics(list->font()).horizontalAdvance(list->TextMatrix(100, 1)) + margins,
              twipsToPixels(list->ColWidth(1)));

    // Another tab computes its own slot; the period list moves the start draw.
    SSTab1->setCurrentIndex(1);
    EXPECT_TRUE(area->Text4[1]->toPlainText().contains(QStringLiteral("公式:7号")));
    EXPECT_EQ(area->Text9[1]->text(), QStringLiteral("R5"));
    area->Combo9->setCurrentText(QStringLiteral("100期"));
    // Qt emits activated only for a choice made by the user, not for setCurrentText, so the
    // handler is called directly.
    area->Combo9_Click();
    EXPECT_EQ(area->Text28->text(), QStringLiteral("2011020"));
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join(u'\n').toStdString();
}

TEST_F(PlanAreaTest, SearchPutsTheBestFormulasIntoTheSlots)
{
    // A five-line library: formulas 1..4 are searched. Banker plans of one number chased one draw
    // from 2011005: 07 hits 2 of 4, 08 3 of 4, 09 1 of 4, 33 none.
    folder.writeLines(QStringLiteral("MATRIX/lib.gif"), {"8", "7", "8", "9", "33"});
    test::loadPlanDraws(state, 8, eightDrawReds);
    load();
    // The kind is chosen before the boxes are set, since its click reloads the slots and the plan.
    // Text10_1 holds the chase length of the banker kind.
    area->Option5_0->click();
    area->Text10_1->setText(QStringLiteral("1"));
    area->Text28->setText(QStringLiteral("2011005"));
    QTest::mouseClick(area->Command2, Qt::LeftButton);
    FlexGrid* grid = area->MSFlexGrid1;
    ASSERT_EQ(grid->Rows(), 7);  // header, four formulas, two empty rows
    ASSERT_EQ(grid->Cols(), 8);
    EXPECT_EQ(grid->TextMatrix(0, 4), QStringLiteral("当前连挂"));
    // Columns: formula number, rate, misses, hits, current run of misses, longest run of misses,
    // current run of hits, longest run of hits. Formula 2 plans 08, which hits in draws 5, 6 and 8
    // and misses in 7: 3 of 4 is 75.0%, the newest run is one hit and the longest is two. Rows are
    // ordered by falling rate.
    const QStringList expectedRows[] = {
        {"2", "75.0%", "1", "3", "0", "1", "1", "2"},
        {"1", "50.0%", "2", "2", "1", "1", "0", "1"},
        {"3", "25.0%", "3", "1", "2", "2", "0", "1"},
        {"4", "0.0%", "4", "0", "4", "4", "0", "0"},
    };
    for (int r = 1; r <= 4; ++r) {
        QStringList row;
        for (int c = 0; c < 8; ++c) row << grid->TextMatrix(r, c);
        EXPECT_EQ(row, expectedRows[r - 1]) << r;
    }
    // The ranking fills the slots from the first on, and the six slots without a result are
    // emptied rather than left with their old numbers.
    EXPECT_EQ(slotNumbers(), QStringList({"2", "1", "3", "4", "", "", "", "", "", ""}));
    EXPECT_EQ(area->Text9[0]->text(), QStringLiteral("8"));  // the plan text wrote the formula
    EXPECT_TRUE(area->Text4[0]->toPlainText().contains(QStringLiteral("红球胆码【 08 】2011005期:中1")));
    EXPECT_EQ(area->ProgressBar1->value(), area->ProgressBar1->maximum());
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join(u'\n').toStdString();
}

TEST_F(PlanAreaTest, SearchButtonsByKindAndMode)
{
    folder.writeLines(QStringLiteral("MATRIX/lib.gif"), {"8", "7", "8"});
    test::loadPlanDraws(state, 8, eightDrawReds);
    load();
    area->Text28->setText(QStringLiteral("2011005"));
    // Banker kind in random mode: "公式搜索" does nothing, "成功率测试" searches.
    area->Option5_0->click();
    area->Option1_1->click();
    // The start draw is entered again after the two clicks, so the search begins at 2011005
    // whatever they did to the box.
    area->Text28->setText(QStringLiteral("2011005"));
    const int rowsBefore = area->MSFlexGrid1->Rows();
    QTest::mouseClick(area->Command2, Qt::LeftButton);
    EXPECT_EQ(area->MSFlexGrid1->Rows(), rowsBefore);
    QTest::mouseClick(area->Command16, Qt::LeftButton);
    // Two formula positions give 1 + 2 + 2 = 5 rows: the rows follow the library's size even while
    // the random list is empty.
    EXPECT_EQ(area->MSFlexGrid1->Rows(), 5);
    // Random mode with no random formulas yet: positions without a formula have no plans.
    EXPECT_EQ(area->MSFlexGrid1->TextMatrix(1, 1), QString());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(PlanAreaTest, ClickOnAGridWithoutASearchKeepsTheSlots)
{
    test::loadPlanDraws(state, 8, eightDrawReds);
    load();
    area->Text8[0]->setText(QStringLiteral("5"));
    // With no search done, the grid has no result to take over, and the number typed into the slot
    // must survive the click.
    area->MSFlexGrid1_Click();
    EXPECT_EQ(area->Text8[0]->text(), QStringLiteral("5"));
}

TEST_F(PlanAreaTest, BadBoxesGetAMessageAndChangeNothing)
{
    folder.writeLines(QStringLiteral("MATRIX/lib.gif"), {"8", "7"});
    test::loadPlanDraws(state, 8, eightDrawReds);
    load();
    const QString before = area->Text4[0]->toPlainText();
    // The table takes its box pointers after load(), because load() replaces the widgets. Two
    // cases spoil the chase length and one names a start draw outside the eight that are loaded.
    const struct {
        QLineEdit* box;
        const char* text;
        const char* says;
    } cases[] = {
        {area->Text5_9, "0", "追号期数"},
        {area->Text5_9, "", "追号期数"},
        {area->Text28, "2099001", "起始期数“2099001”"},
    };
    for (const auto& c : cases) {
        const QString old = c.box->text();
        c.box->setText(QString::fromUtf8(c.text));
        // The earlier case's message is dropped here and the box gets its old text back at the
        // end, so a case sees one bad value and must cause exactly one message.
        messages.clear();
        QTest::mouseClick(area->Command2, Qt::LeftButton);
        ASSERT_EQ(messages.shown().size(), 1u) << c.text;
        EXPECT_TRUE(messages.shown()[0].text.contains(QString::fromUtf8(c.says))) << messages.texts()[0].toStdString();
        c.box->setText(old);
    }
    // A refresh with a zero chase length is refused too; the plan text stays.
    area->Text5_9->setText(QStringLiteral("0"));
    messages.clear();
    QTest::mouseClick(area->refreshButton, Qt::LeftButton);
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(area->Text4[0]->toPlainText(), before);
}

TEST_F(PlanAreaTest, SavingFormulasAppendsToTheLibrary)
{
    folder.writeLines(QStringLiteral("MATRIX/lib.gif"), {"公式库", "R1"});
    test::loadPlanDraws(state, 8, eightDrawReds);
    load();
    // The spaces around the formula tell the two buttons apart: Command1 trims the text before
    // appending it, while Command17 appends it with its spaces. The box itself keeps them in
    // between.
    area->Text9[0]->setText(QStringLiteral(" R1+R2 "));
    QTest::mouseClick(area->Command1[0], Qt::LeftButton);
    EXPECT_EQ(libraryBytes(), QStringLiteral("公式库\r\nR1\r\nR1+R2\r\n"));
    QTest::mouseClick(area->Command17, Qt::LeftButton);
    EXPECT_EQ(libraryBytes(), QStringLiteral("公式库\r\nR1\r\nR1+R2\r\n R1+R2 \r\n"));
    EXPECT_EQ(state.Gs_Gs, 2);  // the library in memory changes at the next load
    // An empty formula is not written.
    area->Text9[0]->setText(QStringLiteral("  "));
    QTest::mouseClick(area->Command1[0], Qt::LeftButton);
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(libraryBytes().endsWith(QStringLiteral(" R1+R2 \r\n")));
}

TEST_F(PlanAreaTest, CopyLockAndSettingsReachTheirStores)
{
    folder.writeLines(QStringLiteral("MATRIX/lib.gif"), {"公式库", "R1", "R2"});
    test::loadPlanDraws(state, 8, eightDrawReds);
    load();
    // 复制计划: the current slot's plan text goes to the clipboard; an empty slot copies nothing.
    QTest::mouseClick(area->copyPlanButton, Qt::LeftButton);
    EXPECT_FALSE(area->Text4[0]->toPlainText().isEmpty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), area->Text4[0]->toPlainText());
    area->Text4[0]->clear();
    QTest::mouseClick(area->copyPlanButton, Qt::LeftButton);
    // The clipboard ends up empty here: the plan text copied by the first click must not remain in
    // it.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());

    // 公式锁定 stores the red kind's slots and the start draw.
    for (int k = 0; k < kPlanSlots; ++k) area->Text8[size_t(k)]->setText(QString::number(k + 1));
    QTest::mouseClick(area->Command3, Qt::LeftButton);
    // 保存设置 writes 条件25 .. 条件29.
    const QStringList texts = {"我的计划", "对", "错", "谢谢", "★"};
    QLineEdit* boxes[] = {area->Text7, area->Text13, area->Text14, area->Text15, area->Text23};
    for (int i = 0; i < 5; ++i) boxes[i]->setText(texts[i]);
    QTest::mouseClick(area->saveSettingsButton, Qt::LeftButton);
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().join(u'\n').toStdString();

    // unload() closes the area's database before the test opens its own connection. That one is
    // closed in turn by db.reset() before load() opens the database again.
    area->unload();
    auto db = openPlanDb(state.dataFolder(), kPlanAreaPassword);
    ASSERT_TRUE(db);
    QString stored;
    ASSERT_TRUE(readStoredSlots(*db, PlanKind::Red, &stored));
    // The stored text has eleven parts, the ten slot numbers and then the start draw: the same
    // form setStoredSlots writes.
    EXPECT_EQ(stored, QStringLiteral("1,2,3,4,5,6,7,8,9,10,") + area->Text28->text());
    PlanTextSettings s;
    ASSERT_TRUE(readPlanTextSettings(*db, &s));
    EXPECT_EQ(QStringList({s.title, s.hitMark, s.missMark, s.closingLine, s.linePrefix}), texts);
    db.reset();

    // A new load shows them; after unload the saves say the database is closed.
    load();
    EXPECT_EQ(area->Text7->text(), QStringLiteral("我的计划"));
    EXPECT_EQ(area->Text8[9]->text(), QStringLiteral("10"));
    EXPECT_TRUE(area->Text4[0]->toPlainText().startsWith(QStringLiteral("2024/1/2 我的计划 ")));
    area->unload();
    QTest::mouseClick(area->saveSettingsButton, Qt::LeftButton);
    // No message came before this click, so the count of one belongs to the save after unload().
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.contains(QStringLiteral("未保存")));
}

TEST_F(PlanAreaTest, ChoosingAKindReloadsItsStoredSlots)
{
    folder.writeLines(QStringLiteral("MATRIX/lib.gif"), {"公式库", "R1", "R2", "R3"});
    // 参数3 holds the slots of the banker kind. The load starts with the red kind, so these numbers
    // must not show until Option5_0 is clicked.
    setStoredSlots(QStringLiteral("参数3"), QStringLiteral("3,2,1,9,9,9,9,9,9,9,2011001"));
    test::loadPlanDraws(state, 8, eightDrawReds);
    load();
    area->Option5_0->click();
    EXPECT_EQ(slotNumbers(), QStringList({"3", "2", "1", "9", "9", "9", "9", "9", "9", "9"}));
    EXPECT_EQ(area->Text9[1]->text(), QStringLiteral("R2"));
    EXPECT_EQ(area->Text9[3]->text(), QString());  // 9 names no formula
    EXPECT_TRUE(area->Text4[0]->toPlainText().contains(QStringLiteral("红球胆码  公式:3号")));
    // In random mode a kind's click keeps the slots.
    area->Option1_1->click();
    area->Option5_9->click();
    EXPECT_EQ(area->Text8[0]->text(), QStringLiteral("3"));
}

TEST_F(PlanAreaTest, TimerRefreshesOnceAndThenForNewerDraws)
{
    folder.writeLines(QStringLiteral("MATRIX/lib.gif"), {"公式库", "R1"});
    test::loadPlanDraws(state, 8, eightDrawReds);
    load();
    // An emptied plan box serves as the marker: text in it after a tick proves a refresh, an empty
    // box proves there was none. The first tick refreshes although load() has already shown the
    // plan.
    area->Text4[0]->clear();
    area->Timer3_Timer();  // the first tick refreshes
    EXPECT_FALSE(area->Text4[0]->toPlainText().isEmpty());
    area->Text4[0]->clear();
    area->Timer3_Timer();
    EXPECT_TRUE(area->Text4[0]->toPlainText().isEmpty());
    // Draw 9 is newer than the one last shown, so the next tick refreshes, and the draw list grows
    // to a heading and nine rows.
    test::loadPlanDraws(state, 9, eightDrawReds);
    area->Timer3_Timer();
    EXPECT_FALSE(area->Text4[0]->toPlainText().isEmpty());
    EXPECT_EQ(area->MSFlexGrid2->Rows(), 10);
}

TEST_F(PlanAreaTest, RandomFormulasFillTheListAndTheSearch)
{
    // Five formulas and the heading make Gs_Gs 6, so random mode searches numbers 1 to 5, exactly
    // the five random formulas generated below. The result grid then has 1 + 5 + 2 = 8 rows.
    folder.writeLines(QStringLiteral("MATRIX/lib.gif"), {"公式库", "R1", "R2", "R3", "R4", "R5"});
    test::loadPlanDraws(state, 8, eightDrawReds);
    load();
    area->Text18->setText(QStringLiteral("5"));
    QTest::mouseClick(area->Command15, Qt::LeftButton);
    ASSERT_EQ(area->List3->count(), 5);
    ASSERT_EQ(state.random_formula_count, 5);
    // The random list counts from 1 like the library, while the items of the list box count from
    // 0.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(area->List3->item(i)->text(), state.random_formula_list[i + 1]);
    EXPECT_TRUE(area->List3->item(0)->text().startsWith(QStringLiteral("Abs(")));  // the default shape

    // Random mode searches the random list (formula numbers 1 .. Gs_Gs - 1).
    area->Option1_1->click();
    area->Text28->setText(QStringLiteral("2011005"));
    QTest::mouseClick(area->Command2, Qt::LeftButton);
    EXPECT_EQ(area->MSFlexGrid1->Rows(), 8);
    EXPECT_EQ(area->Text9[0]->text(), state.random_formula_list[area->Text8[0]->text().toInt()]);

    area->Text18->setText(QStringLiteral("-1"));
    // A negative count is refused with a message, and the five formulas generated before stay in
    // the list.
    QTest::mouseClick(area->Command15, Qt::LeftButton);
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(area->List3->count(), 5);
}

TEST_F(PlanAreaTest, LongSearchShowsProgressAndKeepsEventsFlowing)
{
    QStringList library{QStringLiteral("公式库")};
    for (int i = 0; i < 1500; ++i) library << QStringLiteral("R1*%1+HZ").arg(i);
    folder.writeLines(QStringLiteral("MATRIX/lib.gif"), library);
    // The first two reds run from 1 to 29 and the other four are 30 to 33, so no draw holds a
    // number twice.
    test::loadPlanDraws(state, 400, [](int k) { return std::vector<int>{k % 28 + 1, k % 28 + 2, 30, 31, 32, 33}; });
    load();
    area->Text28->setText(QStringLiteral("2011002"));
    // From draw 2 to draw 400 there are 399 plans for a formula, and 1500 x 399 = 598,500.
    area->Text5_9->setText(QStringLiteral("1"));  // every draw is a plan: some 600,000 plans in all
    bool sawSearch = false;
    int progress = -1;
    QTimer probe;
    // A timer with interval 0 fires whenever the event loop gets a turn. It can see searching() as
    // true only if the search itself lets events through. The starting value -1 makes the progress
    // check fail if that does not happen.
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (area->searching() && !sawSearch) {
            sawSearch = true;
            progress = area->ProgressBar1->value();
            // The search button must be disabled while events run, or a click could start a second
            // search inside the first.
            EXPECT_FALSE(area->Command2->isEnabled());
        }
    });
    probe.start();
    QTest::mouseClick(area->Command2, Qt::LeftButton);
    // The click returns after the search has ended. The probe is stopped before the results are
    // checked.
    probe.stop();
    EXPECT_TRUE(sawSearch);
    EXPECT_GT(progress, 0);
    EXPECT_LT(progress, 1501);
    EXPECT_TRUE(area->Command2->isEnabled());
    EXPECT_EQ(area->MSFlexGrid1->Rows(), 1503);
}

}  // namespace
}  // namespace xylp
