// The formula evaluator: operator ranks and order, signs, parentheses, standard functions,
// number texts, arithmetic failures, the prefix form and the three errors.
#include "core/formula_evaluator.h"

#include "core/formula_fixture.h"

#include <gtest/gtest.h>

namespace xylp {
namespace {

class FormulaEvaluatorTest : public ::testing::Test {
protected:
    FormulaEvaluatorTest()
        : evaluator(state, [this](const FormulaError& e) { errors.push_back(e); })
    {
        test::loadDraws(state, test::formulaDraws());
    }

    QString at(int index, const QString& formula)
    {
        state.current_draw_index = index;
        return evaluator.EvaluateExpr(formula);
    }

    QStringList descriptions() const
    {
        QStringList out;
        for (const FormulaError& e : errors) out << e.description;
        return out;
    }

    SharedState state;
    std::vector<FormulaError> errors;
    FormulaEvaluator evaluator;
};

struct ValueCase {
    const char* formula;
    int index;
    const char* expected;
};

TEST_F(FormulaEvaluatorTest, ValuesWithoutErrors)
{
    // Draw 6: 03 07 12 20 25 33 + 09; draw 7: 03 12 17 22 24 31 + 01.
    const ValueCase cases[] = {
        // Ranks, left association, signs.
        {"10-4-3", 6, "3"}, {"2^3^2", 6, "64"}, {"2*-3", 6, "-6"}, {"2^-1", 6, "0.5"},
        {"-2^2", 6, "4"}, {"+5", 6, "5"}, {"2+3*4", 6, "14"}, {"(2+3)*4", 6, "20"},
        {"8/4/2", 6, "1"}, {"2*3%4", 6, "2"}, {"1+2&3", 6, "24"}, {"--5", 6, "5"},
        {" 5 - 3 ", 6, "2"}, {"5 * - 3", 6, "-15"},
        // Remainder: rounded operands, sign of the left one.
        {"7%3", 6, "1"}, {"-7%3", 6, "-1"}, {"7.5%2", 6, "0"}, {"5%", 6, ""},
        // Joining texts.
        {"5&", 6, "5"}, {"R1&R2", 7, "312"}, {"(HZ%10)&KD", 6, "030"},
        // Terms.
        {"(R1)", 6, "3"}, {"R 1", 6, ""}, {"-R1", 6, "-3"}, {"-C3YL", 6, ""}, {"XYZ", 6, ""},
        {"007", 6, "7"}, {"3.50", 6, "3.5"}, {"R1", 8, ""}, {"R1", 0, ""},
        // Standard functions, any case.
        {"abs(R1-R6)", 6, "30"}, {"ABS(R1-R6)", 6, "30"}, {"int(7/2)", 6, "3"},
        {"int(-7/2)", 6, "-4"}, {"Int(7/2)", 6, "3"}, {"ln(1)", 6, "0"}, {"sqr(16)", 6, "4"},
        {"cos(0)", 6, "1"}, {"Atn(1)", 6, ""},
        // Failed arithmetic gives the empty text, which an enclosing operator reads as 0.
        {"sqr(-1)", 6, ""}, {"log(0)", 6, ""}, {"ln(0)", 6, ""}, {"R1/0", 6, ""},
        {"R1+R2/0", 6, "3"}, {"0^-1", 6, ""}, {"(-8)^(1/3)", 6, ""}, {"10^400", 6, ""},
        {"MOD(3,0)", 6, ""},
        // Every intermediate value is its text: 15 significant digits, exponent form.
        {"1/3", 6, "0.333333333333333"}, {"1/3*3", 6, "0.999999999999999"},
        {"10^16", 6, "1E+16"}, {"1/100000", 6, "1E-05"}, {"0.1+0.2", 6, "0.3"},
    };
    for (const ValueCase& c : cases) {
        errors.clear();
        EXPECT_EQ(at(c.index, QString::fromUtf8(c.formula)), QString::fromUtf8(c.expected))
            << c.formula << " at draw " << c.index;
        EXPECT_TRUE(errors.empty()) << c.formula << ": " << descriptions().join(u'|').toStdString();
    }
}

struct ErrorCase {
    const char* formula;
    const char* expected;
    std::vector<const char*> descriptions;  // in the order raised
};

TEST_F(FormulaEvaluatorTest, ErrorsAreReportedAndEvaluationGoesOn)
{
    const ErrorCase cases[] = {
        {"2*/3", "", {"语法错误2*/3'"}},
        {"*3", "", {"语法错误*3'"}},
        {"5+", "", {"语法错误5+'"}},
        {"%5", "", {"语法错误%5'"}},
        {"&5", "", {"语法错误&5'"}},
        {"5&&", "", {"语法错误5&&'"}},
        {"1+(2*/3)", "1", {"语法错误2*/3'"}},
        {"(R1+R2", "", {"Missing ')' in '(R1+R2'"}},
        // The expression of a prefix form is evaluated upper-cased.
        {"P(r1+r2<1>", "", {"Missing ')' in 'P(r1+r2<1>'", "Missing ')' in '(R1+R2'"}},
        // The right operand R2) fails too, so the sum is R1's value.
        {"R1+R2)", "3",
         {"Too many )s in 'R1+R2)'", "Missing ')' in 'R1+R2)'", "Too many )s in 'R2)'",
          "Missing ')' in 'R2)'"}},
    };
    for (const ErrorCase& c : cases) {
        errors.clear();
        EXPECT_EQ(at(6, QString::fromUtf8(c.formula)), QString::fromUtf8(c.expected)) << c.formula;
        QStringList expected;
        for (const char* d : c.descriptions) expected << QString::fromUtf8(d);
        EXPECT_EQ(descriptions(), expected) << c.formula;
    }

    errors.clear();
    at(6, QStringLiteral("R1)+(R2"));
    ASSERT_EQ(errors.size(), 1u);  // the negative depth comes back to 0: no missing ")"
    EXPECT_EQ(errors[0].number, FormulaError::kTooManyClosing);
    EXPECT_EQ(errors[0].source, QStringLiteral("EvaluateExpr"));
    errors.clear();
    at(6, QStringLiteral("(1"));
    at(6, QStringLiteral("1*"));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].number, FormulaError::kMissingClosing);
    EXPECT_EQ(errors[1].number, FormulaError::kSyntax);
}

