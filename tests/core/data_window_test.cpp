// The data-management window, built for real offscreen: draw choices, list, export and import
// through scripted dialogs, the editor and vendor page through the scripted shell, and the online
// update against a real HTTP server on 127.0.0.1.
#include "core/draw_history_io.h"
#include "core/ui/data_window.h"
#include "platform/conventions.h"
#include "platform/ui/download_control.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/shell.h"
#include "support/http_server.h"
#include "support/temp_program.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace xylp {
namespace {

// Gives the exact bytes of a draw file, the final CR LF included. A sample line has 28 characters
// (a 7-digit draw number and seven times a blank with two digits), so each line takes 30 bytes.
QByteArray fileBytes(const QStringList& lines) { return (lines.join("\r\n") + "\r\n").toLatin1(); }

// Gives each test its own program folder with a draw file of 500 lines, and a shared state that
// points to it. The tests build Form19 themselves, after SetUp, because the window loads the draw
// file as it is constructed; a test that needs another file writes it first.
class DataWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.program_folder = folder.path();
        state.settings = SettingsStore(folder.file(QStringLiteral("config")));
        lines = test::sampleDrawLines(500);
        folder.writeLines(QStringLiteral("data/data_ssq.txt"), lines);
    }

    QStringList newestBoxes(const Form19& w) const
    {
        QStringList texts;
        for (int i = 0; i <= 9; ++i)
            texts << w.findChild<QLineEdit*>(QStringLiteral("Text5_%1").arg(i))->text();
        return texts;
    }

    // Chooses a draw in Combo2 the way the user does: End, then Up steps back from the newest.
    static void chooseFromNewest(Form19& w, int stepsBack)
    {
        auto* combo = w.findChild<QComboBox*>(QStringLiteral("Combo2"));
        QTest::keyClick(combo, Qt::Key_End);
        // Each Up selects the next older draw, so nine steps from draw 499 end at draw 490.
        for (int i = 0; i < stepsBack; ++i) QTest::keyClick(combo, Qt::Key_Up);
    }

    static void click(Form19& w, const char* name)
    {
        auto* b = w.findChild<QPushButton*>(QString::fromUtf8(name));
        // This assertion leaves only the helper, not the test that called it; it also needs a
        // function that returns void.
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }

    QString tail() const { return QString(10, u' ') + kProductTitle + state.version_text; }

    test::TempProgramFolder folder;
    SharedState state;
    QStringList lines;
    // Lives as long as the test, so it records the messages of every window built in it. Tests
    // that expect no message check that the record is empty.
    MsgBox::Script messages;
};

TEST_F(DataWindowTest, LoadFillsTheBoxesListAndChoices)
{
    Form19 w(state);
    // Only the newest 499 of the 500 lines are loaded. The oldest, lines[0], is left out, so draw
    // n is lines[n] throughout these tests.
    EXPECT_EQ(state.draw_count, 499);
    EXPECT_EQ(state.first_draw_index, 1);
    const QString newest = lines.last();
    QStringList expected = newestDrawBoxes(state, 499);
    // There are ten boxes to compare; newestDrawBoxes fills the first nine and the last must be
    // empty.
    expected << QString();
    EXPECT_EQ(newestBoxes(w), expected);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("彩票数据管理--第") + newest.left(7) + QStringLiteral("期(总第499期)") + tail());

    auto* grid = w.findChild<FlexGrid*>(QStringLiteral("MSFlexGrid1"));
    // Row 0 holds the headings, so 499 draws need 500 rows and row n shows draw n.
    ASSERT_EQ(grid->Rows(), 500);
    EXPECT_EQ(grid->TextMatrix(0, 0), QStringLiteral("期数"));
    EXPECT_EQ(grid->TextMatrix(0, 1), QStringLiteral("开奖号码"));
    EXPECT_EQ(grid->TextMatrix(1, 0), lines[1].left(7));
    // Six red balls of two digits with five blanks between them take 17 characters, starting after
    // the draw number and its blank at position 8. The blue ball is the last two.
    EXPECT_EQ(grid->TextMatrix(499, 1), newest.mid(8, 17) + QStringLiteral("  + ") + newest.right(2));

    auto* from = w.findChild<QComboBox*>(QStringLiteral("Combo1"));
    auto* to = w.findChild<QComboBox*>(QStringLiteral("Combo2"));
    EXPECT_EQ(from->count(), 499);
    EXPECT_EQ(to->count(), 499);
    EXPECT_EQ(from->currentText(), lines[1].left(7));
    EXPECT_EQ(to->currentText(), newest.left(7));
}

