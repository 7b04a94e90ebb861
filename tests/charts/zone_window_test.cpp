// Form9, the zone window, built offscreen: data list and zone grid, the three-count query, span and
// zoom, the range steps and the combined chart.
#include "charts/attributes1/ui/zone_window.h"
#include "chart_window_fixture.h"
#include "platform/ui/digital.h"
#include "platform/ui/picture_box.h"
#include "text_room.h"
#include "zone_history.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>

namespace xylp::test {
namespace {

// Drives Form9 through its own controls and compares what it shows with a loaded history. Each
// test loads the draws first, sets any shared state the window should find, and only then opens
// it, since several checks concern what the window takes over on opening. Draws that matter are
// fixed by number and the rest come from a seeded sample, so expectations rest on the fixed draws
// or are computed from the data. Tabs are switched before the controls and charts on them are
// examined.
class ZoneWindowTest : public ChartWindowFixture {
protected:
    void loadSample(int count, const std::map<int, std::array<int, 6>>& fixed = {})
    {
        load(drawLines(sampleReds(count, kZoneSeed, fixed)));
    }
    static QString text(QWidget& w, const char* name) { return child<QLineEdit>(w, QString::fromUtf8(name))->text(); }
    static QComboBox* list(QWidget& w, const char* name) { return child<QComboBox>(w, QString::fromUtf8(name)); }
    static QString draw(int d) { return QStringLiteral("2010%1").arg(d, 3, 10, QLatin1Char('0')); }
};

TEST_F(ZoneWindowTest, DataListAndZoneGridShowTheZoneCounts)
{
    loadSample(12, {{3, {1, 2, 3, 4, 5, 6}}, {4, {1, 5, 12, 16, 23, 30}}});
    const auto w = open<Form9>();
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("区间分析--第") + draw(12) + QStringLiteral("期(总第12期)")));
    FlexGrid* data = grid(*w, "MSFlexGrid1");
    ASSERT_EQ(data->Cols(), 11);
    // Twelve draws and the header row.
    EXPECT_EQ(data->Rows(), 13);
    EXPECT_EQ(row(*data, 0).join(u','), QStringLiteral("期数,第1位号码,第2位号码,第3位号码,第4位号码,第5位号码,第6位号码,蓝球,1-11,12-22,23-33"));
    // A zone without reds is left blank in this list, while the zone grid below prints its 0.
    EXPECT_EQ(row(*data, 3), (QStringList{draw(3), "1", "2", "3", "4", "5", "6", "7", "6", "", ""}));
    EXPECT_EQ(row(*data, 4).mid(8), (QStringList{"2", "2", "2"}));

    FlexGrid* zones = grid(*w, "MSFlexGrid3");
    // One draw column and seven columns for each of the three zones, as a zone can hold 0 to 6
    // reds. The column is 1 + 7 x (zone - 1) + count, so 6 in zone 1 is column 7 and 0 in zone 3
    // is column 15.
    ASSERT_EQ(zones->Cols(), 22);
    EXPECT_EQ(zones->FixedRows(), 2);
    EXPECT_EQ(zones->TextMatrix(0, 0), QStringLiteral("区间-"));
    EXPECT_EQ(zones->TextMatrix(1, 7), QStringLiteral("6"));
    // Draw 3 sits in grid row 4: 6 under zone 1, 0 under zones 2 and 3.
    const std::map<int, std::pair<QString, Colour>> marks = {
        {7, {"6", rgb(0, 0, 255)}}, {8, {"0", rgb(255, 0, 0)}}, {15, {"0", rgb(0, 0, 255)}}};
    // Cells without an expected mark must be empty, so a count written under the wrong zone fails
    // too.
    for (int c = 1; c < 22; ++c) {
        const auto it = marks.find(c);
        EXPECT_EQ(zones->TextMatrix(4, c), it == marks.end() ? QString() : it->second.first) << c;
        if (it != marks.end()) { EXPECT_EQ(zones->CellBackColor(4, c), it->second.second) << c; }
    }
}

