/*
 * Writes the current tickets as a text report and as an xlsx workbook, then reads the files back
 * and compares their content, names and error messages with fixed expectations. Each test starts
 * from a fixture with a temporary program folder and ten loaded draws; makeCurrentTickets then
 * puts the records into the shared state, from which the two writers take them. Report lines are
 * checked by index and workbook cells by searching the sheet XML inside the zip, so a change in
 * the layout of the title rows shifts many expectations at once. The time tests also start this
 * program again under other locales, and the replacement test makes the last step of writing a
 * workbook fail.
 */
#include "reduction/ticket_output.h"

#include "core/draw_loader.h"
#include "platform/replace_file.h"
#include "platform/text_file.h"
#include "reduction/ticket_text_file.h"
#include "support/zip_reader.h"
#include "ticket_test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QLocale>
#include <QProcess>
#include <QScopeGuard>
#include <iostream>
#include <optional>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

// Day 1 and hour 9 are both single digits, which shows that the outputs leave the day unpadded but
// pad the hour: 2012/11/1 09:30:00.
const QDateTime kWhen(QDate(2012, 11, 1), QTime(9, 30));

// The base constructor has already set state.program_folder to the temporary folder when this body
// runs, so the draws must be written first and loaded second. The outputs need them: the draw
// number they print and the workbook's name are derived from the last loaded draw.
struct OutputFixture : TicketFixture {
    OutputFixture()
    {
        folder.writeLines(QStringLiteral("data/data_ssq.txt"), sampleDrawLines(10));
        loaddata(state, QStringLiteral("500"));
    }
    // The result of the read is not checked here, so a test asserts that the report was written
    // before it indexes the lines.
    QStringList reportLines()
    {
        QStringList lines;
        TextFile::readLines(ticketTextReportPath(state), &lines);
        return lines;
    }
};

// The first number is i modulo 100 in two digits, so 7 gives "07 02 03 ...", 100 gives "00 02 03
// ..." and 120 gives "20 02 03 ...". The texts need not be playable tickets (2 gives "02 02 03
// ..."); they serve layout tests that compare text and count records.
QStringList numbered(int count)
{
    QStringList texts;
    for (int i = 1; i <= count; ++i) texts << QStringLiteral("%1 02 03 04 05 06 + 07").arg(i % 100, 2, 10, QChar(u'0'));
    return texts;
}

TEST(TicketTextReport, HeaderCountsAndPadding)
{
    OutputFixture f;
    makeCurrentTickets(f.state, numbered(120));
    TextReportOptions options;
    options.tickedReds = {1, 5, 33};
    options.when = kWhen;
    const TicketOutputResult r = writeTicketTextReport(f.state, options);
    ASSERT_TRUE(r.written) << r.error.toStdString();
    const QStringList lines = f.reportLines();
    // Stops the test before the fixed indexes below, the highest of which is 16, could run past
    // the end of a short report.
    ASSERT_GE(lines.size(), 20);
    EXPECT_EQ(lines[0], QString(30, u' ') + QStringLiteral("《星渊罗盘双色球版》 投注结果 "));
    EXPECT_EQ(lines[2], QStringLiteral("彩票名称:"));
    // The report is for the draw to come, hence the last loaded number plus one.
    EXPECT_EQ(lines[4], QStringLiteral("投注期号:%1 期").arg(f.state.drawNumberText(f.state.last_draw_index).toLongLong() + 1));
    EXPECT_EQ(lines[6], QStringLiteral("产生时间:2012/11/1 09:30:00"));
    EXPECT_EQ(lines[8], QStringLiteral("所选号码:1 5 33 "));
    // Each ticket costs 2 yuan: 120 tickets make 240.
    EXPECT_EQ(lines[10], QStringLiteral("投注数量:120 注,投注金额:240 元"));
    EXPECT_EQ(lines[13], QStringLiteral("投注清单"));
    // 120 has three digits: 7 blanks after " : "; gap 5 adds five blanks after the one that follows.
    EXPECT_EQ(lines[16], QStringLiteral("1 : ") + QString(7, u' ') + QStringLiteral("01 02 03 04 05 06 + 07") + QString(6, u' '));
    EXPECT_EQ(lines.mid(lines.size() - 2), QStringList({QStringLiteral("<END>"), QString()}));
}

