// Form23, the cold/warm/hot window, built offscreen: the data table with its class columns and
// totals, the hidden combination table, the explanation, 确定, the class selectors and the span.
#include "charts/attributes1/ui/cold_warm_hot_window.h"
#include "chart_window_fixture.h"
#include "platform/ui/picture_box.h"
#include "zone_history.h"

#include <QLabel>

namespace xylp::test {
namespace {

// Each test writes a reproducible draw history, opens the window on it, drives it by tab and
// button clicks and reads back grids, labels, the computed classes or the last chart plan. The
// history and databases have to be loaded before the window is built. The fixture's state stays
// shared with the open window, so a test can read the span the window sets there, or change it and
// see the effect at the next tab click.
class ColdWarmHotWindowTest : public ChartWindowFixture {
protected:
    std::unique_ptr<Form23> openSample(int count)
    {
        load(drawLines(sampleReds(count, kZoneSeed)));
        return open<Form23>();
    }
    // setText replaces the whole content without sending key events, so the window's own key
    // handling plays no part.
    static void setBox(QWidget& w, const char* name, const char* text)
    {
        child<QLineEdit>(w, QString::fromUtf8(name))->setText(QString::fromUtf8(text));
    }
    static QString label(QWidget& w, const char* name) { return child<QLabel>(w, QString::fromUtf8(name))->text(); }
};

TEST_F(ColdWarmHotWindowTest, DataTableShowsCompositionsLettersAndTotals)
{
    const auto w = openSample(150);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("冷温热"));
    FlexGrid* g = grid(*w, "MSFlexGrid1");
    // Columns 0 to 4 hold the draw, its numbers and the three counts, so shape j sits in column 4
    // + j: A in 5, P in 20. Row 0 is the header, which puts draw d in row d and the totals in row
    // 151.
    ASSERT_EQ(g->Cols(), 21);
    ASSERT_EQ(g->Rows(), 152);
    EXPECT_EQ(row(*g, 0).mid(0, 6).join(u','), QStringLiteral("期数,开奖号码,冷码,温码, 热码,A"));
    EXPECT_EQ(g->TextMatrix(0, 20), QStringLiteral("P"));
    const ColdWarmHot& r = w->classes();
    // Slot 0 collects classified draws whose composition has no letter; the totals loop starts at
    // 1 and leaves it out.
    std::array<int, 17> letters{};
    for (int d = 1; d <= 150; ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(g->CellForeColor(d, 1), rgb(255, 0, 0));
        // With the opening period of 11, draws 1 to 11 lack a full look-back and their count cells
        // stay blank.
        if (!r.classified(d)) {
            EXPECT_EQ(g->TextMatrix(d, 2), QString());
            continue;
        }
        EXPECT_EQ(g->TextMatrix(d, 2).toInt() + g->TextMatrix(d, 3).toInt() + g->TextMatrix(d, 4).toInt(), 6);
        const int shape = r.shape_class[size_t(d)];
        ++letters[size_t(shape)];
        for (int j = 1; j <= 16; ++j) {
            if (j == shape) {
                EXPECT_EQ(g->TextMatrix(d, 4 + j), shapeLetter(j));
                EXPECT_EQ(g->CellBackColor(d, 4 + j), rgb(0, 0, 255));
            } else {
                EXPECT_GT(g->TextMatrix(d, 4 + j).toInt(), 0);  // an omission count, also in unnamed rows
            }
        }
    }
    EXPECT_EQ(g->TextMatrix(151, 0), QStringLiteral("统计"));
    // A letter that no draw had is expected as an empty cell, not as 0.
    for (int j = 1; j <= 16; ++j)
        EXPECT_EQ(g->TextMatrix(151, 4 + j), letters[size_t(j)] ? QString::number(letters[size_t(j)]) : QString()) << j;

    FlexGrid* combos = grid(*w, "MSFlexGrid2");
    EXPECT_FALSE(combos->isVisible());
    QStringList kinds;
    for (int i = 1; i < combos->Rows(); ++i) kinds << combos->TextMatrix(i, 0);
    // The table ends with a blank row. It has to go before the order check, because an empty
    // string would sort to the front.
    EXPECT_EQ(kinds.last(), QString());
    kinds.removeLast();
    QStringList sorted = kinds;
    sorted.sort();
    EXPECT_EQ(kinds, sorted);
    EXPECT_TRUE(kinds.contains(QStringLiteral("213")) || kinds.contains(QStringLiteral("222")));

