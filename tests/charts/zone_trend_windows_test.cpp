// form14 and Form34 built offscreen: the grids of the newest draws, the percentages and bars, the
// omission chart, the spans and their draw labels, the selectors, the picks and the kill list.
#include "charts/attributes1/ui/blue_zone_window.h"
#include "charts/attributes1/ui/red_zone_window.h"
#include "chart_window_fixture.h"
#include "text_room.h"
#include "zone_history.h"
#include "platform/ui/picture_box.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <functional>

namespace xylp::test {
namespace {

class ZoneTrendWindowsTest : public ChartWindowFixture {
protected:
    void loadBlues(const std::vector<int>& blues) { load(drawLinesWithBlues(sampleReds(int(blues.size()), kZoneSeed), blues)); }
    static bool checked(QWidget& w, const QString& name) { return child<QCheckBox>(w, name)->isChecked(); }
    static QString text(QWidget& w, const QString& name) { return child<QLabel>(w, name)->text(); }
    static QString draw(int d) { return QStringLiteral("第2010%1期").arg(d, 3, 10, QLatin1Char('0')); }
};

TEST_F(ZoneTrendWindowsTest, BlueGridsMarkTheBlueAndMoveWithinTheDraws)
{
    std::vector<int> blues(20, 3);
    blues[19] = 9;
    blues[18] = 8;
    loadBlues(blues);
    const auto w = open<form14>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("蓝球八区间"));
    EXPECT_EQ(w->grid_first_draw(), 9);
    FlexGrid* last = grid(*w, "MSFlexGrid1_11");
    EXPECT_EQ(last->Rows(), 9);
    EXPECT_EQ(last->Cols(), 3);
    EXPECT_EQ(last->TextMatrix(0, 0), QStringLiteral("2010020"));
    EXPECT_EQ(last->CellBackColor(1, 2), rgb(255, 0, 0));  // 9: row 1 of column 2
    EXPECT_EQ(last->CellBackColor(1, 0), rgb(0, 255, 0));
    EXPECT_EQ(last->TextMatrix(1, 0), QStringLiteral("区间一"));
    FlexGrid* before = grid(*w, "MSFlexGrid1_10");
    EXPECT_EQ(before->CellBackColor(8, 1), rgb(255, 0, 0));  // 8: row 8 of column 1
    click(*w, "Command_down");
    EXPECT_EQ(w->grid_first_draw(), 9);
    for (int i = 0; i < 20; ++i) click(*w, "Command_up");
    EXPECT_EQ(w->grid_first_draw(), 1);
}

TEST_F(ZoneTrendWindowsTest, FewDrawsLeaveTheFirstGridsWithTheLayoutOnly)
{
    loadBlues({1, 2, 3, 4, 5});
    const auto w = open<form14>();
    FlexGrid* g = grid(*w, "MSFlexGrid1_0");
    EXPECT_EQ(g->TextMatrix(0, 0), QString());
    EXPECT_EQ(g->TextMatrix(8, 2), QStringLiteral("16"));
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(g->CellBackColor(r, c), 0);
    EXPECT_EQ(grid(*w, "MSFlexGrid1_11")->CellBackColor(5, 1), rgb(255, 0, 0));
}

TEST_F(ZoneTrendWindowsTest, BluePercentagesOmissionAndSpans)
{
    std::vector<int> blues(41, 1);  // zone 1 hit at every draw; zone 2 never
    loadBlues(blues);
    const auto w = open<form14>();
    clickTab(*w, 2);
    EXPECT_EQ(w->view_mode(), 2);
    for (int i : {0, 1, 2}) EXPECT_EQ(text(*w, QStringLiteral("Label3_%1").arg(i)), QStringLiteral(" 100%"));
    EXPECT_EQ(child<QFrame>(*w, QStringLiteral("Image1_5"))->height(), twipsToPixels(2000));
    EXPECT_EQ(w->lastTrend().segments.size(), 40u);
    EXPECT_EQ(text(*w, QStringLiteral("Label5")), draw(1));
    EXPECT_EQ(text(*w, QStringLiteral("Label4")), draw(41));
    EXPECT_EQ(text(*w, QStringLiteral("Label1_4")), QStringLiteral("1"));  // hit every draw: top 1

    click(*w, "down");  // zone 2, never hit
    EXPECT_EQ(w->selected_zone(), 2);
    EXPECT_EQ(text(*w, QStringLiteral("Label1_4")), QStringLiteral("41"));
    const LineChartPlan& om = w->lastOmission();
    EXPECT_EQ(om.segments.back().y2, 41);
    EXPECT_LE(om.segments.back().y2, om.top);
    EXPECT_EQ(text(*w, QStringLiteral("Label1_6")), QStringLiteral("41"));
    EXPECT_EQ(state.chart_x_cursor, om.xCursor);

    click(*w, "up");
    click(*w, "up");
    EXPECT_EQ(w->selected_zone(), 8);
    clickTab(*w, 3);
    click(*w, "l_up");
    EXPECT_EQ(w->selected_column(), 2);
    EXPECT_TRUE(text(*w, QStringLiteral("Label7")).startsWith(QStringLiteral("列2（9-16）")));
    click(*w, "up");  // another tab: nothing
    EXPECT_EQ(w->selected_zone(), 8);

    // The analysis window moved back: counts, charts and labels end there.
    state.last_draw_index = 30;
    clickTab(*w, 2);
    EXPECT_EQ(text(*w, QStringLiteral("Label4")), draw(30));
    EXPECT_EQ(w->lastTrend().segments.size(), 29u);
}

TEST_F(ZoneTrendWindowsTest, FortyDrawsGiveThirtyNineSegments)
{
    loadBlues(std::vector<int>(40, 5));
    const auto w = open<form14>();
    clickTab(*w, 2);
    EXPECT_EQ(w->lastTrend().segments.size(), 39u);
    EXPECT_EQ(text(*w, QStringLiteral("Label5")), draw(1));
}

TEST_F(ZoneTrendWindowsTest, BlueRecommendationChecksZonesAndClearsRecentBlues)
{
    // Last 20 draws: zone 3 twice (blues 3 and 11, both more than six draws back), zone 4 once,
    // zone 5 twice with 13 among the last six draws; the rest blue 16 (zone 8).
    std::vector<int> blues(30, 16);
    blues[11] = 3;
    blues[15] = 11;
    blues[14] = 4;
    blues[16] = 5;
    blues[27] = 13;
    loadBlues(blues);
    const auto w = open<form14>();
    click(*w, "蓝球智能推荐");
    EXPECT_TRUE(checked(*w, QStringLiteral("Check4_2")));
    EXPECT_TRUE(checked(*w, QStringLiteral("Check2_2")));
    EXPECT_TRUE(checked(*w, QStringLiteral("Check2_10")));
    EXPECT_FALSE(checked(*w, QStringLiteral("Check4_3")));
    EXPECT_TRUE(checked(*w, QStringLiteral("Check4_4")));
    EXPECT_TRUE(checked(*w, QStringLiteral("Check2_4")));
    EXPECT_FALSE(checked(*w, QStringLiteral("Check2_12")));  // 13 came in the last six draws
    EXPECT_TRUE(checked(*w, QStringLiteral("Check4_7")));
    EXPECT_FALSE(checked(*w, QStringLiteral("Check2_15")));
    // A box set from code runs its rule like a click.
    child<QCheckBox>(*w, QStringLiteral("Check4_0"))->setChecked(true);
    EXPECT_TRUE(checked(*w, QStringLiteral("Check2_8")));
    child<QCheckBox>(*w, QStringLiteral("Check1_7"))->setChecked(true);
    EXPECT_TRUE(checked(*w, QStringLiteral("Check3_15")));
    EXPECT_FALSE(checked(*w, QStringLiteral("Check3_7")));
}

TEST_F(ZoneTrendWindowsTest, RedGridsKindsAndCurve)
{
    std::map<int, std::array<int, 6>> fixed = {{30, {1, 5, 12, 16, 23, 30}}, {29, {1, 2, 3, 4, 5, 6}}};
    load(drawLines(sampleReds(30, kZoneSeed, fixed)));
    const auto w = open<Form34>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("双色球11区间红球走势图"));
    EXPECT_EQ(w->grid_first_draw(), 25);
    FlexGrid* g = grid(*w, "MSFlexGrid3_5");
    ASSERT_EQ(g->Rows(), 12);
    ASSERT_EQ(g->Cols(), 4);
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(g->CellBackColor(1, c), rgb(255, 0, 0));
    EXPECT_EQ(g->CellBackColor(8, 3), rgb(255, 0, 0));
    EXPECT_EQ(g->TextMatrix(11, 0), QStringLiteral("区间十一"));

