// Form10 built offscreen: data list, the prime-count distribution with a column for six primes,
// the number grid and the position grid, the charts' 缩水条件 pairs, span moves and the query; the
// side table sorted by a header click and then filled anew shows no selection.
#include "chart_window_fixture.h"
#include "charts/attributes1/ui/prime_composite_window.h"
#include "platform/ui/digital.h"
#include "support/grid_look.h"

#include <QLabel>
#include <QLineEdit>

namespace xylp::test {
namespace {

class PrimeWindowTest : public ChartWindowFixture {};

TEST_F(PrimeWindowTest, DataListAndGridsOfASmallHistory)
{
    // The four draws cover the cases that matter: five primes with the 1, no prime, six primes,
    // and two primes among composites such as 25, 27 and 33.
    load(drawLines({{1, 2, 3, 5, 7, 11}, {1, 4, 6, 8, 9, 10}, {2, 3, 5, 7, 11, 13}, {25, 27, 29, 31, 32, 33}}));
    auto w = open<Form10>();
    // The last argument is the newest draw's prime count: 29 and 31 make 2.
    expectOpened(*w, QStringLiteral("质合分析--第2010004期(总第4期)"), 0, QStringLiteral("2"));
    EXPECT_EQ(child<QLabel>(*w, "Label8")->text(), QStringLiteral("质数个数"));
    EXPECT_EQ(child<QLabel>(*w, "Label9")->text(), QString());
    EXPECT_EQ(child<QTabBar>(*w, "TabStrip1")->count(), 7);
    // The side table has no heading until a query or a chart tab fills it.
    EXPECT_EQ(grid(*w, "MSFlexGrid2")->TextMatrix(0, 0), QString());

    FlexGrid* list = grid(*w, "MSFlexGrid1");
    ASSERT_EQ(list->Cols(), 8);
    // Zeros are shown in two ways: a prime count of 0 and a sum of 0 are left blank, but a
    // composite count of 0 is written as "0". The 1 counts as composite, so the first draw splits
    // into 5 and 1 with the sums 28 and 1.
    const std::vector<QStringList> rows = {
        {"期号", "红球号码", "质数号码", "质数个数", "合数号码", "合数个数", "质数和", "合数和"},
        {"2010001", "01 02 03 05 07 11 ", " 2 3 5 7 11", "5", " 1", "1", "28", "1"},
        {"2010002", "01 04 06 08 09 10 ", "", "", " 1 4 6 8 9 10", "6", "", "38"},
        {"2010003", "02 03 05 07 11 13 ", " 2 3 5 7 11 13", "6", "", "0", "41", ""},
        {"2010004", "25 27 29 31 32 33 ", " 29 31", "2", " 25 27 32 33", "4", "60", "117"},
    };
    for (int r = 0; r < 5; ++r) EXPECT_EQ(row(*list, r), rows[size_t(r)]) << r;

    // Prime-count distribution: six primes have their column; totals white on blue.
    FlexGrid* dist = grid(*w, "MSFlexGrid3");
    ASSERT_EQ(dist->Cols(), 8);
    EXPECT_EQ(row(*dist, 0), (QStringList{"期数", "0", "1", "2", "3", "4", "5", "6"}));
    // The first column holds the draw, so a count of k primes stands in column k + 1: draw 3 with
    // six primes marks column 7.
    EXPECT_EQ(dist->TextMatrix(3, 7), QStringLiteral("6"));
    EXPECT_EQ(dist->CellBackColor(3, 7), rgb(255, 0, 0));
    EXPECT_EQ(dist->TextMatrix(2, 1), QStringLiteral("0"));  // no prime: a hit at 0
    EXPECT_EQ(dist->CellBackColor(2, 1), rgb(255, 0, 0));
    // The totals row counts the draws per prime count. The draws have 5, 0, 6 and 2 primes, so
    // those four columns show 1 and a count without a draw stays blank.
    EXPECT_EQ(row(*dist, 5), (QStringList{"统计", "1", "", "1", "", "", "1", "1"}));
    EXPECT_EQ(dist->CellBackColor(5, 7), rgb(0, 0, 255));
    EXPECT_EQ(dist->CellForeColor(5, 7), rgb(255, 255, 255));

    // Numbers drawn: 1 is marked like the primes.
    FlexGrid* numbers = grid(*w, "MSFlexGrid5");
    ASSERT_EQ(numbers->Cols(), 34);
    ASSERT_EQ(numbers->Rows(), 5);
    // This colouring differs from the split above: the 1 is listed as composite there but gets the
    // red of the primes here.
    for (int n : {1, 2, 3, 5, 7, 11}) EXPECT_EQ(numbers->CellBackColor(1, n), rgb(255, 0, 0)) << n;
    EXPECT_EQ(numbers->CellBackColor(2, 1), rgb(255, 0, 0));
    EXPECT_EQ(numbers->TextMatrix(2, 4), QStringLiteral("4"));
    // 4 was drawn, so its number is written, but it is composite and gets no red; 5 was not drawn
    // and its cell stays empty.
    EXPECT_EQ(numbers->CellBackColor(2, 4), 0);
    EXPECT_EQ(numbers->TextMatrix(2, 5), QString());

    // By position: all six of the first draw are 质; of the second only the 1.
    FlexGrid* pos = grid(*w, "MSFlexGrid4");
    // Two header rows come before the four draws, so draw d is in row d + 1.
    ASSERT_EQ(pos->Rows(), 6);
    EXPECT_EQ(row(*pos, 1).mid(1, 2), (QStringList{"质", "合"}));
    EXPECT_EQ(row(*pos, 2), (QStringList{"2010001", "质", "", "质", "", "质", "", "质", "", "质", "", "质", ""}));
    // Each position has two columns, 2p - 1 for 质 and 2p for 合. The 1 in position 1 goes to column
    // 1, the 4 in position 2 to column 4.
    EXPECT_EQ(row(*pos, 3), (QStringList{"2010002", "质", "", "", "合", "", "合", "", "合", "", "合", "", "合"}));
    EXPECT_EQ(pos->CellBackColor(3, 4), rgb(255, 0, 0));
    EXPECT_EQ(pos->CellBackColor(2, 1), rgb(0, 0, 255));
}

TEST_F(PrimeWindowTest, AHeaderClickSortsTheDistributionTableAscending)
{
    load(sampleDrawLines(30));
    auto w = open<Form10>();
    clickTab(*w, 3);
    FlexGrid* dist = grid(*w, "MSFlexGrid3");
    // The header of the column of prime count 2.
    const QRect header = dist->visualRect(dist->model()->index(0, 3));
    const QPoint inGrid = dist->viewport()->mapTo(dist, header.center());
    QWidget* target = dist->childAt(inGrid);
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(dist, inGrid));
    // Neighbouring rows are compared down to the last row of the table; equal values are allowed.
    for (int r = 2; r < dist->Rows(); ++r)
        EXPECT_LE(readLenient(dist->TextMatrix(r - 1, 3)), readLenient(dist->TextMatrix(r, 3))) << r;
    // The header row itself must stay in place and not be sorted in among the values.
    EXPECT_EQ(dist->TextMatrix(0, 3), QStringLiteral("2"));
}

TEST_F(PrimeWindowTest, ChartTabsWriteExactlyTheirPairOverTheChartedSpan)
{
    load(sampleDrawLines(60));
    auto w = open<Form10>();
    const auto& split = w->split();
    // Tabs 2, 5 and 6 are each checked against the series they chart. An entry with an empty name
    // and nullptr stands for a tab that must leave the bounds alone.
    expectChartTabs(*w,
                    {{2, "质数个数", &split.firstCount}, {1, {}, nullptr}, {3, {}, nullptr}, {4, {}, nullptr},
                     {5, "质数和", &split.firstSum}, {6, "合数和", &split.secondSum}, {7, {}, nullptr}},
                    20, 60);
}

TEST_F(PrimeWindowTest, SpanMovesOnEveryTabAndNothingAtTheEnds)
{
    // With 42 draws the widest span is 41, since 42 - 41 = 1 is the first draw. A single step to
    // the right reaches it.
    load(sampleDrawLines(42));
    auto w = open<Form10>();
    markBounds();
    key(*w, Qt::Key_D);  // data list: the span grows, nothing is drawn
    EXPECT_EQ(w->view_window(), 41);
    EXPECT_TRUE(changedBounds().empty());
    clickTab(*w, 5);
    // Opening tab 5 writes its own pair, so the bounds are marked again afterwards to see the
    // key's effect alone.
    markBounds();
    key(*w, Qt::Key_D);  // already at draw 1: nothing, not even a write
    EXPECT_EQ(w->view_window(), 41);
    EXPECT_TRUE(changedBounds().empty());
    key(*w, Qt::Key_A);
    EXPECT_EQ(w->view_window(), 40);
    // A step that does move the span draws the chart again and writes its bounds; the blocked step
    // above did neither.
    EXPECT_EQ(changedBounds().count(QStringLiteral("质数和1")), 1u);
}

TEST_F(PrimeWindowTest, QueryOnThePrimeCountAndMatchOnTheSums)
{
    load(sampleDrawLines(120));
    auto w = open<Form10>();
    const Series& count = w->split().firstCount;
    std::set<QString> hits;
    // The expected matches are worked out independently of the window. The loop stops before draw
    // 120, the newest, because no draw follows it.
    for (int d = 1; d < 120; ++d)
        if (count[size_t(d)] == count[120]) hits.insert(sampleDraw(d));
    click(*w, "查询");
    EXPECT_EQ(int(child<Digital>(*w, "Digital1")->digital()), int(hits.size()));
    EXPECT_EQ(colouredDraws(*grid(*w, "MSFlexGrid1"), 8), hits);
    FlexGrid* side = grid(*w, "MSFlexGrid2");
    EXPECT_EQ(row(*side, 0), (QStringList{"种类", "质数值", "出现次数", "出现概率"}));
    EXPECT_TRUE(side->CellFontBold(1, 1));

    clickTab(*w, 2);
    EXPECT_EQ(row(*side, 0), (QStringList{"质数值种类", "出现个数"}));
    EXPECT_EQ(child<QLabel>(*w, "Label9")->text(), QStringLiteral("上表为质数个数的出现个数在最后两期在历史上下期的分布情况"));

    // Opening a sum tab looks for the matching draws by itself, without a click on 查询.
    clickTab(*w, 6);
    const Series& composite = w->split().secondSum;
    std::set<QString> sameSum;
    for (int d = 1; d < 120; ++d)
        if (composite[size_t(d)] == composite[120]) sameSum.insert(sampleDraw(d));
    // The sets are compared as a whole, so this also fails if colours of the earlier prime count
    // query are left over.
    EXPECT_EQ(colouredDraws(*grid(*w, "MSFlexGrid1"), 8), sameSum);
    EXPECT_EQ(row(*side, 0), (QStringList{"种类", "合数和", "次数", "百分比"}));
    const QString note = QStringLiteral(" 说明：上表数据的本期合数和在以往开奖号码下期的分布情况；单击表头可排序");
    EXPECT_EQ(child<QLabel>(*w, "Label9")->text(), note);
    // 查询 on a sum tab still looks for the prime count.
    click(*w, "查询");
    EXPECT_EQ(colouredDraws(*grid(*w, "MSFlexGrid1"), 8), hits);
    EXPECT_EQ(side->TextMatrix(0, 1), QStringLiteral("质数值"));
    // The query replaces the side table but leaves the note of tab 6 standing.
    EXPECT_EQ(child<QLabel>(*w, "Label9")->text(), note);
}

TEST_F(PrimeWindowTest, TheSideTableFilledAnewDropsTheSelectionOfItsSort)
{
    load(sampleDrawLines(120));
    auto w = open<Form10>();
    click(*w, "查询");
    FlexGrid* side = grid(*w, "MSFlexGrid2");
    // Row 2 is examined below, and the selection has to reach past the first data row to be told
    // from a single current row.
    ASSERT_GE(side->Rows(), 4);
    const QRect header = side->visualRect(side->model()->index(0, 1));
    const QPoint inGrid = side->viewport()->mapTo(side, header.center());
    QWidget* target = side->childAt(inGrid);
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(side, inGrid));
    // Pending events are handled first, so that the look of the cells is read after the sort has
    // taken effect on screen.
    QApplication::processEvents();
    // These two checks make sure that the sort really left a selection down to the last row;
    // without one the checks after the refill would prove nothing.
    ASSERT_EQ(side->RowSel(), side->Rows() - 1);
    ASSERT_TRUE(looksSelected(*side, 2, 1));

    click(*w, "查询");  // the side table is filled again
    QApplication::processEvents();
    // The selection is checked in three ways: the grid's own row range has shrunk to one row, Qt's
    // selection model is empty, and the cells no longer look selected.
    EXPECT_EQ(side->RowSel(), side->Row());
    EXPECT_FALSE(side->selectionModel()->hasSelection());
    for (int r = 2; r < side->Rows(); ++r) EXPECT_FALSE(looksSelected(*side, r, 1)) << r;
}

}  // namespace
}  // namespace xylp::test
