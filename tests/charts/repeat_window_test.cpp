// Repeat numbers: the texts and shares of the engine, and Form15 offscreen: data list, per-number
// table, distribution grid, the repeat-count chart with its bounds, the query and the close button.
#include "chart_window_fixture.h"
#include "charts/attributes2/repeat_numbers.h"
#include "charts/attributes2/ui/repeat_window.h"
#include "platform/ui/digital.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>

namespace xylp::test {
namespace {

// A share keeps at most two decimals and drops trailing zeros and a zero before the point, yet the
// point itself stays: 12 gives "12.%", 0.5 gives ".5%", 0 gives ".%" and 6.666 rounds to "6.67%".
// The window tests below compare cells with these odd texts.
TEST(RepeatNumbers, TextsAndShares)
{
    EXPECT_EQ(repeatText({5, 12}), " 5  12 ");
    EXPECT_EQ(repeatText({}), "");
    const struct {
        double percent;
        const char* text;
    } shares[] = {{12.5, "12.5%"}, {12, "12.%"}, {0, ".%"}, {100.0 / 3, "33.33%"}, {0.5, ".5%"}, {100, "100.%"}, {6.666, "6.67%"}};
    for (const auto& s : shares) EXPECT_EQ(repeatShareText(s.percent), QString::fromUtf8(s.text)) << s.percent;
}

// Repeats: draw 2 repeats 5 and 12, draw 3 none, draws 4 and 5 repeat 3, draw 6 repeats all six.
const std::vector<std::array<int, 6>> kRepeatDraws = {{1, 5, 7, 12, 30, 33},   {2, 5, 12, 20, 21, 22}, {3, 8, 9, 10, 11, 13},
                                              {3, 14, 15, 16, 17, 18}, {3, 19, 24, 25, 26, 27}, {3, 19, 24, 25, 26, 27}};

class RepeatWindowTest : public ChartWindowFixture {
protected:
    // The period text pads the draw number to three digits, so draw(5) is "2010005", the form the
    // data list and the range combos use.
    static QString draw(int d) { return QStringLiteral("2010%1").arg(d, 3, 10, QLatin1Char('0')); }
    void query(QWidget& w, const char* number, int from, int to)
    {
        child<QLineEdit>(w, QStringLiteral("Text1"))->setText(QString::fromUtf8(number));
        child<QComboBox>(w, QStringLiteral("Combo1"))->setCurrentText(draw(from));
        child<QComboBox>(w, QStringLiteral("Combo2"))->setCurrentText(draw(to));
        click(w, "查询");
    }
};

// The history holds six draws but the analysis ends at draw 5, so the title names period 2010005
// beside a total of 6, and nothing draw 6 repeats may enter the tables.
TEST_F(RepeatWindowTest, DataListAndPerNumberTable)
{
    load(drawLines(kRepeatDraws));
    state.last_draw_index = 5;
    auto w = open<Form15>();
    expectOpened(*w, QStringLiteral("重号分析--第2010005期(总第6期)"), 1, QStringLiteral("3"));
    FlexGrid& g = *grid(*w, "MSFlexGrid1");
    EXPECT_EQ(row(g, 0), (QStringList{"期数", "开奖号码", "重复号码", "重复个数", "新码个数"}));
    EXPECT_EQ(row(g, 1), (QStringList{draw(1), "01 05 07 12 30 33 ", "", "", ""}));
    // Draw 2 shares 5 and 12 with draw 1, so two numbers are repeats and 6 - 2 = 4 are new. A draw
    // without repeats shows an empty count cell, not 0, as row 3 does.
    EXPECT_EQ(row(g, 2).mid(2), (QStringList{" 5  12 ", "2", "4"}));
    EXPECT_EQ(row(g, 3).mid(2), (QStringList{"", "", "6"}));
    FlexGrid& t = *grid(*w, "MSFlexGrid3");
    ASSERT_EQ(t.Rows(), 34);
    EXPECT_EQ(row(t, 0), (QStringList{"号码", "重复次数", "百分比"}));
    // Draws 1 to 5 hold four repeats in all: 5, 12, and 3 twice. Number 3 therefore has 2 / 4 =
    // 50% and number 5 has 1 / 4 = 25%. Counting draw 6 would add six more and change both.
    EXPECT_EQ(row(t, 3), (QStringList{"3", "2", "50.%"}));
    EXPECT_EQ(row(t, 5), (QStringList{"5", "1", "25.%"}));
    // A number that did not repeat has an empty count but still a share text, ".%".
    EXPECT_EQ(row(t, 4), (QStringList{"4", "", ".%"}));
}

// With no repeat at all the total to divide by is 0; each of the 33 rows must still read as a zero
// share.
TEST_F(RepeatWindowTest, WithoutRepeatsEveryShareIsEmpty)
{
    load(drawLines({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}}));
    auto w = open<Form15>();
    FlexGrid& t = *grid(*w, "MSFlexGrid3");
    for (int n = 1; n <= 33; ++n) EXPECT_EQ(t.TextMatrix(n, 2), ".%") << n;
}

TEST_F(RepeatWindowTest, SharesAddUpToAHundred)
{
    std::vector<std::array<int, 6>> draws;
    // The six positions draw from ranges that do not overlap, and each one but 17 changes at every
    // step. Thus 17 is the one repeat, in 29 of the 30 draws, and carries the whole hundred.
    for (int i = 0; i < 30; ++i) draws.push_back({1 + i % 3, 5 + i % 4, 10 + i % 5, 17, 20 + i % 7, 30 + i % 2});
    load(drawLines(draws));
    auto w = open<Form15>();
    FlexGrid& t = *grid(*w, "MSFlexGrid3");
    double sum = 0;
    for (int n = 1; n <= 33; ++n) sum += t.TextMatrix(n, 2).chopped(1).toDouble();
    EXPECT_NEAR(sum, 100, 0.05);
}

TEST_F(RepeatWindowTest, GridMarksNumbersOfSuccessiveDraws)
{
    load(drawLines(kRepeatDraws));
    state.last_draw_index = 5;
    auto w = open<Form15>();
    FlexGrid& g = *grid(*w, "MSFlexGrid2");
    // Collects the numbers with a red cell in one grid row; row d stands for draw d and column n
    // for number n.
    const auto red = [&g](int d) {
        std::set<int> out;
        for (int n = 1; n <= 33; ++n)
            if (g.CellBackColor(d, n) == rgb(255, 0, 0)) out.insert(n);
        return out;
    };
    // Both draws of a pair are marked: 5 and 12 are red in draw 1 because draw 2 has them again,
    // and in draw 2 for the same reason. Draw 3 gets its red 3 from draw 4 in the same way.
    EXPECT_EQ(red(1), (std::set<int>{5, 12}));
    EXPECT_EQ(red(2), (std::set<int>{5, 12}));
    EXPECT_EQ(red(3), (std::set<int>{3}));
    EXPECT_EQ(red(4), (std::set<int>{3}));
    EXPECT_EQ(red(5), (std::set<int>{3}));  // draw 6 lies after the analysis window
    // A drawn number that does not repeat still shows its text, only without the red. Row 6
    // further down stays empty, being past the analysis end.
    EXPECT_EQ(g.TextMatrix(3, 8), "8");
    EXPECT_EQ(g.CellForeColor(5, 3), rgb(255, 255, 255));
    EXPECT_EQ(g.TextMatrix(6, 3), "");
}

TEST_F(RepeatWindowTest, ChartWritesItsPairOnTabTwoOnlyAndEndsAtTheAnalysisEnd)
{
    load(drawLines(kRepeatDraws));
    state.last_draw_index = 5;
    auto w = open<Form15>();
    // Changes are measured from this mark, so the visits to tabs 3 and 1 must come before tab 2,
    // whose chart is the one that writes the pair.
    markBounds();
    clickTab(*w, 3);
    clickTab(*w, 1);
    EXPECT_TRUE(changedBounds().empty());
    clickTab(*w, 2);  // counts 0, 2, 0, 1, 1
    EXPECT_EQ(changedBounds(), pair(QStringLiteral("重复号"), 0, 2));
    EXPECT_EQ(w->view_max(), 2);
    auto* label = w->findChild<QLabel*>(QStringLiteral("Label3_2"));  // the label of draw 3's value
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->isVisible());
    // Draw 3 repeats nothing: its label is visible on the chart but its text is empty instead of
    // "0".
    EXPECT_EQ(label->text(), "");
    EXPECT_FALSE(child<QLabel>(*w, QStringLiteral("scaleTop"))->isVisible());
}

