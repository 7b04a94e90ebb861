/*
 * Checks how draws are written as text, exported to a file and imported from one. The fixture
 * writes a draw file into its temporary folder and loads it into a SharedState; the tests then
 * read texts from that state, export its analysis window or import another file over it. Comparing
 * the whole table before and after shows that a round trip loses nothing and that a refused import
 * changes nothing.
 */
#include "core/draw_history_io.h"
#include "support/temp_program.h"

#include <gtest/gtest.h>

namespace xylp {
namespace {

class DrawHistoryIo : public ::testing::Test {
protected:
    void SetUp() override { state.program_folder = folder.path(); }
    // SetUp has already given the state its folder, which is where loaddata looks for the file
    // written here. A count of 500 keeps at most the 499 newest lines.
    void loadHistory(const QStringList& lines)
    {
        folder.writeLines(QStringLiteral("data/data_ssq.txt"), lines);
        loaddata(state, QStringLiteral("500"));
    }
    // Every cell of draws 1..columns-1 as text and value.
    static QStringList cells(const SharedState& s)
    {
        // Text and value are joined because they can differ on their own: 07 and 7 have the same
        // value but not the same text.
        QStringList out;
        for (int d = 0; d < s.draw_table.columns(); ++d)
            for (int f = 0; f < DrawTable::kFields; ++f)
                out << s.draw_table.text(f, d) + u'=' + plainText(s.draw_table.value(f, d));
        return out;
    }