    FlexGrid* current = grid(*w, "MSFlexGrid3");
    EXPECT_EQ(row(*current, 0), (QStringList{"号码", "冷", "温", "热"}));
    // The joined row may be only one character longer than the number, so exactly one class column
    // is marked: 12 gives length 3.
    for (int n = 1; n <= 33; ++n) EXPECT_EQ(row(*current, n).join(QString()).size(), QString::number(n).size() + 1) << n;
}

TEST_F(ColdWarmHotWindowTest, ConfirmRecomputesTablesAndNoteButLeavesTheChart)
{
    const auto w = openSample(60);
    EXPECT_TRUE(label(*w, "Label2").startsWith(QStringLiteral("说明：冷温热是根据前11期的号码统计得来的，在前11期中出现次数大于2次")));
    EXPECT_TRUE(label(*w, "Label2").endsWith(QStringLiteral("O为204，P为033。")));
    clickTab(*w, 2);
    auto* picture = child<PictureBox>(*w, QStringLiteral("Picture1"));
    const QImage chart = picture->image();
    // Read before 确定 rebuilds the table. Draw 11 is unclassified at period 11, where the first
    // classified draw is 12, but classified at period 10.
    const QString before = grid(*w, "MSFlexGrid1")->TextMatrix(11, 2);
    setBox(*w, "Text1", "10");
    setBox(*w, "Text2", "3");
    click(*w, "确定");
    EXPECT_TRUE(label(*w, "Label2").contains(QStringLiteral("前10期")));
    EXPECT_TRUE(label(*w, "Label2").contains(QStringLiteral("小于3次")));
    EXPECT_EQ(before, QString());
    EXPECT_NE(grid(*w, "MSFlexGrid1")->TextMatrix(11, 2), QString());  // draw 11 is classified at period 10
    EXPECT_EQ(w->classes().firstClassified, 11);
    // QImage compares content, so this fails if confirming redraws the picture.
    EXPECT_EQ(picture->image(), chart);
}

TEST_F(ColdWarmHotWindowTest, SelectorsWrapAndReachTheBlue)
{
    const auto w = openSample(60);
    clickTab(*w, 6);
    // Starting from position 1, five steps reach 6. Position 7, the blue, is reached only
    // downwards: down goes 6, 7, 1, while up from 1 goes to 6.
    for (int i = 0; i < 5; ++i) click(*w, "down");
    EXPECT_EQ(w->selected_position(), 6);
    click(*w, "down");
    EXPECT_EQ(w->selected_position(), 7);
    click(*w, "down");
    EXPECT_EQ(w->selected_position(), 1);
    click(*w, "up");
    EXPECT_EQ(w->selected_position(), 6);
    clickTab(*w, 5);
    click(*w, "up");
    EXPECT_EQ(w->selected_number(), 33);
    EXPECT_TRUE(child<QLabel>(*w, QStringLiteral("Label14"))->text().endsWith(QStringLiteral("号码：33")));
    // The scale labels are shared by the tabs: class names on tab 5, numbers on tab 2, so they
    // have to be reset at each change.
    EXPECT_EQ(child<QLabel>(*w, QStringLiteral("Label4_3"))->text(), QStringLiteral("热"));
    EXPECT_FALSE(child<QLabel>(*w, QStringLiteral("Label4_5"))->isVisible());
    clickTab(*w, 2);
    EXPECT_TRUE(child<QLabel>(*w, QStringLiteral("Label4_5"))->isVisible());
    EXPECT_EQ(child<QLabel>(*w, QStringLiteral("Label4_3"))->text(), QStringLiteral("3"));
    // On the data table's tab the button leaves the selected number alone.
    clickTab(*w, 1);
    click(*w, "up");
    EXPECT_EQ(w->selected_number(), 33);
}

TEST_F(ColdWarmHotWindowTest, SpanStaysInsideTheAnalysisWindow)
{
    const auto w = openSample(40);
    // The longest span is one less than the last draw index: 39 for 40 draws.
    EXPECT_EQ(state.chart_window, 39);
    clickTab(*w, 2);
    EXPECT_EQ(w->lastChart().circles.size(), 39u);
    EXPECT_EQ(w->lastChart().circles.front().draw, 1);
    click(*w, "right");
    EXPECT_EQ(state.chart_window, 39);
    // 45 clicks are more than the 39 steps available, so the last ones test the floor at 0.
    for (int i = 0; i < 45; ++i) click(*w, "left");
    EXPECT_EQ(state.chart_window, 0);
    EXPECT_TRUE(w->lastChart().circles.empty());
    click(*w, "right");
    EXPECT_EQ(state.chart_window, 1);
    // A span another window left too long is held when this one draws.
    state.chart_window = 500;
    clickTab(*w, 3);
    EXPECT_EQ(state.chart_window, 39);
    // The charts end at the end of the analysis window.
    state.last_draw_index = 30;
    clickTab(*w, 4);
    // An end at draw 30 leaves 29 segments, although the history still holds 40 draws.
    EXPECT_EQ(w->lastChart().segments.size(), 29u);
}

}  // namespace
}  // namespace xylp::test
