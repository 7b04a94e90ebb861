// The red K-line window's indicators on fixture histories: strength lines, KDJ, BIAS, the omission
// series, the report and the star points of a number's series.
#include "core/number_format.h"
#include "number_history.h"
#include "numbers/kdj_bias.h"
#include "numbers/kline_report.h"
#include "numbers/omission_series.h"
#include "numbers/red_number_series.h"
#include "numbers/strength_lines.h"
#include "numbers/two_move_shape.h"

#include <gtest/gtest.h>

namespace xylp {
namespace {

using test::Draw;

// `count` draws without number 5 except at the draws listed (1-based draw indexes).
std::vector<Draw> fiveDrawnAt(int count, const std::vector<int>& at)
{
    std::vector<Draw> draws = test::rotatingDraws(count, {5});
    for (int d : at) draws[size_t(d - 1)].reds[0] = 5;
    return draws;
}

struct Loaded {
    explicit Loaded(const std::vector<Draw>& draws) { test::loadDraws(state, folder, draws); }
    test::TempProgramFolder folder;
    SharedState state;
    int L() const { return state.last_draw_index; }
    DrawHits hits() const { return DrawHits::reds(state, state.last_draw_index); }
};

TEST(StrengthLines, PeriodsFirstDrawAndTheHundredCap)
{
    // Number 5 drawn in all six draws 8..13 of a 500-draw history.
    Loaded h(fiveDrawnAt(500, {8, 9, 10, 11, 12, 13}));
    const StrengthLines s = strengthLines(h.hits(), 5, 500, {5, 8, 13});
    EXPECT_TRUE(s.computed);
    EXPECT_EQ(rawStrength(h.hits(), 5, 5, 13), 100.0);  // six of six draws, not 120
    EXPECT_DOUBLE_EQ(s.at(1, 13), 100.0 / 3);           // (0 + 0 + raw(13)) / 3
    EXPECT_EQ(s.at(1, 12), 0.0);                        // nothing before the longest period
    double highest = 0;
    for (int k = 1; k <= 3; ++k) {
        for (int d = 0; d <= 500; ++d) highest = std::max(highest, s.at(k, d));
    }
    EXPECT_LE(highest, 100.0);
    // A longest period beyond L computes nothing; the title still names the three periods.
    const StrengthLines none = strengthLines(h.hits(), 5, 500, {5, 8, 600});
    EXPECT_FALSE(none.computed);
    EXPECT_EQ(none.at(1, 500), 0.0);
    EXPECT_EQ(strengthTitle(none.periods), QStringLiteral("强弱(5,8,600)"));
    // A missing parameter row takes the design values.
    EXPECT_EQ(periodsOf({0, 0, 0, 0}, {5, 8, 13}), (std::array<int, 3>{5, 8, 13}));
    EXPECT_EQ(periodsOf({0, 6, 9.7, 14}, {5, 8, 13}), (std::array<int, 3>{6, 9, 14}));
}

TEST(KdjAndBias, RsvJAndBiasEdges)
{
    KSeries flat(41, 7.0);
    const KdjSeries k = kdj(flat, 40, {3, 3, 3}, 33);
    EXPECT_EQ(k.rsv[20], 0.0);  // a constant rank gives RSV 0
    KSeries moving(41);
    for (int d = 0; d <= 40; ++d) moving[size_t(d)] = (d * 11) % 33 + 1;
    const KdjSeries m = kdj(moving, 40, {3, 3, 3}, 33);
    for (int d = 1; d <= 17; ++d) EXPECT_EQ(m.jAt(d), 0.0) << d;
    EXPECT_DOUBLE_EQ(m.kAt(40), (m.rsv[38] + m.rsv[39] + m.rsv[40]) / 3);
    EXPECT_DOUBLE_EQ(m.jAt(40), 3 * m.kAt(40) - 2 * m.dAt(40));
    EXPECT_EQ(kdjTitle(m.params), QStringLiteral("趋势(3,3,3)"));

    KSeries twelve(13, 4.0);
    twelve[12] = 10;
    const BiasSeries b12 = bias(twelve, 12);
    EXPECT_EQ(b12.periods, (std::array<int, 3>{12, 12, 12}));
    EXPECT_DOUBLE_EQ(b12.at(1, 12), 100 * (10 - 4.5) / 4.5);
    EXPECT_EQ(b12.at(1, 11), 0.0);
    const BiasSeries b10 = bias(KSeries(11, 4.0), 10);
    for (int d = 0; d <= 10; ++d) EXPECT_EQ(b10.at(1, d), 0.0);
    EXPECT_EQ(biasTitle(), QStringLiteral("BIAS(3,6,12)"));
    KSeries gap = moving;
    gap[30] = 0;
    EXPECT_EQ(bias(gap, 40).at(2, 30), 0.0);  // a draw without a rank has BIAS 0
}

TEST(OmissionSeries, Cases)
{
    const int L = 200;
    struct Case {
        const char* name;
        std::vector<int> hits;
        std::vector<std::pair<int, OptNum>> at;  // draw, expected omission_at_draw
        int current, windowMax;
    };
    const std::vector<Case> cases{
        {"two hits", {L - 5, L - 2}, {{L - 5, L - 6}, {L - 2, 2}, {L - 3, OptNum()}}, 2, L - 6},
        {"hit in the last draw", {L - 4, L}, {{L - 4, L - 5}, {L - 1, 3}}, 0, L - 5},
        {"earlier hit outside the hundred", {L - 150, L - 5, L - 2}, {{L - 5, 144}, {L - 2, 2}}, 2, 144},
        {"never drawn", {}, {{L - 1, OptNum()}}, L, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded h(fiveDrawnAt(L, c.hits));
        const OmissionSeries o = redOmissions(h.hits(), 5, 1, L, 40);
        for (const auto& [d, v] : c.at) {
            EXPECT_EQ(o.at(d).isEmpty(), v.isEmpty()) << d;
            EXPECT_EQ(o.at(d).value(), v.value()) << d;
        }
        EXPECT_EQ(o.current(), c.current);
        EXPECT_EQ(o.window_max_omission, c.windowMax);
    }
}

const QString kGap = QString(60, u' ');

TEST(KlineReport, DrawnInTheNewestDraw)
{
    const int L = 200;
    Loaded h(fiveDrawnAt(L, {L - 10, L - 9, L - 3, L - 2, L}));
    const RedKlineData k = loadRedKline(h.state);
    const KlineReport r = klineReport(h.state, k.hits, k.ranks, 5, 40);
    EXPECT_EQ(r.H, 5);
    EXPECT_EQ(r.c, 0);
    EXPECT_EQ(r.e, 2);  // the back-to-back hits
    EXPECT_EQ(r.ew, 2);
    EXPECT_EQ(r.lastSuccess, L - 2);
    EXPECT_EQ(r.entries[0], QStringLiteral("从") + h.state.drawNumberText(L - 99) + QStringLiteral("到")
                                + h.state.drawNumberText(L) + QStringLiteral("期共成功出现了5次  "));
    EXPECT_TRUE(r.entries.contains(QStringLiteral("遗漏0共成功出现2次,平均每隔50出现1次,从上次出现到现在的遗漏数为：2")));
    EXPECT_TRUE(r.entries.contains(QStringLiteral("最大遗漏数为：5")));
    EXPECT_TRUE(r.entries.contains(QStringLiteral("出现最多遗漏数为0,共出现了2次")));
    EXPECT_TRUE(r.entries.contains(QStringLiteral("占最大出现次数百分比为: 100.%")));
    EXPECT_EQ(r.entries[2], QStringLiteral("当前形:") + shapeName(r.shape));
}

TEST(KlineReport, OneHitLeavesTheGapStatisticsEmpty)
{
    const int L = 200;
    Loaded h(fiveDrawnAt(L, {L - 50}));
    const RedKlineData k = loadRedKline(h.state);
    const KlineReport r = klineReport(h.state, k.hits, k.ranks, 5, 40);
    EXPECT_EQ(r.c, 50);
    EXPECT_FALSE(r.G);
    EXPECT_TRUE(r.entries.contains(QStringLiteral("最大遗漏数为：")));
    EXPECT_TRUE(r.entries.contains(QStringLiteral("当前遗漏数与最大遗漏数相差：")));
    EXPECT_TRUE(r.entries.contains(QStringLiteral("出现最多遗漏数为,共出现了次")));
    EXPECT_TRUE(r.entries.contains(QStringLiteral("占最大出现次数百分比为: 0%")));
    EXPECT_TRUE(r.entries.contains(QStringLiteral("遗漏50共成功出现0次,平均每隔100出现1次,从上次出现到现在的遗漏数为：200")));
}

TEST(KlineReport, AShapeAtTheAnalysisEndIsNeverASuccess)
{
    const int L = 200;
    // Number 5 is drawn in draw 201, just after the analysis window.
    Loaded h(fiveDrawnAt(L + 1, {60, 120, 170, L + 1}));
    h.state.last_draw_index = L;
    const RedKlineData k = loadRedKline(h.state);
    const KlineReport r = klineReport(h.state, k.hits, k.ranks, 5, 40);
    const DrawHits all = DrawHits::reds(h.state, L + 1);
    ASSERT_TRUE(all.holds(L + 1, 5));
    int successes = 0;
    auto rank = [&](int d) { return double(k.ranks.rank_by_number(d, 5)); };
    for (int d = L - 99; d <= L - 1; ++d) {
        if (twoMoveShape(rank(d - 2), rank(d - 1), rank(d)) == r.shape && all.holds(d + 1, 5)) ++successes;
    }
    EXPECT_EQ(r.S, successes);
}

TEST(StarPoints, RulesOfTheStrengthLinesAndTheRating)
{
    StrengthLines s;
    for (KSeries& l : s.lines) l.assign(51, 0.0);
    EXPECT_EQ(strengthStarPoints(s, 50), 2);  // all three at 0
    s.lines[2][50] = 2;                       // line 3 at L, below 3
    s.lines[2][49] = 1;
    s.lines[1][49] = 4;
    EXPECT_EQ(strengthStarPoints(s, 50), 3);  // rule 2, the panel's two rules
    EXPECT_EQ(strengthSignals(s, 50), 2);     // lines 2 and 1 at 0

    // The points of a number's series do not grow with redraws: computing twice gives the same.
    Loaded h(fiveDrawnAt(300, {250, 260, 280, 290, 299}));
    const RedKlineData k = loadRedKline(h.state);
    const RedNumberSeries a = redNumberSeries(h.state, k, 5, 40), b = redNumberSeries(h.state, k, 5, 40);
    EXPECT_EQ(a.starPoints, b.starPoints);
    EXPECT_EQ(a.signal_counts, b.signal_counts);
    EXPECT_EQ(a.starPoints, strengthStarPoints(a.strength, 300) + a.curve.rankStarPoints + a.report.starPoints
                                + (a.averages.starPoint ? 1 : 0));
}

}  // namespace
}  // namespace xylp