TEST_F(DataWindowTest, ChoosingAnOlderDrawMovesTheEndAndRefreshRestoresIt)
{
    QWidget main;
    Form19 w(state);
    w.setMainWindow(&main);
    // Index 500 - 10 = 490, which is draw 490, the same one that nine steps back from the newest
    // reach.
    const QString tenth = lines[lines.size() - 10].left(7);

    chooseFromNewest(w, 9);
    EXPECT_EQ(state.last_draw_index, 490);
    EXPECT_EQ(w.Combo2->currentText(), tenth);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("彩票数据管理--第") + tenth + QStringLiteral("期(总第499期)") + tail());
    EXPECT_EQ(main.windowTitle(), QStringLiteral("第") + tenth + QStringLiteral("期(总第499期)") + tail());
    EXPECT_EQ(w.MSFlexGrid1->Rows(), 491);
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(490, 0), tenth);

    // A newer draw is not searched: the end stays where it is.
    chooseFromNewest(w, 0);
    EXPECT_EQ(state.last_draw_index, 490);
    EXPECT_EQ(w.Combo2->currentText(), tenth);

    click(w, "刷新");
    EXPECT_EQ(state.last_draw_index, 499);
    EXPECT_EQ(w.MSFlexGrid1->Rows(), 500);
    // Refresh restores the end of the window but leaves all ten boxes empty, unlike the first
    // load, which fills them.
    EXPECT_EQ(newestBoxes(w), QStringList(10, QString()));
    EXPECT_EQ(main.windowTitle(), QStringLiteral("第") + lines.last().left(7) + QStringLiteral("期(总第499期)") + tail());
}

