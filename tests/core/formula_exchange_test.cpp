// The formula exchange file: its fields as written and read, the round trip, incomplete lines,
// entries that do not fit the format, and the suggested export name.
#include "core/formula_exchange.h"

#include "core/workbench_fixture.h"
#include "platform/text_file.h"
#include "support/disk_use.h"
#include "support/needs.h"
#include "support/temp_program.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace xylp {
namespace {

FormulaEntry sampleEntry() { return test::sampleExchangeEntry(); }

TEST(FormulaExchange, ExportThenImportRestoresEveryPartOfTheFile)
{
    test::TempProgramFolder folder;
    const QString path = folder.file("R1.txt");
    const FormulaEntry e = sampleEntry();
    QString error;
    ASSERT_TRUE(writeExchangeFile(path, e, "双色球", &error)) << error.toStdString();

    const ExchangeRead read = readExchangeFile(path);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    const ImportedFormula& m = read.formula;
    EXPECT_EQ(m.text, e.text);
    EXPECT_EQ(m.digits, e.digits);
    EXPECT_EQ(m.killType, 3);
    EXPECT_EQ(m.killSubtype, "2");
    EXPECT_EQ(m.sortValue, "7");
    ASSERT_EQ(m.replacements.size(), 33u);
    for (int k = 1; k <= 33; ++k) EXPECT_EQ(m.replacements.at(k), e.replacements[size_t(k)]) << k;
    EXPECT_EQ(m.lotteryType, "双色球");

    // One line of ten fields in GBK with CR LF; field 0 differs from the text in every character.
    const QByteArray bytes = folder.readBytes("R1.txt");
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 1);
    QStringList lines;
    ASSERT_TRUE(TextFile::readLines(path, &lines));
    const QStringList fields = lines[0].split(u'$');
    ASSERT_EQ(fields.size(), 10);
    EXPECT_EQ(fields[2], "236");
    EXPECT_EQ(fields[4], "3");
    ASSERT_EQ(fields[0].size(), e.text.size());
    for (qsizetype i = 0; i < e.text.size(); ++i) EXPECT_NE(fields[0][i], e.text[i]) << i;
}

TEST(FormulaExchange, DigitSettingsAndReplacementTableAsRead)
{
    const QString text = *scramble_formula_text("R1");
    struct Case {
        const char* field2;
        DigitSetting expected;
    };
    const Case cases[] = {{"1P3", {"1", "P", "3"}}, {"236", {"2", "3", "6"}}, {"1N1", {"1", "N", "1"}}, {"1P", {"1", "P", ""}}};
    for (const Case& c : cases) {
        const ExchangeRead read = parseExchangeLine(text + "$$" + c.field2 + "$$1$$0$$$");
        ASSERT_TRUE(read.ok);
        EXPECT_EQ(read.formula.digits, c.expected) << c.field2;
    }
    // The table written for texts equal to their numbers gives k for every k, also 10..33.
    const ExchangeRead read = parseExchangeLine(text + "$$1P1$$1$$0$" + replacementTableText(identityReplacements()) + "$$");
    ASSERT_TRUE(read.ok);
    for (int k = 1; k <= 33; ++k) EXPECT_EQ(read.formula.replacements.at(k), QString::number(k)) << k;
}

TEST(FormulaExchange, IncompleteLinesGiveOnlyThePartsTheyHold)
{
    const QString text = *scramble_formula_text("HZ");
    // An empty sub-type reads 0.
    ExchangeRead read = parseExchangeLine(text + "$$1P1$$2$$5$1a,2b");
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.formula.text, "HZ");
    EXPECT_EQ(read.formula.killType, 2);
    EXPECT_EQ(read.formula.killSubtype, "0");
    EXPECT_EQ(read.formula.sortValue, "5");
    EXPECT_EQ(read.formula.replacements, (std::map<int, QString>{{1, "a"}, {2, "b"}}));
    EXPECT_FALSE(read.formula.lotteryType);

    read = parseExchangeLine(text + "$x$1N2");
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.formula.digits, (DigitSetting{"1", "N", "2"}));
    EXPECT_FALSE(read.formula.killType);
    EXPECT_FALSE(read.formula.killSubtype);
    EXPECT_FALSE(read.formula.sortValue);

    // An empty first line (or an empty file) gives an empty formula and nothing else.
    test::TempProgramFolder folder;
    folder.writeBytes("empty.txt", QByteArray());
    read = readExchangeFile(folder.file("empty.txt"));
    ASSERT_TRUE(read.ok);
    EXPECT_TRUE(read.formula.text.isEmpty());
    EXPECT_FALSE(read.formula.digits);
    EXPECT_FALSE(read.formula.lotteryType);
}

