// Every text file the program reads gives the same records whatever line ends it was saved with:
// CR LF, LF, a lone CR, a mix of them, with or without an end after the last line.
#include "charts/attributes2/category.h"
#include "core/draw_history_io.h"
#include "core/draw_loader.h"
#include "core/formula_exchange.h"
#include "core/history_update.h"
#include "core/plan_storage.h"
#include "platform/settings_store.h"
#include "platform/text_file.h"
#include "reduction/condition_text.h"
#include "reduction/scheme_file.h"
#include "reduction/ticket_text_file.h"
#include "reduction/wheel_table.h"
#include "support/temp_program.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>

namespace xylp {
namespace {

// Flattens the draw state into text so two loads can be compared record by record; the main
// window's caption goes last, after the analysis lines.
QStringList drawRecords(const SharedState& s)
{
    return analysisWindowLines(s) << mainWindowCaption(s);
}

// How a file is saved: the end written after line k (counting from 0), and after the last line.
struct Ending {
    // Names the ending in the test's trace when a comparison fails.
    const char* name;
    // Takes the line's index, so a mixed ending can change from line to line.
    std::function<QByteArray(int)> after;
    bool endAfterLast;
    bool addsEmptyLines;  // CR CR LF is a lone CR and then a CR LF: an empty line after each line
};

// Builds the exact bytes of a file: each line is encoded on its own and the end is added as raw
// bytes, so nothing on the way normalises it. Lines a and b with CR LF and none after the last
// give a CR LF b. An empty list gives an empty file.
QByteArray saved(const QStringList& lines, const Ending& e)
{
    QByteArray bytes;
    for (int k = 0; k < lines.size(); ++k) {
        bytes += TextFile::encode(lines[k]);
        // Between two lines an end is always written; only the one after the last line depends on
        // endAfterLast.
        if (k + 1 < lines.size() || e.endAfterLast) bytes += e.after(k);
    }
    return bytes;
}

const std::vector<Ending>& endings()
{
    static const std::vector<Ending> all{
        {"CR LF", [](int) { return QByteArray("\r\n"); }, true, false},
        {"CR LF, none after the last line", [](int) { return QByteArray("\r\n"); }, false, false},
        {"LF", [](int) { return QByteArray("\n"); }, true, false},
        {"lone CR", [](int) { return QByteArray("\r"); }, true, false},
        {"lone CR, none after the last line", [](int) { return QByteArray("\r"); }, false, false},
        {"CR, LF and CR LF in turn", [](int k) { return QByteArray(k % 3 == 0 ? "\r" : k % 3 == 1 ? "\n" : "\r\n"); }, true, false},
        {"LF, CR LF and CR in turn", [](int k) { return QByteArray(k % 3 == 0 ? "\n" : k % 3 == 1 ? "\r\n" : "\r"); }, false, false},
        {"CR CR LF", [](int) { return QByteArray("\r\r\n"); }, true, true},
    };
    return all;
}

// A reader of one kind of file: the lines it is given, and the records it makes of the file.
struct Reader {
    const char* name;
    QStringList lines;
    bool countsEmptyLines;  // a file whose line positions matter: an empty line changes it
    // Gets the temporary folder and the file's path in it, and may rename the file or write others
    // beside it, so each run needs a folder of its own.
    std::function<QStringList(const test::TempProgramFolder&, const QString& path)> records;
};

// A failed read is reported but does not stop the test, since a function that returns a value
// cannot use ASSERT; the caller then goes on with whatever lines were read.
QStringList schemeLinesOfFixture()
{
    QStringList lines;
    EXPECT_TRUE(TextFile::readLines(QStringLiteral(XYLP_SOURCE_DIR "/tests/fixtures/scheme/golden.flt"), &lines));
    return lines;
}

// Each entry pairs sample lines with a lambda that runs the real reader and turns its results,
// including errors and counts, into strings. The lambdas run after this function has returned, so
// what they need from it is captured by value.
std::vector<Reader> readers()
{
    const QStringList draws = test::sampleDrawLines(7);
    // The formula must be scrambled here, as the exchange file holds it; the dereference relies on
    // the scrambling giving a result for this text.
    const QString formula = *scramble_formula_text("abs(R1-R2)") + QStringLiteral("$$236$$3$2$7$$$双色球");
    return {
        {"draw file", draws, false,
         [](const test::TempProgramFolder& f, const QString& path) {
             SharedState s;
             s.program_folder = f.path();
             // loaddata takes no path: it works from the state's program folder, so the file has
             // to be moved to the draw file's place before the call.
             QFile::rename(path, drawFilePath(s));
             const DrawLoadResult r = loaddata(s, QStringLiteral("6"));
             // The line count is compared too, so a CR LF counted as two ends would show even if
             // the draws came out the same.
             return drawRecords(s) << QString::number(r.linesInFile) << r.newestBoxes.join(u',');
         }},
        {"imported draw file", draws, false,
         [](const test::TempProgramFolder&, const QString& path) {
             SharedState s;
             const DrawImport r = importDrawFile(s, path, QStringLiteral("500"));
             return drawRecords(s) << r.error;
         }},
        {"downloaded draw history, checked against the draw file", draws, false,
         [draws](const test::TempProgramFolder& f, const QString& path) {
             // The download holds one draw less than the file: it must be refused.
             f.writeLines("short.txt", draws.mid(0, draws.size() - 1));
             const HistoryReplace shorter = replaceDrawHistory(path, f.file("short.txt"));
             // The copy carries the same line ends as the original, so this second call reads them
             // on the download's side as well.
             QFile::copy(path, f.file("same.txt"));
             const HistoryReplace same = replaceDrawHistory(f.file("old.txt"), f.file("same.txt"));
             return QStringList{QString::number(shorter.replaced), shorter.reason, QString::number(same.replaced),
                                QString::number(same.draws)};
         }},
        {"formula exchange file", {formula, QStringLiteral("第二行")}, false,
         [](const test::TempProgramFolder&, const QString& path) {
             const ExchangeRead r = readExchangeFile(path);
             // An absent value becomes "-", which keeps it apart from one that is present but
             // empty.
             return QStringList{QString::number(r.ok), r.error, r.formula.text, r.formula.lotteryType.value_or("-"),
                                r.formula.sortValue.value_or("-")};
         }},
        {"condition list file", {QStringLiteral("01 02 03:1-2;04 05:0-1;"), QStringLiteral("第二行")}, false,
         [](const test::TempProgramFolder&, const QString& path) {
             QString first, error;
             const bool ok = readConditionListFile(path, &first, &error);
             return QStringList{QString::number(ok), first, error};
         }},
        {"category file",
         {"01,02,03", "04,05", "06", "07,08,09,10", "11", "12", "13,14", "15", "16,17"}, true,
         [](const test::TempProgramFolder&, const QString& path) {
             CategoryTexts boxes{};
             const bool ok = readCategories(path, boxes);
             return QStringList(boxes.begin(), boxes.end()) << QString::number(ok);
         }},
        {"plan formula library", {"R1+R2 一", "abs(R3-R4) 二", "R5 三"}, true,
         [](const test::TempProgramFolder& f, const QString& path) {
             SharedState s;
             s.program_folder = f.path();
             // GSK1 finds the library through the state, so the file is first moved to the path
             // planLibraryPath gives.
             QFile::rename(path, planLibraryPath(s));
             QString error;
             const bool ok = GSK1(s, &error);
             return s.formula_library << QString::number(ok) << QString::number(s.Gs_Gs);
         }},
        {"scheme file", schemeLinesOfFixture(), true,
         [](const test::TempProgramFolder&, const QString& path) {
             QStringList lines;
             TextFile::readLines(path, &lines);
             const SchemeReading r = readSchemeLines(lines);
             // The fault's line number is a record in itself, which is one reason empty lines
             // cannot be added to this file unnoticed.
             QStringList records{QString::number(r.faultLine)};
             for (const SchemeChange& c : r.changes)
                 records << QStringLiteral("%1 %2 %3 %4").arg(c.control).arg(c.on).arg(c.text).arg(c.tab);
             return records;
         }},
        {"ticket text file", {"01 02 03 04 05 06 + 07", "  ", "5 9 12 20 27 33 + 1 16", "1 2 3 4 5 6 + 2"}, false,
         [](const test::TempProgramFolder& f, const QString& path) {
             SharedState s;
             s.program_folder = f.path();
             const TicketImportResult r = importTicketTextFile(s, path);
             // The bytes of TEMP.RND are compared as well as the result, so the file left after
             // the import must not vary with the line ends. Latin-1 maps each byte to one
             // character and loses none.
             return QStringList{QString::number(r.imported), QString::number(r.count), r.message(),
                                QString::fromLatin1(f.readBytes("TEMP.RND"))};
         }},
        {"wheel table", {"010203040506", "010203040708", "  ", "020406081012"}, false,
         [](const test::TempProgramFolder&, const QString& path) {
             QString error;
             const auto tickets = readWheelTable(path, 12, &error);
             QStringList records{error};
             // When no tickets are returned the loop runs over an empty list, leaving the error
             // text as the only record.
             for (const WheelTicket& t : tickets.value_or(std::vector<WheelTicket>{}))
                 records << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(t[0]).arg(t[1]).arg(t[2]).arg(t[3]).arg(t[4]).arg(t[5]);
             return records;
         }},
        {"settings file", {"[CfgRoot]", "dbpwd=k3P9", "", "[Other]", "x=1"}, false,
         [](const test::TempProgramFolder& f, const QString& path) {
             // The file takes its final name before the store is built on the folder; the values
             // asked for lie in two sections, on either side of an empty line.
             QFile::rename(path, f.file("xylp_ssq.ini"));
             const SettingsStore store(f.path());
             return QStringList{store.value("xylp_ssq", "CfgRoot", "dbpwd"), store.value("xylp_ssq", "Other", "x")};
         }},
    };
}

// Converts to standard strings, which GoogleTest prints readably when two lists differ.
std::vector<std::string> texts(const QStringList& records)
{
    std::vector<std::string> out;
    for (const QString& r : records) out.push_back(r.toStdString());
    return out;
}

// For each reader, the records of a file written by writeLines are the reference, and the same
// lines saved with each ending must give equal records. The reference comes from the reader
// itself, so this shows that the endings agree, not that the records are right.
TEST(LineEnds, EveryReaderGivesTheSameRecordsWhateverTheLineEnds)
{
    for (const Reader& reader : readers()) {
        SCOPED_TRACE(reader.name);
        std::vector<std::string> expected;
        {
            // The inner scope removes the reference folder before the endings are tried.
            test::TempProgramFolder folder;
            folder.writeLines("old.txt", reader.lines);
            expected = texts(reader.records(folder, folder.file("old.txt")));
        }
        // Guards against a reference that holds next to nothing: a wheel table that failed to read
        // would give its error alone, one record, and every ending could then agree on the same
        // failure.
        ASSERT_GT(expected.size(), 1u);
        for (const Ending& e : endings()) {
            // With CR CR LF the category file's second line, 04,05, would become its third, so
            // different records are to be expected there.
            if (e.addsEmptyLines && reader.countsEmptyLines) continue;
            SCOPED_TRACE(e.name);
            // A new folder for each ending, because some readers rename old.txt and a leftover
            // from the run before would block the rename.
            test::TempProgramFolder folder;
            folder.writeBytes("old.txt", saved(reader.lines, e));
            EXPECT_EQ(texts(reader.records(folder, folder.file("old.txt"))), expected);
        }
    }
}

}  // namespace
}  // namespace xylp