TEST_F(DataWindowTest, ExportWritesTheAnalysisWindowAndImportLoadsAnotherFile)
{
    Form19 w(state);
    chooseFromNewest(w, 9);
    FileDialogs::Script dialogs;
    dialogs.choose(folder.file(QStringLiteral("temp/out.txt")));
    click(w, "导出");
    ASSERT_EQ(dialogs.requests().size(), 1u);
    EXPECT_EQ(dialogs.requests()[0].caption, QStringLiteral("星渊罗盘数据导出!"));
    // The suggested file name travels in the same field as the folder.
    EXPECT_TRUE(dialogs.requests()[0].folder.endsWith(QStringLiteral("星渊罗盘双色球版数据.txt")));
    // The export ends at the chosen draw, not at the newest: 490 lines from lines[1], the first
    // loaded draw, to lines[490].
    EXPECT_EQ(folder.readBytes(QStringLiteral("temp/out.txt")), fileBytes(lines.mid(1, 490)));

    // Kept for the comparison at the end: an import replaces the draws in memory and must leave
    // the program's own draw file as it was.
    const QByteArray drawFile = folder.readBytes(QStringLiteral("data/data_ssq.txt"));
    const QStringList big = test::sampleDrawLines(1500, 5);
    folder.writeLines(QStringLiteral("temp/big.txt"), big);
    dialogs.choose(folder.file(QStringLiteral("temp/big.txt")));
    click(w, "daoru");
    EXPECT_EQ(state.draw_count, 499);
    EXPECT_EQ(state.last_draw_index, 499);
    // Of 1500 lines the newest 499 are kept, so the first one loaded has index 1500 - 499 = 1001.
    // The import also moves the end of the window from 490 back to 499.
    EXPECT_EQ(state.draw_table.text(0, 1), big[1001].left(7));
    EXPECT_EQ(w.MSFlexGrid1->Rows(), 500);
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(499, 0), big.last().left(7));
    EXPECT_EQ(w.Text5[0]->text(), big.last().left(4));
    EXPECT_TRUE(w.windowTitle().contains(big.last().left(7)));
    EXPECT_EQ(folder.readBytes(QStringLiteral("data/data_ssq.txt")), drawFile);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(DataWindowTest, FailedExportOrImportIsToldAndChangesNothing)
{
    Form19 w(state);
    FileDialogs::Script dialogs;
    // The folder does not exist, so the export cannot create its file.
    dialogs.choose(folder.file(QStringLiteral("nowhere/out.txt")));
    click(w, "导出");
    folder.writeBytes(QStringLiteral("temp/page.txt"), "<html>not found</html>\r\n");
    dialogs.choose(folder.file(QStringLiteral("temp/page.txt")));
    click(w, "daoru");
    // One answer for each of the next two dialogs. The two messages counted below belong to the
    // failures above, so cancelling shows none.
    dialogs.cancel().cancel();
    click(w, "导出");
    click(w, "daoru");

    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_TRUE(messages.shown()[0].text.contains(QStringLiteral("out.txt")));
    EXPECT_TRUE(messages.shown()[1].text.contains(QStringLiteral("page.txt：第1行")));
    EXPECT_EQ(state.draw_count, 499);
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(499, 0), lines.last().left(7));
}

// A line of the draw file that is not a draw shows why, with its line number, as the import tells
// it, instead of its fields read as numbers; the column holds the text whole.
TEST_F(DataWindowTest, LinesThatAreNotDrawsSayWhy)
{
    folder.writeLines(QStringLiteral("data/data_ssq.txt"),
                      {QStringLiteral("2025001 01 02 03 04 05 06 07"), QStringLiteral("a b c d e f g h"),
                       QStringLiteral("2025002 03 09 12 20 27 33 07"), QStringLiteral("2025002 03 09 12 20 27 33 07"),
                       QString(), QStringLiteral("2025003 -1 -2 -3 -4 -5 -6 -7"),
                       QStringLiteral("2025004 05 10 15 20 25 30 16")});
    Form19 w(state);
    ASSERT_EQ(state.draw_count, 6);
    const QStringList expected = {
        QStringLiteral("01 02 03 04 05 06  + 07"),
        QStringLiteral("第2行：期号“a”不是年份和3位期数组成的7位数字"),
        QStringLiteral("03 09 12 20 27 33  + 07"),
        QStringLiteral("第4行：期号2025002不在上一期2025002之后"),
        QStringLiteral("第6行：红球“-1”不是号码"),
        QStringLiteral("05 10 15 20 25 30  + 16"),
    };
    int widest = 0;
    for (int row = 1; row <= 6; ++row) {
        EXPECT_EQ(w.MSFlexGrid1->TextMatrix(row, 1), expected[row - 1]) << row;
        widest = std::max(widest, w.MSFlexGrid1->textWidthTwips(expected[row - 1]));
    }
    // The column must grow to the longest text, which can be a message instead of a row of balls.
    EXPECT_GE(w.MSFlexGrid1->ColWidth(1), widest);
    // The import names the first of them in the same words.
    FileDialogs::Script dialogs;
    dialogs.choose(folder.file(QStringLiteral("data/data_ssq.txt")));
    click(w, "daoru");
    ASSERT_EQ(messages.shown().size(), 1u);
    // Only the end is compared, since the import may put other words, such as the file's name,
    // before the reason.
    EXPECT_TRUE(messages.shown()[0].text.endsWith(expected[1])) << messages.shown()[0].text.toStdString();
}

