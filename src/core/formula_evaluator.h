// The formula evaluator: one formula text becomes one text value at the draw
// `current_draw_index` of the shared state. Formulas are compiled once into a tree (kept in a
// cache by their text) and the tree is evaluated at each draw; the result is exactly what a
// fresh reading of the text gives.
//
// Entry points:
// - the workbench's formula box, its back-tests, the plan walk and the formula search:
//   set `state.current_draw_index`, then call EvaluateExpr(text) (or evaluateValue to read the
//   result as a number without printing it). A prefix form P...<n> moves the index back and
//   nothing restores it.
// - the formula condition of the reduction window: FormulaEvaluator(state, ticket) reads the
//   names of a ticket instead of a draw (R1..R6 its reds in ticket order, B1/BLUE its blue part,
//   HZ, MAX, MIN of its reds; the draw names without a ticket meaning give the empty text, and
//   ISODD/ISEVEN give "-1" for true). CFH and the prefix form read the history at
//   formula_draw_index, which the caller sets before every evaluation; check() tells before a
//   pass whether a formula can be read at all.
// - errors ("Too many )s in '", "Missing ')' in '", "语法错误") go to the error sink the owner
//   gives; the evaluation goes on after the first two, and a syntax error gives the empty text
//   at its level. No error stops the caller and nothing throws.
#pragma once

#include "core/formula_functions.h"
#include "core/formula_value.h"

#include <QHash>  // std::hash<QString>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

namespace xylp {

struct SharedState;

struct FormulaError {
    // The error numbers of the formula language (an object error base plus 1001, 1002, 1003).
    static constexpr std::uint32_t kTooManyClosing = 0x800403E9u;
    static constexpr std::uint32_t kMissingClosing = 0x800403EAu;
    static constexpr std::uint32_t kSyntax = 0x800403EBu;

    std::uint32_t number = 0;
    QString source;       // always "EvaluateExpr"
    QString description;  // e.g. "Missing ')' in '(R1+R2'"
};

using FormulaErrorSink = std::function<void(const FormulaError&)>;

// The ticket the formula condition evaluates over.
struct FormulaTicket {
    std::array<int, 6> reds{};
    double blue = 0;  // the blue part read leniently (several blues run together: 05 12 reads 512)
};

// What keeps a formula from being read: one of the language's three errors, or (over a ticket) a
// term that is no name, function or number.
struct FormulaCheck {
    bool error = false;
    bool unknownTerm = false;
    bool readable() const { return !error && !unknownTerm; }
};

class FormulaEvaluator {
public:
    // Formulas nested deeper than this (parentheses, signs, operators) are refused as a syntax
    // error, so no text can exhaust the stack.
    static constexpr int kMaxDepth = 400;

    explicit FormulaEvaluator(SharedState& state, FormulaErrorSink sink = {});
    // Over the ticket (read at every evaluation); the history at formula_draw_index.
    FormulaEvaluator(const SharedState& state, const FormulaTicket& ticket, FormulaErrorSink sink = {});
    ~FormulaEvaluator();
    FormulaEvaluator(const FormulaEvaluator&) = delete;
    FormulaEvaluator& operator=(const FormulaEvaluator&) = delete;

    void setErrorSink(FormulaErrorSink sink) { sink_ = std::move(sink); }

    // Evaluates one formula at state.current_draw_index and gives its text.
    QString EvaluateExpr(const QString& text);
    // The same evaluation, giving the value (read it with lenient() for a number).
    FormulaValue evaluateValue(const QString& text);
    // A formula compiled once to be evaluated many times without looking it up: valid until this
    // evaluator compiles another text.
    struct Node;
    const Node& compile(const QString& text) { return compiled(text); }
    FormulaValue evaluateValue(const Node& compiled)
    {
        prefix_used_ = false;
        return eval(compiled);
    }
    // Compiles the formula (once) and tells whether it can be read; evaluates nothing.
    FormulaCheck check(const QString& text);

    int formula_draw_index = 0;  // over a ticket: where CFH and the prefix form read the history

private:
    const Node& compiled(const QString& text);
    FormulaValue eval(const Node& node);
    void raise(const FormulaError& error) const;

    const FormulaTicket* ticket_ = nullptr;  // set: the names read this ticket
    int* draw_index_;                         // current_draw_index, or formula_draw_index
    FormulaDraws draws_;
    FormulaErrorSink sink_;
    bool prefix_used_ = false;
    std::unordered_map<QString, std::unique_ptr<Node>> cache_;  // compiled formulas by text
    size_t cache_bytes_ = 0;
};

}  // namespace xylp
