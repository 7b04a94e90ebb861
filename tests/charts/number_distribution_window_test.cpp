// Form27, the number distribution window, built offscreen over histories held in memory.
#include "charts/distribution/position_charts.h"
#include "charts/distribution/tail_tables.h"
#include "charts/distribution/ui/number_distribution_window.h"
#include "distribution_history.h"
#include "memory_window_fixture.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/picture_box.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QStyle>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace xylp::test {
namespace {

class NumberDistributionWindow : public MemoryWindowFixture<Form27> {
protected:
    Form27& open(int draws)
    {
        state = historyOf(sampleReds(draws));
        return openOverState();
    }
    void choose(const char* list, const QString& text)
    {
        auto* c = child<QComboBox>(list);
        c->setCurrentText(text);
        emit c->activated(c->currentIndex());
    }
    FlexGrid& grid() { return *child<FlexGrid>("MSFlexGrid1"); }
    PictureBox& picture() { return *child<PictureBox>("Picture1"); }
};

TEST_F(NumberDistributionWindow, OpensOnTheGridOfTheLatestDraws)
{
    Form27& w = open(499);
    EXPECT_TRUE(grid().isVisible());
    EXPECT_FALSE(picture().isVisible());
    EXPECT_EQ(state.chart_window, 22);
    EXPECT_EQ(grid().Rows(), 29);
    EXPECT_EQ(grid().Cols(), 39);
    EXPECT_EQ(child<QLabel>("Label25")->text(), "23期");
    EXPECT_EQ(grid().TextMatrix(23, 0), "2010499");
    EXPECT_EQ(grid().TextMatrix(1, 0), "2010477");
    EXPECT_EQ(grid().TextMatrix(24, 0), "斜码");
    EXPECT_EQ(grid().TextMatrix(27, 0), "冷码");
    EXPECT_EQ(grid().TextMatrix(0, 36), "区间比");
    EXPECT_EQ(w.windowTitle(), "号码分布图--第2010499期(总第499期)" + QString(10, u' ') + kProductTitle + u' '
                                   + state.version_text);
    // A hit is red with white text; a miss is a grey count on its zone's colour.
    const Reds last = sampleReds(499).back();
    EXPECT_EQ(grid().TextMatrix(23, last[0]), QString::number(last[0]));
    EXPECT_EQ(grid().CellBackColor(23, last[0]), rgb(255, 0, 0));
    EXPECT_EQ(grid().CellForeColor(23, last[0]), rgb(255, 255, 255));
    int miss = 1;
    while (std::find(last.begin(), last.end(), miss) != last.end()) ++miss;
    EXPECT_EQ(grid().CellForeColor(23, miss), rgb(200, 200, 200));
    EXPECT_EQ(grid().CellBackColor(23, miss), rgb(230, 230, 255));
    EXPECT_EQ(grid().CellAlignment(23, miss), CellAlign::CenterTop);
}

// The 33 number columns share the window's width; each still shows its number and its counts whole,
// with the item's side margins.
TEST_F(NumberDistributionWindow, NumberColumnsShowTwoDigitsWhole)
{
    open(499);
    const QFontMetrics metrics(grid().font());
    const int margins = 2 * (grid().style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid()) + 1);
    for (int c = 1; c <= 33; ++c) {
        const QString caption = grid().TextMatrix(0, c);
        EXPECT_LE(metrics.horizontalAdvance(caption) + margins, twipsToPixels(grid().ColWidth(c))) << c;
    }
    EXPECT_EQ(grid().textElideMode(), Qt::ElideNone);
    // The header row is drawn by a view of its own over the grid's top edge.
    for (QAbstractItemView* pane : grid().findChildren<QAbstractItemView*>())
        EXPECT_EQ(pane->textElideMode(), Qt::ElideNone);
}

TEST_F(NumberDistributionWindow, FewDrawsStartTheSpanAtTheFirstDraw)
{
    open(15);
    EXPECT_EQ(state.chart_window, 14);
    EXPECT_EQ(window->span().first, 1);
    EXPECT_EQ(grid().Rows(), 21);
    for (int r = 1; r <= 15; ++r) EXPECT_FALSE(grid().TextMatrix(r, 0).isEmpty()) << r;
}

