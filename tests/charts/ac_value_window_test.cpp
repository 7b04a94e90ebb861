// Form6 built offscreen on small draw histories: caption, grid cells, the chart tab and its bounds
// in 缩水条件, the span keys and buttons, the distribution table and the query.
#include "chart_window_fixture.h"
#include "charts/attributes1/ac_value.h"
#include "charts/attributes1/ui/ac_value_window.h"
#include "charts/template/line_chart.h"
#include "core/databases.h"
#include "platform/ui/digital.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/picture_box.h"
#include "support/program_version.h"
#include "support/shipped_history.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

namespace xylp {
namespace {

// Four draws with the AC values 0, 10, 6 and 0.
const std::vector<std::array<int, 6>> kFourDraws = {
    {1, 2, 3, 4, 5, 6}, {1, 2, 4, 8, 13, 21}, {1, 2, 3, 5, 8, 13}, {1, 2, 3, 4, 5, 6}};

class AcWindowTest : public test::ChartWindowFixture {
protected:
    std::unique_ptr<Form6> open() { return ChartWindowFixture::open<Form6>(); }
    // The AC bounds of 缩水条件 as they stand.
    std::pair<int, int> bounds()
    {
        auto db = openParamDb(state.dataFolder(), state.db_password);
        auto rs = db->openRecordset(kConditionsTable);
        rs->moveFirst();
        return {rs->field(QStringLiteral("AC值1")).toInt(), rs->field(QStringLiteral("AC值2")).toInt()};
    }
};

TEST_F(AcWindowTest, CaptionGridAndTablesOfASmallHistory)
{
    load(test::drawLines(kFourDraws));
    auto w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("AC值分析--第2010004期(总第4期)") + QString(10, u' ')
                                    + QStringLiteral("星渊罗盘双色球版 ") + test::programVersionText());
    EXPECT_EQ(w->attribute_values(), (Series{0, 0, 10, 6, 0}));
    EXPECT_EQ(child<QLineEdit>(*w, "Text1")->text(), QStringLiteral("0"));
    EXPECT_EQ(w->view_window(), 4);  // fewer than 40 draws: all of them
    EXPECT_EQ(w->view_mode(), 1);
    EXPECT_EQ(child<QLabel>(*w, "Label8")->text(), QStringLiteral("AC值"));

    auto* list = child<FlexGrid>(*w, "MSFlexGrid1");
    ASSERT_EQ(list->Rows(), 5);
    ASSERT_EQ(list->Cols(), 4);
    const std::vector<QStringList> rows = {
        {"期号", "开奖号码", "AC值", "出现次数"},
        {"2010001", "01 02 03 04 05 06 ", "0", " 2 次"},
        {"2010002", "01 02 04 08 13 21 ", "10", " 1 次"},
        {"2010003", "01 02 03 05 08 13 ", "6", " 1 次"},
        {"2010004", "01 02 03 04 05 06 ", "0", " 2 次"},
    };
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(list->TextMatrix(r, c), rows[size_t(r)][c]) << r << "," << c;
    EXPECT_EQ(state.draw_number_strings[2], QStringLiteral("01 02 04 08 13 21 "));
    EXPECT_EQ(state.range_span, 3);

    // The frequency side table has a row for every AC value, 10 included.
    auto* side = child<FlexGrid>(*w, "MSFlexGrid2");
    ASSERT_EQ(side->Rows(), 12);
    EXPECT_EQ(side->TextMatrix(0, 0), QStringLiteral("AC值"));
    EXPECT_EQ(side->TextMatrix(0, 1), QStringLiteral("出现个数"));
    EXPECT_EQ(side->TextMatrix(1, 1), QStringLiteral("2"));
    EXPECT_EQ(side->TextMatrix(2, 1), QString());
    EXPECT_EQ(side->TextMatrix(11, 0), QStringLiteral("10"));
    EXPECT_EQ(side->TextMatrix(11, 1), QStringLiteral("1"));

