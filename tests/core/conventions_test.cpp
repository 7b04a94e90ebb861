/*
 * Checks the helpers that other code leans on for reading numbers, rounding, number texts,
 * counters, random values, colours, file names, shown paths, text files and settings. Most
 * conversions run from tables of input and expected result, so a new case is one more row. The
 * text file tests write into a temporary program folder, then compare both the decoded lines and
 * the raw bytes. The settings test closes one store and reads its values back through another on
 * the same folder.
 */
#include "core/conventions.h"
#include "platform/text_file.h"
#include "platform/settings_store.h"
#include "support/temp_program.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace xylp {
namespace {

TEST(Conventions, LenientReading)
{
    // Reading takes the longest leading number and gives 0 when there is none. Blanks are dropped
    // even between digits, so "1 2" reads as 12, and an exponent without digits is ignored, so
    // "2e" reads as 2.
    const std::vector<std::pair<QString, double>> cases = {
        {"12abc", 12}, {"", 0}, {"abc", 0}, {"  7", 7}, {"-3.5x", -3.5}, {"1 2", 12},
        {"07", 7}, {".5", 0.5}, {"2e3", 2000}, {"2e", 2}, {"+4", 4}, {"-", 0}};
    for (const auto& [text, expected] : cases) EXPECT_DOUBLE_EQ(readLenient(text), expected) << text.toStdString();
}

TEST(Conventions, StrictReading)
{
    EXPECT_FALSE(readStrict("12abc").has_value());
    EXPECT_FALSE(readStrict("").has_value());
    EXPECT_FALSE(readStrict("1 2").has_value());
    // Blanks around the number are accepted here, while a blank inside it, as in "1 2" above,
    // gives no value.
    EXPECT_EQ(readStrict(" 12 ").value(), 12);
    EXPECT_EQ(readStrict("-0.25").value(), -0.25);
}

TEST(Conventions, RoundingHalvesToEven)
{
    // Only exact ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, but 2.51 is past the
    // tie and gives 3.
    const std::vector<std::pair<double, long long>> cases = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.51, 3}, {-0.4, 0}};
    for (const auto& [v, r] : cases) EXPECT_EQ(roundHalfEven(v), r) << v;
}

TEST(Conventions, NumberTexts)
{
    EXPECT_EQ(plainText(7), "7");
    // Negative zero must lose its sign, or a "-0" could appear in shown text.
    EXPECT_EQ(plainText(-0.0), "0");
    EXPECT_EQ(plainText(0.5), "0.5");
    EXPECT_EQ(plainText(2011148), "2011148");
    // The leading blank stands where a negative number has its minus sign, so 7 and -7 give texts
    // of equal length.
    EXPECT_EQ(blankText(7), " 7");
    EXPECT_EQ(blankText(-7), "-7");
    EXPECT_EQ(twoDigit(7), "07");
    EXPECT_EQ(twoDigit(33), "33");
}

TEST(Conventions, EmptyCountersPrintNothingAndAddAsZero)
{
    OptNum n;
    EXPECT_EQ(n.text(), "");
    // An empty counter prints nothing, yet it adds as 0 and compares below 1. The first increment
    // therefore takes it to 1 and the second to 2.
    EXPECT_EQ(n + 2.0, 2.0);
    EXPECT_TRUE(n < 1.0);
    ++n;
    ++n;
    EXPECT_EQ(n.text(), "2");
}

TEST(Conventions, RandomSourceRepeatsFromItsFixedSeed)
{
    ProgramRandom a, b;
    std::vector<double> first;
    // All 100 values are drawn from the first source before the second one starts, so state shared
    // between the two objects would break the match.
    for (int i = 0; i < 100; ++i) first.push_back(a.next());
    for (int i = 0; i < 100; ++i) EXPECT_EQ(first[i], b.next());
    for (double v : first) {
        EXPECT_GE(v, 0.0);
        EXPECT_LT(v, 1.0);
    }
    ProgramRandom c;
    bool seen1 = false, seen33 = false;
    // With 2000 draws over 33 values, each is expected about 60 times, so both ends of the range
    // should turn up. The fixed seed makes the outcome the same on every run.
    for (int i = 0; i < 2000; ++i) {
        const int k = c.nextInt(1, 33);
        ASSERT_GE(k, 1);
        ASSERT_LE(k, 33);
        seen1 |= k == 1;
        seen33 |= k == 33;
    }
    EXPECT_TRUE(seen1 && seen33);
}

