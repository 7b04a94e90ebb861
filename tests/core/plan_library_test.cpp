// The shipped plan formula library: every formula after the title line is one term of the
// formula language without blanks and gives a number at each of the newest draws of the shipped
// history, and a search over it finishes with a rate for every formula.
#include "core/formula_evaluator.h"
#include "core/formula_search.h"
#include "core/plan_storage.h"
#include "core/shared_state.h"
#include "support/shipped_history.h"
#include "support/temp_program.h"

#include <gtest/gtest.h>

namespace xylp {
namespace {

TEST(PlanLibraryTest, ShippedFormulasGiveNumbersAtTheNewestDraws)
{
    test::TempProgramFolder folder(true);
    SharedState state;
    test::loadShippedHistory(state, folder.path(), QStringLiteral("500"));
    ASSERT_GT(state.last_draw_index, 40);
    QString error;
    ASSERT_TRUE(GSK1(state, &error)) << error.toStdString();
    ASSERT_GE(state.Gs_Gs, 100);

    FormulaEvaluator evaluator(state);
    for (int n = 1; n < state.Gs_Gs; ++n) {
        const QString formula = state.formula_library[n];
        ASSERT_FALSE(formula.isEmpty()) << "line " << n + 1;
        for (int d = state.last_draw_index - 31; d <= state.last_draw_index; ++d) {
            state.current_draw_index = d;
            EXPECT_TRUE(evaluator.evaluateValue(formula).strict().has_value())
                << formula.toStdString() << " at draw " << d;
        }
    }

    state.shape_count_1 = 30;
    PlanSettings settings;
    FormulaSearch search(state, evaluator, settings, state.last_draw_index - 30, state.formula_library, state.Gs_Gs);
    search.run();
    for (int n = 1; n < state.Gs_Gs; ++n) EXPECT_GT(search.stats()[size_t(n)].plans, 0) << n;
}

}  // namespace
}  // namespace xylp
