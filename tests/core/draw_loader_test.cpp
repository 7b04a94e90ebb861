/*
 * Checks how the draw file becomes the draw table: which lines are kept, how they are split and
 * turned into numbers, and what is reported about them. Most tests write a file into a temporary
 * folder, run loaddata on a fresh SharedState and read the result from the state and the returned
 * DrawLoadResult. Others cover a missing file, a reload over used state, byte-order marks, a file
 * of 200000 draws and draw numbers that fall. Draws count from 1 in the table, with the draw
 * number in field 0 and the balls in fields 1 to 7.
 */
#include "core/draw_history_io.h"
#include "core/draw_loader.h"
#include "platform/text_file.h"
#include "support/program_version.h"
#include "support/temp_program.h"

#include <QDir>
#include <gtest/gtest.h>

namespace xylp {
namespace {

// The folder stays together with the state, so a test can load the same file a second time.
struct Loaded {
    test::TempProgramFolder folder;
    SharedState state;
    DrawLoadResult result;
};

// The file and the program folder have to be in place before loaddata runs, because it gets no
// path and finds the file through the state.
void load(Loaded& l, const QStringList& lines, const QString& count = QStringLiteral("500"))
{
    l.folder.writeLines(QStringLiteral("data/data_ssq.txt"), lines);
    l.state.program_folder = l.folder.path();
    l.result = loaddata(l.state, count);
}

TEST(DrawLoader, KeepsTheNewestNMinusOneLines)
{
    struct Case {
        int lines;
        int expectedCount;
        int firstLoadedLine;
    };
    for (const Case c : {Case{1500, 499, 1002}, Case{500, 499, 2}, Case{499, 499, 1}, Case{498, 498, 1}}) {
        Loaded l;
        const QStringList lines = test::sampleDrawLines(c.lines);
        load(l, lines);
        SCOPED_TRACE(c.lines);
        EXPECT_EQ(l.state.draw_count, c.expectedCount);
        EXPECT_EQ(l.state.last_draw_index, c.expectedCount);
        EXPECT_EQ(l.state.first_draw_index, 1);
        // firstLoadedLine counts from 1, hence the - 1. The first seven characters of a line are
        // its draw number.
        EXPECT_EQ(l.state.draw_table.text(0, 1), lines[c.firstLoadedLine - 1].left(7));
        EXPECT_EQ(l.state.draw_table.text(0, c.expectedCount), lines.last().left(7));
        // The column after the last draw must be empty, so a line too many would show here.
        EXPECT_TRUE(l.state.draw_table.isEmpty(0, c.expectedCount + 1));
    }
}

TEST(DrawLoader, SplitsAtSingleBlanks)
{
    Loaded l;
    // The double blank puts an empty text into field 1 and moves the balls up one place: 06 lands
    // in field 7 and 07 has no field left. The second line has no balls at all, and the third has
    // blanks around it that must not shift anything.
    load(l, {QStringLiteral("2008001  01 02 03 04 05 06 07"), QStringLiteral("2008002"),
             QStringLiteral("  2008003 01 02 03 04 05 07 16  ")});
    const DrawTable& t = l.state.draw_table;
    EXPECT_EQ(t.value(1, 1), 0);      // the empty field counts as 0
    EXPECT_EQ(t.value(2, 1), 1);
    EXPECT_EQ(t.value(7, 1), 6);      // everything shifted by one place
    EXPECT_EQ(t.text(0, 2), QStringLiteral("2008002"));
    // A line with only a draw number is still loaded as a draw. Its ball cells are empty, which is
    // not the same as holding 0.
    for (int f = 1; f <= 7; ++f) EXPECT_TRUE(t.isEmpty(f, 2)) << f;
    EXPECT_EQ(t.value(7, 3), 16);
    // The cell keeps the text as written, with its leading zero, next to the value 7.
    EXPECT_EQ(t.text(6, 3), QStringLiteral("07"));
    EXPECT_EQ(t.value(6, 3), 7);
    EXPECT_EQ(t.value(0, 3), 2008003);
}

TEST(DrawLoader, NumbersNoIntCanHoldReadAsZero)
{
    Loaded l;
    // The first two balls lie outside the 32-bit range and 1e999 is too large even for a double.
    // 04.9 does fit and is cut to 4, not rounded to 5, and -7 keeps its sign.
    load(l, {QStringLiteral("2008001 01777777777777 -3000000000 1e999 04.9 05 06 -7")});
    const DrawTable& t = l.state.draw_table;
    // value still gives the full number as a double; only number, which returns an int, falls back
    // to 0.
    EXPECT_EQ(t.value(1, 1), 1777777777777.0);
    for (const auto& [field, number] : std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {3, 0}, {4, 4}, {7, -7}})
        EXPECT_EQ(t.number(field, 1), number) << field;
}

TEST(DrawLoader, BlankLinesAreNotDraws)
{
    Loaded l;
    load(l, {QStringLiteral("2008001 01 02 03 04 05 06 07"), QString(), QStringLiteral("   "),
             QStringLiteral("2008002 02 03 04 05 06 07 08"), QString()});
    // The second draw stands on the file's fourth line, so blank lines take up no place in the
    // table.
    EXPECT_EQ(l.state.draw_count, 2);
    EXPECT_EQ(l.state.draw_table.text(0, 2), QStringLiteral("2008002"));
}

TEST(DrawLoader, CountBoxReadLeniently)
{
    // Leading digits are enough, so 3x reads as 3 and keeps 2 draws, and 11 between blanks keeps
    // 10. Texts without a number, 1 and negative numbers all give 0; the count never drops below
    // that.
    for (const auto& [box, expected] : std::vector<std::pair<QString, int>>{
             {QStringLiteral("abc"), 0}, {QString(), 0}, {QStringLiteral("1"), 0}, {QStringLiteral("3x"), 2},
             {QStringLiteral(" 11 "), 10}, {QStringLiteral("-4"), 0}}) {
        Loaded l;
        load(l, test::sampleDrawLines(20), box);
        EXPECT_EQ(l.state.draw_count, expected) << box.toStdString();
        EXPECT_EQ(l.state.last_draw_index, expected);
    }
}

TEST(DrawLoader, NewestBoxesAndCaptions)
{
    Loaded l;
    load(l, {QStringLiteral("2011147 01 02 03 04 05 06 07"), QStringLiteral("2011148 03 09 12 20 27 33 07")});
    // The draw number is split into year and number within the year, and the balls lose their
    // leading zero: 03 is shown as 3.
    EXPECT_EQ(l.result.newestBoxes,
              (QStringList{"2011", "148", "3", "9", "12", "20", "27", "33", "7"}));
    const QString tail = QString(10, u' ') + QStringLiteral("星渊罗盘双色球版") + test::programVersionText();
    EXPECT_EQ(mainWindowCaption(l.state), QStringLiteral("第2011148期(总第2期)") + tail);
    EXPECT_EQ(dataWindowCaption(l.state), QStringLiteral("彩票数据管理--第2011148期(总第2期)") + tail);
}

TEST(DrawLoader, MissingFileGivesAnEmptyHistory)
{
    test::TempProgramFolder folder;
    SharedState s;
    s.program_folder = folder.path();
    // A leftover from an earlier history, set to show that a failed load resets the window instead
    // of leaving it pointing at draws that are gone.
    s.last_draw_index = 77;
    const DrawLoadResult r = loaddata(s, QStringLiteral("500"));
    EXPECT_FALSE(r.fileRead);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(s.draw_count, 0);
    EXPECT_EQ(s.last_draw_index, 0);
    // The arrays get their size and the table answers 0 for a draw it does not hold, even though
    // no file was read.
    EXPECT_EQ(s.number_flags.size(), 34u);
    EXPECT_EQ(s.draw_table.value(0, 5), 0);
}

TEST(DrawLoader, ReloadRestoresTheWholeWindowAndArrays)
{
    Loaded l;
    load(l, test::sampleDrawLines(30));
    // Leaves traces of use, a narrowed window and one shape mark, which the second load of the
    // same file has to remove.
    l.state.last_draw_index = 10;
    l.state.shape_marks[3].set(4, 5, 1.0);
    l.result = loaddata(l.state, QStringLiteral("500"));
    EXPECT_EQ(l.state.last_draw_index, 30);
    EXPECT_TRUE(l.state.shape_marks[3].at(4, 5).isEmpty());
    EXPECT_EQ(l.state.shape_marks[9].rows(), 34);
    // One column for each of the 30 draws and one more for index 0, as draws count from 1.
    EXPECT_EQ(l.state.shape_marks[9].cols(), 31);
}

// A byte-order mark is not part of the first line: a draw file saved with a UTF-8 mark, or in UTF-16
// of either byte order, loads and imports as the same file in GBK does, its first draw keeping its
// number.
TEST(DrawLoader, AByteOrderMarkIsFollowedNotRead)
{
    const QStringList lines = test::sampleDrawLines(12);
    const QString text = lines.join("\r\n") + "\r\n";
    // Writes each character as two bytes in the order asked for. The mark goes through the same
    // loop as the text, so its own bytes show the order: FF FE with the low byte first, FE FF with
    // the high byte first.
    auto utf16 = [&](bool bigEndian) {
        QByteArray bytes;
        for (const QChar c : QString(QChar(0xFEFF)) + text) {
            const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xff);
            // The length 1 is given because the high byte of a digit is 0, which would end a plain
            // C string and lose the byte.
            bytes += bigEndian ? QByteArray{&high, 1} + low : QByteArray{&low, 1} + high;
        }
        return bytes;
    };
    const std::pair<const char*, QByteArray> cases[] = {
        {"UTF-8 mark", "\xEF\xBB\xBF" + text.toUtf8()},
        {"UTF-16, low byte first", utf16(false)},
        {"UTF-16, high byte first", utf16(true)},
    };
    // Checks the helper before its output is used; a mark built wrongly would make the cases below
    // meaningless.
    ASSERT_TRUE(cases[1].second.startsWith("\xFF\xFE") && cases[2].second.startsWith("\xFE\xFF"));
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        test::TempProgramFolder folder;
        folder.writeBytes(QStringLiteral("data/data_ssq.txt"), bytes);
        SharedState s;
        s.program_folder = folder.path();
        const DrawLoadResult r = loaddata(s, QStringLiteral("500"));
        ASSERT_EQ(s.draw_count, 12);
        // One empty entry for each of the 12 draws. A mark read as part of the first draw number
        // would leave a problem in the first entry.
        EXPECT_EQ(r.lineProblems, QStringList(12, QString()));
        EXPECT_EQ(s.draw_table.text(0, 1), QStringLiteral("2003001"));
        EXPECT_EQ(analysisWindowLines(s), lines);
        SharedState imported;
        // Imports the very same file into a fresh state, as loading and importing must both follow
        // the mark.
        const DrawImport i = importDrawFile(imported, drawFilePath(s), QStringLiteral("500"));
        EXPECT_TRUE(i.ok) << i.error.toStdString();
        EXPECT_EQ(analysisWindowLines(imported), lines);
    }
}

