// Kill numbers from a result (taking, normalisation, replacement), the judgement of a kill against
// a draw, rates and names, and the two back-tests over made draw histories.
#include "core/formula_backtest.h"

#include "core/formula_evaluator.h"
#include "core/workbench_fixture.h"

#include <gtest/gtest.h>

namespace xylp {
namespace {

// One row of the table below. The settings function edits a default KillSettings. The shown text
// and the judged numbers are stated apart because they can differ: "3,12" taken whole shows as
// "3,12" but kills only 3.
struct KillCase {
    const char* what;
    const char* result;
    std::function<void(KillSettings&)> settings;
    const char* shown;
    std::vector<double> numbers;
};

TEST(KillNumbers, TakenNormalisedAndReplaced)
{
    auto none = [](KillSettings&) {};
    // The replacement table is a field of its own, so changing the kill type does not change it. A
    // blue kill needs the blue table set too, because box 0 must give 16 here and not the 33 of
    // the default settings.
    auto blue = [](KillSettings& s) {
        s.killType = KillType::Blue;
        s.normalisation = 2;
        s.replacements = KillSettings::defaultReplacements(KillType::Blue);
    };
    // Rows using the none function show the defaults: part taking is on and red results fold by
    // 33, so 45 gives 12 and -5 gives 28. Rounding comes before folding: 35.5 becomes 36, then 3.
    // When both takings are on, the parts are joined without their commas first, so "12,34,56"
    // becomes "1234" and positions 2 to 3 give 2 and 3.
    const KillCase cases[] = {
        {"red above 33: remainder by 33", "45", none, "12", {12}},
        {"a remainder of 0 is replaced by box 0", "66", none, "33", {33}},
        {"a result 0 shows as 33", "0", none, "33", {33}},
        {"a negative red folds like one above", "-5", none, "28", {28}},
        {"option 1: last digit", "45", [](KillSettings& s) { s.normalisation = 1; }, "5", {5}},
        {"option 5: minus 33", "70", [](KillSettings& s) { s.normalisation = 5; }, "37", {37}},
        {"option 5 below the range: plus 33", "-5", [](KillSettings& s) { s.normalisation = 5; }, "28", {28}},
        {"a blue option on a red kill changes nothing", "45", [](KillSettings& s) { s.normalisation = 2; }, "45", {45}},
        {"halves to even", "35.5", none, "3", {3}},
        {"decimals kept in range", "5.7", none, "5.7", {5.7}},
        {"drop decimals", "5.7", [](KillSettings& s) { s.dropDecimals = true; }, "5", {5}},
        {"blue above 16: remainder by 16", "20", blue, "4", {4}},
        {"blue 0 shows as 16", "32", blue, "16", {16}},
        {"blue option 4: minus 16", "20", [&](KillSettings& s) { blue(s); s.normalisation = 4; }, "4", {4}},
        {"last digits are not normalised", "45", [](KillSettings& s) { s.killType = KillType::LastDigit; }, "45", {45}},
        {"replacement of a whole result", "5", [](KillSettings& s) { s.replacements[5] = "7"; }, "7", {7}},
        {"first two parts", "3,12,25", [](KillSettings& s) { s.partCount = "2"; }, "3 12", {3, 12}},
        {"last two parts", "3,12,25,30", [](KillSettings& s) { s.partCount = "2"; s.direction = PartDirection::Last; }, "25 30", {25, 30}},
        {"more parts asked than held", "3,12,", [](KillSettings& s) { s.partCount = "5"; }, "3 12", {3, 12}},
        {"each part is normalised", "40,50", [](KillSettings& s) { s.partCount = "2"; }, "7 17", {7, 17}},
        {"characters 3 to 6", "7259134", [](KillSettings& s) { s.takeParts = false; s.takeCharacters = true; }, "5 9 1 3", {5, 9, 1, 3}},
        {"characters beyond the text", "72591", [](KillSettings& s) { s.takeParts = false; s.takeCharacters = true; }, "5 9 1", {5, 9, 1}},
        {"characters of the taken parts", "12,34,56", [](KillSettings& s) { s.partCount = "2"; s.takeCharacters = true; s.firstPosition = "2"; s.lastPosition = "3"; }, "2 3", {2, 3}},
        {"no taking: the whole result", "3,12", [](KillSettings& s) { s.takeParts = false; }, "3,12", {3}},
        {"an empty result kills nothing", "", none, "", {}},
        {"a text that is no number kills nothing", "abc", none, "", {}},
    };
    for (const KillCase& c : cases) {
        // Each row starts from fresh defaults, so a changed option or replacement cannot leak into
        // the next row.
        KillSettings s;
        c.settings(s);
        const Kill kill = killNumbersOf(c.result, s);
        EXPECT_EQ(kill.shown, c.shown) << c.what;
        EXPECT_EQ(kill.numbers, c.numbers) << c.what;
    }
}

TEST(KillNumbers, JudgedAgainstTheNextDraw)
{
    SharedState state;
    test::loadDraws(state, test::formulaDraws());  // draw 6: 03 07 12 20 25 33 + 09
    struct Case {
        KillType type;
        double number;
        bool misses;
    };
    // The draw passed in is the one judged; moving on to the next draw is left to the caller.
    // Numbers are not normalised here: red 45 misses although it would fold to 12, which draw 6
    // holds. Only last-digit kills are reduced, to their final digit.
    const Case cases[] = {
        {KillType::Red, 12, false}, {KillType::Red, 13, true},     {KillType::Red, 45, true},
        {KillType::Blue, 9, false}, {KillType::Blue, 7, true},
        {KillType::LastDigit, 23, false},  // 3, 33
        {KillType::LastDigit, 4, true},    {KillType::LastDigit, 10, false},  // 20
        {KillType::LastDigit, -7, false},  // folds to 3
    };
    for (const Case& c : cases) EXPECT_EQ(killMisses(c.type, c.number, state, 6), c.misses) << int(c.type) << " " << c.number;
}

TEST(KillNumbers, SeveralFormulaKillNumber)
{
    // The value is rounded half to even before it is folded into 1..33. 2.5 gives 2, and 33.5
    // becomes 34 and then 1; folding first would leave 0.5, which rounds to 0 and ends as 33.
    const std::pair<double, int> cases[] = {{66, 33}, {34, 1}, {0, 33}, {-5, 28}, {2.5, 2}, {33.5, 1}, {330, 33}};
    for (auto [value, kill] : cases) EXPECT_EQ(multiKillNumber(value, 33), kill) << value;
    // These values fit no integer type, so only the range of the answer is checked, not an exact
    // number.
    for (double huge : {1e300, -1e300}) {
        const int k = multiKillNumber(huge, 33);
        EXPECT_TRUE(k >= 1 && k <= 33) << huge;
    }
}

TEST(BacktestText, RatesAndNames)
{
    // A rate below 1 has no leading zero, so 0 reads ".0". A half goes up here, 5.25 to "5.3",
    // unlike the half-to-even rounding of kill numbers.
    const std::pair<double, const char*> rates[] = {{85, "85.0"}, {100, "100.0"}, {0, ".0"}, {100.0 / 3, "33.3"}, {5.25, "5.3"}};
    for (auto [rate, text] : rates) EXPECT_EQ(formatRate(rate), text) << rate;
    const QString once = annotatedName("未命名", 100, "85.0");
    EXPECT_EQ(once, "未命名,近100期成功率：85.0%");
    // Annotating a name that already carries a rate replaces the old note and does not add a
    // second one.
    EXPECT_EQ(annotatedName(once, 50, "90.0"), "未命名,近50期成功率：90.0%");
}

TEST(BacktestRangeOrder, ReversedRangesAreOrderedAndMissingEndsRefused)
{
    SharedState state;
    test::loadDraws(state, test::formulaDraws());
    EXPECT_EQ(orderedRange(state, 5, 2)->first, 2);
    EXPECT_EQ(orderedRange(state, 5, 2)->last, 5);
    // A range judges one draw fewer than it spans, since each judgement needs a following draw.
    EXPECT_EQ(orderedRange(state, 3, 3)->judged(), 0);
    EXPECT_FALSE(orderedRange(state, std::nullopt, 3));
    // Draws count from 1 and the fixture holds seven, so 0 and 8 are both refused.
    EXPECT_FALSE(orderedRange(state, 0, 3));
    EXPECT_FALSE(orderedRange(state, 1, 8));
}

// The evaluator is built on the state before any draws exist and sees those loaded later. Each
// test must call load before single, which reads the draw count at the moment it is called.
class BacktestTest : public ::testing::Test {
protected:
    BacktestTest() : evaluator(state) {}
    void load(const QStringList& lines) { test::loadDraws(state, lines); }
    SingleBacktest single(const QString& formula, const KillSettings& s = {})
    {
        return runSingleBacktest(state, evaluator, formula, BacktestRange{1, state.draw_count}, s);
    }
    // Must stay declared before the evaluator, because members are built in declaration order and
    // the evaluator's constructor takes the state.
    SharedState state;
    FormulaEvaluator evaluator;
};

TEST_F(BacktestTest, RangeOf101DrawsJudges100)
{
    // Red 1 stands in draws 2..16 only: killing 1 fails 15 times.
    load(test::madeDraws(101, [](int i) { return test::redsWith(i >= 2 && i <= 16, 1); }));
    // Draws 1 to 15 are followed by a draw holding red 1 and fail; draws 16 to 100 succeed, which
    // gives 85 of 100 in one unbroken run.
    const SingleBacktest run = single("1");
    EXPECT_EQ(run.draws.size(), 101u);
    EXPECT_EQ(run.stats.judged, 100);
    EXPECT_EQ(run.stats.successes, 85);
    EXPECT_EQ(formatRate(*run.stats.rate()), "85.0");
    EXPECT_EQ(run.stats.longestSuccessRun, 85);
    EXPECT_EQ(run.stats.longestFailureRun, 15);
    // The last draw has no successor and so no verdict, but its kill is still computed and serves
    // as the next kill.
    EXPECT_FALSE(run.draws.back().verdict);
    EXPECT_EQ(run.nextKill().shown, "1");
}

TEST_F(BacktestTest, ShownKillNumbersAreTheOnesJudged)
{
    load(test::madeDraws(40, [](int i) { return test::redsWith(i % 4 == 0, 12); }));
    // 45 folds to 12, the red placed in every fourth draw. If the raw 45 were judged, no draw
    // could ever fail.
    const SingleBacktest run = single("45");
    for (const SingleBacktestDraw& d : run.draws) {
        EXPECT_EQ(d.result, "45");
        EXPECT_EQ(d.kill.shown, "12");
        if (d.verdict) {
            EXPECT_EQ(d.verdict->success, (d.draw + 1) % 4 != 0) << d.draw;
        }
    }
}

TEST_F(BacktestTest, LastDigitKillFailsExactlyWhenANextRedEndsInTheDigit)
{
    const int endsIn3[] = {3, 13, 23, 33};
    // Draws 5, 10, 15 and 20 take 13, 23, 33 and 3 in turn, so every red ending in 3 is met, not
    // just the killed 23.
    load(test::madeDraws(30, [&](int i) { return test::redsWith(i % 5 == 0, endsIn3[(i / 5) % 4]); }));
    KillSettings s;
    s.killType = KillType::LastDigit;
    const SingleBacktest run = single("23", s);
    for (const SingleBacktestDraw& d : run.draws)
        if (d.verdict) {
            EXPECT_EQ(d.verdict->success, (d.draw + 1) % 5 != 0) << d.draw;
        }
    EXPECT_EQ(run.stats.successes, 29 - 6);  // draws 5, 10 .. 30 hold a red ending in 3
}

TEST_F(BacktestTest, BlueKillSucceedsWhenTheNextBlueDiffers)
{
    // The second function gives the blue: 7 in every third draw, otherwise 2. The reds stay plain,
    // as a blue kill ignores them.
    load(test::madeDraws(20, [](int) { return test::redsWith(false, 0); }, [](int i) { return i % 3 == 0 ? 7 : 2; }));
    KillSettings s;
    s.killType = KillType::Blue;
    s.normalisation = 2;
    const SingleBacktest run = single("7", s);
    for (const SingleBacktestDraw& d : run.draws)
        if (d.verdict) {
            EXPECT_EQ(d.verdict->success, (d.draw + 1) % 3 != 0) << d.draw;
        }
}

TEST_F(BacktestTest, EveryKillNumberMustMissAndEmptyResultsFail)
{
    load(test::madeDraws(10, [](int i) { return test::redsWith(i == 5, 3); }));
    KillSettings digits;
    digits.takeParts = false;
    digits.takeCharacters = true;
    digits.firstPosition = "1";
    digits.lastPosition = "2";
    // Kills 3 and 4; 4 always misses, 3 hits draw 5: draw 4 fails although one of its kills missed.
    const SingleBacktest run = single("34", digits);
    // Index 3 is draw 4, because the list starts at draw 1.
    ASSERT_EQ(run.draws[3].kill.shown, "3 4");
    EXPECT_FALSE(run.draws[3].verdict->success);
    EXPECT_EQ(run.draws[3].verdict->successes, 1);
    EXPECT_EQ(run.draws[3].verdict->failures, 1);
    EXPECT_EQ(run.stats.successes, 8);

    // A formula that gives nothing kills nothing: no draw succeeds.
    const SingleBacktest empty = single("XYZ");
    EXPECT_EQ(empty.stats.successes, 0);
    // The verdict exists but counts no number either way, so having no failed number is not enough
    // for a success.
    EXPECT_EQ(empty.draws[0].verdict->successes + empty.draws[0].verdict->failures, 0);
}

TEST_F(BacktestTest, OneDrawRangeJudgesNothingButGivesTheNextKill)
{
    load(test::formulaDraws());
    const SingleBacktest run = runSingleBacktest(state, evaluator, "R1+40", BacktestRange{6, 6}, {});
    EXPECT_EQ(run.stats.judged, 0);
    // With nothing judged there is no rate at all, which differs from a rate of 0.
    EXPECT_FALSE(run.stats.rate());
    EXPECT_EQ(run.nextKill().shown, "10");  // 43 mod 33
}

TEST_F(BacktestTest, SeveralFormulasSucceedOnlyTogether)
{
    // Red 1 in draws 3 and 7, red 2 in draw 7 and 9 (draws hold 2 otherwise only when listed).
    load(test::madeDraws(10, [](int i) {
        // The base reds leave out 1 and 2, so only the listed draws can hit. Draw 9 becomes 4, 2,
        // 10 and so on, out of rising order; R1*0 keeps the second formula's value independent of
        // that.
        test::Reds r{4, 5, 10, 16, 20, 26};
        if (i == 3 || i == 7) r[0] = 1;
        if (i == 7 || i == 9) r[1] = 2;
        return r;
    }));
    // 34 folds to 1, and R1*0+35 gives 35, which folds to 2, at every draw.
    const MultiBacktest run = runMultiBacktest(state, evaluator, {"34", "R1*0+35"}, BacktestRange{1, 10});
    ASSERT_EQ(run.kills.size(), 2u);
    EXPECT_EQ(run.kills[0].back(), 1);
    EXPECT_EQ(run.kills[1].back(), 2);
    // Draw d judges the kills made at d against d + 1.
    const std::vector<char> first{1, 0, 1, 1, 1, 0, 1, 1, 1};
    const std::vector<char> second{1, 1, 1, 1, 1, 0, 1, 0, 1};
    // A draw succeeds overall only where both lists hold 1. Draws 2, 6 and 8 fail, leaving 6
    // successes; the longest run is draws 3 to 5, and no two failures are adjacent.
    const std::vector<char> overall{1, 0, 1, 1, 1, 0, 1, 0, 1};
    EXPECT_EQ(run.misses[0], first);
    EXPECT_EQ(run.misses[1], second);
    EXPECT_EQ(run.overall, overall);
    EXPECT_EQ(run.stats.successes, 6);
    EXPECT_EQ(run.stats.longestSuccessRun, 3);
    EXPECT_EQ(run.stats.longestFailureRun, 1);
}

}  // namespace
}  // namespace xylp