TEST_F(DataWindowTest, EditorAndVendorPage)
{
    // The stored address has no scheme and ends with a slash; the page that is opened must have
    // the scheme added and only one slash before its path.
    state.settings.setValue(kSettingsApp, kSettingsSection, QStringLiteral("vendor_url"), QStringLiteral("www.vendor.example/"));
    Form19 w(state);
    Shell::Script shell;
    click(w, "modifydata");
    w.findChild<QAction*>(QStringLiteral("星渊罗盘网开奖数据"))->trigger();
    ASSERT_EQ(shell.calls().size(), 2u);
    EXPECT_EQ(shell.calls()[0].target, folder.file(QStringLiteral("data/data_ssq.txt")));
    EXPECT_EQ(shell.calls()[1].target, QStringLiteral("http://www.vendor.example/DATA/ssq/showdata.asp"));
    EXPECT_TRUE(messages.shown().empty());

    // The editor is not opened on a file that is not there, and the user is told.
    QFile::remove(folder.file(QStringLiteral("data/data_ssq.txt")));
    click(w, "modifydata");
    // Still two calls, the ones made before the file was removed.
    EXPECT_EQ(shell.calls().size(), 2u);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.contains(QStringLiteral("data_ssq.txt")));
}

class UpdateTest : public DataWindowTest {
protected:
    void SetUp() override
    {
        // The base SetUp has to come first, because it writes the draw file whose bytes are kept
        // here as the reference for what an update changed or left alone.
        DataWindowTest::SetUp();
        ASSERT_TRUE(server.isListening());
        old = folder.readBytes(QStringLiteral("data/data_ssq.txt"));
    }

    // Starts the update from the server's path and waits until the window is done with it.
    void runUpdate(Form19& w)
    {
        w.setUpdateUrl(server.url(QStringLiteral("/ssq/data_ssq.txt")));
        click(w, "cmdBegin");
        EXPECT_TRUE(w.cmdCancel->isEnabled());
        // The Cancel button is enabled just while a download runs, so it tells when the window is
        // done. qWait keeps events running, without which the download would not move on; the loop
        // gives up after 1000 waits of 20 ms, about 20 seconds, and the next check then fails.
        for (int i = 0; i < 1000 && w.cmdCancel->isEnabled(); ++i) QTest::qWait(20);
        EXPECT_FALSE(w.cmdCancel->isEnabled());
    }

    test::HttpServer server;
    QByteArray old;
};

TEST_F(UpdateTest, TheAddressIsTheVendorsOverHttps)
{
    Form19 w(state);
    EXPECT_EQ(w.updateUrl(), QStringLiteral("https://www.xylp.example/ssq/data_ssq.txt"));
}

TEST_F(UpdateTest, AGoodDownloadReplacesTheFileAndReloads)
{
    QWidget main;
    Form19 w(state);
    w.setMainWindow(&main);
    // Moves the end to draw 490 first, so that finding it at 499 afterwards proves the reload.
    chooseFromNewest(w, 9);
    const QStringList published = test::sampleDrawLines(42000, 9);
    const QByteArray body = fileBytes(published);
    server.serve(QStringLiteral("/ssq/data_ssq.txt"), body, "text/plain");

    runUpdate(w);
    EXPECT_EQ(folder.readBytes(QStringLiteral("data/data_ssq.txt")), body);
    EXPECT_EQ(folder.readBytes(QStringLiteral("data/data_ssq.bak")), old);
    // The new file has 42000 draws, but the state still holds only the newest 499 of them.
    EXPECT_EQ(state.draw_count, 499);
    EXPECT_EQ(state.last_draw_index, 499);
    const QString newest = published.last().left(7);
    EXPECT_EQ(state.draw_table.text(0, 499), newest);
    EXPECT_EQ(main.windowTitle(), QStringLiteral("第") + newest + QStringLiteral("期(总第499期)") + tail());
    EXPECT_TRUE(w.windowTitle().contains(newest));
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(499, 0), newest);
    // 42000 lines of 30 bytes are 1260000 bytes, which divided by 1048576 is about 1.2M.
    EXPECT_EQ(w.lblProg->text(), QStringLiteral("100% of 1.2M"));
    // The whole log is compared in order. Its draw count is that of the file, 42000, not the 499
    // loaded.
    EXPECT_EQ(w.logLines(), (QStringList{"> 下载星渊罗盘双色球版数据文件", "> 开始下载", "> 连接成功",
                                         "> MIME类型是 text/plain", "> 文件大小为1.2M (1260000 bytes)",
                                         "> 完成1.2M", "> 数据文件已更新，共42000期",
                                         "> 原数据文件已保存为" + shownPath("data/data_ssq.bak")}));
}