TEST_F(ZoneWindowTest, NotesShowWholeBesideTheSideTable)
{
    loadSample(12);
    const auto w = open<Form9>();
    // The note of 选择区间 inside its frame, the note under the side table above the check box.
    auto* rangeNote = child<QLabel>(*w, QStringLiteral("Label20_0"));
    auto* sideNote = child<QLabel>(*w, QStringLiteral("Label20_1"));
    EXPECT_EQ(cutLabel(*rangeNote), "");
    EXPECT_EQ(cutLabel(*sideNote), "");
    EXPECT_EQ(sideNote->text(), QStringLiteral("说明：上表中显示的是最近两期号码出现个数走势在历史上的下期分布情况，单击表头可排序"));
    const QWidget* frame = child<QWidget>(*w, QStringLiteral("Frame1_0"));
    // A child's geometry is in its parent's coordinates, so it is compared with the frame's rect()
    // and not with the frame's own geometry.
    EXPECT_TRUE(frame->rect().contains(rangeNote->geometry()));
    FlexGrid* side = grid(*w, "MSFlexGrid2");
    EXPECT_LE(frame->geometry().bottom(), side->y());
    EXPECT_LE(side->geometry().bottom(), sideNote->y());
    EXPECT_LE(sideNote->geometry().bottom(), child<QWidget>(*w, QStringLiteral("显示号码"))->y());
    EXPECT_GE(side->height(), twipsToPixels(1500));  // still room for the rows of a next-draw table
}

TEST_F(ZoneWindowTest, ThreeCountQueryColoursEveryColumnOfTheHits)
{
    const std::array<int, 6> twoEach = {1, 5, 12, 16, 23, 30};
    // Draw 30 is also 2 2 2, because the query boxes start with the counts of the newest draw.
    loadSample(30, {{5, twoEach}, {9, twoEach}, {20, twoEach}, {30, {1, 2, 12, 13, 23, 24}}});
    const auto w = open<Form9>();
    EXPECT_EQ(text(*w, "Text1"), QStringLiteral("2"));  // the newest draw: 2 2 2
    EXPECT_EQ(text(*w, "Text3"), QStringLiteral("2"));
    const ZoneSeries& z = w->zoneCounts();
    // Sampled draws may happen to be 2 2 2 as well, so the expected set is read from the window's
    // zone counts; the assertion after it makes sure both ends of the range belong to it.
    std::set<QString> expected;
    for (int d = 5; d <= 20; ++d)
        if (z[0][size_t(d)] == 2 && z[1][size_t(d)] == 2 && z[2][size_t(d)] == 2) expected.insert(draw(d));
    ASSERT_TRUE(expected.count(draw(5)) && expected.count(draw(20)));

    FlexGrid* data = grid(*w, "MSFlexGrid1");
    // Sorted by a column first: hits are still found by their draw number.
    data->setRow(0);
    data->setCol(8);
    data->setRowSel(data->Rows() - 1);
    data->setColSel(8);
    data->Sort(GridSort::GenericDescending);
    list(*w, "Combo5")->setCurrentText(draw(5));
    list(*w, "Combo6")->setCurrentText(draw(20));
    click(*w, "查询");
    EXPECT_EQ(colouredDraws(*data, 11), expected);
    EXPECT_EQ(child<Digital>(*w, QStringLiteral("Digital1"))->digital(), double(expected.size()));

    // With the start after the end nothing matches, and the colours and the count of the previous
    // query have to go as well.
    list(*w, "Combo5")->setCurrentText(draw(20));
    list(*w, "Combo6")->setCurrentText(draw(5));
    click(*w, "查询");
    EXPECT_TRUE(colouredDraws(*data, 11).empty());
    EXPECT_EQ(child<Digital>(*w, QStringLiteral("Digital1"))->digital(), 0.0);
    list(*w, "Combo6")->setCurrentText(draw(20));
    // Draw 20 is itself a 2 2 2 draw, so the empty result comes from the equal ends and not from a
    // lack of hits.
    click(*w, "查询");
    EXPECT_TRUE(colouredDraws(*data, 11).empty());  // one draw in both lists
}

TEST_F(ZoneWindowTest, QueryBoxesStartWithTheEndOfTheAnalysisWindow)
{
    loadSample(20, {{15, {1, 2, 3, 12, 13, 23}}, {20, {1, 5, 12, 16, 23, 30}}});
    // Draw 15 splits 3 2 1 and draw 20 splits 2 2 2, so the boxes tell which of the two the window
    // took as its end.
    state.last_draw_index = 15;
    const auto w = open<Form9>();
    EXPECT_EQ(text(*w, "Text1") + text(*w, "Text2") + text(*w, "Text3"), QStringLiteral("321"));
}

