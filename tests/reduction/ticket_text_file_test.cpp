/*
 * Saves the current tickets as a plain text file, one record to a line, and imports such files
 * back as the current tickets. The tests compare the records before and after, byte by byte where
 * the file format matters. Import takes all or nothing: a single malformed line leaves the current
 * ticket file and its count as they were. A save that fails likewise leaves an existing target
 * untouched.
 */
#include "reduction/candidate_generation.h"
#include "reduction/ticket_text_file.h"
#include "ticket_test_support.h"

#include <QFile>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

TEST(TicketTextFile, SaveThenImportRoundTripsTheTexts)
{
    TicketFixture f;
    // Six reds out of nine give 84 combinations. The three blues stay together in each record and
    // do not multiply the count.
    ASSERT_TRUE(generateFromPads(f.state, range(1, 9), {3, 11, 16}, QString()).replaced);
    const QStringList before = currentTickets(f.state);
    ASSERT_EQ(before.size(), 84);

    const QString saved = f.folder.file(QStringLiteral("tzh/投注结果.txt"));
    QString error;
    ASSERT_TRUE(saveTicketTextFile(f.state, saved, &error)) << error.toStdString();
    const QByteArray bytes = f.folder.readBytes(QStringLiteral("tzh/投注结果.txt"));
    EXPECT_TRUE(bytes.startsWith("01 02 03 04 05 06 + 03 11 16\r\n01 02 03 04 05 07 + 03 11 16\r\n"));
    // One CR LF per record means that the last line is ended as well.
    EXPECT_EQ(bytes.count("\r\n"), 84);

    // Replaces the 84 records by a single one, six reds out of six. Without this step the
    // comparison at the end would hold even if the import did nothing.
    generateFromPads(f.state, range(1, 6), {}, QString());  // something else is current now
    const TicketImportResult r = importTicketTextFile(f.state, saved);
    ASSERT_TRUE(r.imported) << r.message().toStdString();
    EXPECT_EQ(r.count, 84);
    EXPECT_TRUE(r.message().isEmpty());
    // The import writes its own ticket file and makes that one current; the state does not point
    // at the text file.
    EXPECT_EQ(f.state.ticket_file_path, tempTicketFilePath(f.state));
    EXPECT_EQ(currentTickets(f.state), before);
}

TEST(TicketTextFile, ImportKeepsPerPositionTextsAsTheyStand)
{
    TicketFixture f;
    // The empty second line is skipped without being called malformed, so four lines give three
    // records. Single digits, the unsorted order and the blank after "+" come through unchanged.
    f.folder.writeLines(QStringLiteral("a.txt"),
                        {"1 2 4 5 6 7 + 3 11", "", "33 01 20 04 05 06 + ", "01 02 03 04 05 06 +"});
    const TicketImportResult r = importTicketTextFile(f.state, f.folder.file(QStringLiteral("a.txt")));
    ASSERT_TRUE(r.imported) << r.message().toStdString();
    EXPECT_EQ(currentTickets(f.state),
              (QStringList{"1 2 4 5 6 7 + 3 11", "33 01 20 04 05 06 + ", "01 02 03 04 05 06 +"}));
}

TEST(TicketTextFile, AMalformedLineIsReportedAndNothingIsImported)
{
    TicketFixture f;
    ASSERT_TRUE(generateFromPads(f.state, range(1, 7), {1}, QString()).replaced);
    const QStringList before = currentTickets(f.state);
    f.folder.writeLines(QStringLiteral("bad.txt"),
                        {"01 02 03 04 05 06 + 03", "01 02 03 04 05 + 03", "01 02 03 04 05 06 + 09",
                         "hello"});
    const TicketImportResult r = importTicketTextFile(f.state, f.folder.file(QStringLiteral("bad.txt")));
    EXPECT_FALSE(r.imported);
    EXPECT_EQ(r.badLineCount, 2);
    EXPECT_TRUE(r.message().contains(QStringLiteral("第2行")));
    EXPECT_TRUE(r.message().contains(QStringLiteral("第4行")));
    EXPECT_FALSE(r.message().contains(QStringLiteral("第1行")));
    EXPECT_EQ(f.state.ticket_count, 7);
    EXPECT_EQ(currentTickets(f.state), before);
}

TEST(TicketTextFile, ManyMalformedLinesAreListedInPart)
{
    TicketFixture f;
    QStringList lines;
    for (int i = 0; i < 25; ++i) lines << QStringLiteral("x");
    f.folder.writeLines(QStringLiteral("bad.txt"), lines);
    const TicketImportResult r = importTicketTextFile(f.state, f.folder.file(QStringLiteral("bad.txt")));
    EXPECT_EQ(r.badLineCount, 25);
    // At most ten lines are kept for the message here, while the count still covers all 25.
    EXPECT_EQ(r.badLines.size(), 10);
    EXPECT_TRUE(r.message().contains(QStringLiteral("25")));
}

TEST(TicketTextFile, AMissingFileIsReported)
{
    TicketFixture f;
    const TicketImportResult r = importTicketTextFile(f.state, f.folder.file(QStringLiteral("none.txt")));
    EXPECT_FALSE(r.imported);
    EXPECT_TRUE(r.message().contains(QStringLiteral("none.txt")));
}

TEST(TicketTextFile, ASaveThatCannotBeWrittenSaysSoAndKeepsTheOldFile)
{
    TicketFixture f;
    ASSERT_TRUE(generateFromPads(f.state, range(1, 7), {}, QString()).replaced);
    // A file named "plain" stands where the target path needs a folder, so the save cannot create
    // its file there.
    f.folder.writeBytes(QStringLiteral("plain"), "not a folder");
    QString error;
    EXPECT_FALSE(saveTicketTextFile(f.state, f.folder.file(QStringLiteral("plain/投注结果.txt")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("投注结果.txt")));

    // A current file with fewer records than the count is not saved as if it were whole.
    f.folder.writeBytes(QStringLiteral("old.txt"), "keep me\r\n");
    // The current file holds 7 records, six reds out of seven. A count of 9 makes the save run out
    // of records partway, and the old target must then keep its bytes.
    f.state.ticket_count = 9;
    EXPECT_FALSE(saveTicketTextFile(f.state, f.folder.file(QStringLiteral("old.txt")), &error));
    EXPECT_EQ(f.folder.readBytes(QStringLiteral("old.txt")), QByteArray("keep me\r\n"));
}

TEST(TicketTextFile, ProposedNameFollowsTheNextDraw)
{
    TicketFixture f;
    f.state.draw_table.allocate(3);
    // The number is stored at index 2, the one last_draw_index names below; the proposed name
    // takes it plus one, 2012141. The lottery type name is still empty at first, so nothing stands
    // before the number.
    f.state.draw_table.set(0, 2, 2012140, QStringLiteral("2012140"));
    f.state.last_draw_index = 2;
    EXPECT_EQ(proposedTicketFileName(f.state), QStringLiteral("2012141投注结果.txt"));
    f.state.lottery_type_name = QStringLiteral("双/色");
    EXPECT_EQ(proposedTicketFileName(f.state), QStringLiteral("双_色2012141投注结果.txt"));
}

}  // namespace
}  // namespace xylp::test