TEST_F(UpdateTest, ABadDownloadLeavesTheFileAndSaysWhy)
{
    QStringList red34 = test::sampleDrawLines(520, 9);
    red34[300] = red34[300].left(7) + QStringLiteral(" 01 02 03 04 05 34 07");
    const QByteArray whole = fileBytes(test::sampleDrawLines(520, 9));
    test::HttpServer::Reply page;
    page.body = "<!DOCTYPE html>\r\n<html><body>维护中</body></html>\r\n";
    page.contentType = "text/html";
    test::HttpServer::Reply dropped;
    dropped.body = whole;
    // The connection ends after half of the body, which must be reported as an incomplete download
    // instead of being checked as a draw file.
    dropped.abortAfterBytes = whole.size() / 2;
    test::HttpServer::Reply missing;
    missing.status = 404;
    missing.body = "not found";
    struct Case {
        const char* name;
        test::HttpServer::Reply reply;
        const char* logged;
    };
    auto ok = [](const QByteArray& body) {
        test::HttpServer::Reply r;
        r.body = body;
        return r;
    };
    const Case cases[] = {
        {"HTML error page", page, "> 数据文件未改动：下载的文件不是开奖数据，第1行："},
        {"truncated file", ok(whole.left(whole.size() - 12)), "> 数据文件未改动：下载的文件不是开奖数据，第520行："},
        {"red 34", ok(fileBytes(red34)), "> 数据文件未改动：下载的文件不是开奖数据，第301行：红球34超出1-33"},
        {"404", missing, "> 下载失败(代码1)：无法下载"},
        {"dropped connection", dropped, "> 下载失败(代码3)：下载不完整"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form19 w(state);
        // The fresh window has loaded the unchanged file again, so three steps back give 496 in
        // each case. A reload after the bad download would move the end away from there.
        chooseFromNewest(w, 3);
        server.serve(QStringLiteral("/ssq/data_ssq.txt"), c.reply);
        runUpdate(w);
        EXPECT_EQ(folder.readBytes(QStringLiteral("data/data_ssq.txt")), old);
        // The backup is made only when a download is accepted. The folder is shared by all cases,
        // so one left by an earlier case would fail here too.
        EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("data/data_ssq.bak"))));
        EXPECT_EQ(state.last_draw_index, 496);  // nothing was reloaded
        const QStringList log = w.logLines();
        EXPECT_TRUE(!log.isEmpty() && log.last().startsWith(QString::fromUtf8(c.logged))) << log.join('\n').toStdString();
    }
}

