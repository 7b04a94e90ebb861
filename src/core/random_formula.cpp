/*
 * Composes random formula texts in six shapes from a term table, operators and random numbers, and
 * fills the shared formula list with as many as the user asks for. sjgs checks the count and calls
 * SjFun once per formula with the state's generator. The text depends only on the shape and the
 * sequence of draws, so adding, removing or reordering a draw changes what the same sequence
 * produces.
 */
#include "core/random_formula.h"

#include "core/shared_state.h"

#include <array>
#include <cmath>

namespace xylp {

namespace {

// Terms, indexed from 0; the first five also serve as the short vocabulary.
constexpr std::array<const char*, 33> kTerms = {
    "0.61839387", "R1", "R2", "R3", "R4", "R5", "QZ", "HZ", "HWZ", "KD", "JZ",
    "AC", "MIN", "MAX", "DHH", "XHH", "JSH", "OSH", "CFH(1,1)", "WSH", "JHGS", "OHGS",
    "DHGS", "XHGS", "ZSGS", "JHLX", "OHLX", "JHH", "JHC", "WSZS", "C3YL", "C3YY(1,1)", "C3YE(1,1)"};
// SjFun treats index 1 as the minus sign, so "-" must stay in second place. The length has to
// match the % 5 there, as does that of kFunctionHeads.
constexpr std::array<const char*, 5> kOperators = {"+", "-", "*", "/", "^"};
constexpr std::array<const char*, 5> kFunctionHeads = {"Sin(", "Log(", "Cos(", "Tan(", "Atn("};

// Int(x) of a non-negative x.
long long wholeFloor(double x) { return static_cast<long long>(std::floor(x)); }

}  // namespace

QString SjFun(ProgramRandom& random, FormulaShape shape)
{
    return SjFun([&random] { return random.next(); }, shape);
}

QString SjFun(const std::function<double()>& r, FormulaShape shape)
{
    // Refused before the first draw, so an unknown shape leaves the generator where it was.
    if (shape < FormulaShape::Shape1 || shape > FormulaShape::Shape6) return {};

    // The source must give values from 0 to below 1, as a negative one would become a huge index.
    // A draw of 0.5 gives 50 % 33 = 17, the term "OSH".
    const size_t a = size_t(wholeFloor(r() * 100) % long(kTerms.size()));
    const size_t p = size_t(wholeFloor(r() * 10) % 5);
    const double r1 = r();
    const double r2 = r();
    // The product of two draws leans towards small values, so the first operators come up more
    // often: 0.5 and 0.5 give 2, which is "*".
    const size_t q = size_t(wholeFloor(r1 * r2 * 10) % 5);
    const size_t b = size_t(wholeFloor(r() * 100) % long(kTerms.size()));
    const size_t c = size_t(wholeFloor(r() * 100) % 5);

    const QString A = QLatin1String(kTerms[a]);
    const QString B = QLatin1String(kTerms[b]);
    const QString C = QLatin1String(kTerms[c]);
    const QString op1 = QLatin1String(kOperators[p]);
    const QString op2 = QLatin1String(kOperators[q]);
    // Both operators count, even in Shape4 and Shape5, which write only the first, so these can
    // carry "Abs(" around a plus.
    const bool minus = p == 1 || q == 1;
    // A fresh number 0..99, drawn when the text reaches it.
    auto N = [&r] { return QString::number(wholeFloor(r() * 100)); };

    QString f;
    switch (shape) {
    case FormulaShape::Shape1: {
        // These four factors are drawn ahead of the constants they scale down; moving them would
        // change the text for a given sequence.
        const double s1 = r();
        const double s2 = r();
        const double s3 = r();
        const double s4 = r();
        // The constants in text order, each from a fresh draw.
        f = QStringLiteral("(") + A + QStringLiteral("*") + QString::number(wholeFloor(r() * 10000000));
        f += QStringLiteral("+") + B + QStringLiteral("*") + QString::number(wholeFloor(r() * s1 * 10000000));
        f += QStringLiteral("+") + C + QStringLiteral("*") + QString::number(wholeFloor(r() * s2 * 1000000));
        f += QStringLiteral("+") + QString::number(wholeFloor(r() * s3 * s4 * 10000000));
        f += QStringLiteral(")*") + QString::number(wholeFloor(r() * 1000000));
        break;
    }
    case FormulaShape::Shape2:
        f = QStringLiteral("Abs(") + A + op1;
        f += N();
        f += op2 + B + QStringLiteral("&") + C + QStringLiteral(")");
        break;
    case FormulaShape::Shape3:
        f = A + op1;
        f += N();
        f += op2 + B;
        // With "R1", "-", 40, "+" and "HZ" this gives "Abs(R1-40+HZ)".
        if (minus) f = QStringLiteral("Abs(") + f + QStringLiteral(")");
        break;
    case FormulaShape::Shape4:
        f = QStringLiteral("(") + A + op1 + B + QStringLiteral(")^");
        // "Abs(" brings its own parenthesis, so the leading "(" is cut off: "(R1-HZ)^" becomes
        // "Abs(R1-HZ)^", with the exponent outside.
        if (minus) f = QStringLiteral("Abs(") + f.sliced(1);
        f += N();
        break;
    case FormulaShape::Shape5:
        f = A + op1;
        f += N();
        if (minus) f = QStringLiteral("Abs(") + f + QStringLiteral(")");
        break;
    case FormulaShape::Shape6:
        // Here p picks both the function and the operator, and q picks a second term instead of an
        // operator: p = 0, q = 2 and "HZ" with 40 give "Abs(Sin(HZ+R2)^40)".
        f = QStringLiteral("Abs(") + QLatin1String(kFunctionHeads[p]) + A + op1
            + QLatin1String(kTerms[q]) + QStringLiteral(")^");
        f += N();
        f += QStringLiteral(")");
        break;
    case FormulaShape::None:
        break;
    }
    return f;
}

RandomFormulaResult sjgs(SharedState& state, FormulaShape shape, const QString& countText)
{
    RandomFormulaResult result;
    const double wanted = readLenient(countText);
    // The negated range test also refuses a value that is not a number and keeps huge ones away
    // from the rounding. Halves go to the even neighbour, so 2.5 asks for 2 formulas and -0.5 for
    // none.
    if (!(wanted >= -0.5 && wanted <= kMaxRandomFormulaCount + 0.5)
        || roundHalfEven(wanted) < 0 || roundHalfEven(wanted) > kMaxRandomFormulaCount) {
        result.message = QStringLiteral("随机公式的个数应在0到%1之间").arg(kMaxRandomFormulaCount);
        return result;
    }
    const int count = int(roundHalfEven(wanted));
    result.formulas.reserve(count);
    for (int i = 1; i <= count; ++i) result.formulas.append(SjFun(state.random, shape));

    state.random_formula_count = count;
    // An empty entry 0 makes the stored formulas count from 1, while result.formulas counts from
    // 0. A refused count returns earlier and leaves the previous list in place.
    state.random_formula_list = QStringList{QString()} + result.formulas;
    result.ok = true;
    return result;
}

}  // namespace xylp
