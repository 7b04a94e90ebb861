/*
 * Checks the texts shown for sizes and progress, the address the draw history is fetched from, and
 * above all the replacement of the current draw file by a downloaded one. The replacement tests
 * write data/data_ssq.txt and temp/data_ssq.txt into a temporary program folder, call
 * replaceDrawHistory and compare the files byte for byte. An accepted download takes the place of
 * the current file, which is kept as data_ssq.bak; a refused one leaves the current file unchanged
 * and makes no backup. The download is gone after either outcome, so tests with several cases
 * write it again for each.
 */
#include "core/history_update.h"
#include "platform/conventions.h"
#include "platform/text_file.h"
#include "support/temp_program.h"

#include <QFile>
#include <QProcess>
#include <algorithm>
#include <gtest/gtest.h>

namespace xylp {
namespace {

TEST(HistoryUpdate, SizeTexts)
{
    // Kilobytes are cut off (1048575 bytes are 1023.99k and give "1023k"), while megabytes are
    // rounded to one decimal, so 1258291 gives "1.2M" and 536870911 gives "512M". One byte more,
    // half a gigabyte, switches to "0.5G". The qint64 factor in the last case keeps the product, 2
    // to the power of 40, from overflowing an int.
    const std::pair<qint64, const char*> cases[] = {
        {0, "0b"},           {512, "512b"},         {1023, "1023b"},         {1024, "1k"},
        {12 * 1024 + 1023, "12k"}, {1048575, "1023k"}, {1048576, "1M"},      {1572864, "1.5M"},
        {10485760, "10M"},   {1258291, "1.2M"},     {536870911, "512M"},     {536870912, "0.5G"},
        {1073741824, "1G"},  {qint64(1024) * 1073741824, "1,024G"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(sizeText(bytes), QString::fromLatin1(text)) << bytes;
}

TEST(HistoryUpdate, ProgressText)
{
    EXPECT_EQ(progressText(0.45, 1258291), QStringLiteral("45% of 1.2M"));
    // A total of zero bytes must still give a text.
    EXPECT_EQ(progressText(0.0, 0), QStringLiteral("0% of 0b"));
    EXPECT_EQ(progressText(1.0, 2048), QStringLiteral("100% of 2k"));
}

TEST(HistoryUpdate, TheHistoryIsFetchedOverHttps)
{
    // Whatever form the configured address has, the result is https: http is replaced, an absent
    // scheme is added, a trailing slash and surrounding spaces are dropped, and a port is kept.
    for (const auto& [address, url] : std::vector<std::pair<QString, QString>>{
             {"http://www.xylp.example", "https://www.xylp.example/ssq/data_ssq.txt"},
             {"www.xylp.example/", "https://www.xylp.example/ssq/data_ssq.txt"},
             {" https://data.xylp.example:8443 ", "https://data.xylp.example:8443/ssq/data_ssq.txt"}})
        EXPECT_EQ(drawHistoryUrl(address), url);
}

class ReplaceTest : public ::testing::Test {
protected:
    QString data() const { return folder.file(QStringLiteral("data/data_ssq.txt")); }
    QString download() const { return folder.file(QStringLiteral("temp/data_ssq.txt")); }
    // Lines end in CR LF, the last one too. Latin-1 is enough for digits and spaces; Chinese
    // characters would turn into question marks, so the commented file further down goes through
    // TextFile::encode instead.
    static QByteArray bytes(const QStringList& lines) { return (lines.join("\r\n") + "\r\n").toLatin1(); }

    test::TempProgramFolder folder;
};

TEST_F(ReplaceTest, AGoodDownloadReplacesTheFileAndKeepsTheOldOne)
{
    const QByteArray old = bytes(test::sampleDrawLines(30));
    // 31 draws against 30, so the download is not refused for being shorter than the current file.
    const QByteArray fresh = bytes(test::sampleDrawLines(31, 3));
    folder.writeBytes(QStringLiteral("data/data_ssq.txt"), old);
    folder.writeBytes(QStringLiteral("temp/data_ssq.txt"), fresh);
    const HistoryReplace r = replaceDrawHistory(data(), download());
    EXPECT_TRUE(r.replaced) << r.reason.toStdString();
    EXPECT_EQ(r.draws, 31);
    EXPECT_EQ(folder.readBytes(QStringLiteral("data/data_ssq.txt")), fresh);
    EXPECT_EQ(folder.readBytes(QStringLiteral("data/data_ssq.bak")), old);
    EXPECT_FALSE(QFile::exists(download()));
}

TEST_F(ReplaceTest, AFirstDownloadNeedsNoOldFile)
{
    const QByteArray fresh = bytes(test::sampleDrawLines(5));
    folder.writeBytes(QStringLiteral("temp/data_ssq.txt"), fresh);
    EXPECT_TRUE(replaceDrawHistory(data(), download()).replaced);
    EXPECT_EQ(folder.readBytes(QStringLiteral("data/data_ssq.txt")), fresh);
    // With no current file there is nothing to keep, so no backup may appear.
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("data/data_ssq.bak"))));
}

TEST_F(ReplaceTest, ABadDownloadChangesNothing)
{
    const QStringList lines = test::sampleDrawLines(30);
    QStringList red34 = test::sampleDrawLines(31, 3);
    red34[17] = red34[17].left(7) + QStringLiteral(" 01 02 03 04 05 34 07");
    const QByteArray full = bytes(test::sampleDrawLines(31, 3));
    struct Case {
        const char* name;
        QByteArray download;
        const char* reason;
    };
    const Case cases[] = {
        {"html", "<!DOCTYPE html>\r\n<html><body>Service unavailable</body></html>\r\n", "第1行"},
        {"cut inside a line", full.left(full.size() - 9), "第31行"},
        {"cut at a line end", bytes(test::sampleDrawLines(29, 3)), "只有29期开奖数据，少于现有数据文件的30期开奖数据"},
        {"red 34", bytes(red34), "第18行：红球34超出1-33"},
        {"empty", QByteArray(), "没有开奖数据"},
        {"older first", bytes({lines[1], lines[0]}), "第2行：期号"},
    };
    const QByteArray old = bytes(lines);
    // Written once, before the loop, so damage done by any case would also show in those after it.
    folder.writeBytes(QStringLiteral("data/data_ssq.txt"), old);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.writeBytes(QStringLiteral("temp/data_ssq.txt"), c.download);
        const HistoryReplace r = replaceDrawHistory(data(), download());
        EXPECT_FALSE(r.replaced);
        EXPECT_TRUE(r.reason.contains(QString::fromUtf8(c.reason))) << r.reason.toStdString();
        EXPECT_EQ(folder.readBytes(QStringLiteral("data/data_ssq.txt")), old);
        EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("data/data_ssq.bak"))));
        EXPECT_FALSE(QFile::exists(download()));
    }
}