struct PrefixCase {
    const char* formula;
    const char* expected;
    int indexAfter;
};

TEST_F(FormulaEvaluatorTest, PrefixMovesTheDrawAndStaysMoved)
{
    // From draw 5 (01 07 ...); draw 4 has 04 10, draw 3 has 05 06, draw 1 has 01.
    const PrefixCase cases[] = {
        {"PR1<2>", "5", 3},
        {"PR1<9>", "1", 1},
        {"P(R1+R2)<1>", "14", 4},
        {"PR1+R2<1>", "0", 5},       // split at "+": neither side is a prefix form
        {"R1-PR1<1>", "0", 4},       // the right side moves the draw for the left one too
        {"PR1<1>-R1", "3", 4},       // R1 is read first, at draw 5
        {"PR1<1>+PR2<2>", "6", 3},   // only the first prefix evaluated (the right one) counts
        {"pr1<1>", "4", 4},
        {"PR1<1", "1", 5},           // no ">": the count is 0
        {"PI", "", 5},
    };
    for (const PrefixCase& c : cases) {
        EXPECT_EQ(at(5, QString::fromUtf8(c.formula)), QString::fromUtf8(c.expected)) << c.formula;
        EXPECT_EQ(state.current_draw_index, c.indexAfter) << c.formula;
    }

    // Each top-level evaluation may move the draw again.
    state.current_draw_index = 5;
    EXPECT_EQ(evaluator.EvaluateExpr(QStringLiteral("PR1<1>")), QStringLiteral("4"));
    EXPECT_EQ(evaluator.EvaluateExpr(QStringLiteral("PR1<1>")), QStringLiteral("5"));
    EXPECT_EQ(state.current_draw_index, 3);
}

TEST_F(FormulaEvaluatorTest, RepeatedEvaluationsGiveTheSameValueAndErrors)
{
    for (int round = 0; round < 3; ++round) {
        errors.clear();
        EXPECT_EQ(at(6, QStringLiteral("R1+R2)")), QStringLiteral("3"));
        EXPECT_EQ(errors.size(), 4u);
        for (int d = 1; d <= 7; ++d)
            EXPECT_EQ(at(d, QStringLiteral("R6-R1")), at(d, QStringLiteral("KD")));
    }
}

TEST_F(FormulaEvaluatorTest, DeepNestingIsRefusedWithoutCrashing)
{
    auto nested = [](int depth) {
        return QString(depth, u'(') + QStringLiteral("R1") + QString(depth, u')');
    };
    EXPECT_EQ(at(6, nested(100)), QStringLiteral("3"));
    EXPECT_TRUE(errors.empty());

    EXPECT_EQ(at(6, nested(20000)), QString());
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back().number, FormulaError::kSyntax);

    errors.clear();
    EXPECT_EQ(at(6, QString(20000, u'-') + u'5'), QString());
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace xylp