    // The distribution table: a column per value 0..10, a totals row that adds up to the draws.
    auto* dist = child<FlexGrid>(*w, "MSFlexGrid3");
    ASSERT_EQ(dist->Rows(), 6);
    ASSERT_EQ(dist->Cols(), 12);
    EXPECT_EQ(dist->TextMatrix(0, 0), QStringLiteral("期数"));
    EXPECT_EQ(dist->TextMatrix(0, 11), QStringLiteral("10"));
    EXPECT_EQ(dist->TextMatrix(2, 11), QStringLiteral("10"));
    EXPECT_EQ(dist->CellBackColor(2, 11), rgb(255, 0, 0));
    EXPECT_EQ(dist->CellForeColor(2, 11), rgb(255, 255, 255));
    EXPECT_TRUE(dist->CellFontBold(2, 11));
    EXPECT_EQ(dist->TextMatrix(1, 2), QStringLiteral("1"));  // first row: every other column shows 1
    EXPECT_EQ(dist->CellForeColor(1, 2), rgb(200, 200, 200));
    EXPECT_EQ(dist->TextMatrix(5, 0), QStringLiteral("统计"));
    int total = 0;
    for (int c = 1; c < 12; ++c) total += dist->TextMatrix(5, c).toInt();
    EXPECT_EQ(total, 4);
    EXPECT_EQ(dist->TextMatrix(5, 2), QString());  // a value that never came
}

TEST_F(AcWindowTest, WithTheAnalysisWindowMovedBackEverythingEndsThere)
{
    load(test::sampleDrawLines(60));
    state.last_draw_index = 45;
    auto w = open();
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("AC值分析--第2003045期(总第60期)")));
    EXPECT_EQ(w->view_window(), 40);
    auto* list = child<FlexGrid>(*w, "MSFlexGrid1");
    EXPECT_EQ(list->Rows(), 46);
    EXPECT_EQ(list->TextMatrix(45, 0), QStringLiteral("2003045"));
    EXPECT_EQ(child<QComboBox>(*w, "Combo2")->currentText(), QStringLiteral("2003045"));
    EXPECT_EQ(child<QComboBox>(*w, "Combo1")->currentText(), QStringLiteral("2003001"));
    EXPECT_EQ(child<QComboBox>(*w, "Combo2")->count(), 45);
    auto* dist = child<FlexGrid>(*w, "MSFlexGrid3");
    EXPECT_EQ(dist->Rows(), 62);
    EXPECT_EQ(dist->TextMatrix(61, 0), QStringLiteral("统计"));
    EXPECT_EQ(dist->TextMatrix(50, 0), QString());
    EXPECT_EQ(state.first_draw_index, 1);
}

TEST_F(AcWindowTest, OnlyTheChartTabWritesTheBoundsOfTheChartedSpan)
{
    load(test::sampleDrawLines(80));
    auto w = open();
    const Series ac = acvalue(state).values;
    markBounds(99);
    clickTab(*w, 3);
    EXPECT_EQ(w->view_mode(), 3);
    clickTab(*w, 1);
    EXPECT_EQ(bounds(), std::make_pair(99, 99));

    clickTab(*w, 2);
    EXPECT_EQ(w->view_mode(), 2);
    const ChartBounds b = chartBounds(ac, 80, 40, 2);
    EXPECT_EQ(bounds(), std::make_pair(b.min, b.max));
    EXPECT_EQ(w->view_max(), b.max);
    EXPECT_EQ(w->view_min(), b.min);
    EXPECT_EQ(child<QLabel>(*w, "Label1")->text(), QString::number(b.max));
    EXPECT_EQ(child<QLabel>(*w, "Label2")->text(), QString::number(b.min));
    EXPECT_TRUE(w->lastConditionError().isEmpty()) << w->lastConditionError().toStdString();
    // Side table in chart mode: what followed the last two values.
    EXPECT_EQ(child<FlexGrid>(*w, "MSFlexGrid2")->TextMatrix(0, 0), QStringLiteral("AC值种类"));
    EXPECT_EQ(child<QLabel>(*w, "Label9")->text(), QStringLiteral("上表为AC值个数最后两期在历史上出现情况，单击表头可排序"));

    // Down to a span of the newest draw alone: the bounds follow every redraw.
    for (int i = 0; i < 40; ++i) click(*w, "left");
    EXPECT_EQ(w->view_window(), 0);
    const int newest = ac[80];
    EXPECT_EQ(bounds(), std::make_pair(newest, std::max(newest, 2)));
}