TEST(FormulaExchange, UnreadableFilesAreReportedByName)
{
    test::TempProgramFolder folder;
    ExchangeRead read = readExchangeFile(folder.file("missing.txt"));
    EXPECT_FALSE(read.ok);
    EXPECT_TRUE(read.error.contains("missing.txt"));

    folder.writeLines("foreign.txt", {"红球$$1P1"});
    read = readExchangeFile(folder.file("foreign.txt"));
    EXPECT_FALSE(read.ok);
    EXPECT_TRUE(read.error.contains("foreign.txt"));
}

// A field the file holds with a value outside its range refuses the file, naming the field; the
// window is given nothing. A field the line does not reach is no fault.
TEST(FormulaExchange, FieldsOutsideTheirRangeAreRefusedByName)
{
    const QString text = *scramble_formula_text("R1+R2");
    const QString table = replacementTableText(identityReplacements());
    struct Case {
        const char* what;
        QString line;
        const char* field;  // named in the message; nullptr: the line is read
    };
    const Case cases[] = {
        {"a kill type of 99", text + "$$1P1$$99$0$1$" + table + "$$双色球", "杀号类型"},
        {"a kill type of 0", text + "$$1P1$$0$0$1$" + table + "$$双色球", "杀号类型"},
        {"a kill type of letters", text + "$$1P1$$红$0$1$" + table + "$$双色球", "杀号类型"},
        {"an empty kill type", text + "$$1P1$$$0$1$" + table + "$$双色球", "杀号类型"},
        {"a kill type of 1.5", text + "$$1P1$$1.5$0$1$" + table + "$$双色球", "杀号类型"},
        {"digits 9Z", text + "$$9Z$$1$0$1$" + table + "$$双色球", "取位设置"},
        {"a direction other than P or N", text + "$$1X1$$1$0$1$" + table + "$$双色球", "取位设置"},
        {"a count of a letter", text + "$$1Pa$$1$0$1$" + table + "$$双色球", "取位设置"},
        {"a count of 0", text + "$$1P0$$1$0$1$" + table + "$$双色球", "取位设置"},
        {"a position of a letter", text + "$$2x6$$1$0$1$" + table + "$$双色球", "取位设置"},
        {"four characters", text + "$$1P12$$1$0$1$" + table + "$$双色球", "取位设置"},
        {"a table entry x", text + "$$1P1$$1$0$1$x," + table.section(u',', 1) + "$$双色球", "置换表"},
        {"a table entry of another result", text + "$$1P1$$1$0$1$11,33," + table.section(u',', 2) + "$$双色球",
         "置换表"},
        {"every field in range", text + "$$2" + "36$$3$0$1$" + table + "$$双色球", nullptr},
        {"a line that ends before the kill type", text + "$$1N2", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ExchangeRead read = parseExchangeLine(c.line);
        if (!c.field) {
            EXPECT_TRUE(read.ok) << read.error.toStdString();
            EXPECT_EQ(read.formula.text, "R1+R2");
            continue;
        }
        EXPECT_FALSE(read.ok);
        EXPECT_TRUE(read.error.contains(QString::fromUtf8(c.field))) << read.error.toStdString();
        EXPECT_FALSE(read.formula.killType);
        EXPECT_FALSE(read.formula.digits);
        EXPECT_TRUE(read.formula.replacements.empty());
    }
    // The file's message names the file too.
    test::TempProgramFolder folder;
    folder.writeLines("bad.txt", {text + "$$1P1$$99"});
    const ExchangeRead read = readExchangeFile(folder.file("bad.txt"));
    EXPECT_FALSE(read.ok);
    EXPECT_TRUE(read.error.contains("bad.txt") && read.error.contains("杀号类型")) << read.error.toStdString();
}

// Only the first line of the file is used: a file of more than 1 MB is refused unread with a
// message, and the peak of the resident memory hardly rises. A file of
// nearly 1 MB whose first line is a formula is read.
TEST(FormulaExchange, ALargeFileIsRefusedUnread)
{
    const QString first = *scramble_formula_text("R1") + "$$1P1$$1$0$1$$$双色球";
    const QByteArray rest = QByteArray(60, '7') + "\r\n";
    test::TempProgramFolder folder;
    const auto writeFile = [&](const char* name, qint64 size) {
        QFile f(folder.file(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray bytes = TextFile::encode(first) + "\r\n";
        bytes.reserve(size);
        while (bytes.size() + rest.size() <= size) bytes += rest;
        f.write(bytes);
        f.close();
        return bytes.size();
    };
    const qint64 small = writeFile("small.txt", kMaxExchangeFileBytes);
    ASSERT_LE(small, kMaxExchangeFileBytes);
    ExchangeRead read = readExchangeFile(folder.file("small.txt"));
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    EXPECT_EQ(read.formula.text, "R1");
    EXPECT_EQ(read.formula.lotteryType, "双色球");

    writeFile("large.txt", qint64(36) << 20);
    XYLP_NEEDS(test::restartResidentPeak(), "a resettable resident peak (/proc/self/clear_refs)");
    const qint64 before = test::memoryStatus("VmHWM");
    read = readExchangeFile(folder.file("large.txt"));
    const qint64 rise = test::memoryStatus("VmHWM") - before;
    EXPECT_FALSE(read.ok);
    EXPECT_TRUE(read.error.contains("large.txt") && read.error.contains("1 MB")) << read.error.toStdString();
    EXPECT_LT(rise, qint64(64) << 20) << "peak rose " << (rise >> 20) << " MiB";
}

// Only a regular file is opened: a folder, and a pipe fed a formula line without end (a device
// would be the same), are refused by name, unread.
TEST(FormulaExchange, WhatIsNotARegularFileIsRefusedByName)
{
    test::TempProgramFolder folder;
    ASSERT_TRUE(QDir().mkdir(folder.file("folder.txt")));
    ExchangeRead read = readExchangeFile(folder.file("folder.txt"));
    EXPECT_FALSE(read.ok);
    EXPECT_TRUE(read.error.contains("folder.txt") && read.error.contains(QStringLiteral("不是普通文件"))) << read.error.toStdString();
#ifndef _WIN32
    const QString pipe = folder.file("pipe.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // The feeder holds the pipe open both ways, so neither it nor a reader waits to open it, and
    // feeds it 8 MB of one line (then ends it) unless the import has come back first.
    std::atomic<bool> back{false};
    std::atomic<qint64> fed{0};
    std::thread feeder([&] {
        const int fd = ::open(QFile::encodeName(pipe).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return;
        const QByteArray piece(1 << 16, 'A');
        while (!back && fed < (qint64(8) << 20)) {
            const ssize_t n = ::write(fd, piece.constData(), size_t(piece.size()));
            if (n > 0) fed += n;
            else std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ::close(fd);
    });
    read = readExchangeFile(pipe);
    back = true;
    feeder.join();
    EXPECT_FALSE(read.ok) << "a formula of " << read.formula.text.size() << " characters";
    EXPECT_TRUE(read.error.contains("pipe.txt") && read.error.contains(QStringLiteral("不是普通文件"))) << read.error.toStdString();
#endif
}

TEST(FormulaExchange, EntriesThatDoNotFitTheFormatAreRefused)
{
    struct Case {
        const char* what;
        std::function<void(FormulaEntry&)> change;
    };
    const Case cases[] = {
        {"a count of two digits", [](FormulaEntry& e) { e.digits = {"1", "P", "10"}; }},
        {"an empty position", [](FormulaEntry& e) { e.digits = {"2", "", "6"}; }},
        {"a replacement with a comma", [](FormulaEntry& e) { e.replacements[4] = "4,5"; }},
        {"a replacement with a dollar", [](FormulaEntry& e) { e.replacements[4] = "$"; }},
        {"a formula with a Chinese character", [](FormulaEntry& e) { e.text = "红1"; }},
        {"a sort value with a line end", [](FormulaEntry& e) { e.sortValue = "1\n2"; }},
    };
    test::TempProgramFolder folder;
    for (const Case& c : cases) {
        FormulaEntry e = sampleEntry();
        c.change(e);
        QString error;
        EXPECT_FALSE(writeExchangeFile(folder.file("x.txt"), e, "", &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
        EXPECT_FALSE(QFileInfo::exists(folder.file("x.txt"))) << c.what;
    }
}

TEST(FormulaExchange, WriteFailuresNameTheFile)
{
    test::TempProgramFolder folder;
    QString error;
    EXPECT_FALSE(writeExchangeFile(folder.file("no_such_folder/f.txt"), sampleEntry(), "", &error));
    EXPECT_TRUE(error.contains("f.txt"));
}

TEST(FormulaExchange, SuggestedNameIsAValidFileName)
{
    struct Case {
        const char* text;
        const char* name;
    };
    const Case cases[] = {{"R1/R2", "R1_R2.txt"}, {"R1+R2", "R1+R2.txt"}, {"..\\x", "__x.txt"}, {"R1*2<3>", "R1_2_3_.txt"}};
    test::TempProgramFolder folder;
    for (const Case& c : cases) {
        FormulaEntry e;
        e.text = c.text;
        const QString name = suggestedExportFileName(e);
        EXPECT_EQ(name, c.name) << c.text;
        EXPECT_EQ(QFileInfo(folder.path() + u'/' + name).absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
    }
}

}  // namespace
}  // namespace xylp
