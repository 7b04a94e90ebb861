/*
 * Judges a ticket by a formula whose result must equal one of a list of values. The refusal check
 * runs before the pass and builds an evaluator of its own just to examine the expression.
 * Preparation then compiles the expression once and sorts the accepted values, so that a ticket
 * costs one evaluation and one binary search. The ticket reaches the evaluator through a shared
 * member that is overwritten before each evaluation.
 */
#include "reduction/formula_condition.h"

#include "core/formula_evaluator.h"
#include "reduction/condition_text.h"

#include <QByteArrayView>
#include <algorithm>
#include <cmath>
#include <atomic>
#include <vector>

namespace xylp {

namespace {

std::atomic<long long> evaluations{0};

// "R1+R2+R3=20,21" gives "R1+R2+R3"; a text without "=" comes back whole.
QString expressionOf(const QString& text) { return text.section(u'=', 0, 0); }

// A ticket's blue part read leniently: blanks between digits are skipped (05 12 reads 512).
double blueValue(QByteArrayView blue)
{
    long long v = 0;
    int digits = 0;
    for (char c : blue) {
        if (c == ' ') continue;
        // Any other character, or a sixteenth digit, hands the whole text to the lenient reader;
        // up to fifteen digits fit both the long long and a double exactly. A blue part without
        // digits reads 0.
        if (c < '0' || c > '9' || ++digits > 15) return readLenient(QString::fromLatin1(blue));
        v = v * 10 + (c - '0');
    }
    return double(v);
}

class FormulaConditionTest : public PreparedFilterTest {
public:
    FormulaConditionTest(const FormulaCondition& c, const SharedState& state)
        : evaluator_(state, ticket_), expression_(evaluator_.compile(expressionOf(c.text))),
          start_(state.last_draw_index), random_(c.tolerance ? c.random : nullptr)
    {
        // Sorted once to be searched per ticket; a value that is no number equals nothing.
        for (const QString& v : splitPieces(c.text.section(u'=', 1, 1), u','))
            if (const double d = readLenient(v); !std::isnan(d)) values_.push_back(d);
        std::sort(values_.begin(), values_.end());
    }
    // Counted here and added once: workers adding to the shared count per ticket slow each other.
    ~FormulaConditionTest() override { evaluations.fetch_add(evaluated_, std::memory_order_relaxed); }

    // Const, yet it writes the mutable ticket, evaluator and counter, so one instance must not be
    // used by two threads at once. The draw index is set again for each ticket so that every
    // evaluation starts from the same draw.
    bool passes(const FilterTicket& t) const override
    {
        ticket_.reds = t.reds;
        ticket_.blue = blueValue(t.blue);
        evaluator_.formula_draw_index = start_;
        ++evaluated_;
        const double r = evaluator_.evaluateValue(expression_).lenient();
        return !std::isnan(r) && std::binary_search(values_.begin(), values_.end(), r);
    }
    // Without tolerance random_ is null and no number is drawn, so the random sequence advances
    // only for tickets that failed under tolerance.
    bool rescues() const override { return random_ && random_->next() * 10 < 1; }

private:
    // The order of these members matters: the evaluator is built on ticket_, and expression_
    // refers to what evaluator_ compiled, so each must be initialised after the one before it.
    mutable FormulaTicket ticket_;
    mutable FormulaEvaluator evaluator_;
    const FormulaEvaluator::Node& expression_;  // compiled once; this evaluator compiles nothing else
    std::vector<double> values_;  // ascending
    int start_;
    ProgramRandom* random_;
    mutable long long evaluated_ = 0;
};

}  // namespace

QString formulaConditionRefusal(const FormulaCondition& c, const SharedState& state)
{
    if (!c.ticked || c.text.isEmpty()) return {};
    if (!c.text.contains(u'=')) return QStringLiteral("公式条件中没有“=”号，没有缩水：") + c.text;
    FormulaTicket ticket;
    FormulaEvaluator evaluator(state, ticket);
    const QString expression = expressionOf(c.text);
    const FormulaCheck check = evaluator.check(expression);
    // An error always refuses; an unknown term is let through when BB occurs anywhere in the text,
    // even behind the "=".
    if (check.error || (check.unknownTerm && !c.text.contains(QStringLiteral("BB"))))
        return QStringLiteral("公式无法识别，没有缩水：") + expression;
    return {};
}

std::unique_ptr<PreparedFilterTest> prepareFormulaTest(const ConditionSet& c, const SharedState& state)
{
    if (!c.formula.ticked || c.formula.text.isEmpty()) return nullptr;
    return std::make_unique<FormulaConditionTest>(c.formula, state);
}

long long formulaConditionEvaluations() { return evaluations.load(); }

}  // namespace xylp
