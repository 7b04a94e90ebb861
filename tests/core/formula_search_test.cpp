// The formula search: runs of hits and misses, the statistics grid rows, which formula numbers a
// search covers and what each formula's walk counts.
#include "core/formula_search.h"

#include "core/formula_evaluator.h"
#include "core/plan_fixture.h"

#include <gtest/gtest.h>

namespace xylp {
namespace {

TEST(FormulaStatsTest, RunsOfHitsAndMisses)
{
    const struct {
        const char* outcomes;  // h = hit, m = miss, in walk order
        FormulaStats expected;  // plans, hits, misses, current/longest miss run, current/longest hit run
    } cases[] = {
        {"hmhm", {4, 2, 2, 1, 1, 0, 1}},
        {"", {0, 0, 0, 0, 0, 0, 0}},
        {"hhhmh", {5, 4, 1, 0, 1, 1, 3}},
        {"mmmhmm", {6, 1, 5, 2, 3, 0, 1}},
        {"hhhhhhmmmm", {10, 6, 4, 4, 4, 0, 6}},
    };
    for (const auto& c : cases) {
        FormulaStats s;
        for (const char* p = c.outcomes; *p; ++p) s.add(*p == 'h');
        const FormulaStats& e = c.expected;
        EXPECT_EQ(std::tie(s.plans, s.hits, s.misses, s.currentMissRun, s.longestMissRun, s.currentHitRun,
                           s.longestHitRun),
                  std::tie(e.plans, e.hits, e.misses, e.currentMissRun, e.longestMissRun, e.currentHitRun,
                           e.longestHitRun))
            << c.outcomes;
    }
}

TEST(FormulaStatsTest, GridRowShowsHitsUnderPlanCount)
{
    FormulaStats s;
    for (int i = 0; i < 6; ++i) s.add(true);
    for (int i = 0; i < 4; ++i) s.add(false);
    const auto row = searchGridRow(7, s);
    const std::array<QString, 8> expected = {"7", "60.0%", "4", "6", "4", "4", "0", "6"};
    EXPECT_EQ(row, expected);
    EXPECT_EQ(searchGridRow(3, FormulaStats())[1], QString());  // no completed plan: no rate
    EXPECT_EQ(searchGridHeaders()[3], QStringLiteral("计划数"));
    EXPECT_EQ(searchGridWidths()[0], 500);
}

class FormulaSearchTest : public ::testing::Test {
protected:
    FormulaSearchTest()
    {
        // Draws 1..8: 07 drawn in 5 and 7, 08 in 5, 6 and 8, 09 in 6. With chase 1 every draw
        // from the start is one plan of its own.
        test::loadPlanDraws(state, 8, [](int k) {
            std::vector<int> reds{1, 2, 3, 4, 5, 6};
            if (k == 5 || k == 7) reds[0] = 7;
            if (k == 5 || k == 6 || k == 8) reds[1] = 8;
            if (k == 6) reds[2] = 9;
            return reds;
        });
        settings.kind = PlanKind::Banker;
        settings.count = 1;
        settings.chase = 1;
    }
    SharedState state;
    FormulaEvaluator evaluator{state};
    PlanSettings settings;
};

TEST_F(FormulaSearchTest, EveryFormulaButTheFirstLineIsWalked)
{
    // A five-line library: formulas 1..4 are searched, line 1 never.
    const QStringList library = {"8", "7", "8", "9", "XYZ"};
    FormulaSearch search(state, evaluator, settings, 5, library, int(library.size()));
    EXPECT_EQ(search.next(), 1);
    int steps = 0;
    while (!search.done()) {
        search.step();
        ++steps;
    }
    EXPECT_EQ(steps, 4);
    const auto& stats = search.stats();
    ASSERT_EQ(stats.size(), 6u);
    EXPECT_EQ(stats[0].plans, 0);
    // Draws 5..8 chased one by one: rates 50%, 75%, 25%; "XYZ" plans the default 01, which 07
    // replaces in draws 5 and 7.
    const int hits[] = {0, 2, 3, 1, 2};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(stats[size_t(i)].plans, 4) << i;
        EXPECT_EQ(stats[size_t(i)].hits, hits[i]) << i;
    }
    EXPECT_EQ(rateText(stats[1].hits, stats[1].plans), QStringLiteral("50.0%"));
    EXPECT_EQ(rateText(stats[2].hits, stats[2].plans), QStringLiteral("75.0%"));
    EXPECT_EQ(rateText(stats[3].hits, stats[3].plans), QStringLiteral("25.0%"));
}

TEST_F(FormulaSearchTest, SmallLibrariesListsPastTheEndAndNoStart)
{
    const struct {
        QStringList formulas;
        int count;
        int start;
        int steps;
        int plansOfLast;  // plans of formula count - 1
    } cases[] = {
        {{"7"}, 1, 5, 0, 0},                   // one line: nothing searched
        {{}, 0, 5, 0, 0},                      // no library at all
        {{"", "7", "8"}, 5, 5, 4, 0},          // numbers 3, 4 lie past the list's end
        {{"", "7", "8"}, 3, 0, 2, 0},          // no start draw: no plans
        {{"", "7", "8"}, 3, 8, 2, 1},          // start at the newest draw: one plan each
    };
    for (const auto& c : cases) {
        FormulaSearch search(state, evaluator, settings, c.start, c.formulas, c.count);
        int steps = 0;
        while (!search.done()) {
            search.step();
            ++steps;
        }
        EXPECT_EQ(steps, c.steps);
        ASSERT_EQ(search.stats().size(), size_t(c.count) + 1);
        if (c.count > 1) { EXPECT_EQ(search.stats()[size_t(c.count - 1)].plans, c.plansOfLast); }
    }
}

}  // namespace
}  // namespace xylp