TEST_F(AcWindowTest, WithoutADatabaseTheChartIsStillDrawn)
{
    test::loadHistory(state, folder, test::sampleDrawLines(50));
    state.db_password = QStringLiteral("ac-window-test");  // no fnc.db in the data folder
    auto w = open();
    clickTab(*w, 2);
    EXPECT_FALSE(w->lastConditionError().isEmpty());
    EXPECT_TRUE(child<QLabel>(*w, "Label3_50")->isVisible());
    EXPECT_FALSE(QFile::exists(paramDbPath(state.dataFolder())));  // never made behind the user's back
}

TEST_F(AcWindowTest, SpanKeysAndButtonsStopAtBothEndsAndActOnlyOnTheChartTab)
{
    load(test::sampleDrawLines(42));
    auto w = open();
    auto* text = child<QLineEdit>(*w, "Text1");
    text->setFocus();
    QTest::keyClick(text, Qt::Key_A);  // tab 1: nothing
    click(*w, "left");
    EXPECT_EQ(w->view_window(), 40);
    clickTab(*w, 3);
    click(*w, "right");
    EXPECT_EQ(w->view_window(), 40);

    clickTab(*w, 2);
    text->setFocus();
    QTest::keyClick(text, Qt::Key_A);  // the window sees the key before the box
    EXPECT_EQ(w->view_window(), 39);
    QTest::keyClick(text, Qt::Key_D);
    QTest::keyClick(text, Qt::Key_D);
    EXPECT_EQ(w->view_window(), 41);   // the span reaches draw 1
    markBounds(99);
    QTest::keyClick(text, Qt::Key_D);  // at the end: nothing, not even a write
    EXPECT_EQ(w->view_window(), 41);
    EXPECT_EQ(bounds(), std::make_pair(99, 99));
    QTest::keyClick(text, Qt::Key_A);  // and back at once
    EXPECT_EQ(w->view_window(), 40);
    EXPECT_NE(bounds(), std::make_pair(99, 99));

    for (int i = 0; i < 45; ++i) QTest::keyClick(text, Qt::Key_A);
    EXPECT_EQ(w->view_window(), 0);
    click(*w, "right");
    EXPECT_EQ(w->view_window(), 1);
}

TEST_F(AcWindowTest, FewDrawsStartTheSpanAtTheDrawCountAndChartFromDrawOne)
{
    load(test::drawLines(kFourDraws));
    auto w = open();
    EXPECT_EQ(w->view_window(), 4);
    clickTab(*w, 2);
    // Span: draws 1..4, values 0 10 6 0.
    EXPECT_EQ(bounds(), std::make_pair(0, 10));
    EXPECT_EQ(child<QLabel>(*w, "Label3_1")->text(), QStringLiteral("10"));
    EXPECT_TRUE(child<QLabel>(*w, "Label3_1")->isVisible());
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("Label3_0"))->isVisible(), false);
    click(*w, "right");
    EXPECT_EQ(w->view_window(), 4);
    click(*w, "left");
    EXPECT_EQ(w->view_window(), 2);  // held to draw 1, then one shorter
}

TEST_F(AcWindowTest, ChartPointsStandWhereTheScalePutsThem)
{
    load(test::sampleDrawLines(60));
    auto w = open();
    clickTab(*w, 2);
    auto* pic = child<PictureBox>(*w, "Picture1");
    const QImage image = pic->image();
    const Series ac = w->attribute_values();
    const ChartBounds b{w->view_max(), w->view_min()};
    const LineChartPlan plan = planLineChart(ac, 60, 40, b, txxsStyle());
    ASSERT_EQ(plan.segments.size(), 40u);
    // Scale: x 1 at the left edge, 149 at the right; y view_max + 0.2 at the top.
    EXPECT_EQ(pic->toPixel(1, b.max + 0.2), QPoint(0, 0));
    int checked = 0;
    for (const ChartSegment& s : plan.segments) {
        const double mx = (s.x1 + s.x2) / 2, my = (s.y1 + s.y2) / 2;
        if (mx < 1.5) continue;  // the oldest segment starts left of the picture
        // The 2-pixel line passes through the midpoint's pixel or one beside it.
        const QPoint p = pic->toPixel(mx, my);
        bool red = false;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) red = red || image.pixelColor(p + QPoint(dx, dy)) == QColor(255, 0, 0);
        EXPECT_TRUE(red) << mx << "," << my;
        ++checked;
    }
    EXPECT_GE(checked, 39);
    // Every point but the oldest carries its value label beside it.
    const QLabel* newest = child<QLabel>(*w, "Label3_60");
    EXPECT_EQ(newest->text(), QString::number(ac[60]));
    EXPECT_EQ(newest->pos(), pic->toPixel(plan.segments.back().x2, ac[60]));
    // Away from every line the picture is white.
    EXPECT_EQ(image.pixelColor(image.width() - 2, image.height() - 2), QColor(255, 255, 255));
}

