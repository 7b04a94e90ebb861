/*
 * Checks the rules that decide whether a text line is a draw and whether a list of lines is a
 * usable history. The first test compares the message for a line with the quick yes-or-no test, so
 * the two cannot drift apart on these cases. The second runs whole lists through checkDrawHistory,
 * which adds the rising order of draw numbers and reports the first line at fault.
 */
#include "core/draw_history_check.h"
#include "support/temp_program.h"

#include <gtest/gtest.h>

namespace xylp {
namespace {

TEST(DrawHistoryCheck, OneLine)
{
    struct Case {
        const char* line;
        const char* problem;  // "" when the line is a draw
    };
    // Blanks and a carriage return around the line are ignored, but inside it only single blanks
    // separate. Two blanks make an empty ninth field and a tab joins two fields into one, so both
    // give the message about the line's form. Numbers may have one or two digits: 7 and 07 pass,
    // 007 does not.
    const Case cases[] = {
        {"2008001 01 02 03 04 05 06 07", ""},
        {"  2008001 01 02 03 04 05 33 16  ", ""},
        {"2008001 1 2 3 4 5 6 7", ""},
        {"2008001 01 02 03 04 05 34 07", "红球34超出1-33"},
        {"2008001 00 02 03 04 05 06 07", "红球0超出1-33"},
        {"2008001 01 02 03 04 05 06 17", "蓝球17超出1-16"},
        {"2008001 01 02 03 04 05 06 00", "蓝球0超出1-16"},
        {"2008001 01 02 03 04 05 05 07", "红球5重复"},
        {"2008001 01 02 03 04 05 06", "应为期号、6个红球和1个蓝球，以单个空格分隔"},
        {"2008001 01 02 03 04 05 06 07 08", "应为期号、6个红球和1个蓝球，以单个空格分隔"},
        {"2008001  01 02 03 04 05 06 07", "应为期号、6个红球和1个蓝球，以单个空格分隔"},
        {"2008001\t01 02 03 04 05 06 07", "应为期号、6个红球和1个蓝球，以单个空格分隔"},
        {"208001 01 02 03 04 05 06 07", "期号“208001”不是年份和3位期数组成的7位数字"},
        {"2008OO1 01 02 03 04 05 06 07", "期号“2008OO1”不是年份和3位期数组成的7位数字"},
        {"0008001 01 02 03 04 05 06 07", "期号“0008001”不是年份和3位期数组成的7位数字"},
        {"2008001 01 02 03 04 05 06 007", "蓝球“007”不是号码"},
        {"2008001 01 02 +3 04 05 06 07", "红球“+3”不是号码"},
        {"<html><head><title>Error</title></head>", "应为期号、6个红球和1个蓝球，以单个空格分隔"},
        {"", "应为期号、6个红球和1个蓝球，以单个空格分隔"},
        {"20080011 01 02 03 04 05 06 07", "期号“20080011”不是年份和3位期数组成的7位数字"},
        {"2008001 01 02 03 04 05 06 07 ", ""},
        {"9999999 33 32 31 30 29 28 16", ""},
        {"2008001 01 02 03 04 05 06 ０7", "蓝球“０7”不是号码"},
        {"2008001 01 02 03 04 05 06 7x", "蓝球“7x”不是号码"},
        {"2008001 01 02 03 04 05 06 07x", "蓝球“07x”不是号码"},
        {"2008001 01 02 03 04 05 06 -7", "蓝球“-7”不是号码"},
        {"2008001 1 1 2 3 4 5 6", "红球1重复"},
        {"2008001 01 02 03 04 05 06 07\r", ""},
    };
    // isDrawLine, the quick test of a long file's lines, agrees with the message.
    for (const Case& c : cases) {
        // Read as UTF-8 because one case holds a full-width digit, which must not count as a
        // digit.
        const QString line = QString::fromUtf8(c.line);
        EXPECT_EQ(drawLineProblem(line), QString::fromUtf8(c.problem)) << c.line;
        EXPECT_EQ(isDrawLine(line), !*c.problem) << c.line;
    }
}

TEST(DrawHistoryCheck, WholeHistory)
{
    // draws counts the good draws before the fault, and badLine counts from 1, with 0 when no
    // single line is to blame.
    struct Case {
        QStringList lines;
        bool ok;
        int draws;
        int badLine;
        const char* reason;
    };
    const QString a = QStringLiteral("2008001 01 02 03 04 05 06 07");
    const QString b = QStringLiteral("2008002 02 03 04 05 06 07 08");
    const Case cases[] = {
        {{a, b}, true, 2, 0, ""},
        {{a, QString(), QStringLiteral("  "), b, QString()}, true, 2, 0, ""},
        {{b, a}, false, 1, 2, "第2行：期号2008001不在上一期2008002之后"},
        {{a, a}, false, 1, 2, "第2行：期号2008001不在上一期2008001之后"},
        {{a, QString(), QStringLiteral("2008002 01 02 03 04 05 34 07")}, false, 1, 3, "第3行：红球34超出1-33"},
        {{}, false, 0, 0, "没有开奖数据"},
        {{QString(), QStringLiteral(" ")}, false, 0, 0, "没有开奖数据"},
    };
    for (const Case& c : cases) {
        const DrawHistoryCheck check = checkDrawHistory(c.lines);
        SCOPED_TRACE(c.lines.join(u'|').toStdString());
        EXPECT_EQ(check.ok, c.ok);
        EXPECT_EQ(check.draws, c.draws);
        EXPECT_EQ(check.badLine, c.badLine);
        EXPECT_EQ(check.reason, QString::fromUtf8(c.reason));
    }
    // Also confirms that the sample generator's long histories are valid.
    EXPECT_TRUE(checkDrawHistory(test::sampleDrawLines(1500)).ok);
}

}  // namespace
}  // namespace xylp