// With 32 tickets at three to a line, lines hold 1-3, 4-6 and so on. The fifth ends with ticket 15
// and the tenth with ticket 30, and an empty line follows each of these.
TEST(TicketTextReport, ItemsPerLineAndAnEmptyLineAfterEveryFifthLine)
{
    OutputFixture f;
    makeCurrentTickets(f.state, numbered(32));
    TextReportOptions options;
    options.perLine = 3;
    options.gap = 5;
    ASSERT_TRUE(writeTicketTextReport(f.state, options).written);
    const QStringList lines = f.reportLines();
    // The first 16 lines are the heading, so block[0] is the first line of tickets.
    const QStringList block = lines.mid(16);
    // The 8 blanks come from the total of 32, which has two digits, and not from the item's own
    // number: item 1 and item 31 get the same 8, as a total of 120 gives 7 everywhere. The last 6
    // blanks are the one that follows the ticket and the gap of 5.
    auto item = [](int t) {
        return QStringLiteral("%1 : ").arg(t) + QString(8, u' ') +
               QStringLiteral("%1 02 03 04 05 06 + 07").arg(t, 2, 10, QChar(u'0')) + QString(6, u' ');
    };
    EXPECT_EQ(block[0], item(1) + item(2) + item(3));
    EXPECT_EQ(block[4], item(13) + item(14) + item(15));
    EXPECT_EQ(block[5], QString());
    EXPECT_EQ(block[6], item(16) + item(17) + item(18));
    EXPECT_EQ(block[10], item(28) + item(29) + item(30));
    EXPECT_EQ(block[11], QString());
    // 32 = 10 full lines and two items: step 6 ends the unfinished line.
    EXPECT_EQ(block[12], item(31) + item(32));
    EXPECT_EQ(block.mid(13), QStringList({QStringLiteral("<END>"), QString()}));
}

TEST(TicketTextReport, RecordsWithSeveralBluesCountEveryTicketAndStayWhole)
{
    OutputFixture f;
    // The first record stands for two tickets, one for each blue. The second has no blue and still
    // counts as one, which makes 3 tickets and 6 yuan.
    makeCurrentTickets(f.state, {QStringLiteral("01 02 03 04 05 06 + 03 11"), QStringLiteral("01 02 03 04 05 07 + ")});
    ASSERT_TRUE(writeTicketTextReport(f.state, {}).written);
    const QStringList lines = f.reportLines();
    EXPECT_EQ(lines[10], QStringLiteral("投注数量:3 注,投注金额:6 元"));
    EXPECT_TRUE(lines[16].contains(QStringLiteral("01 02 03 04 05 06 + 03 11 ")));
}

TEST(TicketTextReport, NoRecordsGiveAnEmptyFileAndAMissingFolderAMessage)
{
    OutputFixture f;
    TicketOutputResult r = writeTicketTextReport(f.state, {});
    // Having nothing to write is a success with its own flag, so a caller can tell it from a
    // failure and from a report with content.
    EXPECT_TRUE(r.written && r.empty);
    EXPECT_EQ(QFileInfo(ticketTextReportPath(f.state)).size(), 0);

    makeCurrentTickets(f.state, numbered(3));
    // Removing the folder after the records are in place makes the writing of the report itself
    // the step that fails.
    QDir(f.folder.file(QStringLiteral("tzh"))).removeRecursively();
    r = writeTicketTextReport(f.state, {});
    EXPECT_FALSE(r.written);
    EXPECT_TRUE(r.error.contains(QStringLiteral("Temp_data.txt")));
}

