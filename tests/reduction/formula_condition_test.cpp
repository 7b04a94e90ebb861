/*
 * Checks the formula condition at two levels: single tickets put through a prepared test, and
 * whole passes over a ticket list. The fixture fixes the last two draws, because some formulas
 * read draws as well as the ticket. The cases cover values and operators, refusal of text that
 * cannot be read, and the tolerance option, which lets some failing tickets through by means of
 * the program's random source.
 */
#include "core/draw_loader.h"
#include "reduction/filter_pass.h"
#include "reduction/formula_condition.h"
#include "ticket_test_support.h"

#include <gtest/gtest.h>

namespace xylp::test {
namespace {

// A state over 30 sample draws whose last two are given.
struct FormulaFixture : TicketFixture {
    FormulaFixture()
    {
        QStringList draws = sampleDrawLines(30);
        // Keeps the seven-character draw number and replaces the reds and the blue. The file has
        // to be complete before loaddata reads it into the state.
        draws[28] = draws[28].left(7) + QStringLiteral(" 01 11 17 22 30 31 09");
        draws[29] = draws[29].left(7) + QStringLiteral(" 05 11 17 20 28 33 04");
        folder.writeLines(QStringLiteral("data/data_ssq.txt"), draws);
        loaddata(state, QStringLiteral("500"));
    }
    // Whether the formula condition keeps the ticket "r1 .. r6 + blue".
    bool keeps(const QString& text, const char* ticket)
    {
        ConditionSet c;
        c.formula = {true, text, false, nullptr};
        // A ticked formula without text gives a null test, as a later test checks, so this helper
        // needs text to work on.
        const auto test = prepareFormulaTest(c, state);
        const QByteArray bytes(ticket);
        FilterTicket t;
        EXPECT_TRUE(splitFilterTicket(bytes, &t)) << ticket;
        return test->passes(t);
    }
};

TEST(FormulaCondition, EvaluatesTheLanguageOverTheTicket)
{
    FormulaFixture f;
    struct Case {
        const char* text;
        const char* ticket;
        bool keeps;
    };
    // In the first rows 5+7+8=20 and 5+7+9=21 are listed, but 5+7+10=22 is not. ISODD and ISEVEN
    // give -1 for true, so R1+ISODD(R2) with reds 6 and 7 is 6-1=5. Division keeps fractions, 5/2
    // being 2.5, unless Int cuts them: 31/10 becomes 3. The two fixed draws share 11 and 17, which
    // CFH returns as first and second.
    const Case cases[] = {
        {"R1+R2+R3=20,21", "05 07 08 10 20 30 + 01", true},
        {"R1+R2+R3=20,21", "05 07 09 10 20 30 + 01", true},
        {"R1+R2+R3=20,21", "05 07 10 11 20 30 + 01", false},
        {"R6-R1=20,21,22", "05 07 10 11 20 27 + 01", true},
        {"R6-R1=20,21,22", "05 07 10 11 20 28 + 01", false},
        {"R1%3=0", "06 07 10 11 20 28 + 01", true},
        {"R1%3=0", "05 07 10 11 20 28 + 01", false},
        {"(R1+R2)*2=6", "01 02 10 11 20 28 + 01", true},
        {"(R1+R2)*2=6", "01 03 10 11 20 28 + 01", false},
        {"ISODD(R1)=-1", "05 07 10 11 20 28 + 01", true},
        {"ISODD(R1)=-1", "06 07 10 11 20 28 + 01", false},
        {"ISODD(R1)=1", "05 07 10 11 20 28 + 01", false},
        {"ISEVEN(R1)=-1", "06 07 10 11 20 28 + 01", true},
        {"R1+ISODD(R2)=5", "06 07 10 11 20 28 + 01", true},
        {"Int(R6/10)=3", "06 07 10 11 20 31 + 01", true},
        {"Int(R6/10)=3", "06 07 10 11 20 29 + 01", false},
        {"HZ=21", "01 02 03 04 05 06 + 01", true},
        {"MAX-MIN=32", "01 02 03 04 05 33 + 01", true},
        {"MIN=2", "01 02 03 04 05 33 + 01", false},
        {"R1+QZ=5", "05 07 10 11 20 28 + 01", true},
        {"B1=7", "05 07 10 11 20 28 + 07", true},
        {"BLUE=7", "05 07 10 11 20 28 + 08", false},
        {"B1=512", "05 07 10 11 20 28 + 05 12", true},
        {"PR1<1>=5", "05 07 10 11 20 28 + 01", true},
        {"PR1<1>=5", "06 07 10 11 20 28 + 01", false},
        // CFH reads the draw at last_draw_index (05 11 17 20 28 33) against the one before.
        {"CFH(1,0)=11", "06 07 10 11 20 28 + 01", true},
        {"CFH(2,0)=17", "06 07 10 11 20 28 + 01", true},
        {"PCFH(1,0)<1>=1", "06 07 10 11 20 28 + 01", false},
        {"R1+XYZ=5,BB", "05 07 10 11 20 28 + 01", true},  // "BB": unknown terms read empty
        {"SUM(R1,R2,R3)=0", "05 07 10 11 20 28 + 01", true},
        {"R1=", "05 07 10 11 20 28 + 01", false},  // no value listed
        // Values in any order, negative or fractional.
        {"R1=9,5,1", "05 07 10 11 20 28 + 01", true},
        {"R1=9,6,1", "05 07 10 11 20 28 + 01", false},
        {"R1-R2=7,3,-2", "05 07 10 11 20 28 + 01", true},
        {"R1/2=3,2.5,-1", "05 07 10 11 20 28 + 01", true},
        {"R1/2=3,2.4,-1", "05 07 10 11 20 28 + 01", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.ticket);
        EXPECT_EQ(f.keeps(QString::fromUtf8(c.text), c.ticket), c.keeps);
    }
}

TEST(FormulaCondition, UnreadableFormulasRefuseThePass)
{
    FormulaFixture f;
    makeCurrentTickets(f.state, {QStringLiteral("01 02 03 04 05 06 + 01")});
    const QString before = f.state.ticket_file_path;
    struct Case {
        const char* text;
        const char* message;  // empty: the pass runs
    };
    // The message quotes the text before the equals sign, or the whole text if there is none. An
    // unknown name such as XYZ is refused when the listed values are plain numbers.
    const Case cases[] = {
        {"R1+XYZ=5", "公式无法识别，没有缩水：R1+XYZ"},
        {"R1+ZFA=5", "公式无法识别，没有缩水：R1+ZFA"},
        {"(R1+R2=5", "公式无法识别，没有缩水：(R1+R2"},
        {"R1*=5", "公式无法识别，没有缩水：R1*"},
        {"R1+R2", "公式条件中没有“=”号，没有缩水：R1+R2"},
        {"R1+XYZ=5,BB", ""},
        {"R1+B2+SZF+NUM=1", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ConditionSet set;
        set.formula = {true, QString::fromUtf8(c.text), false, nullptr};
        EXPECT_EQ(formulaConditionRefusal(set.formula, f.state), QString::fromUtf8(c.message));
        // Readable formulas stop here, so the one-ticket list stays as it is for the cases after
        // them.
        if (!*c.message) continue;
        const FilterPassResult r = runFilterPass(f.state, set);
        EXPECT_FALSE(r.replaced);
        EXPECT_EQ(r.message(), QString::fromUtf8(c.message));
        // A refused pass must leave the ticket file and its count as they were.
        EXPECT_EQ(f.state.ticket_file_path, before);
        EXPECT_EQ(f.state.ticket_count, 1);
    }
    // Ticked but without text, the condition produces no test at all instead of one that rejects
    // each ticket.
    ConditionSet empty;
    empty.formula.ticked = true;
    EXPECT_EQ(prepareFormulaTest(empty, f.state), nullptr);
}

// Over 10,000 failing tickets, with workers or without: the same survivors from the same seed,
// and the program's random source drawn exactly once per failing ticket.
TEST(FormulaCondition, ToleranceLetsATenthOfTheFailingTicketsPass)
{
    FormulaFixture f;
    QStringList tickets;
    // The reds are the same throughout, so R1 is 1 and each ticket fails R1=99. The running number
    // after the plus sign makes each record unique, so equal survivor lists mean that the same
    // tickets were let through.
    for (int i = 0; i < 10000; ++i) tickets << QStringLiteral("01 02 03 04 05 06 + %1").arg(i);
    auto survivors = [&](int threads) {
        makeCurrentTickets(f.state, tickets);
        // Without the reset the second run would carry on from where the first left the random
        // source and choose other tickets.
        f.state.random.reset();
        ConditionSet c;
        c.formula = {true, QStringLiteral("R1=99"), true, &f.state.random};
        // EXPECT is needed here, since a failing ASSERT returns without a value and the lambda
        // returns a list.
        EXPECT_TRUE(runFilterPass(f.state, c, {}, filterTests(), threads).replaced);
        return currentTickets(f.state);
    };
    const QStringList first = survivors(1);
    // A tenth of 10,000 is 1,000, and the standard deviation of such a draw is 30, so the limits
    // lie five deviations away on either side.
    EXPECT_GE(first.size(), 850);
    EXPECT_LE(first.size(), 1150);
    // A new source starts in the state that reset restores; after 10,000 steps it must match the
    // one the pass used.
    ProgramRandom copy;
    for (int i = 0; i < 10000; ++i) copy.next();
    EXPECT_EQ(f.state.random.state(), copy.state());
    EXPECT_EQ(survivors(4), first);
    EXPECT_EQ(f.state.random.state(), copy.state());
}

}  // namespace
}  // namespace xylp::test
