// Form26 built offscreen: data list, the big-count distribution with a column for six big
// numbers, the charts' 缩水条件 pairs (a flat big count scaled 1..100), the tab that keeps the
// last chart's mode, the span moves and the query on the ratio without blanks.
#include "chart_window_fixture.h"
#include "charts/attributes1/ui/big_small_window.h"
#include "platform/ui/digital.h"
#include "platform/ui/picture_box.h"

#include <QLabel>
#include <QLineEdit>

namespace xylp::test {
namespace {

// Adds nothing to the shared fixture; the class only gives the tests below a suite name of their
// own.
class BigSmallWindowTest : public ChartWindowFixture {};

TEST_F(BigSmallWindowTest, DataListAndDistributionOfASmallHistory)
{
    // The draws hold 3, 0, 6 and 4 big numbers, so both one-sided cases occur. In draw 1 the 16
    // and the 17 lie on either side of the limit: 17 + 25 + 33 = 75 is the big sum and 5 + 9 + 16
    // = 30 the small one.
    load(drawLines({{5, 9, 16, 17, 25, 33}, {1, 2, 3, 4, 5, 6}, {17, 18, 19, 20, 21, 22}, {3, 8, 17, 19, 24, 30}}));
    auto w = open<Form26>();
    expectOpened(*w, QStringLiteral("大小号分析--第2010004期(总第4期)"), 0, QStringLiteral("4:2"));
    EXPECT_EQ(child<QLabel>(*w, "Label1_0")->text(), QStringLiteral("大小比"));
    EXPECT_EQ(child<QLabel>(*w, "Label11")->text(), QStringLiteral("说明：大于等于17的数为大数，小于17的数为小数"));
    EXPECT_EQ(child<QLabel>(*w, "Label9")->text(), QStringLiteral("说明：单击表头可实现排序"));
    EXPECT_EQ(grid(*w, "MSFlexGrid2")->TextMatrix(0, 0), QString());

    FlexGrid* list = grid(*w, "MSFlexGrid1");
    ASSERT_EQ(list->Cols(), 7);
    const std::vector<QStringList> rows = {
        {"期号", "开奖号码", "大数号码", "小数号码", "大小比", "大数和", "小数和"},
        {"2010001", "05 09 16 17 25 33 ", " 17 25 33", " 5 9 16", "3 : 3", "75", "30"},
        {"2010002", "01 02 03 04 05 06 ", "", " 1 2 3 4 5 6", "0 : 6", "", "21"},
        {"2010003", "17 18 19 20 21 22 ", " 17 18 19 20 21 22", "", "6 : 0", "117", ""},
        {"2010004", "03 08 17 19 24 30 ", " 17 19 24 30", " 3 8", "4 : 2", "90", "11"},
    };
    // A side without numbers has an empty list and an empty sum, not 0, as draws 2 and 3 show.
    for (int r = 0; r < 5; ++r) EXPECT_EQ(row(*list, r), rows[size_t(r)]) << r;

    FlexGrid* dist = grid(*w, "MSFlexGrid3");
    EXPECT_EQ(row(*dist, 0), (QStringList{"期数", "0", "1", "2", "3", "4", "5", "6"}));
    // A count of n is marked in column n + 1, because column 0 holds the row's label. Draw 3 has
    // six big numbers, hence row 3, column 7.
    EXPECT_EQ(dist->CellBackColor(3, 7), rgb(255, 0, 0));  // six big numbers have their column
    // The totals row leaves a count that did not occur blank: no draw here has two or five big
    // numbers.
    EXPECT_EQ(row(*dist, 5), (QStringList{"统计", "1", "", "", "1", "1", "", "1"}));
}

TEST_F(BigSmallWindowTest, ChartTabsWriteTheirPairAndTabOneKeepsTheLastChartsMode)
{
    load(sampleDrawLines(60));
    auto w = open<Form26>();
    const auto& split = w->split();
    // Tab 3 is listed without a pair name and without a series; the other chart tabs are each
    // matched with the series of the split they draw.
    expectChartTabs(*w,
                    {{2, "大数个数", &split.firstCount}, {3, {}, nullptr}, {4, "大数和", &split.firstSum},
                     {5, "小数和", &split.secondSum}},
                    20, 60);
    // The sums draw in a picture of their own.
    EXPECT_TRUE(child<PictureBox>(*w, "Picture3")->isVisible());
    EXPECT_FALSE(child<PictureBox>(*w, "Picture1")->isVisible());
    EXPECT_TRUE(child<QLabel>(*w, "Label19_60")->isVisible());

    // Marking first makes the next check see only the pairs written after this point, not those of
    // the tabs visited above.
    markBounds();
    clickTab(*w, 1);
    // Tab 1 shows the data list but leaves the mode at 5, that of the small-sum chart, and writes
    // no pair. The key below therefore acts on that chart.
    EXPECT_EQ(w->view_mode(), 5);
    EXPECT_TRUE(changedBounds().empty());
    key(*w, Qt::Key_A);  // redraws the small-sum chart behind the data list
    EXPECT_EQ(changedBounds().count(QStringLiteral("小数和1")), 1u);
}

TEST_F(BigSmallWindowTest, AFlatBigCountIsWrittenAsItIsAndScaledOneToHundred)
{
    // Every draw has two big numbers.
    std::vector<std::array<int, 6>> reds(45, {1, 2, 3, 4, 20, 30});
    // Index 3 is draw 4, the only one without a big number. If the chart reached back to it, the
    // lower bound would be 0 and not 2.
    reds[3] = {1, 2, 3, 4, 5, 6};  // outside the charted span
    load(drawLines(reds));
    auto w = open<Form26>();
    markBounds();
    clickTab(*w, 2);
    EXPECT_EQ(changedBounds(), pair(QStringLiteral("大数个数"), 2, 2));
    // Lowest and highest count are both 2, which leaves no range to scale by. The axis runs from 1
    // to 100 instead, while the pair written above keeps the real 2 and 2; value 100 lies on the
    // top edge of the picture.
    EXPECT_EQ(child<QLabel>(*w, "Label7_0")->text(), QStringLiteral("100"));
    EXPECT_EQ(child<QLabel>(*w, "Label8")->text(), QStringLiteral("1"));
    EXPECT_EQ(child<PictureBox>(*w, "Picture1")->toPixel(1, 100), QPoint(0, 0));
}

TEST_F(BigSmallWindowTest, RightStopsBeforeTheDrawCountAndLeftFromAnEmptySpanGoesToTwo)
{
    load(sampleDrawLines(45));
    auto w = open<Form26>();
    key(*w, Qt::Key_D, 10);
    // Ten presses do not carry the span past 44, one less than the 45 draws.
    EXPECT_EQ(w->view_window(), 44);
    clickTab(*w, 2);
    // Each press takes one off the span, so 44 presses bring it from 44 down to 0.
    key(*w, Qt::Key_A, 44);
    EXPECT_EQ(w->view_window(), 0);
    markBounds();
    click(*w, "left");
    EXPECT_EQ(w->view_window(), 2);
    const Series& big = w->split().firstCount;
    // A span of 2 covers three draws, 43 to 45. The upper bound is at least 1, even if none of
    // these draws had a big number.
    EXPECT_EQ(changedBounds(), pair(QStringLiteral("大数个数"), std::min({big[43], big[44], big[45]}),
                                    std::max({1, big[43], big[44], big[45]})));
}

TEST_F(BigSmallWindowTest, QueryLooksForTheRatioWithoutBlanks)
{
    load(sampleDrawLines(100));
    auto w = open<Form26>();
    const auto& split = w->split();
    // Built as "4:2", the form of the query box; the data list writes the same ratio as "4 : 2".
    auto ratio = [&](int d) { return QStringLiteral("%1:%2").arg(split.firstCount[size_t(d)]).arg(split.secondCount[size_t(d)]); };
    auto* text = child<QLineEdit>(*w, "Text1");
    EXPECT_EQ(text->text(), ratio(100));
    std::set<QString> hits;
    std::map<QString, int> next;
    // Stops at draw 99: draw 100 is the one asked about and has no following draw. For each match
    // the ratio of draw d + 1 is counted, which gives the expected side table.
    for (int d = 1; d < 100; ++d) {
        if (ratio(d) != ratio(100)) continue;
        hits.insert(sampleDraw(d));
        ++next[ratio(d + 1)];
    }
    clickTab(*w, 2);
    click(*w, "查询");
    EXPECT_EQ(int(child<Digital>(*w, "Digital1")->digital()), int(hits.size()));
    EXPECT_EQ(colouredDraws(*grid(*w, "MSFlexGrid1"), 7), hits);
    FlexGrid* side = grid(*w, "MSFlexGrid2");
    EXPECT_EQ(row(*side, 0), (QStringList{"种类", "大小比", "次数", "百分比"}));
    ASSERT_EQ(side->Rows(), int(next.size()) + 1);
    // Rows are looked up by their ratio, so their order does not matter. A ratio that was not
    // expected yields 0 from the map and fails against its count.
    for (int r = 1; r < side->Rows(); ++r) EXPECT_EQ(side->TextMatrix(r, 2).toInt(), next[side->TextMatrix(r, 1)]) << r;
    EXPECT_EQ(child<QLabel>(*w, "Label9")->text(),
              QStringLiteral(" 说明：上表数据的本期大小比在以往开奖号码下期的分布情况；单击表头可排序"));

    // The same ratio with blanks around the colon, as the data list shows it, finds nothing.
    text->setText(QString(ratio(100)).replace(u':', QStringLiteral(" : ")));
    click(*w, "查询");
    EXPECT_EQ(int(child<Digital>(*w, "Digital1")->digital()), 0);
}

}  // namespace
}  // namespace xylp::test