// The text of a cell of the sheet XML (inline strings in constant-memory mode, or a number).
QString cell(const QByteArray& sheet, const QString& ref)
{
    const QString xml = QString::fromUtf8(sheet);
    // The closing quote belongs to the search text: without it a search for A1 would also find A10
    // or A11.
    const qsizetype at = xml.indexOf(QStringLiteral("<c r=\"%1\"").arg(ref));
    if (at < 0) return QStringLiteral("<none>");
    const qsizetype end = xml.indexOf(QStringLiteral("</c>"), at);
    const qsizetype selfClosed = xml.indexOf(QStringLiteral("/>"), at);
    // A cell such as <c r="B9" s="1"/> has no closing tag of its own. The "/>" counts when it ends
    // this very tag, that is, when it lies before the first ">"; otherwise the </c> found above
    // would belong to a later cell, and that cell's text would be returned.
    if (end < 0 || (selfClosed >= 0 && selfClosed < xml.indexOf(u'>', at) + 1)) return QString();
    const QString body = xml.mid(at, end - at);
    // Text with blanks at its ends carries the xml:space attribute, so both forms of the tag are
    // tried before the number's <v>. Entities such as &amp; are returned undecoded.
    for (const QString& tag : {QStringLiteral("<t>"), QStringLiteral("<t xml:space=\"preserve\">"), QStringLiteral("<v>")}) {
        const qsizetype t = body.indexOf(tag);
        if (t >= 0) return body.mid(t + tag.size(), body.indexOf(u'<', t + tag.size()) - t - tag.size());
    }
    return QString();
}

TEST(TicketSpreadsheet, TitleRowsHeaderAndTicketRows)
{
    OutputFixture f;
    // The slash cannot stand in a file name, so the path shows "_" in its place, while cell A4
    // must keep the name as given.
    f.state.lottery_type_name = QStringLiteral("双色/球");
    // The empty record in the middle still counts as a ticket: 2 for the two blues, 1 for the
    // empty record and 1 for the last make 4 tickets and 8 yuan.
    makeCurrentTickets(f.state, {QStringLiteral("01 02 03 04 05 06 + 03 11"), QString(), QStringLiteral("07 08 09 10 11 12 + 16")});
    SpreadsheetOptions options;
    options.when = kWhen;
    const TicketOutputResult r = writeTicketSpreadsheet(f.state, options);
    ASSERT_TRUE(r.written) << r.error.toStdString();
    const QString next = nextDrawNumber(f.state);
    EXPECT_EQ(r.path, f.folder.file(QStringLiteral("temp/双色_球%1投注结果.xlsx").arg(next)));

    const QByteArray workbook = zipEntry(r.path, QStringLiteral("xl/workbook.xml"));
    EXPECT_TRUE(workbook.contains(QStringLiteral("<sheet name=\"%1\"").arg(next).toUtf8())) << workbook.toStdString();
    const QByteArray sheet = zipEntry(r.path, QStringLiteral("xl/worksheets/sheet1.xml"));
    ASSERT_FALSE(sheet.isEmpty());
    EXPECT_EQ(cell(sheet, QStringLiteral("A1")), QStringLiteral("以下投注结果由《星渊罗盘双色球版》软件提供"));
    EXPECT_EQ(cell(sheet, QStringLiteral("A2")), QStringLiteral("星渊罗盘双色球版 ") + f.state.version_text);
    EXPECT_EQ(cell(sheet, QStringLiteral("A4")), QStringLiteral("彩票名称 期号：双色/球 %1 期").arg(next));
    EXPECT_EQ(cell(sheet, QStringLiteral("A5")), QStringLiteral("投注注数：4注，8元"));
    EXPECT_EQ(cell(sheet, QStringLiteral("A6")), QStringLiteral("产生时间：2012/11/1 09:30:00"));
    EXPECT_TRUE(sheet.contains("<mergeCell ref=\"A1:M1\"/>"));
    EXPECT_TRUE(sheet.contains("<mergeCell ref=\"A7:M7\"/>"));
    const char* header[] = {"序号", "第1位", "第2位", "第3位", "第4位", "第5位", "第6位", "蓝球"};
    // Builds the references A8 to H8, the header row below the seven title rows.
    for (int c = 0; c < 8; ++c) EXPECT_EQ(cell(sheet, QStringLiteral("%1%2").arg(QChar(u'A' + c)).arg(8)), QString::fromUtf8(header[c]));
    // Record n stands in row 8 + n with n in column A. The empty record 2 leaves row 10 out but
    // keeps its number, so the next row filled is 11, with a 3.
    EXPECT_EQ(cell(sheet, QStringLiteral("A9")), QStringLiteral("1"));
    EXPECT_EQ(cell(sheet, QStringLiteral("B9")), QStringLiteral("01"));
    EXPECT_EQ(cell(sheet, QStringLiteral("G9")), QStringLiteral("06"));
    EXPECT_EQ(cell(sheet, QStringLiteral("H9")), QStringLiteral("03"));  // only the first blue
    EXPECT_EQ(cell(sheet, QStringLiteral("A10")), QStringLiteral("<none>"));  // the empty record's row
    EXPECT_EQ(cell(sheet, QStringLiteral("A11")), QStringLiteral("3"));
    EXPECT_EQ(cell(sheet, QStringLiteral("H11")), QStringLiteral("16"));
}

