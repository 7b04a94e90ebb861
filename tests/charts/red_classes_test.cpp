// The split of the reds into two classes (odd/even, prime/composite, big/small), the odd/even
// details, the ratio texts the queries look for, and the chart looks these windows use.
#include "chart_history.h"
#include "charts/attributes1/big_small.h"
#include "charts/attributes1/odd_even.h"
#include "charts/attributes1/prime_composite.h"
#include "charts/attributes1/red_classes.h"

#include <gtest/gtest.h>
#include <set>

namespace xylp {
namespace {

class RedClassTest : public ::testing::Test {
protected:
    // The draws go through program files in a temporary folder and are loaded from there into the
    // state, so the tests use a loaded history and not a hand-filled table.
    void load(const std::vector<std::array<int, 6>>& reds) { test::loadHistory(state, folder, test::drawLines(reds)); }
    test::TempProgramFolder folder;
    SharedState state;
};

// inFirst picks the first class and the remaining reds fall into the second, so the two counts of
// a case add up to six.
struct SplitCase {
    const char* name;
    std::array<int, 6> reds;
    RedClass inFirst;
    int firstCount, secondCount, firstSum, secondSum;
    const char* firstNumbers;
    const char* secondNumbers;
};

TEST_F(RedClassTest, EachClassCountsSumsAndListsItsReds)
{
    // The first two cases split the same draw by different rules. By size 17 + 25 + 33 = 75 and 5
    // + 9 + 16 = 30; by parity the 16 alone is even, which leaves 89 for the others. Each listed
    // number has a space before it.
    const SplitCase cases[] = {
        {"big/small across the boundary", {5, 9, 16, 17, 25, 33}, isBig, 3, 3, 75, 30, " 17 25 33", " 5 9 16"},
        {"odd/even of the same draw", {5, 9, 16, 17, 25, 33}, isOdd, 5, 1, 89, 16, " 5 9 17 25 33", " 16"},
        {"all even", {2, 4, 6, 8, 10, 12}, isOdd, 0, 6, 0, 42, "", " 2 4 6 8 10 12"},
        {"no big number", {1, 2, 3, 4, 5, 6}, isBig, 0, 6, 0, 21, "", " 1 2 3 4 5 6"},
        {"six big numbers", {17, 18, 19, 20, 21, 22}, isBig, 6, 0, 117, 0, " 17 18 19 20 21 22", ""},
        {"1 is composite", {1, 2, 3, 5, 7, 11}, isPrime, 5, 1, 28, 1, " 2 3 5 7 11", " 1"},
        {"no prime", {1, 4, 6, 8, 9, 10}, isPrime, 0, 6, 0, 38, "", " 1 4 6 8 9 10"},
        {"six primes", {2, 3, 5, 7, 11, 13}, isPrime, 6, 0, 41, 0, " 2 3 5 7 11 13", ""},
        {"25 and 33 are composite", {25, 27, 29, 31, 32, 33}, isPrime, 2, 4, 60, 117, " 29 31", " 25 27 32 33"},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A filler draw comes first, so that the tested reds are draw 2 and a mix-up of draws
        // would show.
        load({{1, 2, 3, 4, 5, 6}, c.reds});
        const RedClassSeries split = splitReds(state, c.inFirst);
        // The series are indexed by draw number: slot 0 is unused and two draws follow, hence
        // three entries. The checks below read slot 2 and need this size.
        ASSERT_EQ(split.firstCount.size(), 3u);
        EXPECT_EQ(split.firstCount[2], c.firstCount);
        EXPECT_EQ(split.secondCount[2], c.secondCount);
        EXPECT_EQ(split.firstSum[2], c.firstSum);
        EXPECT_EQ(split.secondSum[2], c.secondSum);
        EXPECT_EQ(split.firstNumbers[2], QString::fromUtf8(c.firstNumbers));
        EXPECT_EQ(split.secondNumbers[2], QString::fromUtf8(c.secondNumbers));
        EXPECT_EQ(split.firstCount[0], 0);
    }
}

TEST_F(RedClassTest, TheAnalysisWindowBoundsWhatIsSplit)
{
    load({{1, 3, 5, 7, 9, 11}, {2, 4, 6, 8, 10, 12}, {1, 3, 5, 7, 9, 11}});
    // The window is shortened after loading. Draw 3 stays in the table, but its slots keep 0 and
    // an empty text, while the series still have a slot for it.
    state.last_draw_index = 2;
    const RedClassSeries split = splitReds(state, isOdd);
    EXPECT_EQ(split.firstCount, (Series{0, 6, 0, 0}));
    EXPECT_EQ(split.secondCount, (Series{0, 0, 6, 0}));
    EXPECT_EQ(split.firstNumbers[3], QString());
}

TEST(PrimeClasses, ElevenPrimesCountAndOneIsMarkedLikeThem)
{
    int primes = 0, marks = 0;
    for (int n = 1; n <= 33; ++n) {
        // A bool adds 0 or 1, so the sums count the numbers for which each test holds.
        primes += isPrime(n);
        marks += isPrimeMark(n);
    }
    EXPECT_EQ(primes, 11);
    // The twelve marks are the eleven primes plus the 1.
    EXPECT_EQ(marks, 12);
    EXPECT_FALSE(isPrime(1));
    EXPECT_TRUE(isPrimeMark(1));
    // 25 = 5 * 5 has no divisor 2 or 3, so a check that tried just those two would take it for a
    // prime.
    EXPECT_FALSE(isPrime(25));
    EXPECT_TRUE(isBig(17));
    EXPECT_FALSE(isBig(16));
}

TEST_F(RedClassTest, ParityDetailsOfADrawAndHowOftenTheyRecur)
{
    load({{2, 4, 6, 8, 10, 12}, {1, 2, 3, 4, 5, 6}, {5, 9, 16, 17, 25, 33}, {14, 16, 18, 20, 22, 24}, {7, 8, 9, 10, 11, 12}});
    const RedClassSeries split = splitReds(state, isOdd);
    const ParityDetails p = parityDetails(state, split);
    const std::vector<QString> ratios = {"", "0 : 6", "3 : 3", "5 : 1", "0 : 6", "3 : 3"};
    // One digit per position, 1 for odd and 0 for even: 5 9 16 17 25 33 gives 110111.
    const std::vector<QString> patterns = {"", "000000", "101010", "110111", "000000", "101010"};
    EXPECT_EQ(p.ratioText, ratios);
    EXPECT_EQ(p.parityPattern, patterns);
    // Each draw counts itself: "0 : 6" stands in draws 1 and 4, so both get 2, and the single "5 :
    // 1" gets 1. The patterns repeat in the same draws, so their counts are equal.
    EXPECT_EQ(p.ratioOccurrences, (Series{0, 2, 2, 1, 2, 2}));
    EXPECT_EQ(p.patternOccurrences, (Series{0, 2, 2, 1, 2, 2}));
    EXPECT_EQ(p.positionParity[4], (Series{0, 0, 0, 1, 0, 0}));  // 8, 4, 17, 20, 10
    EXPECT_EQ(split.firstSum[1], 0);
}

TEST(SameTextCounts, CountTheirOwnDrawAndStayInsideTheRange)
{
    const std::vector<QString> texts = {"x", "a", "b", "a", "a", "b"};
    // "a" is at 1, 3 and 4 and "b" at 2 and 5, which gives 3 and 2. The "x" at 0 lies before the
    // range and keeps 0.
    EXPECT_EQ(sameTextCounts(texts, 1, 5), (Series{0, 3, 2, 3, 3, 2}));
    // With the range 2..4 the "a" at 1 and the "b" at 5 are neither counted nor given a count, so
    // "a" drops to 2 and "b" to 1.
    EXPECT_EQ(sameTextCounts(texts, 2, 4), (Series{0, 0, 1, 2, 2, 0}));
    // Limits beyond both ends must be cut to the texts; the result keeps their size.
    EXPECT_EQ(sameTextCounts(texts, -3, 99).size(), texts.size());
}

TEST(RatioTexts, QueriesFindARatioOnlyWrittenExactlyAsTheWindowWritesIt)
{
    // The failing texts each break one rule: missing or extra spaces around the colon, a leading
    // space, an empty text, a count above 6, and no separator.
    struct Case {
        const char* text;
        const char* separator;
        int first, second;  // -1: no ratio
    } cases[] = {
        {"3 : 3", " : ", 3, 3}, {"0 : 6", " : ", 0, 6}, {"4:2", ":", 4, 2}, {"6:0", ":", 6, 0},
        {"3:3", " : ", -1, 0},  {"4 : 2", ":", -1, 0},  {" 3 : 3", " : ", -1, 0}, {"", ":", -1, 0},
        {"7:0", ":", -1, 0},    {"3", ":", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString sep = QString::fromUtf8(c.separator);
        const int code = ratioCodeOf(QString::fromUtf8(c.text), sep);
        if (c.first < 0) {
            EXPECT_EQ(code, -1);
            continue;
        }
        EXPECT_EQ(code, ratioCode(c.first, c.second));
        // The code must turn back into exactly the text it came from, with the same separator.
        EXPECT_EQ(ratioCodeText(code, sep), QString::fromUtf8(c.text));
    }
    // Every ratio of six reds has its own code.
    std::set<int> codes;
    for (int k = 0; k <= 6; ++k) codes.insert(ratioCode(k, 6 - k));
    // The seven ratios run from 0 : 6 to 6 : 0. A set drops duplicates, so seven entries mean that
    // no two ratios share a code.
    EXPECT_EQ(codes.size(), 7u);
}

TEST(OddEvenBounds, TheWholeAnalysisWindowUntilTheSpanStartsAfterDraw40)
{
    // The deciding value is last - viewWindow. 80 - 40 = 40 still gives the whole window, 80 - 1 =
    // 79, while 81 - 40 = 41 gives the span 40 itself. 51 with 11 and 10 shows the same change.
    struct Case {
        int viewWindow, last, span;
    } cases[] = {{40, 80, 79}, {40, 81, 40}, {40, 60, 59}, {10, 51, 10}, {11, 51, 50}, {0, 30, 29}};
    for (const Case& c : cases) EXPECT_EQ(oddEvenBoundsSpan(c.viewWindow, c.last), c.span) << c.viewWindow << "/" << c.last;
}

// Values 0, then 5, 7, 5, 9, 7 at draws 1..5.
Series sums() { return {0, 5, 7, 5, 9, 7}; }

TEST(ClassChartLooks, LevelLinesMiddleLineAndFlatScales)
{
    // Bounds are given as maximum, then minimum. Top and bottom add the style's margin: 9 + 2 = 11
    // and 5 - 2 = 3 for the sum chart. Equal bounds leave no height, so most styles here fall back
    // to 1..100, while the odd sum keeps 7 and relies on its margin of 1.
    struct Case {
        const char* name;
        LineChartStyle style;
        ChartBounds bounds;
        std::vector<double> levels;
        std::optional<double> middle;
        double top, bottom;
    } cases[] = {
        {"sum chart: a line per charted value, newest included", classSumChartStyle(2), {9, 5}, {7, 5, 9, 7}, 7, 11, 3},
        {"odd sum: before the newest", oddEvenChartStyle(OddEvenChart::OddSum), {9, 5}, {7, 5, 9}, {}, 10, 4},
        {"odd count: whole values", oddEvenChartStyle(OddEvenChart::OddCount), {4, 2}, {2, 3, 4}, {}, 4.5, 1.5},
        {"odd count flat: 1..100 with margin", oddEvenChartStyle(OddEvenChart::OddCount), {3, 3}, {}, {}, 100.5, 0.5},
        {"odd sum flat: kept", oddEvenChartStyle(OddEvenChart::OddSum), {7, 7}, {7, 5, 9}, {}, 8, 6},
        {"even sum flat: 1..100", oddEvenChartStyle(OddEvenChart::EvenSum), {7, 7}, {7, 5, 9}, {}, 100.5, 0.5},
        {"big count flat: 1..100 without margin", bigCountChartStyle(), {3, 3}, {}, {}, 100, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Newest draw 5 with span 3 charts draws 2 to 5, the values 7, 5, 9, 7. The circles
        // checked below number three, one fewer than the charted draws.
        const LineChartPlan plan = planLineChart(sums(), 5, 3, c.bounds, c.style);
        if (!c.levels.empty()) { EXPECT_EQ(plan.gridLevels, c.levels); }
        else EXPECT_EQ(plan.gridLevels.size(), size_t(plan.bounds.max - plan.bounds.min + 1));
        // An empty optional stands for a style without a middle line; the sum chart has it at (9 +
        // 5) / 2 = 7.
        EXPECT_EQ(plan.middleLevel, c.middle);
        EXPECT_DOUBLE_EQ(plan.top, c.top);
        EXPECT_DOUBLE_EQ(plan.bottom, c.bottom);
        EXPECT_EQ(plan.circles.size(), 3u);
    }
}

TEST(ClassChartLooks, LabelsOfTheOddEvenChartsSitAboveRightAndSkipTheNewest)
{
    const LineChartPlan oddEven = planLineChart(sums(), 5, 2, {9, 5}, oddEvenChartStyle(OddEvenChart::OddSum));
    // Span 2 charts draws 3, 4 and 5. The newest gets no label here, so the second and last label
    // belongs to draw 4.
    ASSERT_EQ(oddEven.labels.size(), 2u);
    EXPECT_EQ(oddEven.labels[1].draw, 4);
    EXPECT_DOUBLE_EQ(oddEven.labels[1].x, 3 + 3.5);
    EXPECT_DOUBLE_EQ(oddEven.labels[1].y, 7.2);
    const LineChartPlan sum = planLineChart(sums(), 5, 2, {9, 5}, classSumChartStyle(1));
    // The sum chart's style labels the newest draw as well, which makes three labels ending with
    // draw 5.
    ASSERT_EQ(sum.labels.size(), 3u);
    EXPECT_EQ(sum.labels.back().draw, 5);
    EXPECT_TRUE(planLineChart(sums(), 5, 2, {1, 0}, positionParityChartStyle()).labels.empty());
}

}  // namespace
}  // namespace xylp