TEST(Conventions, PaletteAndFileNames)
{
    EXPECT_EQ(paletteColour(12), rgb(255, 0, 0));
    EXPECT_EQ(paletteColour(1), rgb(0, 0, 128));
    // An index outside the palette gives black instead of failing.
    EXPECT_EQ(paletteColour(99), rgb(0, 0, 0));
    EXPECT_EQ(cleanFileName("R1/R2"), "R1_R2");
    // Four characters become three: the two dots and the slash come out as two underscores, while
    // the single dot in "a.b" below is kept.
    EXPECT_EQ(cleanFileName("../x"), "__x");
    EXPECT_EQ(cleanFileName("a:b*c?"), "a_b_c_");
    // Every character Windows refuses in a file name, each on its own and among others.
    QString refused = QStringLiteral("\\/:*?\"<>|");
    // Adds the control codes 0 to 31 to the nine printable characters, 41 in all. The trace below
    // shows the code as a number because many of them cannot be printed.
    for (char16_t c = 0; c < 32; ++c) refused += QChar(c);
    for (QChar c : refused) {
        SCOPED_TRACE(int(c.unicode()));
        EXPECT_EQ(cleanFileName(QString(c)), QStringLiteral("_"));
        EXPECT_EQ(cleanFileName(QStringLiteral("号") + c + QStringLiteral("码")), QStringLiteral("号_码"));
    }
    // What a file name can hold stays as it is, the empty text included.
    for (const char* kept : {"", "双色球", "双色球 2025", "a.b"})
        EXPECT_EQ(cleanFileName(QString::fromUtf8(kept)), QString::fromUtf8(kept));
    // An inch is 1440 twips, so 96 pixels to the inch makes 15 twips a pixel.
    EXPECT_EQ(twipsToPixels(1440), 96);
}

TEST(Conventions, ShownPathsHaveThePlatformsSeparators)
{
    struct Case {
        const char* path;
        const char* onWindows;
    } cases[] = {
        {"C:/Users/me/星渊罗盘/temp/2025075投注结果.xlsx", "C:\\Users\\me\\星渊罗盘\\temp\\2025075投注结果.xlsx"},
        {"/home/me/ycsz/", "\\home\\me\\ycsz\\"},
        {"data/data_ssq.bak", "data\\data_ssq.bak"},
        {"D:\\data/fnc.db", "D:\\data\\fnc.db"},
        {"", ""},
    };
    // The second column applies on Windows only; elsewhere each path must come back unchanged.
    for (const Case& c : cases) {
        const QString path = QString::fromUtf8(c.path);
#ifdef _WIN32
        EXPECT_EQ(shownPath(path), QString::fromUtf8(c.onWindows)) << c.path;
#else
        EXPECT_EQ(shownPath(path), path) << c.path;  // the separator is "/" and a "\\" is part of a name
#endif
    }
}

TEST(TextFiles, GbkWithCrLfRoundTripsByteForByte)
{
    test::TempProgramFolder folder;
    const QStringList lines{QStringLiteral("彩票数据 2011148"), QString(), QStringLiteral("红球: 01 02")};
    const QString path = folder.file("t.txt");
    ASSERT_TRUE(TextFile::writeLines(path, lines));
    const QByteArray bytes = folder.readBytes("t.txt");
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // Three lines give three line ends: the empty line keeps its own, and the last line is
    // terminated too.
    EXPECT_EQ(bytes.count("\r\n"), 3);
    QStringList back;
    ASSERT_TRUE(TextFile::readLines(path, &back));
    EXPECT_EQ(back, lines);
    ASSERT_TRUE(TextFile::writeLines(path, back));
    EXPECT_EQ(folder.readBytes("t.txt"), bytes);

    // The same lines with bare LF and no final line end must read back equal to the CR LF file.
    folder.writeBytes("lf.txt", TextFile::encode(QStringLiteral("彩票数据 2011148\n\n红球: 01 02")));
    ASSERT_TRUE(TextFile::readLines(folder.file("lf.txt"), &back));
    EXPECT_EQ(back, lines);
}

