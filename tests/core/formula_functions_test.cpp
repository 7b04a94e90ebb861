// The names and functions of the formula language, evaluated over a small history.
#include "core/formula_evaluator.h"

#include "core/formula_fixture.h"

#include <gtest/gtest.h>

namespace xylp {
namespace {

class FormulaFunctionsTest : public ::testing::Test {
protected:
    FormulaFunctionsTest() : evaluator(state) { test::loadDraws(state, test::formulaDraws()); }

    QString at(int index, const char* formula)
    {
        state.current_draw_index = index;
        return evaluator.EvaluateExpr(QString::fromUtf8(formula));
    }

    SharedState state;
    FormulaEvaluator evaluator;
};

struct NameCase {
    const char* formula;
    const char* expected;
};

TEST_F(FormulaFunctionsTest, EveryNameAtTheWorkedDraw)
{
    // Draw 6 is 2011148: 03 07 12 20 25 33 + 09; draw 5 before it is 01 07 14 19 28 29.
    const NameCase cases[] = {
        {"R1", "3"}, {"R2", "7"}, {"R3", "12"}, {"R4", "20"}, {"R5", "25"}, {"R6", "33"},
        {"BLUE", "9"}, {"B1", "9"}, {"QZ", "148"}, {"QB", "1"}, {"QS", "4"}, {"QG", "8"},
        {"HZ", "100"}, {"HWZ", "0"}, {"JZ", "16"}, {"KD", "30"}, {"JHC", "30"}, {"JHH", "36"},
        {"MAX", "33"}, {"MIN", "3"}, {"AC", "6"}, {"JHGS", "4"}, {"OHGS", "2"}, {"DHGS", "3"},
        {"XHGS", "3"}, {"DHH", "78"}, {"XHH", "22"}, {"JSH", "68"}, {"OSH", "32"},
        {"JHLX", "2"}, {"OHLX", "1"},
        {"ZSGS", "2"},  // the primes 3 and 7; 25 is no prime
        {"WSH", "20"}, {"WSZS", "5"}, {"C3YL", "3,12,33,"}, {"SJNUM", "3712202533"},
        {"ZFA", "2"}, {"ZFB", "0"}, {"ZFC", "2"}, {"ZFD", "1"}, {"ZFE", "3"}, {"ZFF", "4"},
        {"FD", ""}, {"PI", ""}, {"SJG", ""}, {"B", ""}, {"S", ""}, {"G", ""},
        // Names compare upper-case and by their whole length.
        {"hz", "100"}, {"Blue", "9"}, {"HZX", ""}, {"R7", ""},
        // An operator reads a list by its first number.
        {"C3YL+1", "4"},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(at(6, c.formula), QString::fromUtf8(c.expected)) << c.formula;
}

struct DrawCase {
    const char* formula;
    int index;
    const char* expected;
};

TEST_F(FormulaFunctionsTest, FunctionsAndOtherDraws)
{
    const DrawCase cases[] = {
        {"C3YL", 5, "5"},   // no red divisible by 3
        {"ZFA", 1, "1"},    // the first draw has no earlier one
        {"ZFF", 1, "30"},
        // CFH: the x-th red repeated from the draw before, else field y.
        {"CFH(1,1)", 6, "7"},
        {"CFH(2,6)", 6, "33"},        // only one red repeats
        {"CFH(1,0)", 4, "2011145"},   // no repeat: the draw number
        {"CFH(1,7)", 1, "5"},         // nothing repeats at the first draw: the blue
        {"CFH(2,1)", 7, "12"},
        {"CFH(0,1)", 7, "3"},
        {"CFH(1.5,2)", 7, "12"},      // x not whole never matches
        {"CFH(1,8)", 4, ""},
        {"CFH(1,2.5)", 4, ""},
        {"CFH(1,1)+1", 6, "8"},
        {"cfh(1,1)", 6, "7"},
        // NUM and C3YY: the x-th red whose remainder by 3 is 1 (7 and 25 at draw 6).
        {"NUM(1,0)", 6, "7"}, {"NUM(2,0)", 6, "25"}, {"NUM(3,0)", 6, "2011148"},
        {"C3YY(2,0)", 6, "25"}, {"NUM", 6, "2011148"},
        // ISODD / ISEVEN give 1 or 0 of the rounded value.
        {"ISODD(R1)", 6, "1"}, {"ISEVEN(R1)", 6, "0"}, {"ISEVEN(2.5)", 6, "1"},
        {"ISODD(3.5)", 6, "0"}, {"ISODD(2^40)", 6, ""}, {"IsOdd(R2)", 6, "1"},
        // LEFT, RIGHT, MOD.
        {"LEFT(SJNUM,2)", 6, "37"}, {"LEFT(R1,-1)", 6, ""}, {"LEFT(SJNUM,99)", 6, "3712202533"},
        {"RIGHT(SJNUM,3)", 6, "533"}, {"Left(R6,1)", 6, "3"},
        {"MOD(HZ,7)", 6, "2"}, {"MOD(HZ,0)", 6, ""}, {"MOD(-7,3)", 6, "-1"},
        {"MOD(HZ)", 6, ""},           // no second argument
        // Recognised and empty.
        {"SUM(R1,R2,R3)", 6, ""}, {"ENDSUM(1,2,3)", 6, ""}, {"RANGE(1,2)", 6, ""},
        {"ISEQU(1,1)", 6, ""}, {"ISGREATER(2,1)", 6, ""}, {"ISGANDEQU(1,1)", 6, ""},
        {"SORT(SJNUM,up)", 6, ""}, {"SORT(SJNUM,down)", 6, ""}, {"cot(1)", 6, ""},
        {"IsMod(1,2)", 6, ""},
        // A draw index with no loaded draw: empty fields.
        {"R1", 8, ""}, {"BLUE", 0, ""}, {"HZ", 8, "0"}, {"QZ", 8, "0"}, {"QB", 8, ""},
        {"C3YL", 8, ""}, {"SJNUM", 8, ""}, {"CFH(1,1)", 8, ""}, {"NUM(1,1)", 8, ""},
    };
    for (const DrawCase& c : cases)
        EXPECT_EQ(at(c.index, c.formula), QString::fromUtf8(c.expected)) << c.formula << " at " << c.index;
}

TEST_F(FormulaFunctionsTest, DrawNumberWithinItsYear)
{
    SharedState other;
    test::loadDraws(other, {QStringLiteral("2008001 01 02 03 04 05 06 07")});
    FormulaEvaluator e(other);
    other.current_draw_index = 1;
    EXPECT_EQ(e.EvaluateExpr(QStringLiteral("QZ")), QStringLiteral("1"));
    EXPECT_EQ(e.EvaluateExpr(QStringLiteral("QB&QS&QG")), QStringLiteral("001"));
    EXPECT_EQ(e.EvaluateExpr(QStringLiteral("ZSGS")), QStringLiteral("3"));  // 2, 3, 5
}

TEST_F(FormulaFunctionsTest, FunctionArgumentsAreEvaluatedWhereTheyShouldBe)
{
    // SUM evaluates its arguments (a prefix there moves the draw); ENDSUM does not.
    at(6, "SUM(PR1<1>,1,1)");
    EXPECT_EQ(state.current_draw_index, 5);
    at(6, "ENDSUM(PR1<1>,1,1)");
    EXPECT_EQ(state.current_draw_index, 6);
    EXPECT_EQ(at(6, "LEFT(PR6<1>,1)"), QStringLiteral("2"));  // R6 of draw 5 is 29
    EXPECT_EQ(state.current_draw_index, 5);
}

}  // namespace
}  // namespace xylp