    test::TempProgramFolder folder;
    SharedState state;
};

TEST_F(DrawHistoryIo, DrawTexts)
{
    loadHistory({QStringLiteral("2008001 1 5 12 20 23 31 7"), QStringLiteral("2011148 03 09 12 20 27 33 16")});
    EXPECT_EQ(drawFileLine(state, 1), QStringLiteral("2008001 01 05 12 20 23 31 07"));
    EXPECT_EQ(drawFileLine(state, 2), QStringLiteral("2011148 03 09 12 20 27 33 16"));
    EXPECT_EQ(drawBallsText(state, 1, BallsText::ListPlusBlue), QStringLiteral("01 05 12 20 23 31  + 07"));
}

// Every form a draw's balls are written in, for a good draw, a hand-edited one (out of range, a
// letter) and one without a blue: the files' forms keep their bytes, the windows' forms their
// texts.
TEST_F(DrawHistoryIo, EveryFormOfADrawsBalls)
{
    // In the second draw the letter is read as 0, while -5, 34 and 17 stay as they are although
    // out of range. In the third the absent blue is written as 00, or as 0 in the unpadded forms.
    loadHistory({QStringLiteral("2008001 1 5 12 20 23 31 7"), QStringLiteral("2008002 -5 34 a 12 20 33 17"),
                 QStringLiteral("2008003 03 09 12 20 27 33")});
    struct Case {
        BallsText form;
        const char* texts[3];
    };
    // The blanks are part of each form: ListPlusBlue has two before the plus sign, and the forms
    // Reds, RedsPlusBlue and FirstFiveReds end with one.
    const Case cases[] = {
        {BallsText::FileLine, {"01 05 12 20 23 31 07", "-5 34 00 12 20 33 17", "03 09 12 20 27 33 00"}},
        {BallsText::ListPlusBlue, {"01 05 12 20 23 31  + 07", "-5 34 00 12 20 33  + 17", "03 09 12 20 27 33  + 00"}},
        {BallsText::PlanList, {"01,05,12,20,23,31-07", "-5,34,00,12,20,33-17", "03,09,12,20,27,33-00"}},
        {BallsText::PlusBlue, {"01 05 12 20 23 31 + 07", "-5 34 00 12 20 33 + 17", "03 09 12 20 27 33 + 00"}},
        {BallsText::Reds, {"01 05 12 20 23 31 ", "-5 34 00 12 20 33 ", "03 09 12 20 27 33 "}},
        {BallsText::RedsPlusBlue, {"01 05 12 20 23 31 +07 ", "-5 34 00 12 20 33 +17 ", "03 09 12 20 27 33 +00 "}},
        {BallsText::Plain, {"1 5 12 20 23 31+7", "-5 34 0 12 20 33+17", "3 9 12 20 27 33+0"}},
        {BallsText::FirstFiveReds, {"1 5 12 20 23 ", "-5 34 0 12 20 ", "3 9 12 20 27 "}},
    };
    for (const Case& c : cases) {
        for (int d = 1; d <= 3; ++d)
            EXPECT_EQ(drawBallsText(state, d, c.form), QString::fromUtf8(c.texts[d - 1])) << int(c.form) << " draw " << d;
    }
    EXPECT_EQ(drawFileLine(state, 2), QStringLiteral("2008002 -5 34 00 12 20 33 17"));
}

TEST_F(DrawHistoryIo, ExportWritesTheAnalysisWindowOnly)
{
    const QStringList lines = test::sampleDrawLines(40);
    loadHistory(lines);
    // Narrows the window to the first 30 of 40 loaded draws, so an export that took the whole
    // table would write ten lines too many.
    state.last_draw_index = 30;
    const QString out = folder.file(QStringLiteral("temp/export.txt"));
    QString error;
    ASSERT_TRUE(exportAnalysisWindow(state, out, &error)) << error.toStdString();
    // Compared as bytes, so the line ends are checked too: a carriage return and line feed after
    // every line, the last one included.
    EXPECT_EQ(folder.readBytes(QStringLiteral("temp/export.txt")),
              (lines.mid(0, 30).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
}

TEST_F(DrawHistoryIo, ExportToAMissingFolderNamesTheFile)
{
    loadHistory(test::sampleDrawLines(3));
    QString error;
    const QString out = folder.file(QStringLiteral("nowhere/export.txt"));
    EXPECT_FALSE(exportAnalysisWindow(state, out, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("export.txt"))) << error.toStdString();
}

TEST_F(DrawHistoryIo, ExportThenImportGivesTheSameTables)
{
    // Loading 600 lines with a count of 500 keeps 499. The export writes those 499, and the import
    // with the same count keeps all of them, so both tables must match cell for cell.
    loadHistory(test::sampleDrawLines(600));
    const QString out = folder.file(QStringLiteral("temp/export.txt"));
    ASSERT_TRUE(exportAnalysisWindow(state, out, nullptr));
    const QStringList before = cells(state);

    // A second, fresh state, so that nothing left over from the first load can make the tables
    // agree.
    SharedState other;
    other.program_folder = folder.path();
    const DrawImport imported = importDrawFile(other, out, QStringLiteral("500"));
    ASSERT_TRUE(imported.ok) << imported.error.toStdString();
    EXPECT_EQ(cells(other), before);
    EXPECT_EQ(other.draw_count, 499);
    EXPECT_EQ(imported.load.newestBoxes, newestDrawBoxes(state, 499));
}

TEST_F(DrawHistoryIo, ImportKeepsTheNewestLinesAndLeavesTheDrawFile)
{
    loadHistory(test::sampleDrawLines(20));
    const QByteArray drawFile = folder.readBytes(QStringLiteral("data/data_ssq.txt"));
    const QStringList big = test::sampleDrawLines(1500, 11);
    folder.writeLines(QStringLiteral("temp/big.txt"), big);
    state.number_space_size = 35;  // the game parameters are not the import's business

    const DrawImport imported = importDrawFile(state, folder.file(QStringLiteral("temp/big.txt")), QStringLiteral("500"));
    ASSERT_TRUE(imported.ok);
    EXPECT_EQ(state.draw_count, 499);
    EXPECT_EQ(state.first_draw_index, 1);
    EXPECT_EQ(state.last_draw_index, 499);
    // 499 of the 1500 lines are kept, so draw 1 is the line at index 1500 - 499 = 1001 and draw
    // 499 is the one at index 1499.
    EXPECT_EQ(state.draw_table.text(0, 1), big[1001].left(7));
    EXPECT_EQ(state.draw_table.text(0, 499), big[1499].left(7));
    EXPECT_EQ(state.number_space_size, 35);
    // The import fills the tables only. The program's own draw file must still hold the 20 lines
    // from before, byte for byte.
    EXPECT_EQ(folder.readBytes(QStringLiteral("data/data_ssq.txt")), drawFile);
}

TEST_F(DrawHistoryIo, AFileThatIsNotADrawHistoryChangesNothing)
{
    loadHistory(test::sampleDrawLines(20));
    // The load set this to 20. A refused import that reloaded or reset the window would lose the
    // 12.
    state.last_draw_index = 12;
    const QStringList before = cells(state);
    struct Case {
        const char* file;
        QByteArray bytes;  // empty: the file does not exist
        const char* expected;
    };
    // The last file has a good first line and a bad second one. It is refused as a whole, so not
    // even the good draw may reach the table.
    const Case cases[] = {
        {"temp/missing.txt", {}, "missing.txt"},
        {"temp/page.txt", "<html><body>404</body></html>\r\n", "第1行"},
        {"temp/bad.txt", "2008001 01 02 03 04 05 06 07\r\n2008002 01 02 03 04 05 34 07\r\n", "第2行：红球34超出1-33"},
    };
    for (const Case& c : cases) {
        if (!c.bytes.isEmpty()) folder.writeBytes(QString::fromUtf8(c.file), c.bytes);
        const DrawImport imported = importDrawFile(state, folder.file(QString::fromUtf8(c.file)), QStringLiteral("500"));
        EXPECT_FALSE(imported.ok) << c.file;
        EXPECT_TRUE(imported.error.contains(QString::fromUtf8(c.expected))) << imported.error.toStdString();
        // The cases share one state and are each compared with the same first snapshot, so a
        // change made by one would also show in the next.
        EXPECT_EQ(cells(state), before) << c.file;
        EXPECT_EQ(state.last_draw_index, 12);
    }
}

}  // namespace
}  // namespace xylp