// Every value label stands whole inside the chart; where the lowest value's label would hang past
// the chart's foot it stands above its point instead.
TEST_F(AcWindowTest, ValueLabelsStandWholeInsideTheChartTheLowestAboveItsPoint)
{
    load(test::sampleDrawLines(60));
    auto w = open();
    clickTab(*w, 2);
    auto* pic = child<PictureBox>(*w, "Picture1");
    const LineChartPlan plan = planLineChart(w->attribute_values(), 60, 40, {w->view_max(), w->view_min()}, txxsStyle());
    int lowest = 0;
    for (const ChartLabel& l : plan.labels) {
        SCOPED_TRACE(l.draw);
        const QLabel* label = child<QLabel>(*w, QStringLiteral("Label3_%1").arg(l.draw));
        ASSERT_TRUE(label->isVisible());
        EXPECT_TRUE(pic->rect().contains(label->geometry()));
        const QPoint point = pic->toPixel(l.x, l.y);
        if (point.y() + label->height() <= pic->height()) {
            EXPECT_EQ(label->pos(), point);  // room below: beside its point as planned
        } else {
            EXPECT_EQ(label->pos(), point - QPoint(0, label->height()));
            ++lowest;
        }
    }
    EXPECT_GT(lowest, 0);  // the sample's lowest values lie at the chart's foot
}

TEST_F(AcWindowTest, QueryCountsEarlierDrawsWithTheNewestValueAndColoursThem)
{
    load(test::sampleDrawLines(120));
    auto w = open();
    const Series ac = w->attribute_values();
    const int newest = ac[120];
    std::set<QString> expected;
    std::vector<int> next;
    for (int d = 1; d < 120; ++d) {
        if (ac[size_t(d)] == newest) {
            expected.insert(  // the sample history's first 153 draws are 2003001 ..
QStringLiteral("2003%1").arg(d, 3, 10, QLatin1Char('0')));
            next.push_back(ac[size_t(d) + 1]);
        }
    }
    auto* list = child<FlexGrid>(*w, "MSFlexGrid1");
    click(*w, "查询");
    auto* digital = child<Digital>(*w, "Digital1");
    EXPECT_EQ(int(digital->digital()), int(expected.size()));
    EXPECT_EQ(colouredDraws(*list, 4), expected);

    // Cx_Gl: one row per distinct next value, shares adding up to 100.
    auto* side = child<FlexGrid>(*w, "MSFlexGrid2");
    EXPECT_EQ(side->TextMatrix(0, 0), QStringLiteral("种类"));
    EXPECT_EQ(side->TextMatrix(0, 1), QStringLiteral("AC值"));
    EXPECT_EQ(side->TextMatrix(0, 2), QStringLiteral("出现次数"));
    EXPECT_EQ(side->TextMatrix(0, 3), QStringLiteral("出现概率"));
    const auto shares = nextValueShares(next);
    ASSERT_EQ(side->Rows(), int(shares.size()) + 1);
    int counted = 0;
    for (int r = 1; r < side->Rows(); ++r) {
        EXPECT_EQ(side->TextMatrix(r, 0), QString::number(r));
        EXPECT_EQ(side->TextMatrix(r, 1), QString::number(shares[size_t(r - 1)].value));
        EXPECT_EQ(side->CellForeColor(r, 1), rgb(255, 0, 0));
        EXPECT_TRUE(side->CellFontBold(r, 1));
        EXPECT_EQ(side->TextMatrix(r, 3), shareText(shares[size_t(r - 1)].percent));
        counted += side->TextMatrix(r, 2).toInt();
    }
    EXPECT_EQ(counted, int(expected.size()));

    // A second query for another value clears the first one's colours.
    auto* text = child<QLineEdit>(*w, "Text1");
    const int other = newest == 10 ? 9 : newest + 1;
    text->setText(QString::number(other));
    click(*w, "查询");
    std::set<QString> second;
    for (int d = 1; d < 120; ++d)
        if (ac[size_t(d)] == other) second.insert(list->TextMatrix(d, 0));
    EXPECT_EQ(colouredDraws(*list, 4), second);
    EXPECT_EQ(w->query_rows().size(), second.size());
}

