// The fractal-shape statistics: the classification adds up, the unclassified and the newest rows,
// shapes without numbers, the picks' order and the kill list, a short window, an analysis window
// that ends before the newest draw; the window offscreen beside the red K-line window and its menu
// entry; columns wide enough for the number lists the window puts in them.
#include "charts/text_room.h"
#include "core/main_window_fixture.h"
#include "number_history.h"
#include "numbers/fractal_shapes.h"
#include "numbers/scoring_rules.h"
#include "numbers/ui/fractal_window.h"
#include "numbers/ui/red_kline_window.h"
#include "platform/ui/flex_grid.h"

#include <QAction>
#include <QLabel>
#include <gtest/gtest.h>

namespace xylp {
namespace {

struct FractalFixture {
    explicit FractalFixture(const QStringList& lines) { test::loadDraws(state, folder, lines); }
    test::TempProgramFolder folder;
    SharedState state;
};

TEST(FractalShapes, EveryClassifiedDrawSplitsTheNumbersAndTheNextDrawIsFound)
{
    FractalFixture f(test::sampleDrawLines(120));
    const FractalTables t = computeFractal(f.state);
    const int F = f.state.first_draw_index, L = f.state.last_draw_index;
    for (int d = F + 3; d <= L; ++d) {
        int total = 0, hits = 0;
        for (int k = 1; k <= kShapes; ++k) {
            const OptNum c = t.shape_counts_by_draw.at(d, k);
            EXPECT_TRUE(c.isEmpty() || c.value() > 0);
            total += int(c.value());
            hits += int(f.state.shape_next_hits[size_t(k)][size_t(d)].value());
            // The shape's text lists exactly its numbers, ascending.
            QString text;
            for (int n = 1; n <= 33; ++n)
                if (!f.state.shape_marks[size_t(k)].at(n, d).isEmpty()) text += u' ' + QString::number(n);
            EXPECT_EQ(f.state.shape_numbers[size_t(k)][size_t(d)], text);
        }
        EXPECT_EQ(total, 33) << d;
        if (d < L) {
            EXPECT_EQ(hits, 6) << d;
            EXPECT_GE(t.shapes_hit_count[size_t(d)].value(), 1) << d;
        }
    }
    // Draw L has no next draw in the window.
    for (int k = 1; k <= kShapes; ++k) EXPECT_TRUE(f.state.shape_next_hits[size_t(k)][size_t(L)].isEmpty());
    // The unclassified draws: empty shapes and nine zero counts.
    EXPECT_EQ(t.shape_hit_text[size_t(F + 1)], QString(" 0").repeated(9));
    EXPECT_TRUE(t.shapes_hit_count[size_t(F + 2)].isEmpty());
    // No forecast exceeds its shape's count at the newest draw.
    for (int k = 1; k <= kShapes; ++k)
        EXPECT_LE(f.state.shape_forecast[size_t(k)].value(), t.shape_counts_by_draw.at(L, k).value()) << k;
    // The load wrote fresh scores and the current omission.
    EXPECT_FALSE(f.state.number_scores[1].isEmpty());
}

TEST(FractalShapes, AHandBuiltHistoryPutsEachNumberInItsShape)
{
    // Five draws. While d ≤ 5 the strength value orders the numbers by their counts, equal counts
    // the lower number first, so each draw's ranks follow from the counts:
    //   draw 1: 1..6; draw 2: 7..12; draw 3: 28..33; draw 4: 7 8 9 10 26 27; draw 5: 1 2 3 4 26 27
    //   ranks at draw 2: n for every n (1..12 drawn once, 13..33 never)
    //   at draw 3: 1..12 → n; 28..33 → 13..18; 13..27 → 19..33
    //   at draw 4: 7..10 → 1..4 (twice); 1..6 → 5..10, 11 12 → 11 12, 26 27 → 13 14,
    //              28..33 → 15..20 (once); 13..25 → 21..33
    //   at draw 5: 1..4 → 1..4, 7..10 → 5..8, 26 27 → 9 10 (twice); 5 6 → 11 12, 11 12 → 13 14,
    //              28..33 → 15..20 (once); 13..25 → 21..33
    // Shapes at draw 4 (ranks at 2, 3, 4) and draw 5 (ranks at 3, 4, 5), e.g. 26: 26 32 13 is
    // 下上 at draw 4 and 32 13 9 上上 at draw 5; 28: 28 13 15 上下, then 13 15 15 下平.
    const std::vector<test::Draw> draws{{{1, 2, 3, 4, 5, 6}},     {{7, 8, 9, 10, 11, 12}}, {{28, 29, 30, 31, 32, 33}},
                                        {{7, 8, 9, 10, 26, 27}}, {{1, 2, 3, 4, 26, 27}}};
    FractalFixture f(test::numberDrawLines(draws));
    const FractalTables t = computeFractal(f.state);
    auto range = [](int from, int to) {
        QString text;
        for (int n = from; n <= to; ++n) text += u' ' + QString::number(n);
        return text;
    };
    // Shapes 1..9: 下上 上下 平平 上上 下下 平上 平下 上平 下平.
    const std::array<QString, 10> atFour{QString(),           QStringLiteral(" 26 27"), range(28, 33),
                                         QStringLiteral(" 11 12"), QString(),        range(13, 25),
                                         range(7, 10),        range(1, 6),              QString(),
                                         QString()};
    const std::array<QString, 10> atFive{QString(),       range(1, 4),    range(7, 10), QString(), QStringLiteral(" 26 27"),
                                         QStringLiteral(" 5 6"), QString(), QStringLiteral(" 11 12"), QString(),
                                         range(13, 25) + range(28, 33)};
    for (int k = 1; k <= kShapes; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(f.state.shape_numbers[size_t(k)][4], atFour[size_t(k)]);
        EXPECT_EQ(f.state.shape_numbers[size_t(k)][5], atFive[size_t(k)]);
        EXPECT_EQ(t.shape_counts_by_draw.at(4, k).text(),
                  atFour[size_t(k)].isEmpty() ? QString() : QString::number(atFour[size_t(k)].count(u' ')));
        EXPECT_TRUE(f.state.shape_numbers[size_t(k)][3].isEmpty());  // the first three draws are not classified
    }
    // Draw 5 holds 1 2 3 4 (平下 at draw 4) and 26 27 (下上 at draw 4).
    EXPECT_EQ(t.shape_hit_text[4], QStringLiteral(" 2 0 0 0 0 0 4 0 0"));
    EXPECT_EQ(t.shapes_hit_count[4].text(), QStringLiteral("2"));
}

TEST(FractalShapes, AShapeWithoutNumbersAtTheNewestDrawForecastsAndPicksNothing)
{
    FractalFixture f(test::sampleDrawLines(120));
    const FractalTables t = computeFractal(f.state);
    const int L = f.state.last_draw_index;
    int empty = 0;
    for (int k = 1; k <= kShapes; ++k) {
        if (!t.shape_counts_by_draw.at(L, k).isEmpty()) continue;
        ++empty;
        EXPECT_EQ(f.state.shape_numbers[size_t(k)][size_t(L)], QString());
        EXPECT_TRUE(f.state.shape_forecast[size_t(k)].isEmpty());
        EXPECT_EQ(t.shape_picks[size_t(k)], QString());
    }
    EXPECT_GT(empty, 0);  // nine shapes never all hold numbers in this history
}

TEST(FractalShapes, PicksTakeTheHighestScoresAndSkipKilledNumbers)
{
    std::array<OptNum, 34> scores{}, kills{};
    scores[3] = 5;
    scores[8] = 5;
    scores[20] = 7;
    EXPECT_EQ(pickNumbers({3, 8, 20}, scores, kills, 3), QStringLiteral("20 8 3 "));
    EXPECT_EQ(pickNumbers({3, 8, 20}, scores, kills, 2), QStringLiteral("20 8 "));
    EXPECT_EQ(pickNumbers({3, 8, 20}, scores, kills, 0), QString());
    kills[20] = 20;
    EXPECT_EQ(pickNumbers({3, 8, 20}, scores, kills, 2), QStringLiteral("8 "));

    // In the window: a killed number leaves its shape with fewer picks than its forecast.
    FractalFixture f(test::sampleDrawLines(150));
    FractalTables t = computeFractal(f.state);
    const int L = f.state.last_draw_index;
    int shape = 0;
    for (int k = 1; k <= kShapes && !shape; ++k)
        if (f.state.shape_forecast[size_t(k)].value() >= 1) shape = k;
    ASSERT_NE(shape, 0);
    const QStringList before = t.shape_picks[size_t(shape)].split(u' ', Qt::SkipEmptyParts);
    ASSERT_EQ(before.size(), int(f.state.shape_forecast[size_t(shape)].value()));
    const int killed = before.front().toInt();
    ASSERT_FALSE(f.state.shape_marks[size_t(shape)].at(killed, L).isEmpty());
    f.state.kill_list[size_t(killed)] = killed;
    t = computeFractal(f.state);
    const QStringList after = t.shape_picks[size_t(shape)].split(u' ', Qt::SkipEmptyParts);
    EXPECT_EQ(after, before.mid(1));
}

TEST(FractalShapes, FewerThanFourDrawsClassifyNothing)
{
    FractalFixture f(test::sampleDrawLines(3));
    const FractalTables t = computeFractal(f.state);
    for (int k = 1; k <= kShapes; ++k) {
        EXPECT_TRUE(f.state.shape_forecast[size_t(k)].isEmpty());
        EXPECT_EQ(t.shape_picks[size_t(k)], QString());
        for (int d = 0; d <= 3; ++d) EXPECT_TRUE(t.shape_counts_by_draw.at(d, k).isEmpty());
    }
    form32 w(f.state);
    EXPECT_EQ(w.MSHFlexGrid1->Rows(), 3);
    EXPECT_EQ(w.MSHFlexGrid1->TextMatrix(2, 0), f.state.drawNumberText(3));
    EXPECT_EQ(w.MSHFlexGrid1->TextMatrix(1, 1), f.state.draw_number_strings[2]);
    EXPECT_EQ(w.MSHFlexGrid3->TextMatrix(3, 2), QString());
}

TEST(FractalShapes, AnEarlierAnalysisEndReadsNothingAfterIt)
{
    // Histories whose draw L + 1 would raise a forecast if it were counted as draw L's next draw:
    // the analysis window ending at L gives what a history ending at L gives.
    int fixtures = 0;
    for (unsigned seed = 1; seed <= 40 && fixtures < 3; ++seed) {
        const QStringList lines = test::sampleDrawLines(31, seed);
        FractalFixture moved(lines);
        moved.state.last_draw_index = 30;
        const FractalTables t = computeFractal(moved.state);
        bool nextDrawMatters = false;
        for (int k = 1; k <= kShapes; ++k) {
            int hitsOfNext = 0;
            for (int p = 1; p <= 6; ++p)
                hitsOfNext += !moved.state.shape_marks[size_t(k)].at(moved.state.red(31, p), 30).isEmpty();
            nextDrawMatters |= hitsOfNext > moved.state.shape_forecast[size_t(k)].value();
        }
        if (!nextDrawMatters) continue;
        ++fixtures;
        SCOPED_TRACE(seed);
        FractalFixture shorter(lines.mid(0, 30));
        const FractalTables expected = computeFractal(shorter.state);
        for (int k = 1; k <= kShapes; ++k) {
            EXPECT_EQ(moved.state.shape_forecast[size_t(k)].text(), shorter.state.shape_forecast[size_t(k)].text()) << k;
            EXPECT_EQ(t.shape_picks[size_t(k)], expected.shape_picks[size_t(k)]) << k;
        }
        EXPECT_EQ(moved.state.number_scores, shorter.state.number_scores);
    }
    EXPECT_EQ(fixtures, 3);
}

struct FractalWindowTest : test::MainWindowTest {};

TEST_F(FractalWindowTest, TheGridsShowTheTablesAndTheRedWindowKeepsItsCurve)
{
    load();
    Form25 red(state);
    const KSeries curve = red.curve().kline_values;
    const OptGrid shared = state.number_at_rank;
    QAction* entry = form->findChild<QAction*>(QStringLiteral("罗盘分形"));
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->isEnabled());
    entry->trigger();
    auto* w = qobject_cast<form32*>(form->windows().find(QStringLiteral("form32")));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(red.curve().kline_values, curve);
    for (int d = 0; d < shared.rows(); ++d)
        for (int k = 0; k < shared.cols(); ++k) ASSERT_EQ(state.number_at_rank.at(d, k).text(), shared.at(d, k).text());

