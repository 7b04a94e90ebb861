// Form11, the blue distribution window, built offscreen over histories held in memory.
#include "charts/distribution/blue_distribution.h"
#include "charts/distribution/ui/blue_distribution_window.h"
#include "distribution_history.h"
#include "memory_window_fixture.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/picture_box.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace xylp::test {
namespace {

// Drives one Form11 over a state that open() fills with sample reds and blues. The tests click
// controls by caption or object name, then read back the grid, the line plan, the tail plan and
// the shared state. state.chart_window links the views: the arrows move it, and the line chart
// takes its span from it when it is next planned.
class BlueDistributionWindow : public MemoryWindowFixture<Form11> {
protected:
    // A negative lastDraw keeps the index set by historyOf(). The override must come before
    // openOverState(), because the title, the grid and the labels are built from the state on
    // opening.
    Form11& open(int draws, int lastDraw = -1)
    {
        state = historyOf(sampleReds(draws), sampleBlues(draws));
        if (lastDraw >= 0) state.last_draw_index = lastDraw;
        return openOverState();
    }
    FlexGrid& grid() { return *child<FlexGrid>("MSFlexGrid1"); }
    QString note() { return child<QLabel>("Label1")->text(); }
};

TEST_F(BlueDistributionWindow, OpensOnTheGridOfTheAnalysisWindow)
{
    Form11& w = open(80, 70);
    EXPECT_EQ(w.windowTitle(), "蓝球号码分布图--第2010070期(总第70期)" + QString(10, u' ') + kProductTitle + u' '
                                   + state.version_text);
    EXPECT_TRUE(grid().isVisible());
    // One header row plus all 80 loaded draws, although the analysis window ends at draw 70; the
    // rows after it exist but stay blank.
    EXPECT_EQ(grid().Rows(), 81);
    EXPECT_EQ(grid().Cols(), 25);
    EXPECT_EQ(grid().TextMatrix(0, 17), "大数");
    EXPECT_EQ(grid().TextMatrix(0, 24), "13-16");
    // Every caption of the number and class columns shows whole in the face in use.
    const QFontMetrics metrics(grid().font());
    // A cell loses the focus frame margin plus one pixel on both sides, so the text width plus
    // this sum must fit. ColWidth is in twips and has to be converted before comparing.
    const int margins = 2 * (grid().style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid()) + 1);
    for (int c = 1; c <= 24; ++c)
        EXPECT_LE(metrics.horizontalAdvance(grid().TextMatrix(0, c)) + margins, twipsToPixels(grid().ColWidth(c))) << c;
    EXPECT_EQ(grid().TextMatrix(70, 0), "2010070");
    // Number n sits in column n, so the blue of draw 70 is both the column to look in and the text
    // expected there.
    EXPECT_EQ(grid().TextMatrix(70, state.blue(70)), QString::number(state.blue(70)));
    EXPECT_EQ(grid().CellBackColor(70, state.blue(70)), kBlue);
    for (int c = 0; c <= 24; ++c) EXPECT_EQ(grid().TextMatrix(71, c), QString()) << c;
    EXPECT_EQ(state.chart_window, 40);
    EXPECT_EQ(w.table_span_offset(), 21);
    EXPECT_EQ(note(), kBlueGridNote);
    // Value labels for the draw indexes last - 100 .. last from draw 1 on, hidden.
    EXPECT_TRUE(w.valueLabel(1) && w.valueLabel(70));
    // 71 is past last_draw_index, though the history holds 80 draws, so there is no label and the
    // lookup gives null.
    EXPECT_FALSE(w.valueLabel(71));
    EXPECT_FALSE(w.valueLabel(1)->isVisible());
}

