/*
 * Checks the text form of a ticket, six reds, " + " and the blues: how it is joined, split, judged
 * as a line of a file and tested against the banker box. Joining and splitting keep the items as
 * text, and the line check is where ranges and repeats are refused. The cases stand in tables of
 * input and expected result, so a new rule is best added as a further row.
 */
#include "reduction/ticket_text.h"

#include <gtest/gtest.h>

namespace xylp::test {
namespace {

TEST(TicketText, JoinsRedsAndBluePart)
{
    // bluePartText pads to two digits, while joinTicketText takes the reds as they are, "1"
    // staying "1". Without blues the " + " remains, with its blank at the end.
    EXPECT_EQ(bluePartText({3, 11}), QStringLiteral("03 11"));
    EXPECT_EQ(bluePartText({}), QString());
    EXPECT_EQ(joinTicketText({"01", "07", "12", "19", "25", "33"}, QStringLiteral("09")),
              QStringLiteral("01 07 12 19 25 33 + 09"));
    EXPECT_EQ(joinTicketText({"1", "2", "3", "4", "5", "6"}, QString()), QStringLiteral("1 2 3 4 5 6 + "));
}

TEST(TicketText, SplitsLikeEveryReader)
{
    // The blank after the last blue is dropped from t.blue, and the red "7" keeps its text while
    // redValue reads it as 7. Positions count from 0.
    const TicketItems t = splitTicketText(QStringLiteral("01 7 12 19 25 33 + 03 09 "));
    EXPECT_TRUE(t.hasPlus);
    EXPECT_EQ(t.reds[1], QStringLiteral("7"));
    EXPECT_EQ(t.redValue(1), 7);
    EXPECT_EQ(t.redValue(5), 33);
    EXPECT_EQ(t.redItemCount, 6);
    EXPECT_EQ(t.blue, QStringLiteral("03 09"));

    const TicketItems shortOne = splitTicketText(QStringLiteral("01 02 03"));
    EXPECT_FALSE(shortOne.hasPlus);
    EXPECT_EQ(shortOne.redItemCount, 3);
    EXPECT_EQ(shortOne.reds[5], QString());
    // An absent red and a position beyond the six both read as 0, which is no valid red, so
    // callers need no check of the index.
    EXPECT_EQ(shortOne.redValue(5), 0);
    EXPECT_EQ(shortOne.redValue(9), 0);
}

TEST(TicketText, LineProblems)
{
    struct Case {
        const char* line;
        bool ok;
    };
    // A good line has six different reds from 1 to 33 in any order, single blanks between items
    // and one "+". Blues are different numbers from 1 to 16 and may be left out. One or two digits
    // are accepted, "001" is not. An empty result from ticketLineProblem means that the line is
    // good.
    const Case cases[] = {
        {"01 02 03 04 05 06 + 03 11", true},
        {"01 02 03 04 05 06 + ", true},
        {"01 02 03 04 05 06 +", true},
        {"1 2 3 4 5 6 + 3", true},
        {"33 01 20 04 05 06 + 16", true},  // wheel tickets keep the table's order
        {"01 02 03 04 05 06 + 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16", true},
        {"01 02 03 04 05 06 03 11", false},
        {"01 02 03 04 05 + 03", false},
        {"01 02 03 04 05 06 07 + 03", false},
        {"01  02 03 04 05 06 + 03", false},
        {" 01 02 03 04 05 06 + 03", false},
        {"01 02 03 04 05 34 + 03", false},
        {"00 02 03 04 05 06 + 03", false},
        {"01 02 03 04 05 05 + 03", false},
        {"01 02 03 04 05 06 + 17", false},
        {"01 02 03 04 05 06 + 03  11", false},
        {"01 02 03 04 05 06 + 03 03", false},
        {"01 02 03 04 05 06 + 3 + 4", false},
        {"01 02 03 04 05 6a + 03", false},
        {"001 02 03 04 05 06 + 03", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ticketLineProblem(QString::fromUtf8(c.line)).isEmpty(), c.ok) << c.line;
    }
}

TEST(TicketText, BankerRule)
{
    const std::array<double, 6> ticket{1, 3, 7, 12, 20, 33};
    struct Case {
        const char* box;
        bool applies, passes;
    };
    // An empty box sets no rule and lets each ticket pass, but a box with a single blank is a rule
    // that fails. "03 " fails too, although 3 is in the ticket, so the blank at the end counts.
    const Case cases[] = {
        {"", false, true},      {"03 07", true, true}, {"3 7", true, true},
        {"03 08", true, false}, {"03 ", true, false},  {" ", true, false},
        {"33", true, true},
    };
    for (const Case& c : cases) {
        const BankerRule rule(QString::fromUtf8(c.box));
        EXPECT_EQ(rule.applies(), c.applies) << c.box;
        EXPECT_EQ(rule.passes(ticket), c.passes) << c.box;
    }
    unsigned long long mask = 0;
    EXPECT_TRUE(BankerRule(QStringLiteral("03 07")).asMask(&mask));
    // Number n is bit n, so 3 and 7 give 8 + 128 = 136 and bit 0 stays unused.
    EXPECT_EQ(mask, (1ull << 3) | (1ull << 7));
    // A box that cannot be put as a set of whole numbers reports false, and the caller has to use
    // passes() instead.
    EXPECT_FALSE(BankerRule(QStringLiteral("03 ")).asMask(&mask));
    EXPECT_FALSE(BankerRule(QStringLiteral("3.5")).asMask(&mask));
}

}  // namespace
}  // namespace xylp::test
