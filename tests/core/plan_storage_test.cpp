// The stores of the plans: the formula library file, the stored slots and plan text settings in
// the plan database, the start draw of a period, the draw list rows and the plan timer.
#include "core/plan_storage.h"

#include "core/databases.h"
#include "core/plan_fixture.h"
#include "support/temp_program.h"

#include <gtest/gtest.h>

namespace xylp {
namespace {

// Checks the plan stores by going through real files and databases in a temporary folder and
// comparing what is read back. Library tests write raw lines or bytes, then call the loader or the
// append, which find the file through the state's program folder. Database tests must first create
// the databases and then open the plan database with this same password. The period, draw list and
// timer tests touch no file: they load draws straight into a fresh SharedState.
const QString kPlanStoragePassword = QStringLiteral("plan-test-password");

// GoogleTest builds a new fixture for each test, so a library file or database written by one test
// is not there for the next.
class PlanStorageTest : public ::testing::Test {
protected:
    // Both members are already constructed when this body runs, so the path is valid; without this
    // assignment GSK1 and appendToLibrary would not look in the temporary folder.
    PlanStorageTest() { state.program_folder = folder.path(); }
    test::TempProgramFolder folder;
    SharedState state;
};

TEST_F(PlanStorageTest, LibraryLinesUpToTheFirstBlank)
{
    // The cases turn on where the first blank stands: "Abs(R1-R6) 跨度" keeps only the part before
    // it, while " R1+R2 " starts with a blank and becomes an empty entry that still holds its
    // place.
    folder.writeLines(QStringLiteral("MATRIX/lib.gif"),
                      {"HEADER", "R1+R2", "Abs(R1-R6) 跨度", " R1+R2 ", "(HZ%10)&KD"});
    ASSERT_TRUE(GSK1(state));
    // The count includes the title line, so formulas run from 1 to Gs_Gs - 1.
    EXPECT_EQ(state.Gs_Gs, 5);
    EXPECT_EQ(state.formula_library, QStringList({"HEADER", "R1+R2", "Abs(R1-R6)", "", "(HZ%10)&KD"}));

    // A number is a direct index into the list: 0 gives the title line, 4 the last of the five
    // entries, and 5 is already past the end. Blanks around the number are accepted; "1.5" is
    // refused, not cut to 1.
    const struct {
        const char* number;
        const char* formula;  // nullptr: names no formula
    } cases[] = {{"1", "R1+R2"}, {"0", "HEADER"}, {" 4 ", "(HZ%10)&KD"}, {"5", nullptr},
                 {"-1", nullptr}, {"1.5", nullptr}, {"", nullptr}, {"abc", nullptr}};
    for (const auto& c : cases) {
        const auto f = formulaOf(state.formula_library, QString::fromUtf8(c.number));
        if (c.formula) {
            ASSERT_TRUE(f) << c.number;
            EXPECT_EQ(*f, QString::fromUtf8(c.formula));
        } else {
            EXPECT_FALSE(f) << c.number;
        }
    }
}

TEST_F(PlanStorageTest, MissingLibraryLeavesItEmptyWithTheCause)
{
    // Stale contents are put in first, to show that a failed load clears the list and the count
    // instead of leaving the old library in use.
    state.formula_library = {"old"};
    state.Gs_Gs = 1;
    QString error;
    EXPECT_FALSE(GSK1(state, &error));
    EXPECT_EQ(state.Gs_Gs, 0);
    EXPECT_TRUE(state.formula_library.isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("lib.gif")));
}

TEST_F(PlanStorageTest, AppendsBecomeFormulasAtTheNextLoad)
{
    const struct {
        QByteArray before;
        const char* formula;
        QByteArray after;
    } cases[] = {
        {"A\r\nB\r\n", "R1+R2", "A\r\nB\r\nR1+R2\r\n"},
        {"A\r\nB", "R1+R2", "A\r\nB\r\nR1+R2\r\n"},  // an unended last line is ended first
        {"A\rB\r", "R1+R2", "A\rB\rR1+R2\r\n"},          // a lone CR ends a line as well
        {"A\nB\n", "R1+R2", "A\nB\nR1+R2\r\n"},
        {"", " R1+R2 ", " R1+R2 \r\n"},
    };
    // Each case overwrites the file, so the last one decides what the load after the loop reads.
    for (const auto& c : cases) {
        folder.writeBytes(QStringLiteral("MATRIX/lib.gif"), c.before);
        QString error;
        ASSERT_TRUE(appendToLibrary(state, QString::fromUtf8(c.formula), &error)) << error.toStdString();
        EXPECT_EQ(folder.readBytes(QStringLiteral("MATRIX/lib.gif")), c.after);
    }
    GSK1(state);
    EXPECT_EQ(state.formula_library, QStringList({""}));  // " R1+R2 " reads as an empty formula
}

TEST(PlanStorageFolderTest, AppendWithoutTheFolderFails)
{
    SharedState state;
    state.program_folder = QStringLiteral("/nonexistent/plans");
    QString error;
    EXPECT_FALSE(appendToLibrary(state, QStringLiteral("R1"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("lib.gif")));
}

TEST(PlanStoredSlotsTest, TextsOfTheTenSlots)
{
    // Eleven fields go in and ten come out: the draw number at the end is no slot.
    EXPECT_EQ(storedSlotNumbers(QStringLiteral("12,7,33,1,5,9,41,2,18,26,2011148")),
              QStringList({"12", "7", "33", "1", "5", "9", "41", "2", "18", "26"}));
    // With fewer than ten fields each one is a slot, so the last is not dropped as a draw number.
    EXPECT_EQ(storedSlotNumbers(QStringLiteral("3,4")), QStringList({"3", "4"}));
    EXPECT_EQ(storedSlotNumbers(QString()), QStringList());
    EXPECT_EQ(storedSlotsText({"12", "7", "33", "1", "5", "9", "41", "2", "18", "26"}, QStringLiteral("2011148")),
              QStringLiteral("12,7,33,1,5,9,41,2,18,26,2011148"));
}

TEST_F(PlanStorageTest, DatabaseRowsRoundTrip)
{
    const QString data = folder.file(QStringLiteral("data"));
    ASSERT_TRUE(ensureDatabases(data, kPlanStoragePassword));
    auto db = openPlanDb(data, kPlanStoragePassword);
    ASSERT_TRUE(db);

    QString text;
    ASSERT_TRUE(readStoredSlots(*db, PlanKind::Red, &text));
    // A newly created database already holds a row for this kind: ten slots of 1 and a draw
    // number.
    EXPECT_EQ(text, QStringLiteral("1,1,1,1,1,1,1,1,1,1,2011148"));
    ASSERT_TRUE(saveStoredSlots(*db, PlanKind::Banker, QStringLiteral("2,3,4,5,6,7,8,9,10,11,2011001")));
    ASSERT_TRUE(readStoredSlots(*db, PlanKind::Banker, &text));
    EXPECT_EQ(text, QStringLiteral("2,3,4,5,6,7,8,9,10,11,2011001"));
    ASSERT_TRUE(readStoredSlots(*db, PlanKind::Red, &text));
    EXPECT_EQ(text, QStringLiteral("1,1,1,1,1,1,1,1,1,1,2011148"));  // the other kind is untouched

    PlanTextSettings s;
    ASSERT_TRUE(readPlanTextSettings(*db, &s));
    EXPECT_EQ(s.title, QStringLiteral("星渊罗盘"));
    EXPECT_EQ(s.closingLine, QStringLiteral("《星渊罗盘双色球版》100元/年"));
    const PlanTextSettings changed{QStringLiteral("标题"), QStringLiteral("对"), QStringLiteral("错"),
                                   QStringLiteral("结束"), QStringLiteral("★"), false};
    ASSERT_TRUE(savePlanTextSettings(*db, changed));
    // The first handle is dropped before reopening, so the settings below come from the stored
    // database and not from anything the old connection held.
    db.reset();
    db = openPlanDb(data, kPlanStoragePassword);
    ASSERT_TRUE(db);
    PlanTextSettings back;
    ASSERT_TRUE(readPlanTextSettings(*db, &back));
    EXPECT_EQ(QStringList({back.title, back.hitMark, back.missMark, back.closingLine, back.linePrefix}),
              QStringList({"标题", "对", "错", "结束", "★"}));
}

TEST_F(PlanStorageTest, EmptyTablesAreReported)
{
    const QString data = folder.file(QStringLiteral("data"));
    ASSERT_TRUE(ensureDatabases(data, kPlanStoragePassword));
    auto db = openPlanDb(data, kPlanStoragePassword);
    ASSERT_TRUE(db);
    // With its row gone, the settings table has nothing to update; the save must then fail and
    // name the table.
    ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM \"追号条件\"")));
    QString error;
    EXPECT_FALSE(savePlanTextSettings(*db, PlanTextSettings(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("追号条件")));
}

