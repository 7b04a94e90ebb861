// Form16 and Form3 offscreen: the data lists, the number grids, the pair query, the charts with
// their bounds in 缩水条件, the span moves and the close button.
#include "chart_window_fixture.h"
#include "charts/attributes2/ui/link_window.h"
#include "platform/ui/digital.h"
#include "text_room.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>

namespace xylp::test {
namespace {

// Draw lines with their own blue.
QStringList withBlues(const std::vector<std::array<int, 7>>& draws)
{
    QStringList lines;
    int no = 0;
    for (const auto& d : draws) {
        // The number is padded to three digits, so the first line starts with 2010001.
        QString line = QStringLiteral("2010%1").arg(++no, 3, 10, QLatin1Char('0'));
        // The blue follows as a seventh number without any mark, as in 2010001 03 09 15 22 28 31
        // 32.
        for (int v : d) line += u' ' + twoDigit(v);
        lines << line;
    }
    return lines;
}

// Link counts 1, 0, 3, 1, 2 (and totals 2, -, 6, 2, 4).
const std::vector<std::array<int, 7>> kFive = {
    {3, 9, 15, 22, 28, 31, 32}, {1, 5, 10, 20, 30, 33, 16}, {1, 2, 4, 5, 7, 8, 16},
    {1, 2, 9, 15, 22, 28, 16},  {1, 2, 5, 6, 10, 20, 16}};

// Drives both link windows through their controls, the way a user would. draw() builds the same
// draw numbers as withBlues(), so tests can name draws by their position from 1.
class LinkWindowTest : public ChartWindowFixture {
protected:
    static QString draw(int d) { return QStringLiteral("2010%1").arg(d, 3, 10, QLatin1Char('0')); }
    void query(QWidget& w, const char* a, const char* b, int from, int to)
    {
        // Text1 has to be filled before Text2: a change in the first box rewrites the second with
        // its partner number, which would overwrite a value set earlier.
        child<QLineEdit>(w, QStringLiteral("Text1"))->setText(QString::fromUtf8(a));
        child<QLineEdit>(w, QStringLiteral("Text2"))->setText(QString::fromUtf8(b));
        child<QComboBox>(w, QStringLiteral("Combo1"))->setCurrentText(draw(from));
        child<QComboBox>(w, QStringLiteral("Combo2"))->setCurrentText(draw(to));
        click(w, "查询");
    }
    double found(QWidget& w) { return child<Digital>(w, QStringLiteral("Digital1"))->digital(); }
    // A grid without rows counts as empty too.
    static bool emptyGrid(const FlexGrid& g)
    {
        for (int r = 0; r < g.Rows(); ++r)
            for (int c = 0; c < g.Cols(); ++c)
                if (!g.TextMatrix(r, c).isEmpty()) return false;
        return true;
    }
};

TEST_F(LinkWindowTest, ConsecutiveDataListAndGrid)
{
    load(withBlues(kFive));
    auto w = open<Form16>();
    expectOpened(*w, QStringLiteral("连号分析--第2010005期(总第5期)"), 1, QStringLiteral("1"));
    FlexGrid& g = *grid(*w, "MSFlexGrid1");
    EXPECT_EQ(row(g, 0), (QStringList{"期数", "开奖号码", "二连号码", "三连号码", "四连号码", "五连号码", "号码", "总个数", "连号组数"}));
    // The last red 31 links with the blue 32, giving one run of two, two numbers and one link,
    // though the numbers column lists the reds alone.
    EXPECT_EQ(row(g, 1), (QStringList{draw(1), "03 09 15 22 28 31 ", "1", "", "", "", " 31 32", "2", "1"}));
    // mid(2) leaves out the draw number and the reds, so only the link columns are compared.
    EXPECT_EQ(row(g, 2).mid(2), (QStringList{"", "", "", "", "", "", ""}));
    EXPECT_EQ(row(g, 3).mid(2), (QStringList{"3", "", "", "", " 1 2 4 5 7 8", "6", "3"}));
    EXPECT_TRUE(emptyGrid(*grid(*w, "MSFlexGrid2")));
    FlexGrid& dist = *grid(*w, "MSFlexGrid3");
    // One heading row and five draws.
    EXPECT_EQ(dist.Rows(), 6);
    EXPECT_EQ(dist.TextMatrix(0, 31), "31");
    // 31 and the blue 32: listed as a link, no red cell.
    EXPECT_EQ(dist.TextMatrix(1, 31), "31");
    // A back colour of 0 means that the cell has no colour of its own.
    for (int n = 1; n <= 33; ++n) EXPECT_EQ(dist.CellBackColor(1, n), 0) << n;
    // Draw 5 is 1 2 5 6 10 20: the linked 5 and 6 get white on red, while 10 is printed without a
    // fill because it has no neighbour.
    EXPECT_EQ(dist.CellBackColor(5, 5), rgb(255, 0, 0));
    EXPECT_EQ(dist.CellBackColor(5, 6), rgb(255, 0, 0));
    EXPECT_EQ(dist.CellForeColor(5, 6), rgb(255, 255, 255));
    EXPECT_EQ(dist.CellBackColor(5, 10), 0);
    EXPECT_EQ(dist.TextMatrix(5, 10), "10");
}

TEST_F(LinkWindowTest, IntervalDataListAndGrid)
{
    // Draw 1 has no interval pair because 2 stands between 1 and 3; draw 2 chains 1 3 5; draw 3
    // has one only through its blue, 31 with 33.
    load(withBlues({{1, 2, 3, 10, 20, 30, 16}, {1, 3, 5, 10, 20, 30, 16}, {3, 9, 15, 22, 28, 31, 33}}));
    auto w = open<Form3>();
    expectOpened(*w, QStringLiteral("间隔码分析--第2010003期(总第3期)"), 1, QStringLiteral("1"));
    // The partner of 1 at an interval of 2.
    EXPECT_EQ(child<QLineEdit>(*w, QStringLiteral("Text2"))->text(), "3");
    EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("关闭")), nullptr);
    FlexGrid& g = *grid(*w, "MSFlexGrid1");
    EXPECT_EQ(row(g, 0), (QStringList{"期数", "红球号码", "间隔号码", "总个数", "组数"}));
    EXPECT_EQ(row(g, 1).mid(2), (QStringList{"", "", ""}));
    EXPECT_EQ(row(g, 2).mid(2), (QStringList{" 1 3 5", "3", "2"}));
    EXPECT_EQ(row(g, 3).mid(2), (QStringList{" 31 33", "2", "1"}));
    FlexGrid& dist = *grid(*w, "MSFlexGrid3");
    for (int n = 1; n <= 33; ++n) EXPECT_EQ(dist.CellBackColor(1, n), 0) << n;
    // Comparing two booleans checks both directions: the linked numbers are filled and the others
    // are not.
    for (int n = 1; n <= 33; ++n)
        EXPECT_EQ(dist.CellBackColor(2, n) != 0, n == 1 || n == 3 || n == 5) << n;
    // The query colours the five columns.
    query(*w, "31", "33", 1, 3);
    // Only draw 3 matches, and it does so with its blue.
    EXPECT_EQ(found(*w), 1);
    EXPECT_EQ(colouredDraws(g, 5), (std::set<QString>{draw(3)}));
}