    clickTab(*w, 4);
    FlexGrid* kinds = grid(*w, "MSFlexGrid2");
    EXPECT_EQ(row(*kinds, 0).join(u','), QStringLiteral("期数,区间分布情况,种类为3,种类为4,种类为5,种类为6"));
    EXPECT_EQ(kinds->TextMatrix(30, 1), QStringLiteral("1 5 8 "));
    EXPECT_EQ(kinds->TextMatrix(30, 2), QStringLiteral("3"));
    EXPECT_EQ(kinds->TextMatrix(29, 5), QStringLiteral("6"));
    const LineChartPlan& curve = w->lastKindCurve();
    ASSERT_FALSE(curve.segments.empty());
    EXPECT_EQ(curve.segments.back().y1, 3);  // kind 6 on the top level
    EXPECT_EQ(curve.segments.back().y2, 0);  // kind 3
    EXPECT_EQ(text(*w, QStringLiteral("Label17")), draw(30));
    EXPECT_EQ(text(*w, QStringLiteral("Label15")), draw(1));

    // One span for both tabs, held to 0..last - 1.
    EXPECT_EQ(w->view_window(), 29);
    click(*w, "right");
    EXPECT_EQ(w->view_window(), 29);
    click(*w, "left");
    EXPECT_EQ(w->view_window(), 28);
    clickTab(*w, 2);
    EXPECT_EQ(w->lastTrend().segments.size(), 28u);
    for (int i = 0; i < 35; ++i) click(*w, "ComL");
    EXPECT_EQ(w->view_window(), 0);
    clickTab(*w, 4);
    EXPECT_TRUE(w->lastKindCurve().segments.empty());
}

