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
// - errors ("Too many )s in '", "Missing ')' in '", "语法错误") go to the error sink the owner
//   gives; the evaluation goes on after the first two, and a syntax error gives the empty text
//   at its level. No error stops the caller and nothing throws.
#pragma once

#include "core/formula_functions.h"
#include "core/formula_value.h"

#include <QHash>  // std::hash<QString>
#include <QString>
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

class FormulaEvaluator {
public:
    // Formulas nested deeper than this (parentheses, signs, operators) are refused as a syntax
    // error, so no text can exhaust the stack.
    static constexpr int kMaxDepth = 400;

    explicit FormulaEvaluator(SharedState& state, FormulaErrorSink sink = {});
    ~FormulaEvaluator();
    FormulaEvaluator(const FormulaEvaluator&) = delete;
    FormulaEvaluator& operator=(const FormulaEvaluator&) = delete;

    void setErrorSink(FormulaErrorSink sink) { sink_ = std::move(sink); }

    // Evaluates one formula at state.current_draw_index and gives its text.
    QString EvaluateExpr(const QString& text);
    // The same evaluation, giving the value (read it with lenient() for a number).
    FormulaValue evaluateValue(const QString& text);

    struct Node;

private:
    const Node& compiled(const QString& text);
    FormulaValue eval(const Node& node);
    void raise(const FormulaError& error) const;

    SharedState& state_;
    FormulaDraws draws_;
    FormulaErrorSink sink_;
    bool prefix_used_ = false;
    std::unordered_map<QString, std::unique_ptr<Node>> cache_;  // compiled formulas by text
    size_t cache_bytes_ = 0;
};

}  // namespace xylp