// A draw of many linked numbers in each window: its numbers column shows them whole, and the
// data list scrolls sideways to every column.
TEST_F(LinkWindowTest, LinkedNumbersShowWholeAndEveryColumnIsReachable)
{
    // Each case fills the numbers column with a long list: a run of six reds for Form16, and for
    // Form3 six reds and the blue, all two apart.
    struct Case {
        const char* window;
        std::array<int, 7> draw;
        int numbersColumn;
        int writtenWidth;
    };
    for (const Case& c : {Case{"Form16", {27, 28, 29, 30, 31, 32, 16}, 6, 2000}, Case{"Form3", {21, 23, 25, 27, 29, 31, 33}, 2, 1500}}) {
        SCOPED_TRACE(c.window);
        load(withBlues({{1, 5, 10, 20, 30, 33, 16}, c.draw}));
        // Held by the base type because the two cases open different window classes.
        std::unique_ptr<ChartWindow> w;
        if (QString::fromUtf8(c.window) == "Form16") w = open<Form16>();
        else w = open<Form3>();
        FlexGrid& g = *grid(*w, "MSFlexGrid1");
        EXPECT_EQ(cutCells(g, c.numbersColumn, 0, 2), "");
        // The written width goes to pixels and back, so the comparison allows for the rounding to
        // whole pixels.
        EXPECT_GE(g.ColWidth(c.numbersColumn), pixelsToTwips(twipsToPixels(c.writtenWidth)));
        EXPECT_EQ(g.ScrollBars(), 3);
        int columns = 0;
        for (int col = 0; col < g.Cols(); ++col) columns += g.columnWidth(col);
        // States an equivalence, so the check holds whether or not the columns fit on the
        // machine's fonts: there is room to scroll exactly when they are wider than the viewport.
        EXPECT_EQ(g.horizontalScrollBar()->maximum() > 0, columns > g.viewport()->width());
    }
}

