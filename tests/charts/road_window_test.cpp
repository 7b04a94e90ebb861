// Form2 offscreen over ten small draws: the data list with its letters, the composition table, the
// road distribution table, the road-count and road-sum charts, the span moves and the query.
#include "chart_window_fixture.h"
#include "charts/attributes2/ui/road_window.h"
#include "platform/ui/digital.h"
#include "platform/ui/picture_box.h"
#include "text_room.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

namespace xylp::test {
namespace {

// Compositions: 060, 141 (F), 510, 222 (B), 231 (A), 222 (B), 141 (F), 510, 231 (A), 231 (A).
const std::vector<std::array<int, 6>> kTenDraws = {
    {3, 6, 9, 10, 13, 16}, {3, 9, 15, 21, 26, 33}, {2, 3, 5, 8, 12, 15}, {1, 2, 3, 4, 5, 6},
    {1, 2, 3, 5, 6, 9},    {1, 2, 3, 4, 5, 6},     {3, 9, 15, 21, 26, 33}, {2, 3, 5, 8, 12, 15},
    {1, 2, 3, 5, 6, 9},    {11, 12, 13, 15, 19, 20}};

// Drives Form2 over the ten fixed draws. A composition is written in the order road 2, road 0,
// road 1, so 231 means two reds of road 2, three of road 0 and one of road 1; the columns and
// query boxes keep that order.
class RoadWindowTest : public ChartWindowFixture {
protected:
    std::unique_ptr<Form2> openTen()
    {
        load(drawLines(kTenDraws));
        return open<Form2>();
    }
    static QString draw(int d) { return QStringLiteral("2010%1").arg(d, 3, 10, QLatin1Char('0')); }
    void range(Form2& w, int from, int to)
    {
        child<QComboBox>(w, QStringLiteral("Combo5"))->setCurrentText(draw(from));
        child<QComboBox>(w, QStringLiteral("Combo6"))->setCurrentText(draw(to));
    }
    // The three boxes take the wanted counts of road 2, road 0 and road 1, in that order.
    void boxes(Form2& w, const char* a, const char* b, const char* c)
    {
        child<QLineEdit>(w, QStringLiteral("Text1"))->setText(QString::fromUtf8(a));
        child<QLineEdit>(w, QStringLiteral("Text2"))->setText(QString::fromUtf8(b));
        child<QLineEdit>(w, QStringLiteral("Text3"))->setText(QString::fromUtf8(c));
    }
    double found(Form2& w) { return child<Digital>(w, QStringLiteral("Digital1"))->digital(); }
    // Counts the value labels of the charts. isVisible also needs each parent to be shown, so the
    // window must be open for a count above 0.
    static int visibleValueLabels(QWidget& w)
    {
        int n = 0;
        for (QLabel* l : w.findChildren<QLabel*>()) n += l->objectName().startsWith(QStringLiteral("Label3_")) && l->isVisible();
        return n;
    }
};

TEST_F(RoadWindowTest, OpensOnTheDataListWithLettersAndCounters)
{
    auto w = openTen();
    expectOpened(*w, QStringLiteral("201走势分析--第2010010期(总第10期)"), 1, QStringLiteral("2"));
    EXPECT_EQ(child<QLabel>(*w, QStringLiteral("Label1"))->text().right(6), QStringLiteral("R为150 "));
    FlexGrid& g = *grid(*w, "MSFlexGrid1");
    // Five leading columns and the 18 letters A to R make 23; the header, ten draws and the total
    // row make 12.
    ASSERT_EQ(g.Cols(), 23);
    ASSERT_EQ(g.Rows(), 12);
    EXPECT_EQ(row(g, 0).mid(0, 6), (QStringList{"期数", "开奖号码", "2路号码个数", "0路号码个数", "1路号码个数", "A"}));
    EXPECT_EQ(g.TextMatrix(0, 22), "R");
    // 060: no letter, every letter cell its counter.
    EXPECT_EQ(row(g, 1).mid(0, 5), (QStringList{draw(1), "03 06 09 10 13 16 ", "0", "6", "0"}));
    // A letter cell counts the draws since its letter last came, so the first row reads 1
    // throughout when its draw has no letter. Such counters are grey; a hit shows the letter in
    // bold white on blue.
    for (int c = 5; c < 23; ++c) {
        EXPECT_EQ(g.TextMatrix(1, c), "1");
        EXPECT_EQ(g.CellForeColor(1, c), rgb(200, 200, 200));
    }
    EXPECT_EQ(g.TextMatrix(2, 1), "03 09 15 21 26 33 ");
    // A comes in rows 5, 9 and 10.
    const QStringList a = {"1", "2", "3", "4", "A", "1", "2", "3", "A", "A"};
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(g.TextMatrix(r, 5), a[r - 1]) << r;
    EXPECT_EQ(g.CellBackColor(5, 5), rgb(0, 0, 255));
    EXPECT_EQ(g.CellForeColor(5, 5), rgb(255, 255, 255));
    EXPECT_TRUE(g.CellFontBold(5, 5));
    // C never comes: 1, 2, 3 ... and an empty total.
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(g.TextMatrix(r, 7), QString::number(r));
    EXPECT_EQ(g.TextMatrix(11, 0), "统计");
    EXPECT_EQ(g.TextMatrix(11, 7), "");
    int total = 0;
    // Each lettered draw hits exactly one column, so the totals add up to the number of lettered
    // draws; the empty total of a letter that never came converts to 0.
    for (int c = 5; c < 23; ++c) total += g.TextMatrix(11, c).toInt();
    EXPECT_EQ(total, 10 - 3);  // draws 1, 3 and 8 carry no letter
    EXPECT_EQ(g.TextMatrix(11, 5), "3");
}

TEST_F(RoadWindowTest, LegendAndRoadCaptionsShowWhole)
{
    auto w = openTen();
    auto* legend = child<QLabel>(*w, QStringLiteral("Label1"));
    EXPECT_EQ(cutLabel(*legend), "") << legend->height() << " " << legend->heightForWidth(legend->width());
    // The first label of the top frame names the composition boxes after it, whole.
    auto* first = child<QLabel>(*w, QStringLiteral("Label4"));
    EXPECT_EQ(first->text(), QStringLiteral("阵容："));
    EXPECT_EQ(cutLabel(*first), "");
    EXPECT_LT(first->geometry().right(), child<QLineEdit>(*w, QStringLiteral("Text1"))->x());
    // Every view over the tab strip ends above the legend, the sum chart too.
    clickTab(*w, 6);
    for (const char* view : {"MSFlexGrid1", "MSFlexGrid2", "Picture1"})
        EXPECT_LE(child<QWidget>(*w, QString::fromUtf8(view))->geometry().bottom(), legend->y()) << view;
    clickTab(*w, 5);
    FlexGrid& g = *grid(*w, "MSFlexGrid2");
    // Rows 0 and 1 hold the road caption and the number; neither may be cut in the 33 number
    // columns.
    for (int c = 1; c < g.Cols(); ++c) EXPECT_EQ(cutCells(g, c, 0, 1), "") << c;
    // The width is 370 twips unless the caption needs more in the font at hand, so the expected
    // value is computed from the measured text.
    EXPECT_EQ(g.columnWidth(1), twipsToPixels(std::max(370, g.textWidthTwips(QStringLiteral("2路")))));
}

TEST_F(RoadWindowTest, CompositionTableListsEveryKindInOrder)
{
    auto w = openTen();
    FlexGrid& side = *grid(*w, "MSFlexGrid3");
    // A header, the five kinds that occur and one empty row at the end; the counts 1, 2, 2, 3 and
    // 2 add up to the ten draws.
    ASSERT_EQ(side.Rows(), 7);
    const std::vector<QStringList> expected = {
        {"种类", "出现个数"}, {"060", "1"}, {"141", "2"}, {"222", "2"}, {"231", "3"}, {"510", "2"}, {"", ""}};
    for (int r = 0; r < 7; ++r) EXPECT_EQ(row(side, r), expected[size_t(r)]) << r;
    EXPECT_EQ(child<QLabel>(*w, QStringLiteral("Label2"))->text(), QStringLiteral("说明：上表为201各期出现个数的组合情况,单击表头可排序！"));
    clickTab(*w, 2);
    EXPECT_EQ(side.TextMatrix(0, 0), "种类");
    EXPECT_EQ(side.TextMatrix(1, 0), " 2 2 0");  // road-2 counts of draws 9, 10, then what followed
    // The road-2 counts are 0, 1, 5, 2, 2, 2, 1, 5, 2, 2. The last pair 2, 2 came before in draws
    // 4 and 5, followed by 2, and in draws 5 and 6, followed by 1; hence one case for " 2 2 1".
    EXPECT_EQ(row(side, 2), (QStringList{" 2 2 1", "1"}));
    // The same grid serves both tabs, so going back has to fill it with the compositions again.
    clickTab(*w, 1);
    EXPECT_EQ(row(side, 4), (QStringList{"231", "3"}));
}

TEST_F(RoadWindowTest, DistributionTableMarksTheRedsByRoad)
{
    load(drawLines(kTenDraws));
    // The analysis ends at draw 8, yet the grid keeps rows for all ten draws; those of draws 9 and
    // 10 stay blank.
    state.last_draw_index = 8;
    auto w = open<Form2>();
    clickTab(*w, 5);
    FlexGrid& g = *grid(*w, "MSFlexGrid2");
    EXPECT_TRUE(g.isVisible());
    ASSERT_EQ(g.Rows(), 12);
    ASSERT_EQ(g.Cols(), 34);
    EXPECT_EQ(g.TextMatrix(0, 0), "类型-");
    EXPECT_EQ(g.TextMatrix(1, 0), "号码-");
    EXPECT_EQ(g.TextMatrix(0, 1), "2路");
    EXPECT_EQ(g.TextMatrix(1, 1), "02");
    // Columns 1 to 10 belong to road 2, 11 to 23 to road 0 and 24 to 33 to road 1.
    EXPECT_EQ(g.TextMatrix(0, 11), "0路");
    EXPECT_EQ(g.TextMatrix(0, 24), "1路");
    // The columns are grouped by road, not by number, so cells are found through the caption in
    // row 1.
    std::map<QString, int> column;
    for (int c = 1; c < 34; ++c) column[g.TextMatrix(1, c)] = c;
    // Two header rows push draw d down to row d + 1. A background of 0 means the cell has no
    // colour of its own, so exactly the six reds must differ from it.
    for (int d = 1; d <= 8; ++d) {
        int coloured = 0;
        for (int c = 1; c < 34; ++c) coloured += g.CellBackColor(d + 1, c) != 0;
        EXPECT_EQ(coloured, 6) << d;
    }
    EXPECT_EQ(g.TextMatrix(4, column["05"]), "5");  // draw 3
    // Row 2 is draw 1. The last digit of 10 is 0, so it is road 0 and magenta; 12 in draw 3 is
    // road 2 and red.
    EXPECT_EQ(g.CellBackColor(2, column["10"]), rgb(255, 0, 255));
    EXPECT_EQ(g.CellBackColor(4, column["12"]), rgb(255, 0, 0));
    EXPECT_EQ(g.CellForeColor(4, column["12"]), rgb(255, 255, 255));
    EXPECT_EQ(g.TextMatrix(4, column["04"]), "");
    for (int r = 10; r <= 11; ++r)
        for (int c = 0; c < 34; ++c) EXPECT_EQ(g.TextMatrix(r, c), "") << r << "," << c;
}

TEST_F(RoadWindowTest, DistributionTableMarksElevenBlue)
{
    auto w = openTen();
    FlexGrid& g = *grid(*w, "MSFlexGrid2");
    for (int c = 1; c < 34; ++c) {
        // Row 11 is draw 10, the only one of the ten with an 11; its last digit 1 puts it on road
        // 1, which is blue.
        if (g.TextMatrix(1, c) == "11") { EXPECT_EQ(g.CellBackColor(11, c), rgb(0, 0, 255)); }
    }
}

TEST_F(RoadWindowTest, RoadCountChartsScaleTheirCountsAndWriteNoBounds)
{
    auto w = openTen();
    // Set before the first chart is drawn, so that any bound written by a tab, a move or a key
    // would show up at the end.
    markBounds();
    clickTab(*w, 2);  // road-2 counts 0..5
    EXPECT_EQ(w->view_max(), 5);
    EXPECT_EQ(w->view_min(), 0);
    EXPECT_GT(visibleValueLabels(*w), 0);
    EXPECT_FALSE(child<QLabel>(*w, QStringLiteral("scaleTop"))->isVisible());
    // Road 0 has between 1 red (draws 3 and 8) and 6 reds (draw 1), so the scale starts at 1 and
    // not at 0.
    clickTab(*w, 3);
    EXPECT_EQ(w->view_max(), 6);
    EXPECT_EQ(w->view_min(), 1);
    clickTab(*w, 4);
    EXPECT_EQ(w->view_max(), 2);
    click(*w, "left");
    click(*w, "right");
    key(*w, Qt::Key_A);
    EXPECT_TRUE(changedBounds().empty());
    clickTab(*w, 6);
    EXPECT_EQ(visibleValueLabels(*w), 0);
}

TEST_F(RoadWindowTest, FlatRoadCountsScaleOneToHundred)
{
    // A 231 draw ten times: every road-1 count is 1; a 060 draw ten times: every road-1 count 0.
    load(drawLines(std::vector<std::array<int, 6>>(10, {1, 2, 3, 5, 6, 9})));
    {
        auto w = open<Form2>();
        clickTab(*w, 4);
        EXPECT_EQ(w->view_max(), 100);
        EXPECT_EQ(w->view_min(), 1);
    }
    load(drawLines(std::vector<std::array<int, 6>>(10, {3, 6, 9, 10, 13, 16})));
    auto w = open<Form2>();
    clickTab(*w, 4);
    EXPECT_EQ(w->view_max(), 1);
    EXPECT_EQ(w->view_min(), 0);
}

TEST_F(RoadWindowTest, SpanMovesOnEveryTabAndStopsAtTheEnds)
{
    auto w = openTen();
    EXPECT_EQ(w->view_window(), 10);
    // The start value 10 equals the number of draws L. The move first lowers it to 9 and then
    // takes one step, giving 8.
    click(*w, "left");  // the span is held to L - 1 first
    EXPECT_EQ(w->view_window(), 8);
    clickTab(*w, 5);
    click(*w, "right");
    click(*w, "right");
    EXPECT_EQ(w->view_window(), 9);
    clickTab(*w, 6);
    // Twelve moves from 9 are more than needed, so the span must stop at 0 instead of going
    // negative.
    for (int i = 0; i < 12; ++i) click(*w, "left");
    EXPECT_EQ(w->view_window(), 0);
    key(*w, Qt::Key_D);
    EXPECT_EQ(w->view_window(), 1);
}

TEST_F(RoadWindowTest, SumChartChartsTheChosenRoad)
{
    auto w = openTen();
    clickTab(*w, 6);
    EXPECT_TRUE(child<QRadioButton>(*w, QStringLiteral("Option1_0"))->isChecked());
    // Road-0 sums: 57, 71, 3, 9, 18, 9, 71, 3, 18, 52.
    EXPECT_EQ(w->view_max(), 71);
    EXPECT_EQ(w->view_min(), 3);
    QTest::mouseClick(child<QRadioButton>(*w, QStringLiteral("Option1_2")), Qt::LeftButton);
    // The largest road-2 sum is that of draws 3 and 8: 2 + 5 + 8 + 12 + 15 = 42.
    EXPECT_EQ(w->view_max(), 42);  // road 2: 0 in the first draw
    EXPECT_EQ(w->view_min(), 0);
    EXPECT_EQ(visibleValueLabels(*w), 0);
    const QImage img = child<PictureBox>(*w, QStringLiteral("Picture1"))->image();
    bool guide = false;
    // The guides run across the chart, so scanning the middle pixel column from top to bottom is
    // enough to meet one by its colour.
    for (int y = 0; y < img.height() && !guide; ++y) guide = img.pixel(img.width() / 2, y) == qRgb(0, 0, 200);
    EXPECT_TRUE(guide);
}

// The distribution and sum tabs have no table of their own: the side table and its note stay as
// the last chart tab left them.
TEST_F(RoadWindowTest, DistributionAndSumTabsKeepTheLastNote)
{
    auto w = openTen();
    auto* note = child<QLabel>(*w, QStringLiteral("Label2"));
    const QString road0 = QStringLiteral("说明：上表为0路号码最后两期出现个数在历史上下期的出现情况。");
    // Tab 3 is the last tab here with a note of its own, so tabs 5 and 6 must go on showing the
    // road-0 text until tab 1 replaces it.
    clickTab(*w, 3);
    for (int tab : {5, 6}) {
        clickTab(*w, tab);
        EXPECT_EQ(note->text(), road0) << tab;
        EXPECT_TRUE(note->isVisible()) << tab;
    }
    clickTab(*w, 1);
    EXPECT_EQ(note->text(), QStringLiteral("说明：上表为201各期出现个数的组合情况,单击表头可排序！"));
}

TEST_F(RoadWindowTest, QueryCountsACompositionWithBothEndsIncluded)
{
    auto w = openTen();
    FlexGrid& g = *grid(*w, "MSFlexGrid1");
    click(*w, "查询");  // 2, 3, 1 over the whole window: draws 5, 9, 10
    EXPECT_EQ(found(*w), 3);
    EXPECT_EQ(colouredDraws(g, 23).size(), 3u);
    // Column 22 is the last one: a found row is coloured right across the letters.
    EXPECT_EQ(g.CellBackColor(10, 22), rgb(0, 200, 200));
    // Draws 5 and 9 are the ends of the range and both count; draw 10, also a 231, drops out.
    range(*w, 5, 9);
    click(*w, "查询");
    EXPECT_EQ(found(*w), 2);
    EXPECT_EQ(colouredDraws(g, 23), (std::set<QString>{draw(5), draw(9)}));
    boxes(*w, "5", "1", "0");
    range(*w, 1, 10);
    click(*w, "查询");
    EXPECT_EQ(colouredDraws(g, 23), (std::set<QString>{draw(3), draw(8)}));
    // The boxes still ask for 510. Draw 4 is a 222, so its range has no match; the range from 9
    // back to 2 finds nothing although draws 3 and 8 lie between, as the ends are not swapped.
    for (auto [from, to] : {std::pair{4, 4}, std::pair{9, 2}}) {
        range(*w, from, to);
        click(*w, "查询");
        EXPECT_EQ(found(*w), 0);
        EXPECT_TRUE(colouredDraws(g, 23).empty());
    }
}

TEST_F(RoadWindowTest, QueryFindsRowsByDrawAfterASort)
{
    auto w = openTen();
    FlexGrid& g = *grid(*w, "MSFlexGrid1");
    // Sorting by the road-2 count, highest first, moves draws 3 and 8 with their count of 5 ahead
    // of draw 1 with 0. Row r is then no longer draw r, and the query must still colour the rows
    // of draws 5, 9 and 10.
    g.setCol(2);
    g.setColSel(2);
    g.Sort(GridSort::GenericDescending);
    click(*w, "查询");
    EXPECT_EQ(colouredDraws(g, 23), (std::set<QString>{draw(5), draw(9), draw(10)}));
}

}  // namespace
}  // namespace xylp::test