TEST_F(NumberDistributionWindow, ChangingTheSpanShowsTheFrequencyChart)
{
    Form27& w = open(60);
    choose("Combo1", "2010041");
    EXPECT_TRUE(child<QRadioButton>("频率统计图")->isChecked());
    EXPECT_TRUE(picture().isVisible());
    EXPECT_FALSE(grid().isVisible());
    EXPECT_EQ(child<QLabel>("Label25")->text(), "20期");
    EXPECT_EQ(child<QLabel>("Label1")->text(), kFrequencyNote);
    click("Option1_0");
    EXPECT_TRUE(grid().isVisible());
    EXPECT_FALSE(picture().isVisible());
    EXPECT_EQ(grid().Rows(), 26);
    EXPECT_EQ(grid().TextMatrix(1, 0), "2010041");

    choose("Combo2", "no such draw");  // names no draw: the end stays
    EXPECT_EQ(w.span().last, 60);
    choose("Combo2", "2010030");       // before the from-draw: an empty span
    EXPECT_EQ(child<QLabel>("Label25")->text(), "0期");
    EXPECT_EQ(grid().Rows(), 6);
    for (const PlanBox& b : w.shownPlan().all<PlanBox>()) EXPECT_EQ(b.y2, 0);
}

TEST_F(NumberDistributionWindow, ArrowsMoveTheSharedChartWindow)
{
    Form27& w = open(80);
    click("right");  // no chart drawn yet: nothing
    EXPECT_EQ(state.chart_window, 22);
    click("总体走势图");
    EXPECT_EQ(w.view_mode(), 1);
    EXPECT_TRUE(picture().isVisible());

    state.chart_window = 0;
    const QImage before = picture().image();
    click("left");
    EXPECT_EQ(state.chart_window, 0);
    EXPECT_EQ(picture().image(), before);
    click("right");
    EXPECT_EQ(state.chart_window, 1);
    EXPECT_EQ(w.shownPlan().all<PlanCircle>().size(), 6u);

    // The grid view and the frequency chart leave view_mode; an arrow shows the chart area again.
    click("Option1_0");
    click("频率统计图");
    EXPECT_EQ(w.view_mode(), 1);
    click("Option1_0");
    click("right");
    EXPECT_EQ(state.chart_window, 2);
    EXPECT_TRUE(picture().isVisible());

    state.chart_window = 79;
    click("遗漏");
    EXPECT_EQ(w.view_mode(), 4);
    click("right");
    EXPECT_EQ(state.chart_window, 79);
    click("对位差");
    EXPECT_EQ(w.view_mode(), 2);
    click("left");
    EXPECT_EQ(state.chart_window, 78);
}

TEST_F(NumberDistributionWindow, PositionTrendDrawsItsBand)
{
    Form27& w = open(499);
    click("第1位");
    EXPECT_EQ(w.selected_position(), 1);
    EXPECT_EQ(w.view_mode(), 1);
    EXPECT_FALSE(grid().isVisible());
    const PositionTrend t = positionTrendPlan(state, 1);
    ASSERT_TRUE(t.band);
    // The band is a red line at x 115 of the picture.
    const QPoint at = picture().toPixel(115, (t.band->low + t.band->high) / 2.0);
    EXPECT_EQ(picture().image().pixelColor(at), QColor(255, 0, 0));
    // 走势 after 总体走势图 draws nothing more: no position is chosen.
    click("总体走势图");
    EXPECT_EQ(w.selected_position(), 0);
    click("走势");
    EXPECT_EQ(w.shownPlan().all<PlanCircle>().size(), 6u * 22);
}

TEST_F(NumberDistributionWindow, ResizingKeepsTheChartShown)
{
    Form27& w = open(100);
    click("第3位");
    click("遗漏");
    w.resize(w.width() + 120, w.height() + 80);
    QCoreApplication::processEvents();
    EXPECT_TRUE(picture().isVisible());
    EXPECT_EQ(w.view_mode(), 4);
    EXPECT_EQ(child<QLabel>("Label1")->text(), kOmissionNote);
}