TEST_F(LinkWindowTest, PairQueryPairsTheLastRedWithTheBlue)
{
    load(withBlues(kFive));
    auto w = open<Form16>();
    FlexGrid& g = *grid(*w, "MSFlexGrid1");
    query(*w, "31", "32", 1, 5);
    EXPECT_EQ(found(*w), 1);
    EXPECT_EQ(colouredDraws(g, 9), (std::set<QString>{draw(1)}));
    query(*w, "1", "2", 3, 5);  // both ends included
    EXPECT_EQ(colouredDraws(g, 9), (std::set<QString>{draw(3), draw(4), draw(5)}));
    EXPECT_TRUE(emptyGrid(*grid(*w, "MSFlexGrid2")));
    // A range from a draw to itself finds nothing, although draw 4 holds 1 and 2, and it clears
    // the colours of the query before.
    query(*w, "1", "2", 4, 4);
    EXPECT_EQ(found(*w), 0);
    EXPECT_TRUE(colouredDraws(g, 9).empty());
    auto* text1 = child<QLineEdit>(*w, QStringLiteral("Text1"));
    auto* text2 = child<QLineEdit>(*w, QStringLiteral("Text2"));
    // The second box must follow at once, without a query: 05 gives 6, and an emptied box gives 1.
    text1->setText(QStringLiteral("05"));
    EXPECT_EQ(text2->text(), "6");
    text1->clear();
    EXPECT_EQ(text2->text(), "1");
}

TEST_F(LinkWindowTest, CountTabWritesItsPairAndTotalTabNothing)
{
    load(withBlues(kFive));
    auto w = open<Form16>();
    markBounds();
    clickTab(*w, 2);
    EXPECT_TRUE(changedBounds().empty());
    EXPECT_EQ(child<QLabel>(*w, QStringLiteral("Label11"))->text(), QStringLiteral("上表为连号总个数在最后两期在历史上下期的分布情况"));
    clickTab(*w, 3);  // link counts 1, 0, 3, 1, 2
    EXPECT_EQ(changedBounds(), pair(QStringLiteral("连号组数"), 0, 3));
    // Label2 carries the upper end of the chart and Label1 the lower, the same values that were
    // written.
    EXPECT_EQ(child<QLabel>(*w, QStringLiteral("Label2"))->text(), "3");
    EXPECT_EQ(child<QLabel>(*w, QStringLiteral("Label1"))->text(), "0");
    // The next-draw table of the counts 1, 2: nothing came after them before.
    FlexGrid& side = *grid(*w, "MSFlexGrid2");
    EXPECT_EQ(side.Rows(), 2);
    // The counts 1, 0, 3, 1, 2 contain the pair 1, 2 only at their end, so one row with a blank
    // count is all that follows the heading.
    EXPECT_EQ(row(side, 1), (QStringList{" 1 2 0", ""}));
}