TEST_F(ZoneTrendWindowsTest, RedPercentagesSelectorsAndColumns)
{
    // Zone 1 (1, 12, 23) holds 18 reds over the last 30 draws: three in each of the six newest.
    std::map<int, std::array<int, 6>> fixed;
    for (int d = 1; d <= 30; ++d) fixed[d] = d > 24 ? std::array<int, 6>{1, 12, 23, 3, 4, 5} : std::array<int, 6>{2, 3, 4, 5, 6, 7};
    load(drawLines(sampleReds(30, kZoneSeed, fixed)));
    const auto w = open<Form34>();
    clickTab(*w, 2);
    EXPECT_EQ(text(*w, QStringLiteral("Label3_0")), QStringLiteral(" 60%"));
    EXPECT_EQ(text(*w, QStringLiteral("Label3_2")), QStringLiteral(" 180%"));  // above 100 stays allowed
    click(*w, "up");
    EXPECT_EQ(w->selected_zone(), 11);
    click(*w, "down");
    EXPECT_EQ(w->selected_zone(), 1);
    clickTab(*w, 3);
    for (int i = 0; i < 2; ++i) click(*w, "l_down");
    EXPECT_EQ(w->selected_column(), 3);
    click(*w, "l_down");
    EXPECT_EQ(w->selected_column(), 1);
    EXPECT_EQ(w->lastTrend().segments.back().y2, 4);  // newest draw: 1, 3, 4, 5 in column 1
}

