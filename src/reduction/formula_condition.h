// The formula condition gs_1 (公式1, Text45 "R1+R2+R3=20,21"): the expression before the first
// "=" is evaluated over each ticket by the formula language's own evaluator (compiled once per
// pass), and the ticket passes when one of the values between the first and a second "=" (split
// at ",") equals the result, both read leniently (an empty result reads 0). With 容错 a failing
// ticket still passes with chance 1/10, one draw of the program's random source each.
// Before the pass, a text without "=" or a formula that cannot be read refuses the pass.
#pragma once

#include "reduction/filter_tests.h"

#include <QString>

namespace xylp {

// Why the pass must not run with this condition (the message to show), or empty.
QString formulaConditionRefusal(const FormulaCondition& c, const SharedState& state);

// Test 20: nothing when 公式1 is not ticked or Text45 is empty.
std::unique_ptr<PreparedFilterTest> prepareFormulaTest(const ConditionSet& c, const SharedState& state);

// Evaluations of the formula condition since the program started (a seam for tests).
long long formulaConditionEvaluations();

}  // namespace xylp