    const int F = state.first_draw_index, L = state.last_draw_index;
    EXPECT_EQ(w->windowTitle(), QStringLiteral("罗盘分形--第") + state.drawNumberText(L) + QStringLiteral("期(总第") +
                                    QString::number(state.draw_count) + QStringLiteral("期)") + QString(10, u' ') +
                                    QStringLiteral("星渊罗盘双色球版 ") + state.version_text);
    FlexGrid& h = *w->MSHFlexGrid1;
    EXPECT_EQ(h.Rows(), L - F + 1);
    EXPECT_EQ(h.Cols(), 13);
    EXPECT_EQ(h.TextMatrix(0, 2), QStringLiteral("下上形"));
    EXPECT_EQ(h.TextMatrix(0, 12), QStringLiteral("各期出现形数"));
    EXPECT_GE(h.ColWidth(4), 4000 - 15);  // wider where a list needs it
    for (int r : {1, 2}) {
        for (int c = 2; c <= 10; ++c) EXPECT_EQ(h.TextMatrix(r, c), QString());
        EXPECT_EQ(h.TextMatrix(r, 11), QString(" 0").repeated(9));
        EXPECT_EQ(h.TextMatrix(r, 12), QString());
    }
    const int newest = L - F;
    EXPECT_EQ(h.TextMatrix(newest, 0), state.drawNumberText(L));
    EXPECT_EQ(h.TextMatrix(newest, 11), QString());
    EXPECT_EQ(h.TextMatrix(newest, 12), QString());
    EXPECT_FALSE(h.TextMatrix(newest - 1, 12).isEmpty());