// A long file read piece by piece loads as the same lines held whole do: the newest N - 1 draws,
// every draw line counted, whatever the line ends and blank lines between.
TEST(DrawLoader, LongFileLoadsAsItsLinesHeldWhole)
{
    constexpr int kDraws = 200000;
    QByteArray bytes;
    for (int k = 1; k <= kDraws; ++k) {
        // Draw numbers rise from 3000001 to 3200000, always seven digits, and the blue ball runs
        // through 1 to 16, so the lines are valid and in order.
        bytes += QByteArray::number(3000000 + k) + " 01 02 03 04 05 06 " + QByteArray::number(k % 16 + 1);
        // The line ends take turns: line feed, then both characters, then a lone carriage return,
        // so a piece of the file can end at or inside any of them.
        bytes += k % 3 == 0 ? "\r" : k % 3 == 1 ? "\n" : "\r\n";
        // The blank line begins with a space, so a lone carriage return before it cannot join with
        // a line feed into one line end. These 200 extra lines must not be counted.
        if (k % 1000 == 0) bytes += " \t\r\n";
    }
    test::TempProgramFolder folder;
    folder.writeBytes(QStringLiteral("data/data_ssq.txt"), bytes);
    for (const auto& [count, kept] : std::vector<std::pair<QString, int>>{
             {QStringLiteral("500"), 499}, {QStringLiteral("5001"), 5000}, {QStringLiteral("1"), 0}}) {
        SCOPED_TRACE(count.toStdString());
        SharedState s;
        s.program_folder = folder.path();
        const DrawLoadResult r = loaddata(s, count);
        EXPECT_TRUE(r.fileRead);
        // The count covers the whole file whatever is kept, even when the count box says 1 and no
        // draw is loaded.
        EXPECT_EQ(r.linesInFile, kDraws);
        ASSERT_EQ(s.draw_count, kept);
        if (kept > 0) {
            // For 499 kept draws the first is 3000000 + 200000 - 499 + 1 = 3199502 and the last is
            // 3200000.
            EXPECT_EQ(s.draw_table.text(0, 1), QString::number(3000000 + kDraws - kept + 1));
            EXPECT_EQ(s.draw_table.text(0, kept), QString::number(3000000 + kDraws));
            EXPECT_EQ(s.draw_table.value(7, kept), kDraws % 16 + 1);
        }
        // The reference: the same bytes decoded and split in one go, then loaded from the list of
        // lines without reading a file.
        SharedState whole;
        const DrawLoadResult w = loadDrawLines(whole, TextFile::splitLines(TextFile::decode(bytes)), count);
        EXPECT_EQ(r.newestBoxes, w.newestBoxes);
        EXPECT_EQ(r.linesInFile, w.linesInFile);
        ASSERT_EQ(s.draw_count, whole.draw_count);
        // Compares every draw when 499 are kept, and every fifth when 5000 are, since 5000 / 997
        // is 5. This keeps the check short while still reaching across the whole table.
        for (int d = 1; d <= kept; d += std::max(1, kept / 997))
            for (int f = 0; f < DrawTable::kFields; ++f) ASSERT_EQ(s.draw_table.text(f, d), whole.draw_table.text(f, d)) << d;
    }
}