// The spreadsheet's name and the text save's proposed name are made alike: the lottery type name
// as it is, left out when empty, with only what a file name cannot hold turned into "_".
TEST(TicketSpreadsheet, NameLikeTheTextSavesProposal)
{
    OutputFixture f;
    const QString next = nextDrawNumber(f.state);
    struct Case {
        const char* lotteryName;
        const char* stem;  // before "<next draw number>投注结果"
    } cases[] = {
        {"", ""},
        {"双色球", "双色球"},
        {"双色球 福彩", "双色球 福彩"},
        {"双色/球:*", "双色_球__"},
    };
    for (const Case& c : cases) {
        // One state serves all cases, so the trace names the lottery name in use when a comparison
        // fails.
        SCOPED_TRACE(c.lotteryName);
        f.state.lottery_type_name = QString::fromUtf8(c.lotteryName);
        const QString stem = QString::fromUtf8(c.stem) + next + QStringLiteral("投注结果");
        EXPECT_EQ(ticketSpreadsheetPath(f.state), f.folder.file(QStringLiteral("temp/") + stem + QStringLiteral(".xlsx")));
        EXPECT_EQ(proposedTicketFileName(f.state), stem + QStringLiteral(".txt"));
    }
}

// Rows 9 to 12 of the first sheet take tickets 1 to 4. The second sheet repeats the column header
// in row 1 but not the titles, so rows 2 to 12 take tickets 5 to 15. That fills it exactly, and
// the last check makes sure that a full sheet does not start an empty third one.
TEST(TicketSpreadsheet, ALongListContinuesOnFurtherSheets)
{
    OutputFixture f;
    makeCurrentTickets(f.state, numbered(15));
    SpreadsheetOptions options;
    options.rowsPerSheet = 12;  // rows 1..12: titles, header and four tickets on the first sheet
    const TicketOutputResult r = writeTicketSpreadsheet(f.state, options);
    ASSERT_TRUE(r.written) << r.error.toStdString();
    const QString next = nextDrawNumber(f.state);
    const QByteArray workbook = zipEntry(r.path, QStringLiteral("xl/workbook.xml"));
    EXPECT_TRUE(workbook.contains(QStringLiteral("<sheet name=\"%1(2)\"").arg(next).toUtf8()));
    const QByteArray first = zipEntry(r.path, QStringLiteral("xl/worksheets/sheet1.xml"));
    const QByteArray second = zipEntry(r.path, QStringLiteral("xl/worksheets/sheet2.xml"));
    EXPECT_EQ(cell(first, QStringLiteral("A12")), QStringLiteral("4"));
    EXPECT_EQ(cell(first, QStringLiteral("A13")), QStringLiteral("<none>"));
    EXPECT_EQ(cell(second, QStringLiteral("A1")), QStringLiteral("序号"));
    EXPECT_EQ(cell(second, QStringLiteral("A2")), QStringLiteral("5"));
    EXPECT_EQ(cell(second, QStringLiteral("A12")), QStringLiteral("15"));
    EXPECT_TRUE(zipEntry(r.path, QStringLiteral("xl/worksheets/sheet3.xml")).isEmpty());
}

