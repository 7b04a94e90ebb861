// The K-line windows' labels stand whole inside their charts: the cursor read-out (draw number
// and numbers, side by side without covering each other) at every draw of the span, the BIAS scale
// labels with their raw numbers, and every caption and value the panels show, for every number
// and every lower panel.
#include "charts/template/line_chart.h"
#include "core/number_format.h"
#include "number_history.h"
#include "numbers/red_number_series.h"
#include "numbers/ui/blue_kline_window.h"
#include "numbers/ui/red_kline_window.h"
#include "platform/ui/picture_box.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace xylp {
namespace {

std::string placeOf(const QLabel* l, const QWidget* chart)
{
    return QStringLiteral("%1 \"%2\" at %3,%4 %5x%6 in %7 %8x%9")
        .arg(l->objectName(), l->text())
        .arg(l->x())
        .arg(l->y())
        .arg(l->width())
        .arg(l->height())
        .arg(chart->objectName())
        .arg(chart->width())
        .arg(chart->height())
        .toStdString();
}

// Every label showing a text on the chart stands whole inside it.
void expectWholeInside(const QWidget* chart)
{
    for (const QLabel* l : chart->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!l->isVisibleTo(chart) || l->text().isEmpty()) continue;
        EXPECT_TRUE(chart->rect().contains(l->geometry())) << placeOf(l, chart);
    }
}

void expectAllChartsWhole(const KlineWindowBase& w)
{
    for (const QWidget* chart : {static_cast<const QWidget*>(w.Picture1), static_cast<const QWidget*>(w.Picture3),
                                 static_cast<const QWidget*>(w.Picture2)}) {
        expectWholeInside(chart);
    }
}

// The read-out: both labels shown, whole inside the main chart, the draw number beside the
// numbers and not over them.
void expectReadout(const KlineWindowBase& w)
{
    EXPECT_TRUE(w.Label26->isVisible());
    EXPECT_TRUE(w.Label27->isVisible());
    EXPECT_TRUE(w.Picture1->rect().contains(w.Label27->geometry())) << placeOf(w.Label27, w.Picture1);
    EXPECT_TRUE(w.Picture1->rect().contains(w.Label26->geometry())) << placeOf(w.Label26, w.Picture1);
    // The draw number and the numbers stand apart: at least a blank of the numbers' font between.
    const int gap = w.Label26->geometry().left() - (w.Label27->geometry().right() + 1);
    EXPECT_GE(gap, w.Label26->fontMetrics().horizontalAdvance(u' '))
        << placeOf(w.Label27, w.Picture1) << " / " << placeOf(w.Label26, w.Picture1);
}

// The read-out stands wholly on one side of the cursor line, and neither of its labels meets another
// text of the main chart (the value beside the newest point, the bounds, the legend row).
void expectReadoutClear(const KlineWindowBase& w)
{
    const QWidget* chart = w.Picture1;
    ASSERT_TRUE(w.Line2[1]->isVisible());
    const int line = w.Line2[1]->x();
    for (const QLabel* l : {w.Label27, w.Label26}) {
        const QRect r = l->geometry();
        EXPECT_TRUE(line < r.left() || line > r.right()) << placeOf(l, chart) << " across the cursor line at x " << line;
        for (const QLabel* other : chart->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (other == w.Label26 || other == w.Label27 || !other->isVisibleTo(chart) || other->text().trimmed().isEmpty()) continue;
            EXPECT_FALSE(r.intersects(other->geometry())) << placeOf(l, chart) << " meets " << placeOf(other, chart);
        }
    }
}

// For every number of a window on a long history: the read-out at the newest draw and at the three
// draws before it, where the newest point's value stands and the numbers near the right edge.
template <class Window>
void expectReadoutsClearNearTheNewestDraw(Window& w, int L, int numbers)
{
    for (int n = 1; n <= numbers; ++n) {
        SCOPED_TRACE("number " + std::to_string(w.current_number()));
        for (int press = 0; press < 4; ++press) {
            QTest::keyClick(w.Picture1, Qt::Key_Left);
            ASSERT_EQ(w.cursor_draw(), L - press);
            expectReadoutClear(w);
            expectReadout(w);
        }
        QTest::keyClick(w.Picture1, Qt::Key_Escape);
        w.down();
    }
}

// The omission panel's value labels stand below its legend row ("遗漏", 当前, 前一, 前二), none
// under it.
void expectValuesClearOfLegend(const KlineWindowBase& w)
{
    const QWidget* panel = w.Picture2;
    QRect legend;
    for (const QLabel* l : {w.Label21, w.Label2, w.Label5, w.Label6}) {
        if (l->isVisibleTo(panel)) legend |= l->geometry();
    }
    ASSERT_FALSE(legend.isEmpty());
    int values = 0;
    for (const QLabel* l : panel->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!l->objectName().startsWith(QStringLiteral("Label29_")) || !l->isVisibleTo(panel) || l->text().isEmpty()) continue;
        ++values;
        EXPECT_FALSE(l->geometry().intersects(legend)) << placeOf(l, panel) << " under the legend row " << legend.x() << ","
                                                        << legend.y() << " " << legend.width() << "x" << legend.height();
    }
    EXPECT_GT(values, 0);
}

struct KlineLabels : ::testing::Test {
    void loadBlues()
    {
        state.settings = SettingsStore(folder.file(QStringLiteral("config")));
        test::loadDraws(state, folder, test::rotatingBlueDraws());
    }
    test::TempProgramFolder folder;
    SharedState state;
};

