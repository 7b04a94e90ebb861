// The omission statistics and charts of the omission window, on small hand-made histories.
#include "charts/attributes2/omission_charts.h"
#include "charts/attributes2/omission_stats.h"
#include "core/current_omission.h"

#include <gtest/gtest.h>

namespace xylp {
namespace {

// A state holding the given draws as draw indexes 1..n, analysis window 1..n.
SharedState history(const std::vector<std::array<int, 6>>& reds)
{
    SharedState s;
    const int n = int(reds.size());
    s.draw_table.allocate(n + 2);
    for (int d = 1; d <= n; ++d) {
        s.draw_table.set(0, d, 2010000 + d, QString::number(2010000 + d));
        for (int p = 0; p < 6; ++p) s.draw_table.set(p + 1, d, reds[size_t(d - 1)][size_t(p)], QString::number(reds[size_t(d - 1)][size_t(p)]));
        s.draw_table.set(7, d, 1, QStringLiteral("1"));
    }
    s.draw_count = n;
    s.first_draw_index = 1;
    s.last_draw_index = n;
    return s;
}

// Draws where 1 comes in draws 2 and 3, 2 in draw 14 (omission 12 from draw index 0).
std::vector<std::array<int, 6>> fourteen()
{
    std::vector<std::array<int, 6>> r(14, {20, 21, 22, 23, 24, 25});
    r[0] = {1, 2, 3, 4, 5, 6};      // draw F: read by nothing
    r[1] = {1, 7, 8, 9, 10, 11};    // 1 first hit in draw 2: omission 1
    r[2] = {1, 7, 12, 13, 14, 15};  // 1 and 7 again: omission 0
    r[13] = {2, 20, 21, 22, 23, 33};
    return r;
}

TEST(OmissionStats, Table)
{
    const SharedState s = history(fourteen());
    const OmissionStats st = omissionStats(s);
    struct Case {
        int draw;
        QString sum, text, distinct;
        std::vector<std::pair<int, int>> classCounts;  // class, count
    };
    const Case cases[] = {
        // Draw F has no statistics at all.
        {1, "", "", "", {}},
        // First hits in draw 2 take d - 1 = 1.
        {2, "6", " 1 1 1 1 1 1", "1", {{1, 6}}},
        // 1 and 7 again (0), 12..15 first hits (2).
        {3, "8", " 0 0 2 2 2 2", "2", {{0, 2}, {2, 4}}},
        // 2 comes first in draw 14: omission 13 counts in class 10 and adds 13 to the sum; 33 too.
        // 20..23 came in draw 13: 0.
        {14, "26", " 13 0 0 0 0 13", "2", {{0, 4}, {10, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        EXPECT_EQ(omissionRowTexts(st, c.draw), (QStringList{c.sum, c.text, c.distinct}));
        int total = 0;
        for (auto [k, n] : c.classCounts) {
            EXPECT_EQ(st.count(k, c.draw), n) << k;
            total += n;
        }
        int all = 0;
        for (int k = 0; k <= 10; ++k) all += st.count(k, c.draw);
        EXPECT_EQ(all, total);
    }
    // class_number_at: field 1 of draw 3 (number 1) has class 0, field 3 (12) class 2.
    EXPECT_EQ(st.classNumberAt(1, 3, 0), 1);
    EXPECT_EQ(st.classNumberAt(3, 3, 2), 12);
    EXPECT_EQ(st.classNumberAt(3, 3, 0), 0);
    EXPECT_EQ(st.classNumberAt(1, 14, 10), 2);
}

TEST(OmissionStats, MixedCountAddsTwoClasses)
{
    const OmissionStats st = omissionStats(history(fourteen()));
    const auto twiceZero = mixedCount(st, 0, 0);
    ASSERT_TRUE(twiceZero);
    EXPECT_EQ(seriesAt(*twiceZero, 3), 4);  // twice the two of class 0
    EXPECT_EQ(seriesAt(*twiceZero, 1), 0);
    EXPECT_EQ(seriesAt(*mixedCount(st, 0, 2), 3), 6);
    EXPECT_EQ(seriesAt(*mixedCount(st, 12, 2), 3), 4);  // a class of 11..30 adds 0
    EXPECT_FALSE(mixedCount(st, 31, 0));
    EXPECT_FALSE(mixedCount(st, 0, -1));
}

TEST(OmissionStats, CurrentOmissionListsByClass)
{
    SharedState s = history(fourteen());
    computeCurrentOmission(s);
    const auto lists = numbersByClass(s);
    // The newest draw's numbers are class 0; 1 and 7 last came in draw 3 (11 ago, class 10);
    // numbers 26..32 never came after draw F: empty omission, listed under class 10 as well.
    EXPECT_EQ(lists[0], QStringLiteral(" 2 20 21 22 23 33"));
    EXPECT_EQ(s.current_omission[26].text(), QString());
    EXPECT_TRUE(lists[10].contains(QStringLiteral(" 1 ")));
    EXPECT_TRUE(lists[10].contains(QStringLiteral(" 26 27 28 29 30 31 32")));
    EXPECT_EQ(lists[1], QStringLiteral(" 24 25"));  // 24 and 25 last came in draw 13
}

TEST(OmissionStats, NumberGridCountsMissesFromTheFirstDraw)
{
    const DistributionTable t = numberGrid(history(fourteen()));
    // 7 misses draw 1 (1), hits draws 2 and 3, then misses 1, 2, ...
    EXPECT_EQ(t.at(1, 6).number, 1);
    EXPECT_FALSE(t.at(1, 6).hit);
    EXPECT_TRUE(t.at(2, 6).hit);
    EXPECT_EQ(t.at(2, 6).number, 7);
    EXPECT_TRUE(t.at(3, 6).hit);
    EXPECT_EQ(t.at(4, 6).number, 1);
    EXPECT_EQ(t.at(5, 6).number, 2);
    // 33 misses the first thirteen draws: 1, 2, 3 ...
    EXPECT_EQ(t.at(1, 32).number, 1);
    EXPECT_EQ(t.at(3, 32).number, 3);
    EXPECT_EQ(t.at(13, 32).number, 13);
}

TEST(OmissionStats, NextDrawSeriesByTab)
{
    const OmissionStats st = omissionStats(history(fourteen()));
    EXPECT_TRUE(nextDrawSeries(st, 4, 0));
    EXPECT_FALSE(nextDrawSeries(st, 4, 11));  // a class outside 0..10 selects nothing
    EXPECT_FALSE(nextDrawSeries(st, 3, 0));
    const TextTable empty = nextDrawTable(omissionNextDraw(std::nullopt, 1, 14), QStringLiteral("遗漏种类"));
    ASSERT_EQ(empty.rows.size(), 1u);
    EXPECT_EQ(empty.rows[0], (QStringList{QStringLiteral(" 0 0 0"), QString()}));
}

// A series with draws 1..n holding the given values.
Series seriesOf(std::vector<int> values)
{
    Series s(values.size() + 1, 0);
    for (size_t i = 0; i < values.size(); ++i) s[i + 1] = values[i];
    return s;
}

TEST(OmissionCharts, SumChartPutsTheSmallestSumAtTheTop)
{
    const Series sums = seriesOf({0, 40, 50, 45, 60});
    const OmissionLinePlan p = omissionSumPlan(sums, 5, 5, 3);  // draws 2..5
    EXPECT_EQ(p.bottom, 33);  // every charted sum exceeds 33: B stays 33
    EXPECT_EQ(p.top, 60);
    EXPECT_EQ(p.topLabel, QStringLiteral("33"));
    EXPECT_EQ(p.bottomLabel, QStringLiteral("60"));
    EXPECT_DOUBLE_EQ(p.chart.top, 32.5);
    EXPECT_DOUBLE_EQ(p.chart.bottom, 60.5);
    EXPECT_EQ(p.guides, (std::vector<double>{46, 49}));  // 33 + Int(13.5), 33 + Int(16.7)
    ASSERT_EQ(p.values.size(), 3u);  // value labels of draws 2..4
    EXPECT_EQ(p.values[0].text, QStringLiteral("40"));
    ASSERT_TRUE(p.newest);
    EXPECT_EQ(p.newest->text, QStringLiteral("60"));
    EXPECT_DOUBLE_EQ(p.newest->y, 59.5);
    // With the empty first draw charted, B is 0.
    EXPECT_EQ(omissionSumPlan(sums, 5, 5, 4).bottom, 0);
}

TEST(OmissionCharts, AxesAndSpans)
{
    const Series counts = seriesOf({0, 2, 3, 1, 2});
    const OmissionLinePlan cc = classCountPlan(counts, 5, 5, 3);
    EXPECT_EQ(cc.bottom, 0);  // the class-count axis starts at 0
    EXPECT_EQ(cc.top, 3);
    EXPECT_DOUBLE_EQ(cc.chart.bottom, -0.1);
    const OmissionLinePlan dc = distinctClassPlan(counts, 5, 5, 3);
    EXPECT_EQ(dc.bottom, 1);
    EXPECT_EQ(dc.top, 3);
    EXPECT_EQ(mixedCountPlan(counts, 5, 5, 3).bottom, 0);
    // An empty span charts no point.
    EXPECT_TRUE(classCountPlan(counts, 5, 5, 0).chart.circles.empty());
    EXPECT_EQ(omissionLeft(1), 0);
    EXPECT_EQ(omissionLeft(0), 1);
    // right: the mixed-count chart stops at L, the others at draw_count - 1 with 40 or more draws.
    EXPECT_EQ(omissionRight(OmissionChart::Mixed, 50, 50, 50), 50);
    EXPECT_EQ(omissionRight(OmissionChart::Sum, 49, 50, 50), 49);
    EXPECT_EQ(omissionRight(OmissionChart::Hits, 50, 50, 50), 50);
    // With 40 or more draws and a span of draw_count, only the grid is charted.
    const Series many(51, 1);
    EXPECT_TRUE(omissionSumPlan(many, 50, 50, 50).chart.circles.empty());
    EXPECT_FALSE(omissionSumPlan(many, 50, 50, 49).chart.circles.empty());
}

TEST(OmissionCharts, HitChartWritesTheClassNumbersAtTheirHeight)
{
    const OmissionStats st = omissionStats(history(fourteen()));
    const HitChartPlan p = hitChartPlan(st, 2, 3, 2);  // draws 1..3, class 2
    EXPECT_EQ(p.columns, (std::vector<double>{0, 5, 10}));
    ASSERT_EQ(p.labels.size(), 4u);  // 12, 13, 14, 15 of draw 3
    EXPECT_EQ(p.labels[0].text, QStringLiteral("12"));
    EXPECT_DOUBLE_EQ(p.labels[0].y, 12.5);
    EXPECT_DOUBLE_EQ(p.labels[0].x, 10 - 1.7);
    EXPECT_EQ(p.fields[0], 3);
    EXPECT_TRUE(hitChartPlan(st, 11, 3, 2).labels.empty());
}

}  // namespace
}  // namespace xylp
