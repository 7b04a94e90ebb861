// Form25 offscreen on fixture histories: caption, the opening chart of number 1, the flat scale,
// the circles read back from the picture, the averages' legend; the toolbar button opens it.
#include "core/main_window_fixture.h"
#include "core/number_format.h"
#include "number_history.h"
#include "numbers/ui/blue_kline_window.h"
#include "numbers/ui/red_kline_window.h"
#include "platform/ui/picture_box.h"
#include "support/kline_window_fixture.h"
#include "support/program_version.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QToolButton>
#include <QLabel>
#include <gtest/gtest.h>

namespace xylp {
namespace {

using RedKlineWindowTest = test::KlineWindowFixture<Form25>;

// Checks the load from several sides: fixed chart settings, labels against the window's own data,
// and that data against extremes worked out again here.
TEST_F(RedKlineWindowTest, CaptionAndTheOpeningChartOfNumberOne)
{
    open(test::sampleDrawLines(300));
    const int L = state.last_draw_index;
    EXPECT_EQ(window->windowTitle(), QStringLiteral("红球k线--第") + state.drawNumberText(L) + QStringLiteral("期(总第300期)")
                                         + QString(10, u' ') + QStringLiteral("星渊罗盘双色球版 ") + test::programVersionText());
    EXPECT_EQ(window->current_number(), 1);
    EXPECT_EQ(window->panel_mode(), kPanelOmission);
    EXPECT_EQ(state.first_draw_index, 1);
    EXPECT_EQ(state.chart_window, 40);
    EXPECT_EQ(state.chart_x_step, 3);
    EXPECT_EQ(window->cursor_draw(), L);
    // The rank is looked up rather than written as a literal, so the label is checked against the
    // data for whichever draw is newest.
    const int rankAtL = window->data().ranks.rank_by_number(L, 1);
    EXPECT_EQ(window->Label1->text(), QString::number(rankAtL));
    EXPECT_TRUE(window->Label1->isVisible());
    EXPECT_EQ(window->Label3->text(), QString::number(window->curve().extremes.rank_max));
    EXPECT_EQ(window->Label4->text(), QString::number(window->curve().extremes.rank_min));
    // Both start values lie outside the ranks 1 to 33, so the first draw visited replaces them.
    int highest = 0, lowest = 99;
    // Both ends count: a chart window of 40 spans 41 draws, from L - 40 to L.
    for (int d = L - 40; d <= L; ++d) {
        highest = std::max(highest, window->data().ranks.rank_by_number(d, 1));
        lowest = std::min(lowest, window->data().ranks.rank_by_number(d, 1));
    }
    EXPECT_EQ(window->curve().extremes.rank_max, highest);
    EXPECT_EQ(window->curve().extremes.rank_min, lowest);
    // The window fills the shared ranks of the newest 101 draws, and only those.
    EXPECT_EQ(int(state.number_at_rank.at(L, rankAtL)), 1);
    // The newest 101 draws are L - 100 to L, so L - 101 is the first one that must stay empty.
    EXPECT_TRUE(state.number_at_rank.at(L - 101, 1).isEmpty());
    // The hidden panels of the load.
    EXPECT_FALSE(window->Picture4->isVisible());
    EXPECT_FALSE(window->Picture5->isVisible());
    EXPECT_FALSE(window->Label26->isVisible());
    // The same 13 is the third period in the averages' legend.
    EXPECT_EQ(window->Text3[2]->text(), QStringLiteral("13"));
    EXPECT_EQ(window->upButton->toolTip(), QStringLiteral("可按PageDown"));
}

TEST_F(RedKlineWindowTest, AFlatRankIsDrawnOnTheWholeScale)
{
    // Numbers 1, 2 and 3 are never drawn; the other thirty are drawn in turn, above the mean, so
    // number 1 holds rank 31 at every ranked draw.
    open(test::numberDrawLines(test::rotatingDraws(200, {1, 2, 3})));
    // Thirty numbers rank ahead, which leaves 31 to 33 for the three undrawn ones, and number 1
    // comes first among them. With equal extremes the curve has no height of its own, so the scale
    // takes the whole range 1 to 33.
    EXPECT_EQ(window->curve().extremes.rank_max, 31);
    EXPECT_EQ(window->curve().extremes.rank_min, 31);
    EXPECT_EQ(window->Label3->text(), QStringLiteral("31"));
    EXPECT_EQ(window->Label1->text(), QStringLiteral("31"));
    EXPECT_EQ(window->scale().rank_min, 1);
    EXPECT_EQ(window->scale().rank_max, 33);
    // The picture's scale reaches past the ranks at both ends: 0.9 is 1 × 0.9 and 36.3 is 33 ×
    // 1.1.
    EXPECT_DOUBLE_EQ(window->Picture1->ScaleTop(), 0.9);
    EXPECT_DOUBLE_EQ(window->Picture1->ScaleTop() + window->Picture1->ScaleHeight(), 36.3);
}

// Whether the picture shows a circle of radius r (chart units) in `colour` around (x, y).
bool circleAt(const PictureBox& p, double x, double y, double r, QRgb colour)
{
    const QImage img = p.image();
    const QPoint c = p.toPixel(x, y);
    // The radius is converted with the X scale alone and used for the vertical probes too, so the
    // circle is expected to be round in pixels even where the axes are scaled differently. Adding
    // 0.5 rounds to the nearest pixel.
    const int rp = int(r * p.pixelsPerUnitX() + 0.5);
    int found = 0;
    // Only the top, bottom, left and right points of the rim are probed, each with one pixel of
    // tolerance in every direction.
    for (QPoint offset : {QPoint(0, -rp), QPoint(0, rp), QPoint(-rp, 0), QPoint(rp, 0)}) {
        bool near = false;
        for (int dx = -1; dx <= 1 && !near; ++dx) {
            for (int dy = -1; dy <= 1 && !near; ++dy) {
                const QPoint at = c + offset + QPoint(dx, dy);
                // The bounds test comes first because a pixel outside the image must not be read.
                // The mask drops alpha, so only red, green and blue are compared.
                near = img.rect().contains(at) && (img.pixel(at) & 0xffffff) == (colour & 0xffffff);
            }
        }
        found += near ? 1 : 0;
    }
    // Three of the four points are enough, so something drawn over one of them, or the picture's
    // edge, does not hide the circle.
    return found >= 3;
}

TEST_F(RedKlineWindowTest, TheCurveCirclesTheDrawsThatHoldTheNumber)
{
    open(test::sampleDrawLines(300));
    const int L = state.last_draw_index;
    const KlinePoints& pts = window->points();
    // 40 steps of 3 chart units each put the newest draw at x = 120.
    EXPECT_EQ(pts.last_point_x(), 120.0);
    int drawn = 0, missed = 0;
    for (int d = L - 40; d <= L; ++d) {
        bool holds = false;
        for (int p = 1; p <= 6; ++p) holds = holds || state.red(d, p) == 1;
        const bool cyan = circleAt(*window->Picture1, pts.x_of_draw(d), pts.point_y(d), 0.8, qRgb(0, 255, 255));
        // Equality checks both directions: a missing circle on a draw with number 1 fails, and so
        // does a circle on a draw without it.
        EXPECT_EQ(cyan, holds) << "draw " << d;
        (holds ? drawn : missed) += 1;
    }
    // Both kinds of draw must occur, or the loop would have proved only one direction.
    EXPECT_GT(drawn, 0);
    EXPECT_GT(missed, 0);
}

TEST_F(RedKlineWindowTest, TheLegendNamesThePeriodsAndTheNewestAverages)
{
    open(test::sampleDrawLines(300));
    const ThreeAverages& a = window->averages().averages;
    // The labels run against the index: Label24 shows average 0 and Label22 average 2.
    EXPECT_EQ(window->Label24->text(), QStringLiteral("均线1(5期): ") + formatFixed(a.latest[0], 2));
    EXPECT_EQ(window->Label23->text(), QStringLiteral("均线2(8期): ") + formatFixed(a.latest[1], 2));
    EXPECT_EQ(window->Label22->text(), QStringLiteral("均线3(13期): ") + formatFixed(a.latest[2], 2));
}

TEST_F(RedKlineWindowTest, FewDrawsChartFromDrawOne)
{
    open(test::sampleDrawLines(12));
    // Twelve draws leave 11 steps between the first and the newest, so the window shrinks from 40
    // to 11.
    EXPECT_EQ(state.chart_window, 11);
    EXPECT_EQ(window->points().first, 1);
    EXPECT_EQ(window->data().ranks.from(), 1);
    // With 12 draws all three periods become 12, the shorter 5 and 8 as well as the 13 that
    // exceeds the history.
    EXPECT_EQ(window->averages().averages.periods, (std::array<int, 3>{12, 12, 12}));
}

}  // namespace

namespace test {
namespace {
TEST_F(MainWindowTest, TheRedKlineButtonOpensForm25)
{
    load();
    QAbstractButton* button = form->commandButton(QStringLiteral("罗盘曲线"));
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isEnabled());
    button->click();
    // The cast gives null both when no window is found and when it has another class, so the
    // assertion below covers both before w is used.
    auto* w = qobject_cast<Form25*>(form->windows().find(QStringLiteral("Form25")));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("红球k线--第")));
}

TEST_F(MainWindowTest, TheBlueKlineButtonOpensTheBlueWindow)
{
    load();
    QAbstractButton* button = form->commandButton(QStringLiteral("蓝球K线"));
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isEnabled());
    button->click();
    // The blue window is found under a Chinese key, not under its class name as Form25 is.
    auto* w = qobject_cast<BlueKlineWindow*>(form->windows().find(QStringLiteral("蓝球走势")));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    // The comparison is case-sensitive: this title has a capital K, the red one a small k.
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("蓝球K线--第")));
}
}  // namespace
}  // namespace test
}  // namespace xylp