TEST(TextFiles, LinesEndAtCrLfLfOrALoneCr)
{
    // A line end closes a line and does not open another, so "\r" is one empty line and empty
    // input has none. In "a\r\r\nb" the first CR ends "a" and the CR LF after it ends an empty
    // line.
    const std::vector<std::pair<QByteArray, QStringList>> cases{
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\n\r\n", {"a", ""}},
        {"a\n\n", {"a", ""}},
        {"\r", {""}},
        {"\r\n\r", {"", ""}},
        {"abcdefgh\r\nij\rklmnopq", {"abcdefgh", "ij", "klmnopq"}},
        {"", {}},
        {TextFile::encode(QStringLiteral("红球\r蓝球\n")), {QStringLiteral("红球"), QStringLiteral("蓝球")}},
    };
    test::TempProgramFolder folder;
    for (const auto& [bytes, expected] : cases) {
        SCOPED_TRACE(bytes.toPercentEncoding().toStdString());
        EXPECT_EQ(TextFile::splitLines(TextFile::decode(bytes)), expected);
        folder.writeBytes("t.txt", bytes);
        QStringList lines;
        ASSERT_TRUE(TextFile::readLines(folder.file("t.txt"), &lines));
        EXPECT_EQ(lines, expected);
        // Read a piece at a time, a CR LF may be split between two pieces.
        for (const qsizetype piece : {1, 2, 3, 5}) {
            QBuffer buffer;
            buffer.setData(bytes);
            ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
            // Even the largest piece, 5 bytes, is shorter than "abcdefgh", so the reader has to
            // join pieces into a line. Pieces of 1 byte also cut the two-byte GBK characters,
            // which is why only a whole line is decoded.
            LineReader reader(buffer, piece);
            QStringList read;
            QByteArrayView line;
            while (reader.next(&line)) read << TextFile::decode(line);
            EXPECT_FALSE(reader.failed());
            EXPECT_EQ(read, expected) << piece;
        }
    }
}

TEST(TextFiles, FailuresNameTheFile)
{
    test::TempProgramFolder folder;
    QString error;
    QStringList lines;
    EXPECT_FALSE(TextFile::readLines(folder.file("missing.txt"), &lines, &error));
    EXPECT_TRUE(error.contains("missing.txt"));
    // Missing folders are not created on the way: the write fails and the error names the file.
    EXPECT_FALSE(TextFile::writeLines(folder.file("no/such/dir/x.txt"), {"a"}, &error));
    EXPECT_TRUE(error.contains("x.txt"));
}

TEST(Settings, ValuesPersistPerApplicationAndSection)
{
    QTemporaryDir dir;
    {
        // The inner scope destroys this store before the next one opens, so the values below must
        // come from what was kept in the folder.
        SettingsStore s(dir.path());
        EXPECT_TRUE(s.setValue("xylp_ssq", "CfgRoot", "path", "/tmp/prog"));
        EXPECT_TRUE(s.setValue("kest_dz", "CfgRoot", "zhs", "12"));
    }
    SettingsStore s(dir.path());
    EXPECT_EQ(s.value("xylp_ssq", "CfgRoot", "path"), "/tmp/prog");
    EXPECT_EQ(s.value("kest_dz", "CfgRoot", "zhs"), "12");
    EXPECT_EQ(s.value("xylp_ssq", "CfgRoot", "nothing", "d"), "d");
    EXPECT_FALSE(s.contains("xylp_ssq", "CfgRoot", "zhs"));
}

}  // namespace
}  // namespace xylp