TEST_F(ZoneWindowTest, ZoomAndSpanStayInsideTheAnalysisWindow)
{
    loadSample(30);
    state.kline_accumulator = 7.5;
    const auto w = open<Form9>();
    // Opening the window must keep the accumulator it finds, while the chart step starts at 2 and
    // the span at last draw - 1, here 29.
    EXPECT_EQ(state.kline_accumulator, 7.5);
    EXPECT_EQ(state.chart_x_step, 2);
    EXPECT_EQ(w->view_window(), 29);
    clickTab(*w, 2);
    auto* picture = child<PictureBox>(*w, QStringLiteral("Picture1"));
    key(*w, Qt::Key_S);
    EXPECT_EQ(state.chart_x_step, 1);
    // The copy keeps the pixels at step 1, so the second press can be shown to change neither the
    // step nor the picture.
    const QImage before = picture->image();
    key(*w, Qt::Key_S);
    EXPECT_EQ(state.chart_x_step, 1);
    EXPECT_EQ(picture->image(), before);  // nothing drawn

    const Qt::Key keys[] = {Qt::Key_W, Qt::Key_S, Qt::Key_A, Qt::Key_D};
    unsigned seed = 7;
    for (int i = 0; i < 200; ++i) {
        // A fixed seed gives the same key sequence on every run, so a failure can be repeated.
        // Different bits choose the key and a repeat count of 1 to 5.
        seed = seed * 1103515245u + 12345u;
        key(*w, keys[(seed >> 16) % 4], int((seed >> 8) % 5) + 1);
        ASSERT_GE(w->view_window(), 0);
        ASSERT_LE(w->view_window(), state.last_draw_index - 1);
    }
    clickTab(*w, 1);
    // Forty presses outnumber the 29 steps the span can shrink, so it must stop at 0 and not go
    // negative. The keys work on this tab too.
    key(*w, Qt::Key_A, 40);
    EXPECT_EQ(w->view_window(), 0);
    key(*w, Qt::Key_D);
    EXPECT_EQ(w->view_window(), 1);
}

TEST_F(ZoneWindowTest, RangeButtonsStepTheNumberRange)
{
    loadSample(30);
    const auto w = open<Form9>();
    clickTab(*w, 2);
    const auto range = [&] { return list(*w, "Combo1")->currentText() + u'-' + list(*w, "Combo2")->currentText(); };
    QTest::mouseClick(child<QRadioButton>(*w, QStringLiteral("单数字")), Qt::LeftButton);
    click(*w, "up");
    EXPECT_EQ(range(), QStringLiteral("33-33"));
    // Down from 33 wraps to 1.
    click(*w, "down");
    EXPECT_EQ(range(), QStringLiteral("1-1"));
    // One number: the chart follows 0 or 1 per draw.
    for (int d = 1; d <= 30; ++d) ASSERT_LE(w->range_count_per_draw()[size_t(d)], 1);

    QTest::mouseClick(child<QRadioButton>(*w, QStringLiteral("多区间")), Qt::LeftButton);
    EXPECT_EQ(range(), QStringLiteral("1-7"));
    QStringList seen;
    // Up walks backwards through the ranges of seven and eight numbers and is back at 1-7 on the
    // third press.
    for (int i = 0; i < 3; ++i) {
        click(*w, "up");
        seen << range();
    }
    EXPECT_EQ(seen.join(u' '), QStringLiteral("15-22 8-14 1-7"));
    seen.clear();
    // Down walks forwards through the ranges of eleven instead; the fourth press repeats 12-22 and
    // so shows that the cycle closes.
    for (int i = 0; i < 4; ++i) {
        click(*w, "down");
        seen << range();
    }
    EXPECT_EQ(seen.join(u' '), QStringLiteral("12-22 23-33 1-11 12-22"));
    // 5-9 is none of the stepped ranges: up leaves it as typed but still recounts the draws, which
    // the count for draw 30 proves.
    list(*w, "Combo1")->setCurrentText(QStringLiteral("5"));
    list(*w, "Combo2")->setCurrentText(QStringLiteral("9"));
    click(*w, "up");
    EXPECT_EQ(range(), QStringLiteral("5-9"));
    int expected5to9 = 0;
    for (int p = 1; p <= 6; ++p) expected5to9 += state.red(30, p) >= 5 && state.red(30, p) <= 9;
    EXPECT_EQ(w->range_count_per_draw()[30], expected5to9);  // redrawn over 5..9

    QTest::mouseClick(child<QRadioButton>(*w, QStringLiteral("单数字")), Qt::LeftButton);
    // Text that is no number must not break the step; up lands on 33 as before.
    list(*w, "Combo1")->setCurrentText(QStringLiteral("abc"));
    click(*w, "up");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(range(), QStringLiteral("33-33"));
}

TEST_F(ZoneWindowTest, NextDrawTableOfAPairNeverSeen)
{
    // Number 1 comes only in the newest two draws: the pair (1, 1) has no history.
    std::map<int, std::array<int, 6>> fixed;
    for (int d = 1; d <= 18; ++d) fixed[d] = {2, 3, 4, 5, 6, 7};
    fixed[19] = fixed[20] = {1, 3, 4, 5, 6, 7};
    loadSample(20, fixed);
    const auto w = open<Form9>();
    clickTab(*w, 2);
    FlexGrid* side = grid(*w, "MSFlexGrid2");
    // The pair 1 1 is formed by draws 19 and 20 alone, and no draw follows them. What remains is
    // the header and a single row for 0 with a blank count.
    ASSERT_EQ(side->Rows(), 2);
    EXPECT_EQ(row(*side, 0), (QStringList{"下期区间出现种类", "出现个数"}));
    EXPECT_EQ(row(*side, 1), (QStringList{" 1 1 0", ""}));
}

