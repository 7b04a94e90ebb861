/*
 * Checks the way from ticket records and a draw to winners, counters, amounts and the saved
 * report. A ticket file is made first, then run compares it with the draw and values the hits.
 * Ticket texts are fetched later through a reader or the file's path, so the file must still be
 * there after the check. Levels run from 1 to 6 and 0 means no prize, which is why arrays by level
 * are read from place 1.
 */
#include "reduction/prize_check.h"

#include "platform/text_file.h"
#include "reduction/candidate_generation.h"
#include "ticket_test_support.h"

#include <gtest/gtest.h>

namespace xylp::test {
namespace {

const DrawnNumbers kDraw{{1, 2, 3, 4, 5, 6}, 11};

// The default texts go through the same reading as typed ones. Text i becomes the amount of level
// i + 1, hence the result has one place more than texts.
std::array<double, kPrizeLevels + 1> defaultAmounts()
{
    std::array<QString, kPrizeLevels> texts;
    for (int i = 0; i < kPrizeLevels; ++i) texts[size_t(i)] = QString::fromUtf8(kPrizeTableDefaults[size_t(i)].amount);
    return readPrizeAmounts(texts);
}

PrizeCheck checkTexts(TicketFixture& f, const QStringList& texts, const DrawnNumbers& draw = kDraw)
{
    makeCurrentTickets(f.state, texts);
    PrizeCheck check;
    // EXPECT is needed here, since a fatal ASSERT cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(check.run(f.state.ticket_file_path, f.state.ticket_count, draw, defaultAmounts()));
    return check;
}

TEST(PrizeLevels, TableOfHitsLevelsAndTexts)
{
    struct Case {
        int reds, blue, level;
        const char* text;
    };
    // Some levels are reached in several ways, level 4 by 5+0 or 4+1, so the text needs the hits
    // as well as the level.
    const Case cases[] = {
        {6, 1, 1, "一等奖(6+1)"}, {6, 0, 2, "二等奖(6+0)"}, {5, 1, 3, "三等奖(5+1)"}, {5, 0, 4, "四等奖(5+0)"},
        {4, 1, 4, "四等奖(4+1)"}, {4, 0, 5, "五等奖(4+0)"}, {3, 1, 5, "五等奖(3+1)"}, {2, 1, 6, "六等奖(2+1)"},
        {1, 1, 6, "六等奖(1+1)"}, {0, 1, 6, "六等奖(0+1)"}, {3, 0, 0, ""}, {0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(prizeLevel(c.reds, c.blue), c.level);
        if (c.level) { EXPECT_EQ(prizeLevelText(c.level, c.reds, c.blue), QString::fromUtf8(c.text)); }
    }
}

TEST(PrizeCheck, ARecordWithTwoBluesIsTwoTicketsAndLeadingZerosMatch)
{
    TicketFixture f;
    // Record 1 hits six reds and wins second prize with blue 03 and first with 11, so it appears
    // twice under the same number. Record 2 wins by its blue alone. Record 3 has three reds and no
    // blue, which wins nothing.
    const PrizeCheck check = checkTexts(f, {QStringLiteral("01 02 03 04 05 06 + 03 11"),
                                            QStringLiteral("07 08 09 10 12 13 + 11"),
                                            QStringLiteral("01 02 03 07 08 09 + ")});
    ASSERT_EQ(check.winning_ticket_count(), 3);
    TicketFileReader reader;
    ASSERT_TRUE(reader.open(f.state.ticket_file_path));
    const QStringList expected[] = {
        {"1", "01 02 03 04 05 06 + 03", "二等奖(6+0)", "100000"},
        {"1", "01 02 03 04 05 06 + 11", "一等奖(6+1)", "5000000"},
        {"2", "07 08 09 10 12 13 + 11", "六等奖(0+1)", "5"},
    };
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(QString::number(check.winners()[i].record), expected[i][0]);
        EXPECT_EQ(check.ticketText(reader, i), expected[i][1]);
        EXPECT_EQ(check.levelText(i), expected[i][2]);
        EXPECT_EQ(check.amountText(i), expected[i][3]);
    }
}

TEST(PrizeCheck, CountersTotalsAndStatusTexts)
{
    struct Case {
        const char* name;
        std::vector<int> reds, blues;
        DrawnNumbers draw;
        long long counters[7];
        const char* total;
        const char* status[3];
    };
    // Reds 1 to 7 make seven combinations, one with all six drawn reds and six with five. Two
    // blues double them to 14 winners: 5000000 + 100000 + 6 x 3000 + 6 x 200 = 5119200. Without a
    // blue only 100000 + 1200 remain.
    const Case cases[] = {
        {"reds 1-7 with blues 3 and 11", range(1, 7), {3, 11}, kDraw, {0, 1, 1, 6, 6, 0, 0}, "5119200 元",
         {"四等奖:6注，1200元", "五等奖:0注，0元", "六等奖:0注，0元"}},
        {"the same reds without blue", range(1, 7), {}, kDraw, {0, 0, 1, 0, 6, 0, 0}, "101200 元",
         {"四等奖:6注，1200元", "五等奖:0注，0元", "六等奖:0注，0元"}},
        {"no winner", range(1, 7), {}, DrawnNumbers{{20, 21, 22, 23, 24, 25}, 9}, {0, 0, 0, 0, 0, 0, 0}, "0 元",
         {"四等奖:0注，0元", "五等奖:0注，0元", "六等奖:0注，0元"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TicketFixture f;
        ASSERT_TRUE(generateFromPads(f.state, c.reds, c.blues, QString()).replaced);
        PrizeCheck check;
        ASSERT_TRUE(check.run(f.state.ticket_file_path, f.state.ticket_count, c.draw, defaultAmounts()));
        long long sum = 0;
        for (int l = 1; l <= 6; ++l) {
            EXPECT_EQ(check.counter(l), c.counters[l]) << l;
            sum += c.counters[l];
        }
        EXPECT_EQ(check.winning_ticket_count(), sum);
        EXPECT_EQ(check.winnersText(), QStringLiteral("%1注").arg(sum));
        EXPECT_EQ(check.counterText(1), QStringLiteral("%1注").arg(c.counters[1]));
        EXPECT_EQ(check.totalText(), QString::fromUtf8(c.total));
        // status begins with the fourth level, so level l stands at l - 4.
        for (int l = 4; l <= 6; ++l) EXPECT_EQ(check.statusText(l), QString::fromUtf8(c.status[l - 4]));
    }
}

TEST(PrizeCheck, AmountsAreReadLenientlyAndNonNumbersCountZero)
{
    // A leading blank and text after the digits are passed over; a text without a number, or an
    // empty one, counts 0.
    const auto a = readPrizeAmounts({QStringLiteral("6000000"), QStringLiteral(" 200000元"), QStringLiteral("abc"),
                                     QString(), QStringLiteral("10"), QStringLiteral("5")});
    EXPECT_EQ(a[1], 6000000);
    EXPECT_EQ(a[2], 200000);
    EXPECT_EQ(a[3], 0);
    EXPECT_EQ(a[4], 0);
}

TEST(PrizeCheck, DrawTextsAreParsedOrRefused)
{
    struct Case {
        const char* text;
        bool ok;
    };
    // Refused are a wrong count of reds, a red above 33, a blue above 16, a repeated red and a
    // missing or second blue part. The rows with x and 12.5 have six pieces, so there the piece
    // itself is refused and not the count.
    const Case cases[] = {
        {"3 7 12 19 25 31 + 9", true}, {"  03 07 12 19 25 31 + 09 ", true}, {"3 7 12 19 25 31+9", true},
        {"3 7 12 19 25 + 9", false},   {"3 7 12 19 25 31 33 + 9", false}, {"3 7 12 19 25 31 + 17", false},
        {"3 7 12 19 25 34 + 9", false}, {"3 3 12 19 25 31 + 9", false},   {"3 7 12 19 25 31", false},
        {"3 7 12 19 25 31 + 9 + 1", false}, {"3 7 x 19 25 31 + 9", false}, {"3 7 12.5 19 25 31 + 9", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(parseDrawText(QString::fromUtf8(c.text)).has_value(), c.ok) << c.text;
    const auto d = parseDrawText(QStringLiteral("3 7 12 19 25 31 + 9"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->reds[5], 31);
    EXPECT_EQ(d->blue, 9);
    EXPECT_EQ(drawText(d->reds, d->blue), QStringLiteral("3 7 12 19 25 31 + 9"));
}

TEST(PrizeReport, OneLinePerWinnerByteForByte)
{
    TicketFixture f;
    // Record 2 hits nothing and gets no line, yet the next record keeps its number 3. That
    // ticket's text ends in a blank after the plus sign, so six blanks stand before its level and
    // five before the others.
    const PrizeCheck check = checkTexts(f, {QStringLiteral("01 02 03 04 05 06 + 03 11"),
                                            QStringLiteral("20 21 22 23 24 25 + 01"),
                                            QStringLiteral("01 02 03 04 05 07 + ")});
    const QString path = f.folder.file(QStringLiteral("tzh/zj_data.txt"));
    QString error;
    ASSERT_TRUE(writePrizeReport(path, check, f.state.ticket_file_path, &error)) << error.toStdString();
    const QString gap(10, u' ');
    const QString expected = QStringLiteral("注号") + gap + QStringLiteral("投注结果") + gap + QStringLiteral("中奖级别") + gap +
                             QStringLiteral("中奖金额\r\n\r\n") +
                             QStringLiteral("1         01 02 03 04 05 06 + 03     二等奖(6+0)     100000\r\n") +
                             QStringLiteral("1         01 02 03 04 05 06 + 11     一等奖(6+1)     5000000\r\n") +
                             QStringLiteral("3         01 02 03 04 05 07 +      四等奖(5+0)     200\r\n\r\n") +
                             QStringLiteral("合计") + gap + QStringLiteral("3注") + gap +
                             QStringLiteral("5100200 元\r\n<END>\r\n\r\n");
    EXPECT_EQ(f.folder.readBytes(QStringLiteral("tzh/zj_data.txt")), TextFile::encode(expected));
}

TEST(PrizeReport, AMissingFolderIsAFailureNamingTheFile)
{
    TicketFixture f;
    const PrizeCheck check = checkTexts(f, {QStringLiteral("01 02 03 04 05 06 + 11")});
    // Writing does not create the folder, so the report fails and the error text must say which
    // file it was.
    const QString path = f.folder.file(QStringLiteral("nowhere/zj_data.txt"));
    QString error;
    EXPECT_FALSE(writePrizeReport(path, check, f.state.ticket_file_path, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("zj_data.txt")));
}

}  // namespace
}  // namespace xylp::test
