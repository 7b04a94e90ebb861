// The red K-line window's engine: counts, strength ranks, rank curve statistics, heat classes,
// averages, shapes, chart geometry and the format patterns.
#include "core/number_format.h"
#include "numbers/kline_geometry.h"
#include "numbers/moving_average.h"
#include "numbers/number_counts.h"
#include "numbers/rank_curve.h"
#include "numbers/strength_rank.h"
#include "numbers/two_move_shape.h"
#include "number_history.h"

#include <gtest/gtest.h>
#include <set>

namespace xylp {
namespace {

using test::Draw;

TEST(NumberCounts, TotalsMeansAndRunningCountsOnFiveHundredDraws)
{
    test::TempProgramFolder folder;
    SharedState s;
    test::loadDraws(s, folder, test::sampleDrawLines(500));
    ASSERT_EQ(s.last_draw_index, 500);
    const NumberCounts c = NumberTimes(s, s.last_draw_index);
    for (int d = 1; d <= 500; ++d) {
        ASSERT_EQ(c.total(d), 6 * d);
        ASSERT_DOUBLE_EQ(c.mean(d), 6.0 * d / 33);
    }
    int sum = 0;
    for (int n = 1; n <= 33; ++n) {
        EXPECT_EQ(c.cumulative_count(500, n), c.running_count[size_t(n)]);
        sum += c.running_count[size_t(n)];
    }
    EXPECT_EQ(sum, 3000);
    EXPECT_EQ(c.cumulative_count(501, 1), 0);  // outside the counts
}

// Whether every ranked draw of `r` holds each rank 1..33 exactly once.
bool everyDrawAPermutation(const StrengthRanks& r)
{
    for (int d = r.from(); d <= r.to(); ++d) {
        std::set<int> numbers;
        for (int k = 1; k <= 33; ++k) {
            numbers.insert(r.number_at_rank(d, k));
            if (r.rank_by_number(d, r.number_at_rank(d, k)) != k) return false;
        }
        if (numbers.size() != 33 || *numbers.begin() != 1 || *numbers.rbegin() != 33) return false;
    }
    return true;
}

TEST(StrengthRanks, RankingCases)
{
    struct Case {
        const char* name;
        std::vector<Draw> draws;
        int from;  // ranked draws: from..L
        // Checks at the last draw: numbers a and b with their expected ranks (0 skips).
        int a, rankA, b, rankB;
    };
    // Draw 1 holds 1..6, draw 2 holds 7..12: numbers 1 and 7 have the same count (1), as have all of
    // 1..12; 13..33 are never drawn.
    const std::vector<Draw> twoDraws{{{1, 2, 3, 4, 5, 6}}, {{7, 8, 9, 10, 11, 12}}};
    // 40 draws of 1..6 followed by one of 7..12: 7..12 are drawn once, fewer than the mean
    // (6·41/33 ≈ 7.5), so they rank below the never-drawn 13..33.
    std::vector<Draw> skewed(40, Draw{{1, 2, 3, 4, 5, 6}});
    skewed.push_back(Draw{{7, 8, 9, 10, 11, 12}});
    const std::vector<Case> cases{
        // Equal counts stand on neighbouring ranks, the lower number first.
        {"equal counts", twoDraws, 1, 1, 1, 2, 2},
        {"equal counts later numbers", twoDraws, 1, 11, 11, 12, 12},
        // Never drawn: strength 0, ranked after the drawn numbers above the mean, in number order.
        {"never drawn", twoDraws, 1, 13, 13, 33, 33},
        // Drawn 40 times ranks first; a never-drawn number ranks above one drawn below the mean.
        {"below the mean", skewed, 1, 13, 7, 7, 28},
        {"above the mean", skewed, 1, 1, 1, 6, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempProgramFolder folder;
        SharedState s;
        test::loadDraws(s, folder, c.draws);
        const int L = s.last_draw_index;
        const StrengthRanks r(NumberTimes(s, L), L - 100, L);
        EXPECT_EQ(r.from(), c.from);  // fewer than 101 draws: ranks for draws 1..L only
        EXPECT_EQ(r.to(), L);
        EXPECT_EQ(r.rank_by_number(0, 1), 0);
        EXPECT_EQ(r.rank_by_number(L + 1, 1), 0);
        EXPECT_TRUE(everyDrawAPermutation(r));
        EXPECT_EQ(r.rank_by_number(L, c.a), c.rankA);
        EXPECT_EQ(r.rank_by_number(L, c.b), c.rankB);
    }
}

TEST(StrengthRanks, ValueSubtractsTheMeanOfTheDraw)
{
    test::TempProgramFolder folder;
    SharedState s;
    test::loadDraws(s, folder, test::sampleDrawLines(150));
    const NumberCounts c = NumberTimes(s, 150);
    const StrengthRanks r(c, 50, 150);
    EXPECT_EQ(r.from(), 50);
    EXPECT_TRUE(everyDrawAPermutation(r));
    for (int n : {1, 17, 33}) {
        const double C = c.cumulative_count(120, n);
        EXPECT_DOUBLE_EQ(r.strength(120, n), C * (C - 6.0 * 120 / 33) / 120);
    }
    EXPECT_EQ(strengthValue(c, 13, 0), 0.0);
    OptGrid table;
    r.fillTable(table, 151);
    EXPECT_TRUE(table.at(49, 1).isEmpty());
    EXPECT_EQ(int(table.at(150, 1)), r.number_at_rank(150, 1));
}

TEST(RankCurve, ExtremesRescanAndHitsPerRank)
{
    // Every rank 1 over the span and the newest 81 draws: the maximum stays 1.
    KSeries ones(201, 1.0);
    const RankExtremes flat = max_min_pos(ones, 200, 40, 33);
    EXPECT_EQ(flat.rank_max, 1);
    EXPECT_EQ(flat.rank_min, 1);
    // A maximum found only by the re-scan over the newest 81 draws.
    KSeries older = ones;
    older[130] = 9;
    EXPECT_EQ(max_min_pos(older, 200, 40, 33).rank_max, 9);
    older[110] = 12;  // outside the 81 draws
    EXPECT_EQ(max_min_pos(older, 200, 40, 33).rank_max, 9);
    // The minimum re-scan over the newest 100 draws when the span stays at 33.
    KSeries weak(201, 33.0);
    weak[120] = 4;
    EXPECT_EQ(max_min_pos(weak, 200, 40, 33).rank_min, 4);

    const RankHits h = rankHitsFromCounts(16, {2, 1, 1, 2, 2, 0});
    EXPECT_EQ(h.bestRank, 16);
    EXPECT_EQ(h.runnerUpRank, 17);
    EXPECT_EQ(rankHitStarPoints(h, 16), 3);
    EXPECT_EQ(rankHitStarPoints(h, 17), 1);
    EXPECT_EQ(rankHitStarPoints(h, 19), 0);
    // A replaced best does not become runner-up.
    const RankHits rising = rankHitsFromCounts(1, {1, 3});
    EXPECT_EQ(rising.bestRank, 2);
    EXPECT_EQ(rising.runnerUpRank, 0);
    EXPECT_EQ(rankHitStarPoints(rankHitsFromCounts(1, {0, 0}), 0), 0);
}

TEST(RankCurve, CurveAndHitsFollowTheRanks)
{
    test::TempProgramFolder folder;
    SharedState s;
    test::loadDraws(s, folder, test::sampleDrawLines(300));
    const int L = 300;
    const StrengthRanks r(NumberTimes(s, L), L - 100, L);
    const KSeries k = set_pos(r, 5, L);
    EXPECT_EQ(valueAt(k, L - 101), 0.0);
    EXPECT_EQ(valueAt(k, L), r.rank_by_number(L, 5));
    const RankExtremes e = max_min_pos(k, L, 40, 33);
    const RankHits hits = S_Times(DrawHits::reds(s, L), k, 5, e, 1, L);
    int total = 0;
    for (int rank = hits.from; rank <= hits.to; ++rank) total += hits.count(rank);
    int expected = 0;
    for (int d = 1; d <= L; ++d) {
        const int rank = int(k[size_t(d)]);
        if (rank >= e.rank_min && rank <= e.rank_max && DrawHits::reds(s, L).holds(d, 5)) ++expected;
    }
    EXPECT_EQ(total, expected);
}

TEST(HeatClasses, HitsInTheNewestElevenDraws)
{
    // Number 30 is drawn 3 times, 31 twice, 32 once in the newest 11 draws (and often before).
    std::vector<Draw> draws(20, Draw{{30, 31, 32, 1, 2, 3}});
    for (int i = 0; i < 11; ++i) {
        Draw d{{4, 5, 6, 7, 8, 9}};
        if (i < 3) d.reds[0] = 30;
        if (i < 2) d.reds[1] = 31;
        if (i < 1) d.reds[2] = 32;
        draws.push_back(d);
    }
    test::TempProgramFolder folder;
    SharedState s;
    test::loadDraws(s, folder, draws);
    const std::vector<int> heat = heatClasses(DrawHits::reds(s, s.last_draw_index), s.last_draw_index, 33);
    EXPECT_EQ(heat[30], 2);
    EXPECT_EQ(heat[31], 1);
    EXPECT_EQ(heat[32], 0);
    EXPECT_EQ(heat[9], 2);
}

TEST(MovingAverages, PeriodsFirstDrawAndNewestPoint)
{
    KSeries ranks{0, 4, 8, 2, 6, 10, 12, 3, 5, 7, 9, 11, 13};  // draws 0..12
    const ThreeAverages few = threeAverages(ranks, 12, 12);
    EXPECT_EQ(few.periods, (std::array<int, 3>{12, 12, 12}));
    EXPECT_DOUBLE_EQ(few.latest[0], MA(ranks, 12, 12));
    EXPECT_EQ(few.latest[0], few.latest[1]);
    EXPECT_EQ(few.latest[1], few.latest[2]);
    EXPECT_EQ(few.values[0][11], 0.0);  // none before draw 12

    KSeries many(61);
    for (int d = 1; d <= 60; ++d) many[size_t(d)] = (d * 7) % 33 + 1;
    const ThreeAverages a = threeAverages(many, 60, 12);
    EXPECT_EQ(a.periods, (std::array<int, 3>{5, 8, 13}));
    for (int d = 12; d <= 60; ++d) {
        ASSERT_DOUBLE_EQ(a.values[0][size_t(d)], MA(many, d, 5));
        ASSERT_DOUBLE_EQ(a.values[2][size_t(d)], MA(many, d, 13));
    }
    EXPECT_EQ(a.values[1][11], 0.0);
    EXPECT_DOUBLE_EQ(a.latest[1], MA(many, 60, 8));

    // The newest point at 40 draws and step 3.
    const KlinePoints p = klinePoints(many, 60, loadSpan(60));
    EXPECT_EQ(p.last_point_x(), 120.0);
    EXPECT_EQ(p.x_of_draw(20), 0.0);
    EXPECT_EQ(p.draw_at_x(120), 60);
    EXPECT_EQ(p.point_y(60), many[60]);
}

TEST(TwoMoveShapes, EveryShapeOfTheTable)
{
    struct Row { double r2, r1, r0; int shape; const char* name; };
    const Row rows[] = {
        {5, 8, 3, 1, "下上形"}, {8, 5, 9, 2, "上下形"}, {4, 4, 4, 3, "平平形"},
        {9, 6, 2, 4, "上上形"}, {2, 6, 9, 5, "下下形"}, {7, 7, 3, 6, "平上形"},
        {7, 7, 12, 7, "平下形"}, {9, 4, 4, 8, "上平形"}, {4, 9, 9, 9, "下平形"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(twoMoveShape(r.r2, r.r1, r.r0), r.shape) << r.name;
        EXPECT_EQ(shapeName(r.shape), QString::fromUtf8(r.name));
    }
    EXPECT_EQ(shapeName(0), QString());
}

TEST(KlineGeometry, SpansFitTheirCharts)
{
    EXPECT_EQ(loadSpan(500), (KlineSpan{40, 3}));
    EXPECT_EQ(loadSpan(30), (KlineSpan{29, 3}));
    EXPECT_EQ(klineSpanBound(120, 3), 48);
    EXPECT_EQ(klineSpanBound(500, 1), 100);
    EXPECT_EQ(klineSpanBound(1, 3), 0);
    EXPECT_FALSE(spanShorter({0, 3}));
    EXPECT_EQ(spanShorter({5, 3}), (KlineSpan{4, 3}));
    EXPECT_FALSE(spanLonger({48, 3}, 120));  // D at the bound never shortens the span
    EXPECT_EQ(spanLonger({40, 3}, 120), (KlineSpan{41, 3}));
    // Three zooms in from the load: step 6, the newest point inside the scale.
    KlineSpan z = loadSpan(500);
    for (int i = 0; i < 3; ++i) z = *zoomIn(z, 500);
    EXPECT_EQ(z.chart_x_step, 6);
    EXPECT_LE(z.chart_window * z.chart_x_step, 146);
    EXPECT_FALSE(zoomIn({1, 3}, 500));
    EXPECT_EQ(zoomOut({10, 1}, 500), (KlineSpan{14, 1}));
    EXPECT_EQ(zoomOut({100, 1}, 500), (KlineSpan{100, 1}));
    EXPECT_EQ(zoomOut({40, 3}, 500), (KlineSpan{42, 2}));
    EXPECT_EQ(resetStep({90, 1}, 500), (KlineSpan{48, 3}));
}

TEST(NumberFormat, PatternsRoundHalvesAwayFromZero)
{
    struct Row { double v; int decimals; const char* fixed; const char* hashes; };
    const Row rows[] = {
        {12.125, 2, "12.13", "12.13"}, {0.145, 2, "0.15", ".15"}, {12.5, 2, "12.50", "12.5"},
        {12, 2, "12.00", "12."},       {0, 2, "0.00", "."},       {-2.345, 2, "-2.35", "-2.35"},
        {99.995, 2, "100.00", "100."}, {-0.001, 2, "0.00", "."},  {1234567.891, 2, "1234567.89", "1234567.89"},
        {3.25, 1, "3.3", nullptr},     {-0.05, 1, "-0.1", nullptr}, {16.666666666, 2, "16.67", "16.67"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(formatFixed(r.v, r.decimals), QString::fromLatin1(r.fixed)) << r.v;
        if (r.hashes) {
            EXPECT_EQ(formatHashes(r.v), QString::fromLatin1(r.hashes)) << r.v;
        }
    }
}

}  // namespace
}  // namespace xylp
