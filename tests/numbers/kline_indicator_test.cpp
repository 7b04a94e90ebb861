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

TEST(KlineReport, ShapesSuccessesAndGapsOfAHandBuiltHistory)
{
    // Number 33 in an analysis window of eight draws; draw 9, just after it, holds 33 as well.
    // Up to draw 8 the strength value C × (C − 6d/33) / d orders the numbers by their counts C
    // (while d ≤ 5 every count, later every count of 2 and more), equal counts the lower number
    // first, so 33 ranks as the count of numbers drawn at least as often as it:
    //   draw  reds               33's count  numbers with at least that count  rank
    //   1     28 29 30 31 32 33  1           28..33                            6
    //   2     1 2 3 4 5 6        1           1..6, 28..33                      12
    //   3     1 2 3 7 8 33       2           1 2 3 33                          4
    //   4     4 5 6 9 10 11      2           1..6, 33                          7
    //   5     1 12 13 14 15 33   3           1 (3) and 33                      2
    //   6     1 2 16 17 18 33    4           1 (4) and 33                      2
    //   7     2 3 4 5 6 19       4           1 (4), 2 (4) and 33               3
    //   8     20 21 22 23 24 33  5           33                                1
    // Shapes from the ranks at d − 2, d − 1, d (0 before draw 1): 平下 (0 0 6), 下下 (0 6 12),
    // 下上 (6 12 4), 上下 (12 4 7), 下上 (4 7 2), 上平 (7 2 2), 平下 (2 2 3), 下上 (2 3 1).
    // The shape at L = 8 is 下上; it occurs at draws 3, 5 and 8. Draw 4 lacks 33 (no success),
    // draw 6 holds it (a success), and the occurrence at L is no success though draw 9 holds 33.
    // Hits 1 3 5 6 8: H = 5, current omission 0, gaps 2 2 1 2: largest 2, most frequent 2 (three
    // times), one gap of 1 (the omission 0 plus one), ended by draw 6 and started after draw 5.
    const std::vector<Draw> draws{{{28, 29, 30, 31, 32, 33}}, {{1, 2, 3, 4, 5, 6}},     {{1, 2, 3, 7, 8, 33}},
                                  {{4, 5, 6, 9, 10, 11}},     {{1, 12, 13, 14, 15, 33}}, {{1, 2, 16, 17, 18, 33}},
                                  {{2, 3, 4, 5, 6, 19}},      {{20, 21, 22, 23, 24, 33}}, {{25, 26, 27, 28, 29, 33}}};
    Loaded h(draws);
    h.state.last_draw_index = 8;
    const RedKlineData k = loadRedKline(h.state);
    std::vector<int> ranks;
    for (int d = 1; d <= 8; ++d) ranks.push_back(k.ranks.rank_by_number(d, 33));
    ASSERT_EQ(ranks, (std::vector<int>{6, 12, 4, 7, 2, 2, 3, 1}));

    const KlineReport r = klineReport(h.state, k.hits, k.ranks, 33, 40);
    EXPECT_EQ(r.H, 5);
    EXPECT_EQ(r.shape, 1);
    EXPECT_EQ(r.O, 3);
    EXPECT_EQ(r.S, 1);
    EXPECT_EQ(r.Ow, 3);
    EXPECT_EQ(r.Sw, 1);
    EXPECT_EQ(r.c, 0);
    EXPECT_EQ(r.G, 2);
    EXPECT_EQ(r.g, 2);
    EXPECT_EQ(r.m, 3);
    EXPECT_EQ(r.e, 1);
    EXPECT_EQ(r.ew, 1);
    EXPECT_EQ(r.lastSuccess, 6);
    // One point for a window share of 50% or more, one for a share of 100%; e < 5 gives none.
    EXPECT_EQ(r.starPoints, 2);
    // Signals: the occurrences at 5 and 8 once a success has been counted, the newest draw for an
    // occurrence within the charted draws, and the draw after the hit that started the gap of 1.
    EXPECT_EQ(r.signalDraws, (std::vector<std::pair<int, int>>{{5, 1}, {8, 1}, {8, 1}, {6, 1}}));
    EXPECT_EQ(r.entries, (QStringList{
                             QStringLiteral("从2010001到2010008期共成功出现了5次  "),
                             QString(23, u'-'),
                             QStringLiteral("当前形:下上形"),
                             QStringLiteral("下上形共出现3次,成功了1次,占33%;占总成功次数 20%。"),
                             QStringLiteral("近40期共出现：3次,共成功出现：1次，占33%"),
                             QString(23, u'-'),
                             QStringLiteral("从上一次出现到当前的遗漏数为：0"),
                             QStringLiteral("遗漏0共成功出现1次,平均每隔100出现1次,从上次出现到现在的遗漏数为：2"),
                             QStringLiteral("近40遗漏共成功出现1次，占100%"),
                             QStringLiteral("最大遗漏数为：1"),
                             QStringLiteral("当前遗漏数与最大遗漏数相差：1"),
                             QStringLiteral("出现最多遗漏数为1,共出现了3次"),
                             QStringLiteral("占最大出现次数百分比为: 33.33%"),
                         }));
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
}

TEST(StarPoints, TheRatingOfAHandBuiltHistoryAddsEveryRule)
{
    // Number 1 in every draw from draw 1 on (the other reds rotate through 2..33): it always has
    // the highest count, or shares it with higher numbers, so it ranks 1 at every draw and every
    // hit stands at rank 1, the best rank: 3 points. The averages of a flat rank curve never turn
    // up: no point. 30 draws, so the charted span is 29 draws (draws 1..30 all counted).
    const struct {
        const char* name;
        int lastHit;  // number 1 in draws 1..lastHit
        int strength, report, total;
    } cases[] = {
        // In every draw: the strength lines stand at 100 (no strength rule holds); the report's 29
        // gaps of 1 all equal the omission 0 plus one, in the window as well: share 100%, e ≥ 5.
        {"drawn up to the newest draw", 30, 0, 3, 6},
        // The last hit is draw 22: at L = 30 line 1 (draws 23..30 over its three raw values) is 0,
        // at L − 1 it is not (draw 22 lies in 22..27), lines 2 and 3 still count draws 20..22 and
        // 17..22: the first rule, 1 point. The omission is 8 and no gap is 9: no report point.
        {"absent from the newest eight draws", 22, 1, 0, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Draw> draws = test::rotatingDraws(30, {1});
        for (int d = 1; d <= c.lastHit; ++d) draws[size_t(d - 1)].reds[0] = 1;
        Loaded h(draws);
        const RedKlineData k = loadRedKline(h.state);
        const RedNumberSeries s = redNumberSeries(h.state, k, 1, 29);
        for (int d = 1; d <= 30; ++d) ASSERT_EQ(k.ranks.rank_by_number(d, 1), 1) << d;
        EXPECT_EQ(s.curve.rankStarPoints, 3);
        EXPECT_FALSE(s.averages.starPoint);
        EXPECT_EQ(strengthStarPoints(s.strength, 30), c.strength);
        EXPECT_EQ(s.report.starPoints, c.report);
        EXPECT_EQ(s.starPoints, c.total);
    }
}

}  // namespace
}  // namespace xylp
