// Form24, the same-last-digit window, built offscreen over a draw file with the databases.
#include "charts/distribution/tail_tools.h"
#include "charts/distribution/ui/same_last_digit_window.h"
#include "chart_window_fixture.h"
#include "distribution_history.h"
#include "platform/ui/digital.h"
#include "platform/ui/picture_box.h"
#include "text_room.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>

namespace xylp::test {
namespace {

class SameLastDigitWindow : public ChartWindowFixture {
protected:
    std::unique_ptr<Form24> openWith(const std::vector<Reds>& reds)
    {
        load(drawLines(reds));
        return open<Form24>();
    }
    static QString text(QWidget& w, const char* label) { return child<QLabel>(w, QString::fromUtf8(label))->text(); }
    static bool shown(QWidget& w, const char* name) { return child<QWidget>(w, QString::fromUtf8(name))->isVisible(); }
    static double digital(QWidget& w) { return child<Digital>(w, QStringLiteral("Digital1"))->digital(); }
};

TEST_F(SameLastDigitWindow, SideNotesShowWholeOnEveryTab)
{
    load(drawLines(sampleReds(60)));
    auto w = open<Form24>();
    for (int tab = 1; tab <= 7; ++tab) {
        clickTab(*w, tab);
        for (const char* note : {"Label16", "Label17"})
            EXPECT_EQ(cutLabel(*child<QLabel>(*w, QString::fromUtf8(note))), "") << tab << note;
    }
    // The grown notes stay above the combination box and the check box.
    EXPECT_LE(child<QWidget>(*w, QStringLiteral("Label16"))->geometry().bottom(), child<QWidget>(*w, QStringLiteral("Text2"))->y());
    EXPECT_LE(child<QWidget>(*w, QStringLiteral("Label17"))->geometry().bottom(),
              child<QWidget>(*w, QStringLiteral("显示号码"))->y());
}

// The tail-sum chart: the labels of the values and of the scale stand inside the picture, the
// lowest value's and the bottom scale label's too (they hang below the level they mark).
TEST_F(SameLastDigitWindow, TailSumLabelsStandInsideTheChart)
{
    load(drawLines(sampleReds(300)));
    auto w = open<Form24>();
    clickTab(*w, 5);
    auto* picture = child<PictureBox>(*w, QStringLiteral("Picture1"));
    int shownLabels = 0;
    for (QLabel* l : picture->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(picture) || l->text().isEmpty()) continue;
        ++shownLabels;
        EXPECT_GE(l->y(), 0) << l->objectName().toStdString();
        EXPECT_LE(l->geometry().bottom(), picture->height() - 1) << l->objectName().toStdString() << " " << l->text().toStdString();
    }
    EXPECT_GT(shownLabels, 10);
}

TEST_F(SameLastDigitWindow, OpensOnTheDataList)
{
    std::vector<Reds> reds = sampleReds(60);
    reds[59] = {3, 8, 12, 17, 25, 33};
    load(drawLines(reds));
    state.first_draw_index = 5;
    auto w = open<Form24>();
    EXPECT_EQ(state.first_draw_index, 1);
    EXPECT_TRUE(w->windowTitle().startsWith("尾数分析--第2010060期(总第60期)"));
    EXPECT_EQ(w->view_mode(), 0);
    EXPECT_EQ(w->view_window(), 40);
    EXPECT_EQ(child<QLineEdit>(*w, "Text2")->text(), "2,3,5,7,8,");
    FlexGrid* g = grid(*w, "MSFlexGrid1");
    EXPECT_EQ(row(*g, 0), (QStringList{"期数", "开奖号码", "同尾数", "同尾组数", "尾数分布", "相异个数", "尾数和"}));
    EXPECT_EQ(row(*g, 60), (QStringList{"2010060", "03 08 12 17 25 33 ", " [ 3  33 ] ", "1", " 2 3 5 7 8", "5", "25"}));
    // The 同尾数 column is 2000 twips, wider where the face in use needs it to show every group whole.
    EXPECT_GE(g->ColWidth(2), 2000 - 15);
    EXPECT_EQ(cutCells(*g, 2, 0, 60), "");
    // The draw column is 1800 twips, wider where the face in use needs it to show a draw whole.
    EXPECT_GE(g->ColWidth(1), 1800 - 15);
    const int margins = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
    EXPECT_LE(QFontMetrics(g->font()).horizontalAdvance(g->TextMatrix(60, 1)) + margins, twipsToPixels(g->ColWidth(1)));
    EXPECT_NEAR(g->ColWidth(4), 1500, 15);
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(text(*w, "Label8"), "尾数");
    EXPECT_EQ(text(*w, "Label9"), "的数字从");
    EXPECT_EQ(text(*w, "Label12"), "期共出现");
    EXPECT_EQ(text(*w, "Label10"), "次");
    // The distribution table: hits of even tails red, odd blue; misses count; 统计 counts draws.
    FlexGrid* t = grid(*w, "MSFlexGrid3");
    EXPECT_EQ(t->Rows(), 62);
    EXPECT_EQ(t->TextMatrix(60, 4), "尾数3");
    EXPECT_EQ(t->CellBackColor(60, 4), rgb(0, 0, 255));
    EXPECT_EQ(t->TextMatrix(60, 3), "尾数2");
    EXPECT_EQ(t->CellBackColor(60, 3), rgb(255, 0, 0));
    EXPECT_EQ(t->TextMatrix(61, 0), "统计");
}

TEST_F(SameLastDigitWindow, RowsAfterTheAnalysisWindowStayEmpty)
{
    load(drawLines(sampleReds(50)));
    state.last_draw_index = 45;
    auto w = open<Form24>();
    FlexGrid* g = grid(*w, "MSFlexGrid1");
    EXPECT_EQ(g->Rows(), 51);
    EXPECT_EQ(g->TextMatrix(45, 0), "2010045");
    for (int c = 0; c <= 6; ++c) EXPECT_EQ(g->TextMatrix(46, c), QString()) << c;
    EXPECT_TRUE(w->windowTitle().startsWith("尾数分析--第2010045期(总第50期)"));
}

TEST_F(SameLastDigitWindow, TabsShowTheirViewsAndTheTailSumWritesItsBounds)
{
    auto w = openWith(sampleReds(80));
    struct Tab { int tab; const char* view; const char* note; };
    const Tab tabs[] = {
        {2, "Picture1", "说明：上表为同尾组数最后两期在历史上下期的出现情况"},
        {3, "Picture1", "说明：上表为各尾数最后两期在历史上下期的出现情况"},
        {4, "Picture1", "说明：上表为异尾个数最后两期在历史上下期的出现情况"},
        {5, "Picture1", "说明：上表数据的本期尾数和在以往开奖号码下期的分布情况；单击表头可排序"},
        {6, "Picture2", nullptr},
        {7, "MSFlexGrid3", nullptr},
        {1, "MSFlexGrid1", nullptr},
    };
    for (const Tab& t : tabs) {
        SCOPED_TRACE(t.tab);
        markBounds();
        clickTab(*w, t.tab);
        EXPECT_EQ(w->view_mode(), t.tab);
        for (const char* view : {"MSFlexGrid1", "Picture1", "Picture2", "MSFlexGrid3"})
            EXPECT_EQ(shown(*w, view), QString::fromUtf8(view) == QString::fromUtf8(t.view)) << view;
        if (t.note) {
            EXPECT_EQ(text(*w, "Label16"), QString::fromUtf8(t.note));
        }
        if (t.tab == 4) {
            EXPECT_EQ(grid(*w, "MSFlexGrid2")->TextMatrix(1, 1), QString());  // no draw has 0 tails
        }
        if (t.tab != 5) {
            EXPECT_TRUE(changedBounds().empty());
            continue;
        }
        int lo = 99, hi = 0;
        for (int d = 40; d <= 80; ++d) {
            lo = std::min(lo, w->tails().tail_sum[size_t(d)]);
            hi = std::max(hi, w->tails().tail_sum[size_t(d)]);
        }
        EXPECT_EQ(changedBounds(), pair("尾数和", lo, hi));
        FlexGrid* side = grid(*w, "MSFlexGrid2");
        EXPECT_EQ(row(*side, 0), (QStringList{"种类", "尾数和", "次数", "百分比"}));
        double total = 0;
        for (int r = 1; r < side->Rows(); ++r) total += readLenient(side->TextMatrix(r, 3));
        EXPECT_NEAR(total, 100, 0.05);
        EXPECT_GT(side->Rows(), 1);
    }
}

TEST_F(SameLastDigitWindow, WithoutADatabaseTheChartIsDrawnAllTheSame)
{
    loadHistory(state, folder, drawLines(sampleReds(50)));
    auto w = open<Form24>();
    clickTab(*w, 5);
    EXPECT_TRUE(shown(*w, "Picture1"));
    EXPECT_FALSE(w->lastConditionError().isEmpty());
    EXPECT_EQ(w->view_max(), *std::max_element(w->tails().tail_sum.begin() + 10, w->tails().tail_sum.end()));
}

TEST_F(SameLastDigitWindow, MovesAndKeys)
{
    auto w = openWith(sampleReds(31));
    EXPECT_EQ(w->view_window(), 30);
    clickTab(*w, 2);
    key(*w, Qt::Key_A);
    EXPECT_EQ(w->view_window(), 30);
    click(*w, "left");
    EXPECT_EQ(w->view_window(), 30);
    clickTab(*w, 3);
    for (int i = 0; i < 20; ++i) key(*w, Qt::Key_A);
    EXPECT_EQ(w->view_window(), 0);
    for (int i = 0; i < 20; ++i) key(*w, Qt::Key_D);
    EXPECT_EQ(w->view_window(), 30);
    key(*w, Qt::Key_PageUp);
    EXPECT_EQ(w->selected_tail(), 9);
    EXPECT_EQ(child<QLabel>(*w, "Label4")->text(), "尾数为9走势图");
    EXPECT_EQ(grid(*w, "MSFlexGrid2")->TextMatrix(1, 0), "[09 19]");
    key(*w, Qt::Key_PageDown);
    EXPECT_EQ(w->selected_tail(), 0);
    EXPECT_EQ(grid(*w, "MSFlexGrid2")->TextMatrix(1, 0), "[10 20]");

    // Same-tail groups: A does nothing until D has made the chart one draw longer.
    auto w2 = openWith(sampleReds(80));
    clickTab(*w2, 2);
    EXPECT_EQ(grid(*w2, "MSFlexGrid2")->TextMatrix(0, 0), "同尾种类");
    key(*w2, Qt::Key_A);
    EXPECT_EQ(w2->view_window(), 40);
    key(*w2, Qt::Key_D);
    EXPECT_EQ(w2->view_window(), 41);
    key(*w2, Qt::Key_A);
    EXPECT_EQ(w2->view_window(), 40);
    // On another tab PageUp changes only the digit.
    clickTab(*w2, 4);
    key(*w2, Qt::Key_PageUp);
    EXPECT_EQ(w2->selected_tail(), 9);
    EXPECT_EQ(grid(*w2, "MSFlexGrid2")->TextMatrix(0, 0), "异尾种类");
}

TEST_F(SameLastDigitWindow, TailCombinationChart)
{
    auto w = openWith(sampleReds(60));
    clickTab(*w, 7);
    child<QLineEdit>(*w, "Text2")->setText("0,3,6,9");
    click(*w, "尾数组合分析");
    EXPECT_EQ(w->view_mode(), 8);
    EXPECT_TRUE(shown(*w, "Picture1"));
    EXPECT_EQ(child<QLabel>(*w, "Label4")->text(), "尾数为0,3,6,9走势图");
    EXPECT_EQ(w->view_max(), 6);
    EXPECT_EQ(w->view_min(), 0);
    key(*w, Qt::Key_A);
    EXPECT_EQ(w->view_window(), 38);
}

TEST_F(SameLastDigitWindow, TailQuery)
{
    std::vector<Reds> reds = sampleReds(40);
    auto lines = drawLines(reds);
    // Draw 10 with 03 13 and blue 03; draw 20 with 05 15.
    lines[9] = "2010010 03 13 20 25 28 30 03";
    lines[19] = "2010020 01 05 15 22 27 31 04";
    load(lines);
    auto w = open<Form24>();
    const auto found = tailQuery(state, 1, 40);
    child<QLineEdit>(*w, "Text1")->setText("3");
    click(*w, "查询");
    EXPECT_EQ(digital(*w), double(found[3].size()));
    FlexGrid* g = grid(*w, "MSFlexGrid1");
    EXPECT_EQ(g->CellBackColor(10, 0), rgb(0, 200, 200));
    EXPECT_EQ(g->CellBackColor(10, 6), rgb(0, 200, 200));
    // A query for 5 over another span clears every row of the first.
    child<QComboBox>(*w, "Combo1")->setCurrentText("2010015");
    child<QLineEdit>(*w, "Text1")->setText("5");
    click(*w, "查询");
    for (int d : found[3]) EXPECT_EQ(g->CellBackColor(d, 0), 0u) << d;
    EXPECT_EQ(g->CellBackColor(20, 0), rgb(0, 200, 200));
    EXPECT_EQ(w->query_tail(), 5);
    // After a header sort the highlight stays on the draws.
    g->setRow(0);
    g->setCol(0);
    g->setRowSel(g->Rows() - 1);
    g->setColSel(0);
    g->Sort(GridSort::GenericDescending);
    child<QLineEdit>(*w, "Text1")->setText("5");
    click(*w, "查询");
    for (int r = 1; r < g->Rows(); ++r)
        EXPECT_EQ(g->CellBackColor(r, 0) == rgb(0, 200, 200), g->TextMatrix(r, 0) == "2010020") << r;
    // 10 finds nothing; the same draw in both lists counts nothing.
    child<QLineEdit>(*w, "Text1")->setText("10");
    click(*w, "查询");
    EXPECT_EQ(digital(*w), 0);
    child<QComboBox>(*w, "Combo1")->setCurrentText("2010020");
    child<QComboBox>(*w, "Combo2")->setCurrentText("2010020");
    child<QLineEdit>(*w, "Text1")->setText("5");
    click(*w, "查询");
    EXPECT_EQ(digital(*w), 0);
}

TEST_F(SameLastDigitWindow, ExclusionBoxesWriteTheKillList)
{
    auto w = openWith(sampleReds(30));
    const auto tick = [&](int t) { QTest::mouseClick(child<QCheckBox>(*w, QStringLiteral("Check1_%1").arg(t)), Qt::LeftButton); };
    tick(0);
    tick(9);
    tick(3);
    for (int n : {10, 20, 30, 9, 19, 29, 3, 13, 23, 33}) EXPECT_EQ(state.kill_list[size_t(n)].text(), QString::number(n));
    EXPECT_TRUE(state.kill_list[1].isEmpty());
    tick(3);
    for (int n : {3, 13, 23, 33}) EXPECT_TRUE(state.kill_list[size_t(n)].isEmpty());
    w.reset();
    auto again = open<Form24>();
    for (int t = 0; t <= 9; ++t) EXPECT_FALSE(child<QCheckBox>(*again, QStringLiteral("Check1_%1").arg(t))->isChecked());
    EXPECT_EQ(state.kill_list[10].text(), "10");
}

TEST_F(SameLastDigitWindow, NoDrawsBreakNothing)
{
    auto w = openWith({});
    for (int tab : {2, 3, 4, 5, 6, 7, 1}) {
        clickTab(*w, tab);
        key(*w, Qt::Key_D);
        key(*w, Qt::Key_A);
        key(*w, Qt::Key_PageUp);
    }
    click(*w, "尾数组合分析");
    click(*w, "查询");
    EXPECT_EQ(w->view_window(), 0);
    EXPECT_EQ(child<QLineEdit>(*w, "Text2")->text(), QString());
}

TEST_F(SameLastDigitWindow, CombinedTrendCountLabels)
{
    auto w = openWith(sampleReds(30));
    auto* box = child<QCheckBox>(*w, "显示号码");
    const auto countLabelsShown = [&] {
        int shown = 0;
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->objectName().startsWith("Label14_") && l->isVisible()) ++shown;
        return shown;
    };
    clickTab(*w, 3);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(countLabelsShown(), 0);
    QTest::mouseClick(box, Qt::LeftButton);
    clickTab(*w, 6);
    EXPECT_EQ(w->count_label_total(), 110);
    EXPECT_EQ(countLabelsShown(), 0);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(countLabelsShown(), 110);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(countLabelsShown(), 0);
    auto* newest = w->findChild<QLabel*>("Label13_10");
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->text(), "2010030");
    EXPECT_TRUE(newest->isVisible());
    EXPECT_EQ(w->findChild<QLabel*>("Label11_1")->text(), "尾 0");
}

}  // namespace
}  // namespace xylp::test