TEST_F(ZoneWindowTest, CombinedChartIsDrawnOnceWithItsNumberLabels)
{
    loadSample(30, {{25, {1, 2, 12, 23, 24, 25}}});
    state.last_draw_index = 28;
    const auto w = open<Form9>();
    auto* box = child<QCheckBox>(*w, QStringLiteral("显示号码"));
    // The click toggles the box, but the combined chart is drawn only once its own tab is opened.
    QTest::mouseClick(box, Qt::LeftButton);  // tab 1: nothing
    EXPECT_FALSE(w->combinedChartDrawn());
    clickTab(*w, 3);
    ASSERT_TRUE(w->combinedChartDrawn());
    // Eleven columns of six reds each.
    EXPECT_EQ(w->numberLabelCount(), 66);
    const auto numberLabelsShown = [&] {
        int shown = 0;
        // isVisible() also needs every parent to be shown, so this counts correctly only while the
        // chart's tab is in front.
        for (int i = 1; i <= 66; ++i) shown += child<QLabel>(*w, QStringLiteral("Label16_%1").arg(i))->isVisible();
        return shown;
    };
    EXPECT_EQ(numberLabelsShown(), 0);
    // Clearing the box first makes the next click switch it on, whatever state the earlier click
    // left.
    box->setChecked(false);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(numberLabelsShown(), 66);
    // The columns end at the end of the analysis window: draw 28 in column 11, draw 25 in column 8.
    EXPECT_EQ(child<QLabel>(*w, QStringLiteral("Label18_8"))->text(), QStringLiteral("213"));
    // These labels count from 0, so the eleventh column is Label12_10, while the patterns in
    // Label18 count from 1. Draw 25 holds two, one and three reds in the zones, hence 213.
    EXPECT_EQ(child<QLabel>(*w, QStringLiteral("Label12_10"))->text(), draw(28));

    auto* picture = child<PictureBox>(*w, QStringLiteral("Picture2"));
    const QImage first = picture->image();
    clickTab(*w, 2);
    // Changing the number range on the other tab must leave the combined chart pixel for pixel the
    // same.
    click(*w, "down");
    clickTab(*w, 3);
    EXPECT_EQ(picture->image(), first);
    EXPECT_TRUE(picture->isVisible());
}

// Where a label's text is inked, in its parent's coordinates.
QRect inkOf(const QLabel& l)
{
    // A label's geometry is its whole box, so the text line is first aligned inside it as the
    // label would do. The tight rectangle is measured from the baseline, which is why the ascent
    // is added. This holds for one line of plain text without margin or indent.
    const QFontMetrics fm(l.font());
    const QRect line = QStyle::alignedRect(l.layoutDirection(), l.alignment(),
                                           QSize(fm.horizontalAdvance(l.text()), fm.height()), l.contentsRect());
    return fm.tightBoundingRect(l.text()).translated(l.pos() + line.topLeft() + QPoint(0, fm.ascent()));
}

// The zone patterns over the combined chart's columns stand whole inside the chart, their text above
// its top rule (33) and clear of that number's axis label, which they used to cover.
TEST_F(ZoneWindowTest, ZonePatternsStandOverTheTopRuleClearOfTheHighestNumber)
{
    loadSample(30);
    const auto w = open<Form9>();
    clickTab(*w, 3);
    auto* picture = child<PictureBox>(*w, QStringLiteral("Picture2"));
    // Converts level 33 of the chart's scale to a pixel row; only y is used. Pixel rows grow
    // downwards, so text above the rule has a smaller bottom.
    const int rule = picture->toPixel(5, 33).y();
    // inkOf answers in parent coordinates, so this comparison needs the axis label and the
    // patterns to share the picture as parent.
    const QRect highest = inkOf(*child<QLabel>(*w, QStringLiteral("Label11_33")));
    for (int i = 1; i <= 11; ++i) {
        SCOPED_TRACE(i);
        const QLabel* pattern = child<QLabel>(*w, QStringLiteral("Label18_%1").arg(i));
        ASSERT_TRUE(pattern->isVisible());
        EXPECT_TRUE(picture->rect().contains(pattern->geometry()));
        EXPECT_LT(inkOf(*pattern).bottom(), rule);
        EXPECT_FALSE(inkOf(*pattern).intersects(highest));
    }
}

}  // namespace
}  // namespace xylp::test