TEST_F(BlueDistributionWindow, LineChartAndArrows)
{
    Form11& w = open(40);
    // The opening span is 40 at most and may not pass last_draw_index - 1, which is 39 here.
    EXPECT_EQ(state.chart_window, 39);
    click("Option1_1");
    EXPECT_TRUE(child<PictureBox>("Picture1")->isVisible());
    EXPECT_FALSE(grid().isVisible());
    EXPECT_EQ(w.linePlan().all<PlanCircle>().size(), 39u);
    ASSERT_TRUE(w.valueLabel(39));
    EXPECT_TRUE(w.valueLabel(39)->isVisible());
    // A label carries the value of the draw after its own index, so label 39 reads the blue of
    // draw 40.
    EXPECT_EQ(w.valueLabel(39)->text(), QString::number(state.blue(40)));
    click("right");  // at last_draw_index - 1 already
    EXPECT_EQ(state.chart_window, 39);
    click("left");
    EXPECT_EQ(state.chart_window, 38);
    EXPECT_EQ(w.linePlan().all<PlanCircle>().size(), 38u);
    // A span of 38 ending at draw 40 starts at draw 2, so the label of draw 1 has to be hidden
    // again.
    EXPECT_FALSE(w.valueLabel(1)->isVisible());

    // Written directly to reach the lower end without 38 clicks; the next press must stop at 0,
    // not go negative.
    state.chart_window = 0;
    click("left");
    EXPECT_EQ(state.chart_window, 0);

    // In the grid view the arrows change chart_window only; 折线图 then uses it.
    click("Option1_0");
    EXPECT_TRUE(grid().isVisible());
    click("right");
    click("right");
    EXPECT_EQ(state.chart_window, 2);
    // Still the plan made for 38: neither the press at 0 nor the two presses in the grid view
    // planned the chart anew.
    EXPECT_EQ(w.linePlan().all<PlanCircle>().size(), 38u);
    click("Option1_1");
    EXPECT_EQ(w.linePlan().all<PlanCircle>().size(), 2u);
}

TEST_F(BlueDistributionWindow, TailDigitViewOnItsCanvas)
{
    Form11& w = open(60);
    click("尾数图");
    EXPECT_TRUE(child<QWidget>("Frame2")->isVisible());
    EXPECT_FALSE(child<PictureBox>("Picture1")->isVisible());
    EXPECT_EQ(note(), kBlueTailLegend);
    EXPECT_EQ(w.table_span_offset(), 123);
    EXPECT_EQ(state.position_column, 7);
    // Rows from draw 1: the first row's draw number.
    bool firstRow = false;
    for (const PlanText& t : w.tailPlan().all<PlanText>()) firstRow = firstRow || (t.y == 2.1 && t.text == " 2010001");
    EXPECT_TRUE(firstRow);

    auto* v = child<QScrollBar>("VScroll1");
    auto* h = child<QScrollBar>("HScroll1");
    auto* canvas = child<PictureBox>("Picture3");
    auto* viewport = child<QWidget>("Picture2");
    EXPECT_EQ(v->value(), 0);
    EXPECT_EQ(h->value(), 0);
    EXPECT_EQ(canvas->pos(), QPoint(0, 0));
    v->setValue(v->maximum());
    h->setValue(h->maximum());
    // The far corner of the canvas meets the viewport's, within a pixel of rounding.
    EXPECT_NEAR(canvas->geometry().bottom(), viewport->height() - 1, 1);
    EXPECT_NEAR(canvas->geometry().right(), viewport->width() - 1, 1);

    // An arrow in this view: the tail note, position_column 7, chart_window moved, nothing seen changes.
    state.position_column = 3;
    // Image and position are taken before the click, so the comparisons below show that the arrow
    // neither redraws nor scrolls the table.
    const QImage shown = canvas->image();
    const QPoint at = canvas->pos();
    click("left");
    EXPECT_EQ(note(), kBlueTailNote);
    // The column was set to 3 above, so a 7 here must come from the arrow press.
    EXPECT_EQ(state.position_column, 7);
    EXPECT_EQ(state.chart_window, 39);
    EXPECT_EQ(canvas->image(), shown);
    EXPECT_EQ(canvas->pos(), at);
    EXPECT_TRUE(child<QWidget>("Frame2")->isVisible());

    // Choosing it again opens the table at its top left.
    click("Option1_0");
    click("尾数图");
    EXPECT_EQ(v->value(), 0);
    EXPECT_EQ(canvas->pos(), QPoint(0, 0));
}

TEST_F(BlueDistributionWindow, NoDrawsGiveAMessageAndTheHeaders)
{
    // The script has to exist before open(), since the message appears while the window is
    // opening.
    MsgBox::Script boxes;
    open(0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "目前没数据");
    EXPECT_EQ(boxes.shown()[0].icon, MsgBox::Icon::Warning);
    EXPECT_EQ(grid().Rows(), 1);
    EXPECT_EQ(grid().TextMatrix(0, 0), "期数");
    EXPECT_EQ(grid().TextMatrix(0, 16), "16");
    // With no draws, changing views and pressing an arrow must still work and leave chart_window
    // at 0.
    click("Option1_1");
    click("right");
    click("尾数图");
    EXPECT_EQ(state.chart_window, 0);
}

}  // namespace
}  // namespace xylp::test