// A draw file whose draw numbers fall (written newest first) is named, by the first line whose draw
// is not after the draw before it, in the words the data window marks that line with; a line that
// is not a draw neither counts as the draw before nor is named.
TEST(DrawLoader, DrawsThatFallAreNamedByTheirFirstLine)
{
    const QString a = QStringLiteral("2025072 01 02 03 04 05 06 07"), b = QStringLiteral("2025073 03 09 12 20 27 33 07"),
                  c = QStringLiteral("2025074 05 10 15 20 25 30 16");
    struct Case {
        const char* name;
        QStringList lines;
        QString named;  // "" when the file is not named
    };
    const Case cases[] = {
        {"rising", {a, QString(), b, c}, {}},
        {"newest first", {c, b, a}, QStringLiteral("第2行：期号2025073不在上一期2025074之后")},
        {"one line out of place, after blank lines", {a, c, QString(), QString(), b}, QStringLiteral("第5行：期号2025073不在上一期2025074之后")},
        {"a draw repeated", {a, b, b, c}, QStringLiteral("第3行：期号2025073不在上一期2025073之后")},
        {"the draw before is the last line that is a draw", {a, b, QStringLiteral("junk"), a, c},
         QStringLiteral("第4行：期号2025072不在上一期2025073之后")},
        {"a bad line's number is no draw's", {a, QStringLiteral("2025099 01 02 03 04 05 34 07"), b, c}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Loaded l;
        load(l, k.lines);
        const QString problem = l.state.draw_file_problem;
        EXPECT_EQ(l.result.firstFall, k.named);
        if (k.named.isEmpty()) {
            EXPECT_EQ(problem, QString());
            continue;
        }
        // The state's message adds the file's path to the words in firstFall; the same words must
        // also stand as the mark of the loaded line.
        EXPECT_TRUE(problem.contains(QDir::toNativeSeparators(drawFilePath(l.state))) && problem.contains(k.named))
            << problem.toStdString();
        EXPECT_TRUE(l.result.lineProblems.contains(k.named)) << l.result.lineProblems.join(u'|').toStdString();
        // Read as it stands, never put in order.
        QStringList inFile, loaded;
        for (const QString& line : k.lines)
            if (!line.isEmpty()) inFile << line.left(7);
        for (int d = 1; d <= l.state.draw_count; ++d) loaded << l.state.draw_table.text(0, d);
        EXPECT_EQ(loaded, inFile);
    }
}

// The line named is marked when it is loaded although the draw before it is not, naming that draw;
// the lines after it are shown as they stand, each a draw although it falls too.
TEST(DrawLoader, OnlyTheFirstLineThatFallsIsMarked)
{
    const QStringList newestFirst = {QStringLiteral("2025074 05 10 15 20 25 30 16"), QStringLiteral("2025073 03 09 12 20 27 33 07"),
                                     QStringLiteral("2025072 01 02 03 04 05 06 07")};
    const QString second = QStringLiteral("第2行：期号2025073不在上一期2025074之后");
    struct Case {
        const char* count;
        QStringList marks;
    };
    for (const Case& c : {Case{"3", {second, QString()}}, Case{"500", {QString(), second, QString()}}}) {
        SCOPED_TRACE(c.count);
        Loaded l;
        load(l, newestFirst, QString::fromLatin1(c.count));
        EXPECT_EQ(l.result.lineProblems, c.marks);
        EXPECT_EQ(l.result.firstFall, second);
    }
    // A rising file keeps its first kept line a draw.
    Loaded l;
    // Two of five lines are kept, and the line before them is outside the table. That alone must
    // not mark the first kept line.
    load(l, test::sampleDrawLines(5), QStringLiteral("3"));
    EXPECT_EQ(l.result.lineProblems, QStringList({QString(), QString()}));
    EXPECT_EQ(l.result.firstFall, QString());
}

}  // namespace
}  // namespace xylp