// Five equal draws give the counts 0, 6, 6, 6, 6. Once the leading 0 is off the chart, minimum and
// maximum are both 6: the pair is written as it is, while the view takes the scale 1 to 100 to
// keep a span.
TEST_F(RepeatWindowTest, EqualCountsAreWrittenThenScaledToHundred)
{
    load(drawLines(std::vector<std::array<int, 6>>(5, {3, 19, 24, 25, 26, 27})));
    auto w = open<Form15>();
    clickTab(*w, 2);
    markBounds();
    click(*w, "left");  // the first draw, without a previous one, leaves the chart
    EXPECT_EQ(changedBounds(), pair(QStringLiteral("重复号"), 6, 6));
    EXPECT_EQ(w->view_max(), 100);
    EXPECT_EQ(w->view_min(), 1);
    load(drawLines({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {13, 14, 15, 16, 17, 18}}));
    auto none = open<Form15>();
    markBounds();
    clickTab(*none, 2);
    // Three draws without a common number give only zeros; here the maximum becomes 1, so the
    // written pair is 0 and 1, not 0 and 0.
    EXPECT_EQ(changedBounds(), pair(QStringLiteral("重复号"), 0, 1));
}

TEST_F(RepeatWindowTest, QueryFindsTheDrawsThatRepeatedANumber)
{
    load(drawLines(kRepeatDraws));
    auto w = open<Form15>();
    FlexGrid& g = *grid(*w, "MSFlexGrid1");
    query(*w, "3", 1, 6);
    EXPECT_EQ(colouredDraws(g, 5), (std::set<QString>{draw(4), draw(5), draw(6)}));
    query(*w, "3", 4, 5);  // both ends included
    EXPECT_EQ(child<Digital>(*w, QStringLiteral("Digital1"))->digital(), 2);
    // 33 occurs in draw 1 alone and so repeats nowhere. The empty set checks as well that the
    // colours of the earlier query are gone.
    query(*w, "33", 1, 6);
    EXPECT_EQ(child<Digital>(*w, QStringLiteral("Digital1"))->digital(), 0);
    EXPECT_TRUE(colouredDraws(g, 5).empty());
    // A range that starts and ends at the same draw finds nothing, although draw 5 does repeat 3.
    query(*w, "3", 5, 5);
    EXPECT_EQ(child<Digital>(*w, QStringLiteral("Digital1"))->digital(), 0);
}

TEST_F(RepeatWindowTest, MovesActOnTheChartTabOnly)
{
    load(drawLines(kRepeatDraws));
    auto w = open<Form15>();
    const int start = w->view_window();
    click(*w, "left");
    EXPECT_EQ(w->view_window(), start);
    clickTab(*w, 2);
    click(*w, "left");
    EXPECT_LT(w->view_window(), start);
    for (int i = 0; i < 10; ++i) click(*w, "right");
    EXPECT_EQ(w->view_window(), 5);  // L - 1
}

TEST_F(RepeatWindowTest, CloseShowsTheMainWindow)
{
    load(drawLines(kRepeatDraws));
    QWidget main;
    main.setObjectName(QStringLiteral("Form1"));
    auto w = open<Form15>();
    QSignalSpy closed(w.get(), &ChartWindow::closedToMain);
    click(*w, "close");
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(closed.count(), 1);
}

}  // namespace
}  // namespace xylp::test
