// Form18 built offscreen: its data list, position table, the three charts and the 缩水条件 pairs
// they write, the span moves on every tab, the query on the ratio text, the sum tabs' match and
// the position charts of the option buttons.
#include "chart_window_fixture.h"
#include "text_room.h"
#include "charts/attributes1/odd_even.h"
#include "charts/attributes1/ui/odd_even_window.h"
#include "platform/ui/digital.h"
#include "platform/ui/picture_box.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace xylp::test {
namespace {

class OddEvenWindowTest : public ChartWindowFixture {};

TEST_F(OddEvenWindowTest, DataListPositionTableAndFrameOfASmallHistory)
{
    load(drawLines({{2, 4, 6, 8, 10, 12}, {5, 9, 16, 17, 25, 33}, {1, 2, 3, 4, 5, 6}, {2, 4, 6, 8, 10, 12}}));
    auto w = open<Form18>();
    expectOpened(*w, QStringLiteral("奇偶分析--第2010004期(总第4期)"), 1, QStringLiteral("0 : 6"));
    EXPECT_EQ(w->view_window(), 4);
    EXPECT_EQ(child<QLabel>(*w, "Label1")->text(), QStringLiteral("奇偶比"));
    EXPECT_EQ(child<QLabel>(*w, "Label9")->text(), QStringLiteral("从"));
    EXPECT_EQ(child<QLabel>(*w, "Label12")->text(), QStringLiteral("期共出现"));
    EXPECT_TRUE(child<QLabel>(*w, "Label8")->text().startsWith(QStringLiteral("说明：奇数号码为：1,3,5")));
    auto* tabs = child<QTabBar>(*w, "TabStrip1");
    ASSERT_EQ(tabs->count(), 5);
    EXPECT_EQ(tabs->tabText(3), QStringLiteral("奇数和"));
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(child<QRadioButton>(*w, QStringLiteral("Option1_%1").arg(k))->text(),
                  QStringLiteral("第%1位奇数个数线性走势").arg(k + 1));

    FlexGrid* list = grid(*w, "MSFlexGrid1");
    ASSERT_EQ(list->Rows(), 5);
    ASSERT_EQ(list->Cols(), 10);
    const std::vector<QStringList> rows = {
        {"期号", "开奖号码", "奇数号码", "偶数号码", "奇偶比", "出现次数", "0-偶 1-奇", "出现次数", "奇数和", "偶数和"},
        {"2010001", "02 04 06 08 10 12 ", "", " 2 4 6 8 10 12", "0 : 6", "2", "000000", "2", "", "42"},
        {"2010002", "05 09 16 17 25 33 ", " 5 9 17 25 33", " 16", "5 : 1", "1", "110111", "1", "89", "16"},
        {"2010003", "01 02 03 04 05 06 ", " 1 3 5", " 2 4 6", "3 : 3", "1", "101010", "1", "9", "12"},
        {"2010004", "02 04 06 08 10 12 ", "", " 2 4 6 8 10 12", "0 : 6", "2", "000000", "2", "", "42"},
    };
    for (int r = 0; r < 5; ++r) EXPECT_EQ(row(*list, r), rows[size_t(r)]) << r;
    EXPECT_EQ(w->split().firstSum[1], 0);
    EXPECT_EQ(list->ScrollBars(), 3);

    // The side table stays empty until a chart tab or a query fills it.
    EXPECT_EQ(grid(*w, "MSFlexGrid2")->TextMatrix(0, 0), QString());

    // Position table: two header rows, draw d in row d + 1; 16 in position 3 is even.
    FlexGrid* pos = grid(*w, "MSFlexGrid3");
    ASSERT_EQ(pos->Rows(), 6);
    ASSERT_EQ(pos->Cols(), 13);
    EXPECT_EQ(row(*pos, 0).mid(0, 5), (QStringList{"期数", "第1位", "第1位", "第2位", "第2位"}));
    EXPECT_EQ(row(*pos, 1).mid(1, 4), (QStringList{"奇", "偶", "奇", "偶"}));
    EXPECT_EQ(row(*pos, 3), (QStringList{"2010002", "奇", "", "奇", "", "", "偶", "奇", "", "奇", "", "奇", ""}));
    EXPECT_EQ(pos->CellBackColor(3, 1), rgb(0, 0, 255));
    EXPECT_EQ(pos->CellBackColor(3, 6), rgb(255, 0, 0));
    EXPECT_EQ(pos->CellForeColor(3, 6), rgb(255, 255, 255));
    EXPECT_TRUE(pos->CellFontBold(3, 6));
    EXPECT_EQ(pos->CellBackColor(3, 5), 0);
}

TEST_F(OddEvenWindowTest, NumberColumnsShowSixNumbersWhole)
{
    load(drawLines({{1, 13, 17, 23, 25, 33}, {4, 6, 10, 14, 16, 22}, {2, 3, 4, 5, 6, 7}}));
    auto w = open<Form18>();
    FlexGrid* g = grid(*w, "MSFlexGrid1");
    for (int c : {2, 3}) {
        EXPECT_EQ(cutCells(*g, c, 0, 3), "") << c;
        EXPECT_GE(g->ColWidth(c), 1500 - 15) << c;
    }
    EXPECT_NEAR(g->ColWidth(4), 1000, 15);  // a column whose texts fit keeps its width
}

TEST_F(OddEvenWindowTest, ChartTabsWriteExactlyTheirPairOverTheRangeTheDrawCountChooses)
{
    // With 80 draws (and the default span of 40) the bounds cover the whole analysis window; from
    // 81 on, the charted span.
    for (const int draws : {80, 81, 100}) {
        SCOPED_TRACE(draws);
        load(sampleDrawLines(draws));
        auto w = open<Form18>();
        const int first = draws > 80 ? draws - 40 : 1;
        const auto& split = w->split();
        expectChartTabs(*w,
                        {{1, {}, nullptr}, {2, "奇数个数", &split.firstCount}, {3, {}, nullptr},
                         {4, "奇数和", &split.firstSum}, {5, "偶数和", &split.secondSum}},
                        first, draws);
    }
}

TEST_F(OddEvenWindowTest, SpanMovesWorkOnEveryTabAndRedrawOnlyTheChartTabs)
{
    load(sampleDrawLines(42));
    auto w = open<Form18>();
    markBounds();
    key(*w, Qt::Key_A);  // data list: the span moves, nothing is drawn
    EXPECT_EQ(w->view_window(), 39);
    clickTab(*w, 3);
    click(*w, "right");
    click(*w, "right");
    click(*w, "right");
    EXPECT_EQ(w->view_window(), 41);  // held where the span reaches draw 1
    EXPECT_TRUE(changedBounds().empty());

    clickTab(*w, 4);
    markBounds();
    key(*w, Qt::Key_D);  // at the end: the chart is drawn again all the same
    EXPECT_EQ(w->view_window(), 41);
    EXPECT_EQ(changedBounds().count(QStringLiteral("奇数和1")), 1u);
    key(*w, Qt::Key_A, 45);
    EXPECT_EQ(w->view_window(), 0);
    markBounds();
    click(*w, "left");
    EXPECT_EQ(w->view_window(), 0);
    // Span 0 starts after draw 40: the newest draw alone is bounded.
    const int newest = w->split().firstSum[42];
    EXPECT_EQ(changedBounds(), pair(QStringLiteral("奇数和"), newest, std::max(newest, 1)));
}

TEST_F(OddEvenWindowTest, QueryLooksForTheRatioTextAndListsTheNextRatios)
{
    load(sampleDrawLines(120));
    auto w = open<Form18>();
    const auto& ratios = w->parity().ratioText;
    auto* text = child<QLineEdit>(*w, "Text1");
    EXPECT_EQ(text->text(), ratios[120]);
    std::set<QString> hits;
    std::map<QString, int> next;
    for (int d = 1; d < 120; ++d) {
        if (ratios[size_t(d)] != ratios[120]) continue;
        hits.insert(sampleDraw(d));
        ++next[ratios[size_t(d) + 1]];
    }
    ASSERT_FALSE(hits.empty());
    click(*w, "查询");
    EXPECT_EQ(int(child<Digital>(*w, "Digital1")->digital()), int(hits.size()));
    EXPECT_EQ(colouredDraws(*grid(*w, "MSFlexGrid1"), 10), hits);
    FlexGrid* side = grid(*w, "MSFlexGrid2");
    EXPECT_EQ(row(*side, 0), (QStringList{"种类", "", "次数", "百分比"}));  // tab 1: no kind
    ASSERT_EQ(side->Rows(), int(next.size()) + 1);
    for (int r = 1; r < side->Rows(); ++r) EXPECT_EQ(side->TextMatrix(r, 2).toInt(), next[side->TextMatrix(r, 1)]) << r;

    clickTab(*w, 2);
    EXPECT_EQ(side->TextMatrix(0, 0), QStringLiteral("奇数种类"));
    EXPECT_EQ(child<QLabel>(*w, "Label2")->text(),
              QStringLiteral(" 说明：上表数据的最后两期奇数个数在以往开奖号码下期的分布情况；单击表头可排序"));
    click(*w, "查询");
    EXPECT_EQ(side->TextMatrix(0, 1), QStringLiteral("奇偶比"));
    EXPECT_EQ(child<QLabel>(*w, "Label2")->text(),
              QStringLiteral(" 说明：上表数据的本期奇偶比在以往开奖号码下期的分布情况；单击表头可排序"));

    // Blanks count: the ratio without them is no ratio of this window.
    text->setText(QString(ratios[120]).remove(u' '));
    click(*w, "查询");
    EXPECT_EQ(int(child<Digital>(*w, "Digital1")->digital()), 0);
    EXPECT_TRUE(colouredDraws(*grid(*w, "MSFlexGrid1"), 10).empty());
    EXPECT_EQ(side->Rows(), 1);
}

TEST_F(OddEvenWindowTest, SumTabsLookForTheNewestSum)
{
    load(sampleDrawLines(90));
    auto w = open<Form18>();
    for (const int tab : {4, 5}) {
        SCOPED_TRACE(tab);
        const Series& sums = tab == 4 ? w->split().firstSum : w->split().secondSum;
        std::set<QString> hits;
        for (int d = 1; d < 90; ++d)
            if (sums[size_t(d)] == sums[90]) hits.insert(sampleDraw(d));
        clickTab(*w, tab);
        EXPECT_EQ(int(child<Digital>(*w, "Digital1")->digital()), int(hits.size()));
        EXPECT_EQ(colouredDraws(*grid(*w, "MSFlexGrid1"), 10), hits);
        const QString kind = tab == 4 ? QStringLiteral("奇数和") : QStringLiteral("偶数和");
        EXPECT_EQ(grid(*w, "MSFlexGrid2")->TextMatrix(0, 1), kind);
        EXPECT_EQ(child<QLabel>(*w, "Label2")->text(),
                  QStringLiteral(" 说明：上表数据的本期") + kind + QStringLiteral("在以往开奖号码下期的分布情况；单击表头可排序"));
        EXPECT_EQ(child<QLabel>(*w, "Label6")->text(), kind);
    }
}

TEST_F(OddEvenWindowTest, OptionButtonsChartOnePositionWithoutBounds)
{
    load(sampleDrawLines(50));
    auto w = open<Form18>();
    clickTab(*w, 4);
    markBounds();
    QTest::mouseClick(child<QRadioButton>(*w, "Option1_2"), Qt::LeftButton);
    EXPECT_EQ(w->view_mode(), 2);
    EXPECT_TRUE(changedBounds().empty());
    EXPECT_EQ(child<QLabel>(*w, "Label6")->text(), QStringLiteral("奇数个数"));
    // Points at 1 (odd) and 0 (even): the scale runs from -0.5 to 1.5 and no value label shows.
    auto* pic = child<PictureBox>(*w, "Picture1");
    EXPECT_EQ(pic->toPixel(1, 1.5), QPoint(0, 0));
    for (QLabel* l : pic->findChildren<QLabel*>())
        if (l->objectName().startsWith(QStringLiteral("Label3_"))) { EXPECT_FALSE(l->isVisible()); }
    // The next span move draws the odd-count chart over it, with its bounds.
    key(*w, Qt::Key_A);
    EXPECT_EQ(changedBounds().count(QStringLiteral("奇数个数1")), 1u);
}

}  // namespace
}  // namespace xylp::test