// The current file is counted in draws, not in lines: a comment, a repeated line or a bad line is
// no draw, and a file in UTF-16 holds as many draws as the same file in GBK. A download that
// starts with a UTF-8 byte-order mark is read, and kept, without it.
TEST_F(ReplaceTest, TheCurrentFileIsCountedInDraws)
{
    const QStringList draws = test::sampleDrawLines(30);
    const QByteArray fresh30 = bytes(test::sampleDrawLines(30, 3));
    const QByteArray fresh31 = bytes(test::sampleDrawLines(31, 3));
    auto utf16 = [](const QStringList& lines) {
        // FF FE marks little-endian UTF-16, which matches the memory layout of QString on a
        // little-endian machine. The size is passed explicitly, two bytes for each unit, because
        // the data contains zero bytes.
        QByteArray out("\xFF\xFE");
        const QString text = lines.join("\r\n") + "\r\n";
        out.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        return out;
    };
    QStringList commented = draws, repeated = draws, badBalls = draws;
    commented.insert(0, QStringLiteral("# 双色球开奖数据，每行一期"));
    repeated.insert(11, repeated[10]);
    // Two lines with draw numbers but impossible balls: 32 lines, still 30 draws. Counting lines
    // would refuse the 30-draw download as too short.
    badBalls << QStringLiteral("2025070 -1 -2 -3 -4 -5 -6 -7") << QStringLiteral("2025071 34 35 36 37 38 39 40");
    const QString kept = QStringLiteral("原数据文件已保存为") + shownPath(QStringLiteral("data/data_ssq.bak"));

    struct Case {
        const char* name;
        QByteArray current;
        QByteArray download;
        QStringList log;
        QByteArray written;  // the draw file afterwards; empty: as it was
    };
    // The first four downloads have exactly as many draws as the current file: an equal count is
    // accepted, only a smaller one is refused. In the fifth case the written file is three bytes
    // shorter than the download, because the mark is dropped.
    const Case cases[] = {
        {"a GBK comment line", TextFile::encode(commented.join("\r\n") + "\r\n"), fresh30,
         {QStringLiteral("数据文件已更新，共30期"), kept}, fresh30},
        {"a repeated line", bytes(repeated), fresh30, {QStringLiteral("数据文件已更新，共30期"), kept}, fresh30},
        {"the history in UTF-16", utf16(draws), fresh30, {QStringLiteral("数据文件已更新，共30期"), kept}, fresh30},
        {"bad ball values", bytes(badBalls), fresh30, {QStringLiteral("数据文件已更新，共30期"), kept}, fresh30},
        {"a download with a UTF-8 mark", bytes(draws), "\xEF\xBB\xBF" + fresh31,
         {QStringLiteral("数据文件已更新，共31期"), kept}, fresh31},
        {"a download one draw short of the draws", bytes(badBalls), bytes(test::sampleDrawLines(29, 3)),
         {QStringLiteral("数据文件未改动：下载的文件只有29期开奖数据，少于现有数据文件的30期开奖数据")}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the backup of the previous case, so that one found afterwards was made by this
        // call.
        QFile::remove(folder.file(QStringLiteral("data/data_ssq.bak")));
        folder.writeBytes(QStringLiteral("data/data_ssq.txt"), c.current);
        folder.writeBytes(QStringLiteral("temp/data_ssq.txt"), c.download);
        const HistoryReplace r = replaceDrawHistory(data(), download());
        EXPECT_EQ(r.replaced, !c.written.isEmpty());
        EXPECT_EQ(historyReplaceLog(r), c.log);
        EXPECT_TRUE(folder.readBytes(QStringLiteral("data/data_ssq.txt")) == (r.replaced ? c.written : c.current));
        EXPECT_EQ(QFile::exists(folder.file(QStringLiteral("data/data_ssq.bak"))), r.replaced);
        if (r.replaced) {
            EXPECT_TRUE(folder.readBytes(QStringLiteral("data/data_ssq.bak")) == c.current);
        }
    }
}

// The current file's draws are counted whatever their order and whatever stands before them: one
// mistyped draw number, a file kept newest first, a comment or a bad line above the first draw, still
// counts every well-formed line, so a shorter download is refused.
TEST_F(ReplaceTest, AMistypedDrawNumberDoesNotShortenTheCurrentFile)
{
    const QStringList draws = test::sampleDrawLines(40);
    auto numbered = [&](int index, const QString& number) {
        QStringList lines = draws;
        // Only the seven-digit draw number is exchanged; the balls stay, and the line remains well
        // formed.
        lines[index] = number + lines[index].mid(7);
        return lines;
    };
    QStringList newestFirst = draws;
    std::reverse(newestFirst.begin(), newestFirst.end());
    QStringList commented = draws, badFirst = draws;
    commented.prepend(QStringLiteral("# 双色球开奖数据，每行一期"));
    badFirst.prepend(QStringLiteral("2008000 01 02 03 04 05 34 07"));
    struct Case {
        const char* name;
        QStringList current;
    };
    // Counting only ascending numbers would stop at 2030001 in the first case and find a single
    // draw. In the third case two lines share a number and both count, whereas the identical line
    // repeated in the test above added nothing.
    const Case cases[] = {
        {"the first draw number mistyped high", numbered(0, QStringLiteral("2030001"))},
        {"one in the middle mistyped high", numbered(20, QStringLiteral("2093021"))},
        {"one in the middle mistyped as an older draw's number", numbered(20, draws[4].left(7))},
        {"the whole file newest first", newestFirst},
        {"a comment before the draws", commented},
        {"a bad line before the draws", badFirst},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray current = bytes(c.current);
        folder.writeBytes(QStringLiteral("data/data_ssq.txt"), current);
        // 39 draws is one fewer than the current file, so miscounting that file by a single draw
        // would already let the download in.
        folder.writeBytes(QStringLiteral("temp/data_ssq.txt"), bytes(test::sampleDrawLines(39, 3)));
        const HistoryReplace r = replaceDrawHistory(data(), download());
        EXPECT_FALSE(r.replaced);
        EXPECT_EQ(historyReplaceLog(r),
                  QStringList{QStringLiteral("数据文件未改动：下载的文件只有39期开奖数据，少于现有数据文件的40期开奖数据")});
        EXPECT_TRUE(folder.readBytes(QStringLiteral("data/data_ssq.txt")) == current);
        EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("data/data_ssq.bak"))));
    }
}

