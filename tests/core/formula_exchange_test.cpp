// The formula exchange file: its fields as written and read, the round trip, incomplete lines,
// entries that do not fit the format, and the suggested export name.
#include "core/formula_exchange.h"

#include "core/workbench_fixture.h"
#include "platform/text_file.h"
#include "support/temp_program.h"

#include <QFileInfo>
#include <gtest/gtest.h>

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
