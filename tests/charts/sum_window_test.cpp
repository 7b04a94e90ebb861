// Form21 built offscreen: load, data list, side tables, kinds, line chart bounds, the sum-tail
// chart and its depth, the band table, the query and the two ways of opening it.
#include "attribute_chart_support.h"
#include "chart_window_fixture.h"
#include "text_room.h"
#include "charts/attributes2/ui/sum_window.h"
#include "core/main_window_fixture.h"
#include "platform/ui/digital.h"
#include "platform/ui/picture_box.h"
#include "reduction/ui/reduction_window.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPointer>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <QRadioButton>

namespace xylp::test {
namespace {

// Twenty draws of reds 20..33, then ten of reds 1..20: the recent mean lies well below the whole.
std::vector<std::array<int, 6>> highThenLow()
{
    std::vector<std::array<int, 6>> out;
    for (int i = 1; i <= 30; ++i) {
        std::array<int, 6> r{};
        for (int k = 0; k < 6; ++k) r[size_t(k)] = i <= 20 ? (i + 3 * k) % 14 + 20 : (i + 3 * k) % 20 + 1;
        std::sort(r.begin(), r.end());
        out.push_back(r);
    }
    return out;
}

class SumWindowTest : public ChartWindowFixture {
protected:
    std::unique_ptr<Form21> openWith(const std::vector<std::array<int, 6>>& reds)
    {
        load(drawLines(reds));
        return open<Form21>();
    }
    static void choose(QWidget& w, int kind)
    {
        child<QRadioButton>(w, QStringLiteral("全部和值_%1").arg(kind))->click();
    }
    // The colour at a chart point of the picture.
    static QRgb at(const PictureBox& p, double x, double y) { return p.image().pixel(p.toPixel(x, y)); }
};

TEST_F(SumWindowTest, OpensOnTheDataListWithTheSumCounts)
{
    auto w = openWith({{2, 4, 6, 8, 10, 12}, {1, 5, 12, 20, 28, 33}});
    expectOpened(*w, QStringLiteral("和值分析--第2010002期(总第2期)"), 1, QStringLiteral("99"));
    FlexGrid* list = grid(*w, "MSFlexGrid1");
    EXPECT_EQ(list->Cols(), 10);
    EXPECT_EQ(row(*list, 2), (QStringList{"2010002", "01 05 12 20 28 33 +07 ", "99", "1", "9", "6", "32", "61", "34", "33"}));
    EXPECT_EQ(state.draw_number_strings[2], QStringLiteral("01 05 12 20 28 33 +07 "));
    // The draw column shows a draw whole, the blue included, in the face in use.
    EXPECT_GE(list->ColWidth(1), 2200 - 15);
    const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    EXPECT_LE(QFontMetrics(list->font()).horizontalAdvance(list->TextMatrix(2, 1)) + margins,
              twipsToPixels(list->ColWidth(1)));
    FlexGrid* side = grid(*w, "MSFlexGrid2");
    EXPECT_EQ(side->Rows(), 101);
    EXPECT_EQ(row(*side, 0), (QStringList{"和值", "出现次数"}));
    EXPECT_EQ(row(*side, 50), (QStringList{"99", "1"}));
    EXPECT_EQ(row(*side, 1), (QStringList{"50", ""}));
    EXPECT_EQ(child<QLabel>(*w, QStringLiteral("Label19"))->text(), QStringLiteral("说明：上表中的数据是各和值出现的总次数，单击表可排序。"));
    EXPECT_TRUE(child<QLabel>(*w, QStringLiteral("Label21"))->text().startsWith(QStringLiteral("说明：和值为各位号码之和")));
    EXPECT_TRUE(child<QRadioButton>(*w, QStringLiteral("全部和值_0"))->isChecked());
}

TEST_F(SumWindowTest, OnlyTheLineChartTabWritesTheSumBounds)
{
    auto w = openWith(highThenLow());
    markBounds();
    clickTab(*w, 2);
    int lo = 999, hi = 1;
    for (int d = 30 - 29; d <= 30; ++d) {
        lo = std::min(lo, w->sums().sums[size_t(d)]);
        hi = std::max(hi, w->sums().sums[size_t(d)]);
    }
    EXPECT_EQ(changedBounds(), pair(QStringLiteral("和值"), lo, hi));
    // The green line at 102, the blue one at the recent mean.
    auto* pic = child<PictureBox>(*w, QStringLiteral("Picture1"));
    EXPECT_EQ(at(*pic, 140, 102) & 0xffffff, 0x00ff00u);
    EXPECT_EQ(at(*pic, 140, w->sums().recentMean) & 0xffffff, 0x0000ffu);
    // left and right redraw and write; a kind change on tab 2 writes the pair sum's bounds.
    markBounds();
    click(*w, "left");
    EXPECT_FALSE(changedBounds().empty());
    markBounds();
    choose(*w, 2);
    lo = 999;
    hi = 1;
    for (int d = 31 - w->view_window() - 1; d <= 30; ++d) {
        if (d < 1) continue;
        lo = std::min(lo, w->sums().sums[size_t(d)]);
        hi = std::max(hi, w->sums().sums[size_t(d)]);
    }
    EXPECT_EQ(changedBounds(), pair(QStringLiteral("和值"), lo, hi));
    EXPECT_EQ(child<QLineEdit>(*w, QStringLiteral("Text1"))->text(), QString::number(w->sums().sums[30]));
    for (int tab : {1, 3, 4}) {
        SCOPED_TRACE(tab);
        markBounds();
        clickTab(*w, tab);
        EXPECT_TRUE(changedBounds().empty());
    }
}

TEST_F(SumWindowTest, AnUnreadableDatabaseLeavesTheRecordAndDrawsTheChart)
{
    load(drawLines(highThenLow()));
    markBounds();
    const QString password = state.db_password;
    state.db_password = QStringLiteral("not-the-password");
    auto w = open<Form21>();
    clickTab(*w, 2);
    EXPECT_FALSE(w->lastConditionError().isEmpty());
    auto* pic = child<PictureBox>(*w, QStringLiteral("Picture1"));
    EXPECT_EQ(at(*pic, 140, 102) & 0xffffff, 0x00ff00u);
    state.db_password = password;
    EXPECT_TRUE(changedBounds().empty());
}

TEST_F(SumWindowTest, KindsChosenAwayFromTheChartWaitForTabTwo)
{
    auto w = openWith(highThenLow());
    choose(*w, 2);
    EXPECT_EQ(w->sums().kind, 2);
    EXPECT_FALSE(child<PictureBox>(*w, QStringLiteral("Picture1"))->isVisible());
    // The list and the band table keep the six-red sums.
    EXPECT_EQ(grid(*w, "MSFlexGrid1")->TextMatrix(3, 2), QString::number(state.red(3, 1) + state.red(3, 2) + state.red(3, 3)
                                                                          + state.red(3, 4) + state.red(3, 5) + state.red(3, 6)));
    // The green line of a pair kind is its mean over the analysis window.
    int total = 0;
    for (int d = 1; d <= 30; ++d) total += state.red(d, 1) + state.red(d, 2);
    EXPECT_EQ(w->sums().overallMean, total / 30);
    ASSERT_NE(w->sums().recentMean, w->sums().overallMean);
    clickTab(*w, 2);
    auto* pic = child<PictureBox>(*w, QStringLiteral("Picture1"));
    EXPECT_TRUE(pic->isVisible());
    EXPECT_EQ(at(*pic, 140, w->sums().overallMean) & 0xffffff, 0x00ff00u);
}

TEST_F(SumWindowTest, QueryListsTheNextSumsWithShares)
{
    // Sums 21, 27, 21, 39, 21: the newest 21 followed 27 and 39 before.
    auto w = openWith({{1, 2, 3, 4, 5, 6}, {2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6}, {4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 6}});
    clickTab(*w, 2);
    FlexGrid* side = grid(*w, "MSFlexGrid2");
    EXPECT_EQ(row(*side, 0), (QStringList{"种类", "和值", "出现次数", "出现概率"}));
    ASSERT_EQ(side->Rows(), 3);
    EXPECT_EQ(row(*side, 1), (QStringList{"1", "27", "1", "50.00%"}));
    EXPECT_EQ(row(*side, 2), (QStringList{"2", "39", "1", "50.00%"}));
    EXPECT_TRUE(side->CellFontBold(1, 1));
    EXPECT_EQ(side->CellForeColor(1, 1), rgb(255, 0, 0));
    // After a sort the found rows are coloured by their draws.
    FlexGrid* list = grid(*w, "MSFlexGrid1");
    list->setRow(1);
    list->setRowSel(list->Rows() - 1);
    list->setCol(2);
    list->Sort(GridSort::GenericDescending);
    click(*w, "查询");
    EXPECT_EQ(colouredDraws(*list, 5), (std::set<QString>{"2010001", "2010003"}));
    child<QLineEdit>(*w, QStringLiteral("Text1"))->setText(QStringLiteral("abc"));
    click(*w, "查询");
    EXPECT_EQ(child<Digital>(*w, QStringLiteral("Digital1"))->digital(), 0.0);
    EXPECT_EQ(side->Rows(), 1);
}

TEST_F(SumWindowTest, TailChartDepthAndTable)
{
    auto w = openWith(rotatingDraws(30, 4, 5));
    clickTab(*w, 3);
    EXPECT_EQ(w->table_span_offset(), 21);
    const QString newestTail = QString::number(w->sums().tails[30]);
    EXPECT_EQ(child<QLineEdit>(*w, QStringLiteral("Text1"))->text(), newestTail);
    ASSERT_EQ(w->lastTailChart().rows.size(), 22u);
    EXPECT_EQ(w->lastTailChart().rows.back().draw, 30);
    EXPECT_EQ(grid(*w, "MSFlexGrid2")->TextMatrix(0, 0), QStringLiteral("以往和数尾出现种类"));
    // The newest row's tail disc is drawn in red with its centre at 8.6 + tail.
    auto* pic = child<PictureBox>(*w, QStringLiteral("Picture1"));
    EXPECT_EQ(at(*pic, 8.6 + w->sums().tails[30] + 0.25, 23.5) & 0xffffff, 0xff0000u);
    click(*w, "up");
    EXPECT_EQ(w->table_span_offset(), 21);
    click(*w, "down");
    EXPECT_EQ(w->table_span_offset(), 22);
    EXPECT_EQ(w->lastTailChart().rows[21].draw, 29);
    EXPECT_EQ(child<QLineEdit>(*w, QStringLiteral("Text1"))->text(), newestTail);
    for (int i = 0; i < 20; ++i) click(*w, "down");
    EXPECT_EQ(w->table_span_offset(), 29);  // no row before draw 1
    // A kind on tab 3 redraws for that kind.
    choose(*w, 2);
    EXPECT_EQ(w->lastTailChart().rows.back().valueText, QString::number(state.red(30, 1) + state.red(30, 2)));
}

TEST_F(SumWindowTest, BandTableMarksHitsAndEndsWithItsTotals)
{
    auto w = openWith({{1, 2, 3, 4, 5, 6}, {20, 21, 22, 23, 24, 26}, {1, 2, 3, 4, 5, 6}});
    clickTab(*w, 4);
    FlexGrid* g = grid(*w, "MSFlexGrid3");
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(g->Rows(), 5);
    EXPECT_EQ(g->TextMatrix(0, 9), QStringLiteral("128-147"));
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("21"));
    EXPECT_EQ(g->CellBackColor(1, 1), rgb(255, 0, 0));
    EXPECT_EQ(g->TextMatrix(2, 9), QStringLiteral("136"));
    EXPECT_EQ(g->TextMatrix(3, 9), QStringLiteral("1"));
    EXPECT_EQ(g->CellForeColor(3, 9), rgb(200, 200, 200));
    EXPECT_EQ(row(*g, 4), (QStringList{"统计", "2", "", "", "", "", "", "", "", "1", ""}));
}

TEST_F(SumWindowTest, BandCaptionsAndSideNotesShowWhole)
{
    auto w = openWith({{1, 2, 3, 4, 5, 6}, {20, 21, 22, 23, 24, 26}, {1, 2, 3, 4, 5, 6}});
    auto* note = child<QLabel>(*w, QStringLiteral("Label19"));
    for (int tab = 1; tab <= 4; ++tab) {
        clickTab(*w, tab);
        EXPECT_EQ(cutLabel(*note), "") << tab;
        EXPECT_LE(note->geometry().bottom(), child<QWidget>(*w, QStringLiteral("Frame3"))->y()) << tab;
    }
    FlexGrid* g = grid(*w, "MSFlexGrid3");
    for (int c = 1; c <= 10; ++c) {
        EXPECT_EQ(cutCells(*g, c, 0, 0), "") << c;
        EXPECT_GE(g->ColWidth(c), 700 - 15) << c;
    }
}

TEST_F(SumWindowTest, RowsAfterAMovedBackWindowStayEmpty)
{
    load(drawLines({{1, 2, 3, 4, 5, 6}, {20, 21, 22, 23, 24, 26}, {1, 2, 3, 4, 5, 6}}));
    state.last_draw_index = 2;
    Form21 w(state);
    FlexGrid* g = grid(w, "MSFlexGrid3");
    EXPECT_EQ(g->TextMatrix(3, 0), QString());
    EXPECT_EQ(g->TextMatrix(4, 0), QStringLiteral("统计"));
    EXPECT_EQ(g->TextMatrix(4, 1), QStringLiteral("1"));
}

TEST_F(MainWindowTest, TheSumButtonAndTheReductionTrendButtonShowOneSumWindow)
{
    load();
    QAbstractButton* b = form->commandButton(QStringLiteral("和值分析"));
    ASSERT_TRUE(b);
    b->click();
    auto* w = qobject_cast<Form21*>(form->windows().find(QStringLiteral("Form21")));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("和值分析--第")));
    auto* reduction = qobject_cast<Form33*>(form->windows().show(QStringLiteral("Form33")));
    ASSERT_TRUE(reduction);
    QTest::mouseClick(reduction->findChild<QPushButton*>(QStringLiteral("走势_0")), Qt::LeftButton);
    EXPECT_EQ(form->windows().find(QStringLiteral("Form21")), w);
    // Closing ends the instance; the next show computes a new one.
    QPointer<Form21> closed = w;
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    b->click();
    auto* again = qobject_cast<Form21*>(form->windows().find(QStringLiteral("Form21")));
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->isVisible());
}

}  // namespace
}  // namespace xylp::test