TEST_F(ZoneTrendWindowsTest, RedKillRecommendationAndReset)
{
    // Every draw: zone 1 once (100 %), zone 2 three times (300 %), zone 3 twice; zone 11 never
    // (0 %: killed).
    std::map<int, std::array<int, 6>> fixed;
    for (int d = 1; d <= 30; ++d) fixed[d] = {1, 2, 13, 24, 3, 14};
    load(drawLines(sampleReds(30, kZoneSeed, fixed)));
    const auto w = open<Form34>();
    click(*w, "qjxm");
    EXPECT_TRUE(checked(*w, QStringLiteral("Check1_10")));
    EXPECT_EQ(state.kill_list[11].value(), 11);
    EXPECT_EQ(state.kill_list[22].value(), 22);
    EXPECT_EQ(state.kill_list[33].value(), 33);
    EXPECT_TRUE(checked(*w, QStringLiteral("Check2_33")));
    EXPECT_FALSE(checked(*w, QStringLiteral("Check1_1")));  // zone 2: 3 a draw, 300 %
    EXPECT_TRUE(state.kill_list[2].isEmpty());
    click(*w, "重置");
    for (int k = 0; k < 11; ++k) EXPECT_FALSE(checked(*w, QStringLiteral("Check1_%1").arg(k)));
    for (int n = 1; n <= 33; ++n) EXPECT_FALSE(checked(*w, QStringLiteral("Check2_%1").arg(n)));
    EXPECT_EQ(state.kill_list[33].value(), 33);
    click(*w, "智能推荐");
    EXPECT_TRUE(checked(*w, QStringLiteral("Check1_1")));
    EXPECT_FALSE(checked(*w, QStringLiteral("Check1_10")));
    // Closing and opening again keeps the kill list.
    w->close();
    const auto again = open<Form34>();
    EXPECT_EQ(state.kill_list[22].value(), 22);
}

// The windows on draws whose every percentage is the widest it can be: zone 1 holds three reds of
// every draw (300 %) and every blue is 1 (100 %).
class ZoneTrendTextsTest : public ZoneTrendWindowsTest {
protected:
    void SetUp() override
    {
        std::map<int, std::array<int, 6>> fixed;
        for (int d = 1; d <= 60; ++d) fixed[d] = {1, 12, 23, 2, 3, 4};
        load(drawLinesWithBlues(sampleReds(60, kZoneSeed, fixed), std::vector<int>(60, 1)));
    }
    std::unique_ptr<QWidget> openWindow(bool red)
    {
        if (red) return open<Form34>();
        return open<form14>();
    }
    static std::vector<const QWidget*> named(QWidget& w, const QString& prefix, int first, int count)
    {
        std::vector<const QWidget*> out;
        for (int i = first; i < first + count; ++i) out.push_back(child<QWidget>(w, prefix + u'_' + QString::number(i)));
        return out;
    }
};