TEST_F(UpdateTest, CancelStopsTheDownload)
{
    Form19 w(state);
    test::HttpServer::Reply slow;
    slow.body = fileBytes(test::sampleDrawLines(600, 9));
    // The body is 600 lines of 30 bytes, 18000 in all. Sent 1000 bytes at a time with 50 ms
    // between, it takes close to a second, long enough to cancel midway.
    slow.chunkBytes = 1000;
    slow.chunkDelayMs = 50;
    server.serve(QStringLiteral("/ssq/data_ssq.txt"), slow);
    w.setUpdateUrl(server.url(QStringLiteral("/ssq/data_ssq.txt")));
    click(w, "cmdBegin");
    // Waits up to 5 seconds for the first progress text, so that Cancel meets a transfer under way
    // and not one that has yet to start.
    for (int i = 0; i < 500 && w.lblProg->text().isEmpty(); ++i) QTest::qWait(10);
    click(w, "cmdCancel");
    EXPECT_FALSE(w.cmdCancel->isEnabled());
    EXPECT_EQ(w.logLines().last(), QStringLiteral("> 取消下载"));
    // Gives data still on its way time to arrive, so that a late write to the draw file would be
    // seen.
    QTest::qWait(100);
    EXPECT_EQ(folder.readBytes(QStringLiteral("data/data_ssq.txt")), old);
}

// A draw file written newest first is listed as it stands: every draw shows its balls, and only the
// line the start names (the second, whose draw is not after the first's) is marked, naming the draw
// on the line before it, with any line that is not a draw. A longer file whose count leaves the
// named line out shows every kept draw.
TEST_F(DataWindowTest, ANewestFirstFileShowsEveryDrawAndMarksTheLineTheStartNames)
{
    struct Case {
        const char* name;
        int draws;        // lines of the sample, newest first
        int badLine;      // a line replaced by one that is not a draw (0: none)
        int markedRow;    // the row of the line the start names (0: not loaded)
    };
    const Case cases[] = {
        {"the whole file loaded", 400, 0, 2},
        {"the count leaves the first line out, a bad line in it", 500, 7, 1},
        {"the count leaves the named line out, a bad line in it", 700, 650, 0},
    };
    const QString bad = QStringLiteral("2025999 01 02 03");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList file = test::sampleDrawLines(c.draws);
        std::reverse(file.begin(), file.end());
        if (c.badLine) file[c.badLine - 1] = bad;
        folder.writeLines(QStringLiteral("data/data_ssq.txt"), file);
        Form19 w(state);
        const int kept = std::min(c.draws, 499), firstLine = c.draws - kept + 1;
        ASSERT_EQ(state.draw_count, kept);
        const QString named = QStringLiteral("第2行：期号%1不在上一期%2之后").arg(file[1].left(7), file[0].left(7));
        EXPECT_TRUE(state.draw_file_problem.contains(named)) << state.draw_file_problem.toStdString();
        int marked = 0;
        for (int row = 1; row <= kept; ++row) {
            // Row 1 shows line firstLine, and lines count from 1 while the list counts from 0,
            // hence the 2 taken off.
            const QString& line = file[firstLine + row - 2];
            EXPECT_EQ(w.MSFlexGrid1->TextMatrix(row, 0), line.left(7)) << "never put in order, row " << row;
            const int lineNo = firstLine + row - 1;
            const QString shown = w.MSFlexGrid1->TextMatrix(row, 1);
            if (row == c.markedRow) {
                EXPECT_EQ(shown, named);
            } else if (lineNo == c.badLine) {
                EXPECT_EQ(shown, QStringLiteral("第%1行：应为期号、6个红球和1个蓝球，以单个空格分隔").arg(lineNo));
            } else {
                ASSERT_EQ(shown, line.mid(8, 17) + QStringLiteral("  + ") + line.right(2)) << "row " << row;
                // A row showing its balls skips the count below, so marked holds just the rows
                // that show a message.
                continue;
            }
            ++marked;
        }
        // Expects 1, 2 and 1 marked rows for the three cases. A badLine of 0 adds nothing, because
        // firstLine is at least 1.
        EXPECT_EQ(marked, (c.markedRow ? 1 : 0) + (c.badLine >= firstLine ? 1 : 0));
    }
}

}  // namespace
}  // namespace xylp
