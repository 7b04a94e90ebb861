/*
 * Checks ticket files on disk through their writer and reader. Texts go into fixed records of 128
 * bytes, and the file only takes its place under its name once the writer commits. The reader then
 * fetches records by number, counted from 1, or in order, and both ways share one position. The
 * last test covers where the two files live and how the shared state notes a new current file.
 */
#include "reduction/ticket_file.h"
#include "ticket_test_support.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

TEST(TicketFile, RecordsAreLengthPrefixedTextWithFillerOf128Bytes)
{
    TicketFixture f;
    const QString path = tempTicketFilePath(f.state);
    TicketFileWriter w(path);
    ASSERT_TRUE(w.open());
    ASSERT_TRUE(w.appendText(QStringLiteral("01 02 03 04 05 06 + 03 11")));
    ASSERT_TRUE(w.appendText(QStringLiteral("07 08 09 10 11 12 + ")));
    ASSERT_TRUE(w.commit());
    EXPECT_EQ(w.count(), 2);

    const QByteArray bytes = f.folder.readBytes(QStringLiteral("TEMP.RND"));
    ASSERT_EQ(bytes.size(), 2 * 128);
    // The length takes two bytes, low byte first: 25 and 0 for the first text. The second record
    // starts at 128, so its text starts at 130, and its trailing blank counts towards the 20.
    EXPECT_EQ(quint8(bytes[0]), 25);
    EXPECT_EQ(quint8(bytes[1]), 0);
    EXPECT_EQ(bytes.mid(2, 25), QByteArray("01 02 03 04 05 06 + 03 11"));
    EXPECT_EQ(quint8(bytes[128]), 20);
    EXPECT_EQ(bytes.mid(130, 20), QByteArray("07 08 09 10 11 12 + "));

    TicketFileReader r;
    ASSERT_TRUE(r.open(path));
    EXPECT_EQ(r.recordsInFile(), 2);
    EXPECT_EQ(r.record(2), QStringLiteral("07 08 09 10 11 12 + "));
    // Numbers outside 1 to 2 give an empty string and do not fail.
    EXPECT_EQ(r.record(0), QString());
    EXPECT_EQ(r.record(3), QString());
}

TEST(TicketFile, TextThatDoesNotFitIsRefusedAndNotCounted)
{
    TicketFixture f;
    TicketFileWriter w(tempTicketFilePath(f.state));
    ASSERT_TRUE(w.open());
    EXPECT_TRUE(w.append(QByteArray(126, 'x')));
    // Two of the 128 bytes go to the length, so 126 is the longest text. A longer one is refused
    // without marking the writer as failed, and the commit still succeeds.
    EXPECT_FALSE(w.append(QByteArray(127, 'x')));
    EXPECT_FALSE(w.failed());
    ASSERT_TRUE(w.commit());
    EXPECT_EQ(w.count(), 1);
    EXPECT_EQ(w.refused(), 1);
    EXPECT_EQ(QFileInfo(tempTicketFilePath(f.state)).size(), 128);
}

TEST(TicketFile, AReplacementThatIsNotCommittedLeavesTheOldFileWhole)
{
    TicketFixture f;
    const QString path = tempTicketFilePath(f.state);
    {
        TicketFileWriter w(path);
        ASSERT_TRUE(w.open());
        w.appendText(QStringLiteral("01 02 03 04 05 06 + "));
        ASSERT_TRUE(w.commit());
    }
    {
        TicketFileWriter w(path);
        ASSERT_TRUE(w.open());
        for (int i = 0; i < 20000; ++i) w.appendText(QStringLiteral("07 08 09 10 11 12 + "));
        // interrupted: never committed
    }
    TicketFileReader r;
    ASSERT_TRUE(r.open(path));
    EXPECT_EQ(r.recordsInFile(), 1);
    EXPECT_EQ(r.record(1), QStringLiteral("01 02 03 04 05 06 + "));
    // The abandoned writer must also clean up after itself: no second file may remain beside the
    // old one.
    EXPECT_EQ(QDir(f.folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("TEMP.RND")});
}