    FlexGrid& now = *w->MSHFlexGrid3;
    EXPECT_EQ(now.Rows(), 10);
    EXPECT_EQ(now.Cols(), 4);
    for (int k = 1; k <= kShapes; ++k) {
        EXPECT_EQ(now.TextMatrix(k, 1), state.shape_numbers[size_t(k)][size_t(L)]);
        EXPECT_EQ(now.TextMatrix(k, 2), state.shape_forecast[size_t(k)].text());
        EXPECT_EQ(now.TextMatrix(k, 3), w->tables().shape_picks[size_t(k)]);
    }
    EXPECT_TRUE(w->Label1->text().startsWith(QStringLiteral("说明：罗盘分形")));
}

// A shape's list can hold many numbers: a column whose given width cannot show the longest list
// (or heading) the window puts in it is widened to show it whole; the others keep their widths.
TEST(FractalWindow, EveryColumnShowsTheLongestTextPutInIt)
{
    struct History {
        const char* name;
        QStringList lines;
        const char* widened;  // the grid that must need a wider column in this history
    };
    const History histories[] = {
        {"long lists in the history", test::sampleDrawLines(500), "MSHFlexGrid1"},
        {"a long 平平形 list at the newest draw", test::sampleDrawLines(300, 48), "MSHFlexGrid3"},
    };
    for (const History& h : histories) {
        SCOPED_TRACE(h.name);
        FractalFixture f(h.lines);
        form32 w(f.state);
        struct Grid {
            FlexGrid* grid;
            std::vector<int> givenWidths;  // by column, from column 1
        };
        const Grid grids[] = {
            {w.MSHFlexGrid1, {2000, 1000, 1000, 4000, 1500, 1500, 1500, 3000, 2000, 2500, 2500, 1500}},
            {w.MSHFlexGrid3, {6000, 2000, 3000}},
        };
        bool widened = false;
        for (const Grid& g : grids) {
            SCOPED_TRACE(g.grid->objectName().toStdString());
            for (int c = 1; c < g.grid->Cols(); ++c) {
                SCOPED_TRACE(c);
                EXPECT_EQ(test::cutCells(*g.grid, c, 0, g.grid->Rows() - 1).substr(0, 120), "");
                const int given = g.givenWidths[size_t(c - 1)];
                EXPECT_GE(g.grid->ColWidth(c), given - 15);
                int need = 0;
                for (int r = 0; r < g.grid->Rows(); ++r) need = std::max(need, g.grid->textWidthTwips(g.grid->TextMatrix(r, c)));
                if (need <= given) {
                    EXPECT_NEAR(g.grid->ColWidth(c), given, 15);  // no wider than it must be
                }
                widened |= need > given && g.grid->objectName() == QLatin1String(h.widened);
            }
        }
        EXPECT_TRUE(widened) << h.widened << " has no text longer than its column";
    }
}

}  // namespace
}  // namespace xylp