TEST_F(LinkWindowTest, DrawsWithoutLinksWriteZeroAndOne)
{
    load(withBlues({{1, 5, 10, 20, 30, 33, 16}, {3, 9, 15, 22, 28, 31, 33}, {1, 5, 10, 20, 30, 33, 16}}));
    auto w = open<Form16>();
    markBounds();
    clickTab(*w, 3);
    // All three counts are 0, yet the upper bound is 1, because the search for it starts from a
    // preset of 1.
    EXPECT_EQ(changedBounds(), pair(QStringLiteral("连号组数"), 0, 1));
    auto w3 = open<Form3>();
    // Marks again, so that the pair written by the first window is not reported for the second.
    markBounds();
    clickTab(*w3, 3);  // pairs 0, 1, 0
    // The counts 0, 1, 0 give the same two values, but under the interval window's own field
    // names.
    EXPECT_EQ(changedBounds(), pair(QStringLiteral("间隔组数"), 0, 1));
}

TEST_F(LinkWindowTest, EqualCountsAreWrittenThenScaledToHundred)
{
    load(withBlues({{1, 2, 9, 15, 22, 28, 16}, {1, 2, 9, 15, 22, 28, 16}}));
    auto w = open<Form16>();
    markBounds();
    clickTab(*w, 3);
    // The pair keeps the real counts, 1 and 1. Only the chart's upper end is then raised to 100,
    // since equal ends would leave it no height; raising it before the write would store a false
    // bound.
    EXPECT_EQ(changedBounds(), pair(QStringLiteral("连号组数"), 1, 1));
    EXPECT_EQ(child<QLabel>(*w, QStringLiteral("Label1"))->text(), "1");
    EXPECT_EQ(child<QLabel>(*w, QStringLiteral("Label2"))->text(), "100");
}

TEST_F(LinkWindowTest, MovesHoldTheSpanAndLeftFromEmptyGivesOne)
{
    load(withBlues(kFive));
    auto w = open<Form16>();
    clickTab(*w, 2);
    // The three clicks give 3, 2 and 1.
    for (int i = 0; i < 3; ++i) click(*w, "left");  // 5 is held to 4 first
    EXPECT_EQ(w->view_window(), 1);
    click(*w, "left");
    EXPECT_EQ(w->view_window(), 0);
    EXPECT_EQ(w->view_max(), 100);  // a chart without points
    int labels = 0;
    for (QLabel* l : w->findChildren<QLabel*>()) labels += l->objectName().startsWith("Label9_") && l->isVisible();
    EXPECT_EQ(labels, 0);
    // From an empty chart the same button goes up to 1, so the span does not turn negative.
    click(*w, "left");
    EXPECT_EQ(w->view_window(), 1);
    clickTab(*w, 1);
    // The key also works on the data list. Six presses from 1 stop at 4, one less than the number
    // of draws.
    for (int i = 0; i < 6; ++i) key(*w, Qt::Key_D);
    EXPECT_EQ(w->view_window(), 4);
}

TEST_F(LinkWindowTest, IntervalWindowHearsKeysOnlyWithoutAFocusedControl)
{
    load(withBlues(kFive));
    auto w = open<Form3>();
    const int before = w->view_window();
    // A control still has the focus at this point, so the window must not react.
    key(*w, Qt::Key_A);
    EXPECT_EQ(w->view_window(), before);
    w->setFocus();
    // Focus is taken from the child control before the key goes to the window itself.
    if (QWidget* f = w->focusWidget()) f->clearFocus();
    QTest::keyClick(w.get(), Qt::Key_A);
    EXPECT_EQ(w->view_window(), before - 2);  // held to 4, then one less
}

TEST_F(LinkWindowTest, CloseShowsTheMainWindow)
{
    load(withBlues(kFive));
    // The test never shows this widget, so finding it visible below proves that the close button
    // brought it up. The object name has to be Form1, the main window's name.
    QWidget main;
    main.setObjectName(QStringLiteral("Form1"));
    auto w = open<Form16>();
    QSignalSpy closed(w.get(), &ChartWindow::closedToMain);
    click(*w, "关闭");
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(closed.count(), 1);
}

}  // namespace
}  // namespace xylp::test