TEST(TicketFile, AMissingFolderIsReportedWithTheFileName)
{
    TicketFixture f;
    TicketFileWriter w(f.folder.file(QStringLiteral("no/such/TEMP.RND")));
    EXPECT_FALSE(w.open());
    EXPECT_TRUE(w.error().contains(QStringLiteral("TEMP.RND")));
    // Committing after a failed open reports failure too, so a caller that checks only the commit
    // still learns of it.
    EXPECT_FALSE(w.commit());
}

TEST(TicketFile, ReadingInOrderCrossesBlocksAndStopsAtTheEnd)
{
    TicketFixture f;
    const QString path = tempTicketFilePath(f.state);
    TicketFileWriter w(path);
    ASSERT_TRUE(w.open());
    const int n = 8192 * 2 + 5;  // two whole read blocks and a part
    for (int i = 1; i <= n; ++i) w.appendText(QString::number(i));
    ASSERT_TRUE(w.commit());

    TicketFileReader r;
    ASSERT_TRUE(r.open(path));
    // Starts just before the first block boundary, so the loop crosses both boundaries and then
    // the partly filled last block.
    r.seekRecord(8190);
    QByteArrayView text;
    int expected = 8190;
    while (r.next(&text)) {
        ASSERT_EQ(text, QByteArray::number(expected));
        ++expected;
    }
    // The counter ends one past the last record, 16390 for 16389 records. Reaching the end is not
    // a read failure.
    EXPECT_EQ(expected, n + 1);
    EXPECT_FALSE(r.readFailed());
    // A read by number in between starts the order afresh after it.
    EXPECT_EQ(r.record(5), QStringLiteral("5"));
    ASSERT_TRUE(r.next(&text));
    EXPECT_EQ(text, QByteArray("6"));
}

TEST(TicketFile, ALengthPrefixBeyondTheRecordIsCutToTheRecord)
{
    TicketFixture f;
    QByteArray rec(128, 'a');
    // The prefix reads 0x7fff, or 32767, far more than the record holds. The text is cut to the
    // 126 bytes after the prefix, so nothing of the following bytes gets in.
    rec[0] = char(0xff);
    rec[1] = char(0x7f);
    f.folder.writeBytes(QStringLiteral("FLT.RND"), rec + QByteArray(60, 'b'));
    TicketFileReader r;
    ASSERT_TRUE(r.open(filterTicketFilePath(f.state)));
    EXPECT_EQ(r.recordsInFile(), 1);  // a partial record is not a record
    EXPECT_EQ(r.recordBytes(1), QByteArray(126, 'a'));
}

TEST(TicketFile, TicketFilesLiveInTheProgramFolderAndEachReplacementIsCounted)
{
    TicketFixture f;
    EXPECT_EQ(tempTicketFilePath(f.state), QDir::cleanPath(f.folder.path()) + "/TEMP.RND");
    EXPECT_EQ(filterTicketFilePath(f.state), QDir::cleanPath(f.folder.path()) + "/FLT.RND");
    const int before = f.state.ticket_file_no;
    // The count is taken from the caller: 12 is stored although this test writes no records.
    setCurrentTicketFile(f.state, filterTicketFilePath(f.state), 12);
    EXPECT_EQ(f.state.ticket_file_no, before + 1);
    EXPECT_EQ(f.state.ticket_count, 12);

    SharedState noFolder;
    EXPECT_FALSE(ticketFolder(noFolder).isEmpty());
    // With no program folder set there must still be a usable one. An empty folder or "/" would
    // put the ticket files in the root.
    EXPECT_NE(ticketFolder(noFolder), QStringLiteral("/"));
}

}  // namespace
}  // namespace xylp::test