// Every number pad and row of zone or column boxes shows each caption whole, no box covers another,
// and the pictures, the bar frames, the pads and the rows of boxes stand apart.
TEST_F(ZoneTrendTextsTest, BoxesShowTheirCaptionsWholeAndApart)
{
    struct Case {
        bool red;
        const char *pad;
        int padFirst, padCount;
        const char* row;
        int rowFirst, rowCount;
        std::vector<const char*> apart;
    } const cases[] = {
        {true, "Check2", 1, 33, "Check1", 0, 11, {"Picture1", "Picture2", "Frame5", "Frame4"}},
        {false, "Check2", 0, 16, "Check4", 0, 8, {"Picture1", "Picture2", "Frame5", "Frame4"}},
        {false, "Check3", 0, 16, "Check1", 6, 2, {"Picture3", "Picture4", "Frame9", "Frame10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.red ? "Form34 " : "form14 ") + c.pad);
        const auto w = openWindow(c.red);
        const auto pad = named(*w, QString::fromUtf8(c.pad), c.padFirst, c.padCount);
        auto row = named(*w, QString::fromUtf8(c.row), c.rowFirst, c.rowCount);
        std::vector<const QWidget*> boxes = pad;
        boxes.insert(boxes.end(), row.begin(), row.end());
        for (const QWidget* b : boxes) EXPECT_EQ(cutBox(*static_cast<const QCheckBox*>(b)), "") << b->objectName().toStdString();
        EXPECT_EQ(overlapping(pad), "");
        for (const char* name : c.apart) row.push_back(child<QWidget>(*w, QString::fromUtf8(name)));
        EXPECT_EQ(overlapping(row), "");
    }
}

// On every chart tab the three percentages stand whole and apart above their bars, and the draw
// labels under each chart stay whole inside its picture.
TEST_F(ZoneTrendTextsTest, ChartTextsShowWholeOnEveryTab)
{
    struct Case {
        bool red;
        int tab;
        std::vector<const char*> percentages, bars, draws;
        const char* percent;
    } const cases[] = {
        {true, 2, {"Label3_0", "Label3_1", "Label3_2"}, {"Image1_5", "Image1_4", "Image1_0"}, {"Label5", "Label6", "Label4"}, " 300%"},
        {true, 3, {}, {}, {"Label9", "Label10", "Label8"}, ""},
        {true, 4, {}, {}, {"Label15", "Line1", "Label17"}, ""},
        {false, 2, {"Label3_0", "Label3_1", "Label3_2"}, {"Image1_5", "Image1_4", "Image1_0"}, {"Label5", "Label6", "Label4"}, " 100%"},
        {false, 3, {"Label3_9", "Label3_10", "Label3_11"}, {"Image1_11", "Image1_10", "Image1_9"}, {"Label9", "Label10", "Label8"}, " 100%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.red ? "Form34 tab " : "form14 tab ") + std::to_string(c.tab));
        const auto w = openWindow(c.red);
        clickTab(*w, c.tab);
        std::vector<const QWidget*> labels;
        for (size_t i = 0; i < c.percentages.size(); ++i) {
            auto* label = child<QLabel>(*w, QString::fromUtf8(c.percentages[i]));
            EXPECT_EQ(label->text(), QString::fromUtf8(c.percent));
            EXPECT_EQ(cutLabel(*label), "") << c.percentages[i];
            const QRect bar = child<QWidget>(*w, QString::fromUtf8(c.bars[i]))->geometry();
            EXPECT_TRUE(label->x() <= bar.center().x() && bar.center().x() <= label->geometry().right()) << c.bars[i];
            labels.push_back(label);
        }
        EXPECT_EQ(overlapping(labels), "");
        labels.clear();
        for (const char* name : c.draws) {
            auto* label = child<QLabel>(*w, QString::fromUtf8(name));
            EXPECT_EQ(cutLabel(*label), "") << name << " " << label->text().toStdString();
            labels.push_back(label);
        }
        EXPECT_EQ(overlapping(labels), "");
    }
}

// The zone chart's printed counts stand clear of the draw captions under it: with zones that are
// never drawn every count is " 0" on the bottom line, in the row of the captions, and both the
// captions and the counts stay readable and whole.
TEST_F(ZoneTrendTextsTest, ZoneCountsLeaveTheDrawCaptionsReadable)
{
    const auto w = open<Form34>();
    clickTab(*w, 2);
    auto* chart = child<PictureBox>(*w, QStringLiteral("Picture1"));
    const QLabel* captions[] = {child<QLabel>(*w, QStringLiteral("Label5")), child<QLabel>(*w, QStringLiteral("Label6")),
                                child<QLabel>(*w, QStringLiteral("Label4"))};
    for (int zone = 1; zone <= 11; ++zone) {
        SCOPED_TRACE("zone " + std::to_string(zone));
        ASSERT_EQ(w->selected_zone(), zone);
        int zeros = 0;
        for (const PictureBox::PrintedText& t : chart->printedTexts()) {
            zeros += t.text.trimmed() == QStringLiteral("0") ? 1 : 0;
            EXPECT_TRUE(chart->rect().contains(t.rect)) << t.text.toStdString();
            for (const QLabel* c : captions) {
                EXPECT_FALSE(t.rect.intersects(c->geometry()))
                    << "\"" << t.text.toStdString() << "\" at " << t.rect.x() << "," << t.rect.y() << " on "
                    << c->text().toStdString() << " at " << c->x() << "," << c->y();
            }
        }
        if (zone >= 5) {
            EXPECT_GT(zeros, 0) << "the history leaves this zone undrawn";
        }
        QTest::mouseClick(child<QPushButton>(*w, QStringLiteral("down")), Qt::LeftButton);
    }
}

}  // namespace
}  // namespace xylp::test