// Both tables at the window's size: every disc lies inside its own row (it does not cover the
// rows above and below it, where their counts stand), and every value text ends inside its column.
TEST_F(NumberDistributionWindow, TableDiscsAndValuesStayInsideTheirCells)
{
    Form27& w = open(499);
    for (const char* button : {"尾数", "码和"}) {
        SCOPED_TRACE(button);
        click(button);
        const PicturePlan& plan = w.shownPlan();
        const double rowPx = picture().height() / (plan.bottom - plan.top);
        const double unitX = picture().width() / (plan.right - plan.left);
        const auto circles = plan.all<PlanCircle>();
        ASSERT_FALSE(circles.empty());
        for (const PlanCircle& c : circles) EXPECT_LE(2 * c.r * unitX, rowPx) << c.x << "," << c.y;
        for (const PlanText& t : plan.all<PlanText>()) {
            if (t.x != 3.2 || t.y < 2) continue;  // the value column: from 3.2 to the rule at 5.0
            QFont f(QStringLiteral("宋体"));
            f.setPointSizeF(t.points);
            f.setBold(t.bold);
            EXPECT_LE(t.x * unitX + QFontMetricsF(f).horizontalAdvance(t.text), 5.0 * unitX) << t.text.toStdString();
        }
    }
}

TEST_F(NumberDistributionWindow, TablesMoveWithTheArrows)
{
    Form27& w = open(60);
    click("第2位");
    click("尾数");
    EXPECT_EQ(w.view_mode(), 3);
    EXPECT_EQ(child<QLabel>("Label1")->text(), kTailTableNote);
    EXPECT_TRUE(picture().isVisible());
    const auto firstRowText = [&w] {
        for (const PlanText& t : w.shownPlan().all<PlanText>())
            if (t.x == 0.3 && t.y == 2.1) return t.text;
        return QString();
    };
    EXPECT_EQ(firstRowText(), " 2010039");
    click("left");  // at 21: nothing
    EXPECT_EQ(w.table_span_offset(), 21);
    EXPECT_EQ(firstRowText(), " 2010039");
    click("right");
    EXPECT_EQ(w.table_span_offset(), 22);
    EXPECT_EQ(firstRowText(), " 2010038");

    // The picture: a hit disc in its column's colour, a black joining line between two hits.
    const DiscTable t = tailTable(state, TailTableKind::Tail, 2, 22);
    const double x0 = t.hitX(0, 1), x1 = t.hitX(1, 1);
    const double r = w.shownPlan().all<PlanCircle>().front().r;
    EXPECT_EQ(picture().image().pixelColor(picture().toPixel(x0 + r / 2, 2.5)), QColor(255, 0, 0));
    if (std::abs(x1 - x0) >= 2) {
        EXPECT_EQ(picture().image().pixelColor(picture().toPixel((x0 + x1) / 2, 3.0)), QColor(0, 0, 0));
    }

    // 码和, then an arrow: the digit-sum table one draw further back.
    click("码和");
    EXPECT_EQ(child<QLabel>("Label1")->text(), kDigitSumTableNote);
    click("right");
    EXPECT_EQ(w.table_span_offset(), 23);
    EXPECT_EQ(child<QLabel>("Label1")->text(), kDigitSumTableNote);
    EXPECT_EQ(firstRowText(), " 2010037");

    // The first row stops at draw 1.
    for (int i = 0; i < 50; ++i) click("right");
    EXPECT_EQ(w.table_span_offset(), 59);
    EXPECT_EQ(firstRowText(), " 2010001");

    // After a table the frequency chart writes in black.
    click("频率统计图");
    for (const PlanText& txt : w.shownPlan().all<PlanText>()) EXPECT_EQ(txt.colour, kBlack);
}

TEST_F(NumberDistributionWindow, NoDrawsBreakNothing)
{
    Form27& w = open(0);
    EXPECT_EQ(child<QLabel>("Label25")->text(), "0期");
    for (const char* name : {"频率统计图", "总体走势图", "第1位", "走势", "对位差", "遗漏", "尾数", "码和", "left", "right", "Option1_0"})
        click(name);
    EXPECT_EQ(state.chart_window, 0);
    EXPECT_EQ(w.table_span_offset(), 21);
}

}  // namespace
}  // namespace xylp::test