// Headers of a grid that its columns are too narrow to show whole: a cell keeps 3 pixels beside
// its text on either side, and the grid line takes one more.
std::string cutHeaders(FlexGrid& grid)
{
    std::string out;
    for (int c = 0; c < grid.Cols(); ++c) {
        const QString header = grid.TextMatrix(0, c);
        if (grid.columnWidth(c) < twipsToPixels(grid.textWidthTwips(header))) out += header.toStdString() + ' ';
    }
    return out;
}

TEST_F(AcWindowTest, SideTableHeadersAreReadWholeInEveryMode)
{
    load(test::sampleDrawLines(120));
    auto w = open();
    auto* side = child<FlexGrid>(*w, "MSFlexGrid2");
    EXPECT_EQ(cutHeaders(*side), "");  // frequencies
    clickTab(*w, 2);
    EXPECT_EQ(cutHeaders(*side), "");  // next-draw table
    click(*w, "查询");
    EXPECT_EQ(side->TextMatrix(0, 2), QStringLiteral("出现次数"));
    EXPECT_EQ(cutHeaders(*side), "");  // distribution of the next values
}

TEST_F(AcWindowTest, AfterAHeaderSortTheQueryColoursTheMatchingDraws)
{
    load(test::sampleDrawLines(100));
    auto w = open();
    auto* list = child<FlexGrid>(*w, "MSFlexGrid1");
    // Click the header of the AC column: the rows are ordered by AC value, largest first.
    const QRect header = list->visualRect(list->model()->index(0, 2));
    const QPoint inGrid = list->viewport()->mapTo(list, header.center());
    QWidget* target = list->childAt(inGrid);
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(list, inGrid));
    for (int r = 2; r < list->Rows(); ++r) ASSERT_GE(list->TextMatrix(r - 1, 2).toInt(), list->TextMatrix(r, 2).toInt());

    const Series ac = w->attribute_values();
    auto* text = child<QLineEdit>(*w, "Text1");
    text->setText(QString::number(ac[50]));
    click(*w, "查询");
    const auto coloured = colouredDraws(*list, 4);
    EXPECT_EQ(coloured.size(), w->query_rows().size());
    for (int r = 1; r < list->Rows(); ++r) {
        const bool isColoured = coloured.count(list->TextMatrix(r, 0)) > 0;
        const bool isEarlierHit = list->TextMatrix(r, 2).toInt() == ac[50] && list->TextMatrix(r, 0) != QStringLiteral("2003100");
        EXPECT_EQ(isColoured, isEarlierHit) << list->TextMatrix(r, 0).toStdString();
    }
}

}  // namespace
}  // namespace xylp

namespace xylp {
namespace {

TEST_F(AcWindowTest, OnTheShippedHistoryTheTalliesAddUpToTheDrawCount)
{
    test::TempProgramFolder shipped(true);
    test::loadShippedHistory(state, shipped.path());
    ASSERT_GT(state.draw_count, 3000);
    auto w = open();
    auto* dist = child<FlexGrid>(*w, "MSFlexGrid3");
    auto* side = child<FlexGrid>(*w, "MSFlexGrid2");
    const int totals = state.draw_count + 1;
    int distributed = 0, frequent = 0;
    for (int c = 1; c < dist->Cols(); ++c) distributed += dist->TextMatrix(totals, c).toInt();
    for (int r = 1; r < side->Rows(); ++r) frequent += side->TextMatrix(r, 1).toInt();
    EXPECT_EQ(distributed, state.draw_count);
    EXPECT_EQ(frequent, state.draw_count);
    // Every row of the distribution table has exactly one hit.
    for (int d = 1; d <= state.draw_count; d += 97) {
        int hits = 0;
        for (int c = 1; c < dist->Cols(); ++c) hits += dist->CellBackColor(d, c) == rgb(255, 0, 0);
        EXPECT_EQ(hits, 1) << d;
    }
}

}  // namespace
}  // namespace xylp