TEST(PlanPeriodStartTest, DrawCountedBackFromTheNewest)
{
    // The start is the draw count less the period: 120 - 100 = 20 gives 2011020. With 60 draws and
    // a period of 100 that falls below the first draw, and the start is draw 2; a single draw
    // gives itself, and no draws give an empty text.
    const struct {
        int draws;
        int period;
        const char* start;
    } cases[] = {
        {120, 100, "2011020"}, {120, 30, "2011090"}, {60, 100, "2011002"}, {1, 30, "2011001"}, {0, 30, ""},
    };
    for (const auto& c : cases) {
        SharedState state;
        test::loadPlanDraws(state, c.draws, test::planRedsWith(7, {}));
        EXPECT_EQ(periodStartDraw(state, c.period), QString::fromUtf8(c.start)) << c.draws << "/" << c.period;
    }
}

TEST(PlanDrawListTest, RowsAndTimer)
{
    SharedState state;
    test::loadDraws(state, {QStringLiteral("2011148 03 09 16 17 20 25 07")});
    // Rows count from 1, and the blue number follows a dash after the comma-separated reds.
    const DrawListRow row = drawListRow(state, 1);
    EXPECT_EQ(row.number, QStringLiteral("2011148"));
    EXPECT_EQ(row.numbers, QStringLiteral("03,09,16,17,20,25-07"));

    PlanTimerState timer;
    EXPECT_TRUE(timer.tick(state));   // the first tick always refreshes
    EXPECT_FALSE(timer.tick(state));  // nothing newer
    // Reloading with 2011149 added makes the newest draw newer than the one the timer last saw, so
    // it refreshes once and is then quiet again.
    test::loadDraws(state, {QStringLiteral("2011148 03 09 16 17 20 25 07"), QStringLiteral("2011149 01 02 03 04 05 06 07")});
    EXPECT_TRUE(timer.tick(state));
    EXPECT_FALSE(timer.tick(state));
}

}  // namespace
}  // namespace xylp