// The production time of both outputs in this process, with English as the default locale too.
// The next test runs this one under system locales of other languages.
TEST(TicketOutputTimes, AreInTheChineseFormInThisProcess)
{
    // The default locale belongs to the whole process. The guard is made before the change and
    // puts the old one back on every way out, also when an ASSERT returns early, so later tests
    // are not affected.
    const auto restore = qScopeGuard([before = QLocale()] { QLocale::setDefault(before); });
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The next test looks for this line in the output of the copy it starts; the wording must stay
    // the same in both places.
    std::cout << "system locale: " << QLocale::system().name().toStdString() << std::endl;
    OutputFixture f;
    makeCurrentTickets(f.state, numbered(2));
    const QDateTime when(QDate(2026, 12, 15), QTime(6, 33, 30));
    TextReportOptions report;
    report.when = when;
    ASSERT_TRUE(writeTicketTextReport(f.state, report).written);
    // value(6) gives an empty string for a report that is too short, where an index would be out
    // of range.
    EXPECT_EQ(f.reportLines().value(6), QStringLiteral("产生时间:2026/12/15 06:33:30"));
    SpreadsheetOptions spreadsheet;
    spreadsheet.when = when;
    const TicketOutputResult r = writeTicketSpreadsheet(f.state, spreadsheet);
    ASSERT_TRUE(r.written) << r.error.toStdString();
    EXPECT_EQ(cell(zipEntry(r.path, QStringLiteral("xl/worksheets/sheet1.xml")), QStringLiteral("A6")),
              QStringLiteral("产生时间：2026/12/15 06:33:30"));
}

// The system's language is fixed when a program starts: the test above runs again in a copy of this
// program started under each locale (without the sharding of this run, so that it does run).
TEST(TicketOutputTimes, AreInTheChineseFormWhateverTheSystemLanguage)
{
    for (const char* locale : {"C", "en_US.UTF-8", "en_GB.UTF-8", "de_DE.UTF-8"}) {
        SCOPED_TRACE(locale);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // keys() returns a list of its own, so removing variables inside the loop does not disturb
        // it. Taking out the GTEST_ variables also drops any filter or output settings of this
        // run, and taking out LC_ leaves no single category set to another language.
        for (const QString& name : env.keys())
            if (name.startsWith(QLatin1String("GTEST_")) || name.startsWith(QLatin1String("LC_"))) env.remove(name);
        env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
        env.insert(QStringLiteral("LANG"), QString::fromLatin1(locale));
        QProcess copy;
        copy.setProcessEnvironment(env);
        // Both output streams arrive in one, so a failure message shows everything the copy
        // printed.
        copy.setProcessChannelMode(QProcess::MergedChannels);
        copy.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_filter=TicketOutputTimes.AreInTheChineseFormInThisProcess")});
        // Allows two minutes; a copy that could not be started fails here too.
        ASSERT_TRUE(copy.waitForFinished(120000));
        const QString output = QString::fromUtf8(copy.readAll());
        // Cuts "de_DE.UTF-8" to "de_DE" and lets QLocale write the name in its own form, the one
        // the copy prints. The check proves that the copy really ran under the intended language.
        const QString name = QLocale(QString::fromLatin1(locale).section(u'.', 0, 0)).name();
        EXPECT_TRUE(output.contains(QStringLiteral("system locale: ") + name)) << output.toStdString();
        // The exit code alone would not do: a filter that matches no test can also end with 0, for
        // instance after the test is renamed.
        EXPECT_TRUE(output.contains(QStringLiteral("[       OK ] TicketOutputTimes.AreInTheChineseFormInThisProcess")))
            << output.toStdString();
        EXPECT_EQ(copy.exitCode(), 0);
    }
}

