// The random formula generator: the shapes from scripted draws, the fixed seed, the list fill.
#include "core/random_formula.h"

#include "core/formula_evaluator.h"
#include "core/formula_fixture.h"
#include "core/shared_state.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace xylp {
namespace {

// Hands out the given numbers in order and counts how many were taken.
struct Script {
    std::vector<double> values;
    size_t taken = 0;
    std::function<double()> source()
    {
        return [this] { return taken < values.size() ? values[taken++] : 0.0; };
    }
};

struct ShapeCase {
    FormulaShape shape;
    std::vector<double> draws;  // a, p, q (two draws), b, c, then what the shape draws
    const char* expected;
};

TEST(FormulaRandomTest, ShapesFromScriptedDraws)
{
    // Index choices: Int(r*100) mod 33 for terms, Int(r*10) mod 5 for op1, Int(r*r'*10) mod 5
    // for op2, Int(r*100) mod 5 for the third term. Values sit mid-step to stay clear of rounding.
    const ShapeCase cases[] = {
        // JHGS (20), "*" (2), "+" (0.1 * 0.5), R2 (2), R1 (1), N 57.
        {FormulaShape::Shape2, {0.205, 0.25, 0.1, 0.5, 0.025, 0.015, 0.575}, "Abs(JHGS*57+R2&R1)"},
        // HZ (7), "*", "+", AC (11), N 12.
        {FormulaShape::Shape4, {0.075, 0.25, 0.1, 0.5, 0.115, 0.005, 0.125}, "(HZ*AC)^12"},
        {FormulaShape::Shape4, {0.075, 0.15, 0.1, 0.5, 0.115, 0.005, 0.125}, "Abs(HZ-AC)^12"},
        // Sin goes with "+" (p 0); the inner term is T[q] with q 1 (0.5 * 0.3 * 10 = 1.5).
        {FormulaShape::Shape6, {0.035, 0.05, 0.5, 0.3, 0.005, 0.005, 0.575}, "Abs(Sin(R3+R1)^57)"},
        {FormulaShape::Shape5, {0.075, 0.25, 0.1, 0.5, 0.005, 0.005, 0.125}, "HZ*12"},
        {FormulaShape::Shape5, {0.075, 0.15, 0.1, 0.5, 0.005, 0.005, 0.125}, "Abs(HZ-12)"},
        // op2 "-" alone also asks for the minus form, though shape 5 does not show op2.
        {FormulaShape::Shape5, {0.075, 0.25, 0.5, 0.3, 0.005, 0.005, 0.125}, "Abs(HZ*12)"},
        // KD (9), "/" (3), "+", R5 (5), N 40.
        {FormulaShape::Shape3, {0.095, 0.35, 0.1, 0.5, 0.055, 0.005, 0.405}, "KD/40+R5"},
        {FormulaShape::Shape3, {0.095, 0.15, 0.1, 0.5, 0.055, 0.005, 0.405}, "Abs(KD-40+R5)"},
        {FormulaShape::Shape3, {0.095, 0.35, 0.5, 0.3, 0.055, 0.005, 0.405}, "Abs(KD/40-R5)"},
        // R1, R2, R3 (c 3); s1 .. s4 = 0.5, 0.25, 0.5, 0.5; then K1 .. K5.
        {FormulaShape::Shape1,
         {0.015, 0.05, 0.1, 0.5, 0.025, 0.035, 0.5, 0.25, 0.5, 0.5, 0.12345675, 0.4000001, 0.8000002,
          0.5000002, 0.0000425},
         "(R1*1234567+R2*2000000+R3*200000+1250000)*42"},
        // The first term's index wraps: Int(0.995 * 100) = 99, 99 mod 33 = 0.
        {FormulaShape::Shape5, {0.995, 0.05, 0.1, 0.5, 0.005, 0.005, 0.995}, "0.61839387+99"},
    };
    for (const ShapeCase& c : cases) {
        Script script{c.draws};
        EXPECT_EQ(SjFun(script.source(), c.shape), QString::fromUtf8(c.expected)) << c.expected;
        EXPECT_EQ(script.taken, c.draws.size()) << c.expected;
    }

    Script none{{0.5, 0.5}};
    EXPECT_EQ(SjFun(none.source(), FormulaShape::None), QString());
    EXPECT_EQ(none.taken, 0u);
}

const QString kTermPattern = QStringLiteral(
    R"((?:0\.61839387|R[1-5]|QZ|HZ|HWZ|KD|JZ|AC|MIN|MAX|DHH|XHH|JSH|OSH|CFH\(1,1\)|WSH|JHGS|OHGS|)"
    R"(DHGS|XHGS|ZSGS|JHLX|OHLX|JHH|JHC|WSZS|C3YL|C3YY\(1,1\)|C3YE\(1,1\)))");
const QString kShortTermPattern = QStringLiteral(R"((?:0\.61839387|R[1-4]))");

TEST(FormulaRandomTest, GeneratedFormulasKeepTheirShape)
{
    ProgramRandom random;
    const QRegularExpression shape5(QStringLiteral("^(Abs\\()?%1([-+*/^])(\\d{1,2})(\\)?)$").arg(kTermPattern));
    const QRegularExpression shape2(
        QStringLiteral("^Abs\\(%1[-+*/^]\\d{1,2}[-+*/^]%1&%2\\)$").arg(kTermPattern, kShortTermPattern));
    const QRegularExpression shape6(QStringLiteral("^Abs\\((Sin|Log|Cos|Tan|Atn)\\(%1([-+*/^])%2\\)\\^\\d{1,2}\\)$")
                                        .arg(kTermPattern, kShortTermPattern));
    int wrappedWithoutMinus = 0;
    for (int i = 0; i < 2000; ++i) {
        const QString f5 = SjFun(random, FormulaShape::Shape5);
        const auto m = shape5.match(f5);
        ASSERT_TRUE(m.hasMatch()) << f5.toStdString();
        const bool wrapped = !m.captured(1).isEmpty();
        EXPECT_EQ(wrapped, !m.captured(4).isEmpty()) << f5.toStdString();
        if (m.captured(2) == u"-") {
            EXPECT_TRUE(wrapped) << f5.toStdString();
        }
        if (wrapped && m.captured(2) != u"-") ++wrappedWithoutMinus;

        const QString f2 = SjFun(random, FormulaShape::Shape2);
        EXPECT_TRUE(shape2.match(f2).hasMatch()) << f2.toStdString();

        const QString f6 = SjFun(random, FormulaShape::Shape6);
        const auto m6 = shape6.match(f6);
        ASSERT_TRUE(m6.hasMatch()) << f6.toStdString();
        const int head = QStringList{"Sin", "Log", "Cos", "Tan", "Atn"}.indexOf(m6.captured(1));
        EXPECT_EQ(QStringLiteral("+-*/^").indexOf(m6.captured(2)), head) << f6.toStdString();
    }
    EXPECT_GT(wrappedWithoutMinus, 0);  // the second operator alone asked for the minus form
}

TEST(FormulaRandomTest, SameSeedSameListOnEveryStart)
{
    SharedState first, second;
    const RandomFormulaResult a = sjgs(first, kDefaultFormulaShape, QStringLiteral("500"));
    const RandomFormulaResult b = sjgs(second, kDefaultFormulaShape, QStringLiteral("500"));
    ASSERT_TRUE(a.ok);
    EXPECT_EQ(a.formulas.size(), 500);
    EXPECT_EQ(a.formulas, b.formulas);
    EXPECT_EQ(first.random_formula_count, 500);
    ASSERT_EQ(first.random_formula_list.size(), 501);
    EXPECT_TRUE(first.random_formula_list[0].isEmpty());
    EXPECT_EQ(first.random_formula_list.mid(1), a.formulas);

    // The source goes on: the next list differs, and every formula evaluates without harm.
    const RandomFormulaResult c = sjgs(first, FormulaShape::Shape1, QStringLiteral("50"));
    EXPECT_NE(c.formulas, a.formulas.mid(0, 50));
    test::loadDraws(first, test::formulaDraws());
    FormulaEvaluator evaluator(first);
    for (const QString& f : a.formulas + c.formulas) {
        first.current_draw_index = 7;
        evaluator.EvaluateExpr(f);
        EXPECT_GE(first.current_draw_index, 1);
    }
}

struct CountCase {
    const char* text;
    bool ok;
    int count;
};

TEST(FormulaRandomTest, CountBox)
{
    const CountCase cases[] = {
        {"0", true, 0}, {"", true, 0}, {"abc", true, 0}, {"3", true, 3}, {" 12x", true, 12},
        {"2.5", true, 2}, {"-1", false, 0}, {"100001", false, 0}, {"1e9", false, 0},
    };
    for (const CountCase& c : cases) {
        SharedState state;
        sjgs(state, kDefaultFormulaShape, QStringLiteral("4"));
        const RandomFormulaResult r = sjgs(state, kDefaultFormulaShape, QString::fromUtf8(c.text));
        EXPECT_EQ(r.ok, c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(r.formulas.size(), c.count) << c.text;
            EXPECT_EQ(state.random_formula_count, c.count) << c.text;
            EXPECT_EQ(state.random_formula_list.size(), c.count + 1) << c.text;
        } else {
            EXPECT_FALSE(r.message.isEmpty()) << c.text;
            EXPECT_EQ(state.random_formula_count, 4) << c.text;  // the earlier list stays
            EXPECT_EQ(state.random_formula_list.size(), 5) << c.text;
        }
    }
}

}  // namespace
}  // namespace xylp