TEST_F(KlineLabels, RedReadOutStaysWholeBesideItsNumbers)
{
    test::loadDraws(state, folder, test::sampleDrawLines(300));
    Form25 window(state);
    window.show();
    const int L = state.last_draw_index;
    // From the newest draw to the oldest charted one and back, the longest read-out ("+" and the
    // blue number) at the right edge included.
    for (int i = 0; i <= state.chart_window; ++i) {
        QTest::keyClick(window.Picture1, Qt::Key_Left);
        SCOPED_TRACE(window.cursor_draw());
        expectReadout(window);
    }
    EXPECT_EQ(window.cursor_draw(), L - state.chart_window);
    while (window.cursor_draw() < L) {
        QTest::keyClick(window.Picture1, Qt::Key_Right);
        SCOPED_TRACE(window.cursor_draw());
        expectReadout(window);
    }
    // The texts and colours are kept.
    EXPECT_EQ(window.Label27->text(), state.drawNumberText(L));
    EXPECT_TRUE(window.Label26->text().endsWith(u'+' + QString::number(state.blue(L))));
    EXPECT_EQ(window.Label26->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(window.Label27->palette().color(QPalette::WindowText), QColor(255, 255, 255));
}

TEST_F(KlineLabels, RedLabelsStandWholeInEveryPanelOfEveryNumber)
{
    test::loadDraws(state, folder, test::sampleDrawLines(300));
    Form25 window(state);
    window.show();
    const int L = state.last_draw_index;
    int biasLabels = 0;
    for (int n = 1; n <= 33; ++n) {
        SCOPED_TRACE(n);
        if (n > 1) window.up();
        ASSERT_EQ(window.current_number(), n);
        expectAllChartsWhole(window);  // the omission panel
        window.menuTrend();
        expectAllChartsWhole(window);
        window.menuBias();
        expectAllChartsWhole(window);
        // The BIAS scale labels print the raw numbers of their guide lines.
        const auto [max, min] = maxMinOf<double>(window.bias_series().values[2], L, state.chart_window, 1.0, 33.0);
        EXPECT_EQ(window.Label7->text(), plainText(min + 10));
        EXPECT_EQ(window.Label8->text(), plainText(max - 10));
        biasLabels += window.Label7->text().size() > 5 ? 1 : 0;
        window.menuSignals();
        expectAllChartsWhole(window);
        window.menuOmission();  // back to the omission panel for the next number
        window.Zqs_ps();
        window.ZQ_TX();
    }
    EXPECT_GT(biasLabels, 0) << "the history gives long BIAS scale numbers";
}

TEST_F(KlineLabels, OmissionValuesStandBelowTheLegendRow)
{
    loadBlues();
    {
        BlueKlineWindow blue(state);
        blue.show();
        for (int n = 1; n <= 16; ++n, blue.down()) {
            SCOPED_TRACE("blue " + std::to_string(n));
            expectValuesClearOfLegend(blue);
        }
    }
    SharedState redState;
    test::TempProgramFolder redFolder;
    test::loadDraws(redState, redFolder, test::sampleDrawLines(300));
    Form25 red(redState);
    red.show();
    for (int n = 1; n <= 33; ++n, red.up()) {
        SCOPED_TRACE("red " + std::to_string(n));
        ASSERT_EQ(red.panel_mode(), kPanelOmission);
        expectValuesClearOfLegend(red);
    }
    // A current omission far above the scale: 5 missing from the newest 60 draws.
    SharedState missingState;
    test::TempProgramFolder missingFolder;
    test::loadDraws(missingState, missingFolder, test::concatDraws(test::rotatingDraws(240), test::rotatingDraws(60, {5})));
    Form25 missing(missingState);
    missing.show();
    while (missing.current_number() != 5) missing.up();
    SCOPED_TRACE("red 5, missing from the newest 60 draws");
    ASSERT_GE(missing.omission_series().current(), 60);
    expectValuesClearOfLegend(missing);
    // Zoomed out, the newest point (and its value) comes under the legend row's columns.
    for (int zoom = 1; zoom <= 3; ++zoom) {
        SCOPED_TRACE("zoomed out " + std::to_string(zoom));
        QTest::keyClick(missing.Picture1, Qt::Key_Down);
        expectValuesClearOfLegend(missing);
    }
}

TEST_F(KlineLabels, ReadOutStandsBesideTheCursorLineClearOfTheChartsTexts)
{
    test::loadDraws(state, folder, test::sampleDrawLines(3500));
    {
        SCOPED_TRACE("red");
        Form25 red(state);
        red.show();
        expectReadoutsClearNearTheNewestDraw(red, state.last_draw_index, 33);
    }
    SCOPED_TRACE("blue");
    BlueKlineWindow blue(state);
    blue.show();
    expectReadoutsClearNearTheNewestDraw(blue, state.last_draw_index, 16);
}

TEST_F(KlineLabels, BlueReadOutAndLabelsStandWhole)
{
    loadBlues();
    BlueKlineWindow window(state);
    window.show();
    const int L = state.last_draw_index;
    for (int n = 1; n <= 16; ++n) {
        SCOPED_TRACE(n);
        expectAllChartsWhole(window);
        window.down();
    }
    for (int i = 0; i <= state.chart_window; ++i) {
        QTest::keyClick(window.Picture1, Qt::Key_Left);
        SCOPED_TRACE(window.cursor_draw());
        expectReadout(window);
    }
    while (window.cursor_draw() < L) {
        QTest::keyClick(window.Picture1, Qt::Key_Right);
        SCOPED_TRACE(window.cursor_draw());
        expectReadout(window);
    }
    EXPECT_EQ(window.Label26->text(), QStringLiteral("蓝球：") + QString::number(state.blue(L)));
}

}  // namespace
}  // namespace xylp