// A new workbook takes the old one's place in one step: when that fails the old file is still
// there (or, where a folder stands in its place, that folder), the new workbook is kept beside it
// as .part, and the failure names both.
TEST(TicketSpreadsheet, AFailedReplacementKeepsTheOldFileAndTheNewOne)
{
    const struct {
        const char* name;
        bool folderInThePlace;
        bool renameFails;
    } cases[] = {
        {"an old workbook is replaced", false, false},
        {"a folder stands in the workbook's place", true, false},
        {"the rename fails", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OutputFixture f;
        makeCurrentTickets(f.state, numbered(3));
        const QString target = ticketSpreadsheetPath(f.state);
        const QString part = target + QStringLiteral(".part");
        // The folder inside makes the obstacle a folder with content, so the test can see
        // afterwards that nothing in it was removed.
        if (c.folderInThePlace) {
            ASSERT_TRUE(QDir().mkpath(target + QStringLiteral("/inside")));
        } else {
            // The file object ends with this block, which writes and closes the old workbook
            // before the new one has to take its place.
            QFile old(target);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("the old workbook");
        }
        // The failure is set after the tickets have been made, so it cannot meet the writing of
        // the ticket file. It lives until the end of this pass of the loop, and the next case
        // starts without it.
        std::optional<ReplaceFileFailure> failure;
        if (c.renameFails) failure.emplace(QStringLiteral("device busy"));
        const TicketOutputResult r = writeTicketSpreadsheet(f.state, {});
        const bool fails = c.folderInThePlace || c.renameFails;
        EXPECT_EQ(r.written, !fails) << r.error.toStdString();
        const QString newWorkbook = fails ? part : target;
        // Row 8 + 3 holds the last ticket, so finding the 3 in A11 shows that the workbook is
        // complete, also when it was kept as .part.
        EXPECT_EQ(cell(zipEntry(newWorkbook, QStringLiteral("xl/worksheets/sheet1.xml")), QStringLiteral("A11")), QStringLiteral("3"));
        if (!fails) {
            EXPECT_FALSE(QFileInfo::exists(part));
            continue;
        }
        // "<workbook>: <cause>", then where the new workbook is kept.
        const QString head = QDir::toNativeSeparators(target) + QStringLiteral(": ");
        const QString tail = QStringLiteral("\n新的工作簿保留为 ") + QDir::toNativeSeparators(part);
        EXPECT_TRUE(r.error.startsWith(head) && r.error.endsWith(tail)) << r.error.toStdString();
        // What remains between the head and the tail is the cause. The injected failure has a
        // known text; for the folder the text is the system's, so it is merely required to be a
        // single line that is not empty.
        const QString cause = r.error.mid(head.size(), r.error.size() - head.size() - tail.size());
        if (c.renameFails) { EXPECT_EQ(cause, QStringLiteral("device busy")); }
        else { EXPECT_FALSE(cause.isEmpty() || cause.contains(u'\n')) << cause.toStdString(); }
        if (c.folderInThePlace) {
            EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/inside")));
        } else {
            QFile old(target);
            ASSERT_TRUE(old.open(QIODevice::ReadOnly));
            EXPECT_EQ(old.readAll(), "the old workbook");
        }
    }
}

}  // namespace
}  // namespace xylp::test
