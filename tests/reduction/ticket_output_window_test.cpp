/*
 * Drives the ticket output window by clicking its buttons and checks what it writes, which files
 * it asks the shell to open and which messages it shows. The scripts for message boxes and the
 * shell record the calls, so each test reads them back after a click. The records grow over a
 * whole test, and the expected counts are therefore running totals.
 */
#include "platform/conventions.h"
#include "platform/text_file.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/shell.h"
#include "reduction/ticket_output.h"
#include "reduction/ui/ticket_output_window.h"
#include "reduction_window_fixture.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

// Members are built in this order and destroyed in reverse, so both scripts are in place before
// the window exists and outlast it.
struct OutputWindowFixture : WindowFixture {
    MsgBox::Script msgs;
    Shell::Script shell;
    frmDocPreview out{state};
    // findChild searches by object name, so the buttons must carry their caption as object name as
    // well. A changed caption has to be changed in both places.
    void press(const QString& caption) { QTest::mouseClick(out.findChild<QPushButton*>(caption), Qt::LeftButton); }
};

TEST(OutputWindow, LayoutAndLists)
{
    OutputWindowFixture f;
    EXPECT_EQ(f.out.windowTitle(), QStringLiteral("打印程序"));
    EXPECT_FALSE(f.out.findChild<QPushButton*>(QStringLiteral("打印到投注单"))->isEnabled());
    EXPECT_FALSE(f.out.findChild<QPushButton*>(QStringLiteral("输出到彩票机"))->isEnabled());
    EXPECT_EQ(f.out.findChild<QComboBox*>(QStringLiteral("Combo1"))->count(), 0);
    auto* gap = f.out.findChild<QComboBox*>(QStringLiteral("Combo2"));
    // The list of gaps has 14 entries, so index 13 below is the last one.
    EXPECT_EQ(gap->count(), 14);
    EXPECT_EQ(gap->currentText(), QStringLiteral("5"));
    EXPECT_EQ(gap->itemText(13), QStringLiteral("200"));
    EXPECT_EQ(f.out.findChild<QComboBox*>(QStringLiteral("Combo3"))->currentText(), QStringLiteral("1"));
}

TEST(OutputWindow, TextAndSpreadsheetOutputsAreWrittenAndOpened)
{
    OutputWindowFixture f;
    // The window asks this function for the ticked reds when it writes the report; 2 and 9 come
    // back below as "2 9 ".
    f.out.setRedPad([] { return std::vector<int>{2, 9}; });
    f.press(QStringLiteral("输出到文本文件"));  // no tickets: an empty file, nothing opened
    EXPECT_TRUE(f.shell.calls().empty());
    EXPECT_TRUE(f.msgs.shown().empty());

    f.ticketsOf(20);
    f.press(QStringLiteral("输出到文本文件"));
    ASSERT_EQ(f.shell.calls().size(), 1u);
    EXPECT_EQ(f.shell.calls()[0].target, ticketTextReportPath(f.state));
    QStringList lines;
    TextFile::readLines(ticketTextReportPath(f.state), &lines);
    EXPECT_EQ(lines[8], QStringLiteral("所选号码:2 9 "));

    f.press(QStringLiteral("输出到Excel"));
    // The report's call is still in the list, so the workbook's is the second, at index 1.
    ASSERT_EQ(f.shell.calls().size(), 2u);
    EXPECT_EQ(f.shell.calls()[1].target, ticketSpreadsheetPath(f.state));
    EXPECT_TRUE(QFileInfo::exists(ticketSpreadsheetPath(f.state)));

    // Without the folder a message names the file and nothing is opened.
    QDir(f.folder.file(QStringLiteral("temp"))).removeRecursively();
    f.press(QStringLiteral("输出到Excel"));
    EXPECT_EQ(f.shell.calls().size(), 2u);
    ASSERT_EQ(f.msgs.shown().size(), 1u);
    EXPECT_TRUE(f.msgs.shown()[0].text.contains(QStringLiteral("投注结果.xlsx")));
}

// A message names its file the way the platform writes paths ("C:\Users\...\temp\..." on
// Windows), whether the output could not be written or its program could not be opened.
TEST(OutputWindow, MessagesShowPathsWithThePlatformsSeparators)
{
    // The four cases pair each output with both ways to fail. The path function gives the file
    // that the message must name.
    struct Case {
        const char* button;
        bool folderMissing;  // otherwise the file is written and opening it fails
        QString (*path)(const SharedState&);
    } cases[] = {
        {"输出到Excel", false, ticketSpreadsheetPath},
        {"输出到Excel", true, ticketSpreadsheetPath},
        {"输出到文本文件", false, ticketTextReportPath},
        {"输出到文本文件", true, ticketTextReportPath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.folderMissing ? ", no folder" : ", no program"));
        OutputWindowFixture f;
        f.ticketsOf(3);
        // Set for all cases, but it matters where the folder exists: without the folder the
        // writing fails first and no opening is tried. One message is expected either way.
        f.shell.failOpens(QStringLiteral("没有可用的默认程序。"));
        const QString path = c.path(f.state);
        // Removes the folder that is to hold the output, after the tickets have been made.
        if (c.folderMissing) QDir(QFileInfo(path).path()).removeRecursively();
        f.press(QString::fromUtf8(c.button));
        ASSERT_EQ(f.msgs.shown().size(), 1u);
        const QString text = f.msgs.shown()[0].text;
        EXPECT_TRUE(text.contains(shownPath(path))) << text.toStdString();
#ifdef _WIN32
        // Checked on Windows alone, since elsewhere the slash is the platform's own separator.
        EXPECT_FALSE(text.contains(u'/')) << text.toStdString();
#endif
    }
}

}  // namespace
}  // namespace xylp::test
