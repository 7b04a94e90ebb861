// Form13 offscreen: caption, data list, the three charts with their bounds and scales, the span
// bounds in 缩水条件, the span moves and the query with its next-value table.
#include "chart_window_fixture.h"
#include "charts/attributes2/ui/extremes_window.h"
#include "platform/ui/digital.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

namespace xylp::test {
namespace {

// Spans 24, 24, 27, 24, 24, 24.
const std::vector<std::array<int, 6>> kSpanDraws = {{1, 5, 10, 15, 20, 25}, {2, 6, 11, 16, 21, 26}, {3, 7, 12, 17, 22, 30},
                                              {1, 5, 10, 15, 20, 25}, {4, 8, 13, 18, 23, 28}, {2, 6, 11, 16, 21, 26}};

// Runs the span window over small hand-made histories, so that each expected bound, count and
// scale can be worked out from the draws. The order of markBounds() and the action under test
// matters: changedBounds() reports against the last mark.
class ExtremesWindowTest : public ChartWindowFixture {
protected:
    // Counts only the labels now on show, since a label can exist and be hidden; each test result
    // adds 0 or 1 to the sum.
    static int visibleValueLabels(QWidget& w)
    {
        int n = 0;
        for (QLabel* l : w.findChildren<QLabel*>()) n += l->objectName().startsWith(QStringLiteral("Label4_")) && l->isVisible();
        return n;
    }
};

TEST_F(ExtremesWindowTest, OpensOnTheDataListWithTheNewestSpan)
{
    load(drawLines(kSpanDraws));
    // Marked before the window opens, so the check below also covers anything the opening itself
    // might write.
    markBounds();
    auto w = open<Form13>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("跨度分析--第2010006期(总第6期)") + QString(10, u' ') + QStringLiteral("星渊罗盘双色球版")
                                    + state.version_text);
    EXPECT_EQ(w->view_mode(), 1);
    EXPECT_EQ(child<QLineEdit>(*w, QStringLiteral("Text1"))->text(), "24");
    EXPECT_TRUE(child<QRadioButton>(*w, QStringLiteral("极差"))->isChecked());
    EXPECT_EQ(w->query_kind(), 3);
    EXPECT_TRUE(changedBounds().empty());
    FlexGrid& g = *grid(*w, "MSFlexGrid1");
    EXPECT_TRUE(g.isVisible());
    EXPECT_FALSE(child<QWidget>(*w, QStringLiteral("Picture1"))->isVisible());
    EXPECT_EQ(row(g, 0), (QStringList{"期数", "红球号码", "最小值", "最大值", "极差"}));
    // The span is 30 - 3 = 27. The numbers cell ends in a space, which the comparison includes.
    EXPECT_EQ(row(g, 3), (QStringList{"2010003", "03 07 12 17 22 30 ", "3", "30", "27"}));
    EXPECT_EQ(child<QLabel>(*w, QStringLiteral("Label2"))->text(), QStringLiteral("说明：极差为最大值与最小值之差"));
}

TEST_F(ExtremesWindowTest, OnlyTheSpanTabWritesItsPair)
{
    load(drawLines(kSpanDraws));
    auto w = open<Form13>();
    markBounds();
    clickTab(*w, 2);
    // The maxima are 25, 26, 30, 25, 28, 26, so the chart runs from 25 to 30 and the box takes the
    // newest, 26.
    EXPECT_EQ(w->pos_max(), 30);
    EXPECT_EQ(w->pos_min(), 25);
    EXPECT_EQ(child<QLineEdit>(*w, QStringLiteral("Text1"))->text(), "26");
    clickTab(*w, 3);
    // The minima are 1, 2, 3, 1, 4, 2.
    EXPECT_EQ(w->pos_max(), 4);
    EXPECT_EQ(w->pos_min(), 1);
    EXPECT_TRUE(changedBounds().empty());
    clickTab(*w, 4);
    // The pair is given lower bound first: the spans lie between 24 and 27.
    EXPECT_EQ(changedBounds(), pair(QStringLiteral("极差"), 24, 27));
    EXPECT_EQ(w->view_max(), 27);
    EXPECT_EQ(w->view_min(), 24);
}

TEST_F(ExtremesWindowTest, SpanTabListsTheNextSpans)
{
    load(drawLines(kSpanDraws));
    auto w = open<Form13>();
    clickTab(*w, 4);  // draws 1, 2, 4 and 5 had the newest span 24
    EXPECT_EQ(child<Digital>(*w, QStringLiteral("Digital1"))->digital(), 4);
    FlexGrid& side = *grid(*w, "MSFlexGrid2");
    ASSERT_EQ(side.Rows(), 3);
    EXPECT_EQ(row(side, 0), (QStringList{"种类", "数字", "出现次数", "出现概率"}));
    // After draws 1, 2, 4 and 5 came the spans 24, 27, 24 and 24, so 24 has 3 of 4 and 27 has 1 of
    // 4. Draw 6 also has 24 but nothing follows it, so it is not counted.
    EXPECT_EQ(row(side, 1), (QStringList{"1", "24", "3", "75.00%"}));
    EXPECT_EQ(row(side, 2), (QStringList{"2", "27", "1", "25.00%"}));
    EXPECT_EQ(side.CellForeColor(1, 1), rgb(255, 0, 0));
    EXPECT_EQ(colouredDraws(*grid(*w, "MSFlexGrid1"), 5).size(), 4u);
    // Text that is no number finds nothing: the counter goes to 0 and the side table shrinks to
    // its heading row.
    child<QLineEdit>(*w, QStringLiteral("Text1"))->setText(QStringLiteral("x"));
    click(*w, "查询");
    EXPECT_EQ(child<Digital>(*w, QStringLiteral("Digital1"))->digital(), 0);
    EXPECT_EQ(side.Rows(), 1);
}

TEST_F(ExtremesWindowTest, EqualExtremesScaleAsSpecified)
{
    load(drawLines({{1, 5, 10, 15, 20, 33}, {1, 6, 11, 16, 21, 33}, {1, 7, 12, 17, 22, 33}}));
    auto w = open<Form13>();
    clickTab(*w, 3);  // every minimum 1
    // With all minima equal to 1 the top is raised to 33, which gives the chart a height. The
    // margins are then 1/20 above and 33/20 below, so the scale runs from 33.05 down to -0.65.
    EXPECT_EQ(w->pos_max(), 33);
    EXPECT_EQ(w->pos_min(), 1);
    EXPECT_DOUBLE_EQ(w->scaleTop(), 33 + 1 / 20.0);
    EXPECT_DOUBLE_EQ(w->scaleBottom(), 1 - 33 / 20.0);
    clickTab(*w, 2);  // every maximum 33
    EXPECT_EQ(w->pos_max(), 33);
    // Here both ends stay at 33, and the margins of 33/20 alone keep the scale open, from 34.65 to
    // 31.35.
    EXPECT_EQ(w->pos_min(), 33);
    EXPECT_DOUBLE_EQ(w->scaleTop(), 33 + 33 / 20.0);
    EXPECT_DOUBLE_EQ(w->scaleBottom(), 33 - 33 / 20.0);
}

TEST_F(ExtremesWindowTest, MovesKeepTheSpanInRange)
{
    std::vector<std::array<int, 6>> draws;
    // The first number cycles through 1 to 5 and the last through 25 to 32, so the six stay in
    // ascending order in each of the 15 draws.
    for (int i = 0; i < 15; ++i) draws.push_back({1 + i % 5, 8, 12, 17, 22, 25 + i % 8});
    load(drawLines(draws));
    auto w = open<Form13>();
    click(*w, "left");  // tab 1: nothing
    EXPECT_EQ(w->view_window(), 15);
    clickTab(*w, 2);
    click(*w, "left");
    // The opening span of 15 is first held to 14, one less than the draw count, and then shortened
    // by one.
    EXPECT_EQ(w->view_window(), 13);
    click(*w, "right");
    click(*w, "right");
    EXPECT_EQ(w->view_window(), 14);  // L - 1, still drawn
    EXPECT_GT(visibleValueLabels(*w), 0);
    // Thirteen steps down from 14 end at 1.
    for (int i = 0; i < 13; ++i) click(*w, "left");
    EXPECT_EQ(w->view_window(), 1);
    click(*w, "left");
    // A step below 1 sets the span back to 10 but leaves the chart without value labels; the next
    // move to the right draws again, with 11.
    EXPECT_EQ(w->view_window(), 10);
    EXPECT_EQ(visibleValueLabels(*w), 0);
    click(*w, "right");
    EXPECT_EQ(w->view_window(), 11);
    EXPECT_EQ(visibleValueLabels(*w), 11);
}

TEST_F(ExtremesWindowTest, ChartsEndAtTheAnalysisEnd)
{
    load(drawLines(kSpanDraws));
    // Set before the window opens. Only the maxima 25 and 26 of the first two draws may count, so
    // the 30 of draw 3 must not appear.
    state.last_draw_index = 2;
    auto w = open<Form13>();
    clickTab(*w, 2);
    EXPECT_EQ(w->pos_max(), 26);
    EXPECT_EQ(child<QLineEdit>(*w, QStringLiteral("Text1"))->text(), "26");
}

}  // namespace
}  // namespace xylp::test
