// The scoring rules on small fixtures: each rule of the curve adds its weight on a curve made for
// it and nothing on its near miss; the absence bonus, the switched-off rules, rule 1's window and
// its omission limit; on the shipped history the filled curve makes the curve rules score.
#include "core/current_omission.h"
#include "core/draw_loader.h"
#include "number_history.h"
#include "numbers/scoring_rules.h"
#include "support/shipped_history.h"

#include <functional>
#include <gtest/gtest.h>

namespace xylp {
namespace {

constexpr int kFlat = 17;

struct ScoringFixture {
    explicit ScoringFixture(const std::vector<test::Draw>& draws)
    {
        test::loadDraws(state, folder, draws);
        computeCurrentOmission(state);
        state.score_weights.fill(0);
    }
    // Every number at kFlat over the analysis window.
    ScoreCurve flatCurve() const
    {
        ScoreCurve c(state.draw_count + 2, 33, state.first_draw_index, state.last_draw_index);
        for (int d = state.first_draw_index; d <= state.last_draw_index; ++d)
            for (int n = 1; n <= 33; ++n) c.set(d, n, kFlat);
        return c;
    }
    double score(const ScoreCurve& c, int n) const { return GlFx(state, c)[size_t(n)].value(); }

    test::TempProgramFolder folder;
    SharedState state;
};

// A curve for number n: (offset from L, value) pairs over the flat curve.
using Points = std::vector<std::pair<int, double>>;

struct CurveRuleCase {
    const char* name;
    int rule;
    Points holds;     // the rule holds
    Points nearMiss;  // the same shape one step short
};

TEST(ScoringRules, EachCurveRuleAddsItsWeightOnItsCurveAndNothingOnItsNearMiss)
{
    const std::vector<CurveRuleCase> cases = {
        {"3 above the recent top", 3, {{0, 10}}, {{0, 12}, {-5, 12}}},
        {"4 previous above the top", 4, {{-1, 10}}, {{-1, 10}, {-13, 10}}},
        {"5 new bottom then falls", 5, {{-1, 10}, {0, 12}}, {{-1, 10}, {0, 9}}},
        {"6 double top", 6, {{-3, 5}, {-7, 5}, {0, 16}}, {{-3, 5}, {0, 16}}},
        {"7 fall after four equal", 7, {{0, 20}}, {{0, 20}, {-3, 16}}},
        {"7 fall one draw earlier", 7, {{-1, 20}, {0, 20}}, {{-1, 20}, {0, 20}, {-4, 16}}},
        {"8 falls to the bottom", 8, {{0, 25}, {-5, 25}}, {{0, 25}}},
        {"9 falls to the second bottom", 9, {{-4, 26}, {0, 25}, {-6, 25}}, {{-4, 26}, {0, 25}}},
    };
    // Every number drawn often, so no absence bonus blurs the scores.
    ScoringFixture f(test::rotatingDraws(60));
    const int L = f.state.last_draw_index, n = 5;
    for (const CurveRuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        f.state.score_weights.fill(0);
        f.state.score_weights[size_t(c.rule)] = 3;
        auto curveWith = [&](const Points& points) {
            ScoreCurve curve = f.flatCurve();
            for (auto [offset, value] : points) curve.set(L + offset, n, value);
            return curve;
        };
        const double base = f.score(f.flatCurve(), n);
        EXPECT_EQ(f.score(curveWith(c.holds), n) - base, 3);
        EXPECT_EQ(f.score(curveWith(c.nearMiss), n) - base, 0);
        // Another number's curve is not read.
        EXPECT_EQ(f.score(curveWith(c.holds), n + 1), f.score(f.flatCurve(), n + 1));
    }
}

TEST(ScoringRules, TheAbsenceBonusIsTwentyOnTopOfTheRules)
{
    // Numbers 2 and 9 stay away from the ten newest draws.
    ScoringFixture f(test::concatDraws(test::rotatingDraws(50), test::rotatingDraws(10, {2, 9})));
    // With every weight 0 only the bonus remains.
    const NumberScores zero = GlFx(f.state, f.flatCurve());
    for (int n = 1; n <= 33; ++n) EXPECT_EQ(zero[size_t(n)].value(), n == 2 || n == 9 ? 20 : 0) << n;
    // A rule that holds for an absent number adds to the bonus.
    f.state.score_weights[3] = 4;
    ScoreCurve c = f.flatCurve();
    c.set(f.state.last_draw_index, 2, 1);
    c.set(f.state.last_draw_index, 3, 1);
    EXPECT_EQ(f.score(c, 2), 24);
    EXPECT_EQ(f.score(c, 3), 4);
}

TEST(ScoringRules, RuleOneNeedsMoreThanFortyDrawsAndAShortOmissionForTheFlatShape)
{
    auto ruleOne = [](const std::vector<test::Draw>& draws) {
        ScoringFixture f(draws);
        f.state.score_weights[1] = 1;
        return GlFx(f.state, f.flatCurve());
    };
    // 40 draws: L − F = 39, rule 1 is off for every number; 41 draws: the flat shape of a number
    // drawn recently counts its hits.
    const NumberScores short40 = ruleOne(test::rotatingDraws(40));
    const NumberScores long41 = ruleOne(test::rotatingDraws(41));
    double total = 0;
    for (int n = 1; n <= 33; ++n) {
        EXPECT_EQ(short40[size_t(n)].value(), 0) << n;
        total += long41[size_t(n)].value();
    }
    EXPECT_GT(total, 0);

    // Number 5 is drawn early but not in the twelve newest draws: omission above 8, shape 3, so
    // rule 1 gives nothing and only the absence bonus remains.
    const auto draws = test::concatDraws(test::rotatingDraws(50), test::rotatingDraws(12, {5}));
    const NumberScores late = ruleOne(draws);
    EXPECT_EQ(late[5].value(), 20);
    EXPECT_GT(late[6].value(), 0);
}

TEST(ScoringRules, RecentExtremesReadTheirOwnDraws)
{
    ScoringFixture f(test::rotatingDraws(30));
    const int L = f.state.last_draw_index;
    ScoreCurve c = f.flatCurve();
    c.set(L, 1, 2);       // the newest draw is not in New_High's draws
    c.set(L - 12, 1, 3);  // the oldest of them is
    c.set(L - 13, 1, 1);  // one before is not
    EXPECT_EQ(New_High(c, 1, 10, L), 3);
    c.set(L, 2, 30);      // New_Low reads the newest draw
    c.set(L - 11, 2, 32); // but not eleven back
    EXPECT_EQ(New_Low(c, 2, 10, L), 30);
    // Never above the number space, never below 1.
    const ScoreCurve empty(f.state.draw_count + 2, 33, 1, L);
    EXPECT_EQ(New_High(empty, 3, 10, L), 0);
    EXPECT_EQ(New_Low(empty, 3, 10, L), 1);
    EXPECT_EQ(New_High(ScoreCurve(), 3, 10, L), 33);
}

TEST(ScoringRules, TheFilledCurveMakesTheCurveRulesScoreOnTheShippedHistory)
{
    test::TempProgramFolder folder(true);
    SharedState s;
    test::loadShippedHistory(s, folder.path(), QStringLiteral("500"));
    ASSERT_GT(s.last_draw_index, 100);
    s.score_weights.fill(0);
    for (int rule = 3; rule <= 9; ++rule) s.score_weights[size_t(rule)] = 1;
    const ScoreCurve curve = scoreCurve(s);
    const StrengthRanks ranks = rankAnalysisWindow(s);
    EXPECT_EQ(curve.at(s.last_draw_index, 7), ranks.rank_by_number(s.last_draw_index, 7));
    EXPECT_EQ(curve.at(1, 7), ranks.rank_by_number(1, 7));
    rescoreNumbers(s);
    int scored = 0;
    for (int n = 1; n <= 33; ++n) {
        const double v = s.number_scores[size_t(n)].value();
        scored += v != 0 && v != 20;
    }
    EXPECT_GT(scored, 0);
}

}  // namespace
}  // namespace xylp