TEST_F(ReplaceTest, AMissingDownloadIsNamed)
{
    const HistoryReplace r = replaceDrawHistory(data(), download());
    EXPECT_FALSE(r.replaced);
    EXPECT_TRUE(r.reason.contains(QStringLiteral("data_ssq.txt"))) << r.reason.toStdString();
}

QByteArray history(int draws, unsigned seed)
{
    return (test::sampleDrawLines(draws, seed).join("\r\n") + "\r\n").toLatin1();
}

// The replacement runs in a probe process that may write files up to a limit only: the system kills
// it in the middle of writing a larger file, and the replacement is cut off at that very point.
TEST_F(ReplaceTest, KillDuringTheReplacementLeavesTheOldFileWhole)
{
#ifdef _WIN32
    GTEST_SKIP() << "a process file-size limit (setrlimit) cuts the write off: Linux only";
#endif
    // The download is larger by 1000 draws, which leaves room for a limit that the old file fits
    // under and the new one does not.
    const QByteArray old = history(20000, 1), fresh = history(21000, 2);
    struct Case {
        const char* name;
        qint64 limit;
    };
    // The limit applies to each file, not to the sum. At half the old size the backup copy already
    // exceeds it; at 1000 bytes above the old size the backup fits and the new file does not; the
    // last limit admits both.
    const Case cases[] = {
        {"killed while keeping the backup", old.size() / 2},
        {"killed while writing the new file", old.size() + 1000},
        {"not killed", fresh.size() + 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.writeBytes(QStringLiteral("data/data_ssq.txt"), old);
        folder.writeBytes(QStringLiteral("temp/data_ssq.txt"), fresh);
        QFile::remove(folder.file(QStringLiteral("data/data_ssq.bak")));
        QProcess child;
        child.start(QStringLiteral(XYLP_HISTORY_REPLACE_PROBE),
                    {folder.file(QStringLiteral("data/data_ssq.txt")), folder.file(QStringLiteral("temp/data_ssq.txt")),
                     QString::number(c.limit)});
        ASSERT_TRUE(child.waitForFinished(60000));
        // A process ended by a signal is reported as CrashExit, which tells the kill apart from a
        // normal end with an error code.
        const bool killed = child.exitStatus() == QProcess::CrashExit;
        EXPECT_EQ(killed, c.limit < fresh.size());
        const QByteArray now = folder.readBytes(QStringLiteral("data/data_ssq.txt"));
        // After a kill the draw file must be the complete old one, and otherwise the complete new
        // one; a mixture or a shortened file fails.
        EXPECT_TRUE(now == (killed ? old : fresh)) << now.size() << " bytes";
        const QByteArray backup = folder.readBytes(QStringLiteral("data/data_ssq.bak"));
        // Holds for a kill during the backup too: there may be no backup, but not half of one.
        EXPECT_TRUE(backup.isEmpty() || backup == old) << backup.size() << " bytes";
    }
}

}  // namespace
}  // namespace xylp
