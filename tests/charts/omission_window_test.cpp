// form4 built offscreen: the load, data list, side grid, number grid, query, tabs and charts with
// their bounds in 缩水条件, the class keys and the combined chart (its toolbar button is in
// tests/core/toolbar_windows_test.cpp).
#include "attribute_chart_support.h"
#include "chart_window_fixture.h"
#include "charts/attributes2/ui/omission_window.h"
#include "platform/ui/digital.h"
#include "platform/ui/picture_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTextEdit>

namespace xylp::test {
namespace {

std::vector<std::array<int, 6>> rotating(int n) { return rotatingDraws(n, 3, 6); }

class OmissionWindowTest : public ChartWindowFixture {
protected:
    std::unique_ptr<form4> openWith(const std::vector<std::array<int, 6>>& reds)
    {
        // The history has to be loaded before the window is opened, because the tests read a title
        // and lists that form4 shows right after opening.
        load(drawLines(reds));
        return open<form4>();
    }
    static QLineEdit* edit(QWidget& w, const char* name) { return child<QLineEdit>(w, QString::fromUtf8(name)); }
};

TEST_F(OmissionWindowTest, OpensWithTheListsAndNoChart)
{
    auto w = openWith({{1, 2, 3, 4, 5, 6}, {1, 7, 8, 9, 10, 11}, {1, 7, 12, 13, 14, 15}});
    // The 8 is the newest draw's omission sum: 1 and 7 repeat from draw 2 and add 0, while 12 to
    // 15 come for the first time in draw 3 and add 2 each, 4 * 2 = 8.
    expectOpened(*w, QStringLiteral("遗漏分析--第2010003期(总第3期)"), 0, QStringLiteral("8"));
    FlexGrid* list = grid(*w, "MSFlexGrid2");
    EXPECT_EQ(row(*list, 0), (QStringList{"期数", "红球号码", "遗漏和", "各数字遗漏数", "相异个数"}));
    EXPECT_EQ(row(*list, 1), (QStringList{"2010001", "01 02 03 04 05 06 ", "", "", ""}));
    EXPECT_EQ(row(*list, 3), (QStringList{"2010003", "01 07 12 13 14 15 ", "8", " 0 0 2 2 2 2", "2"}));
    // The side grid: the newest draw's numbers show 0, a number absent from draws 2..3 nothing.
    FlexGrid* side = grid(*w, "MSFlexGrid1");
    EXPECT_EQ(row(*side, 0), (QStringList{"位置", "数字", "当期遗漏数"}));
    EXPECT_EQ(row(*side, 12), (QStringList{"12", "12", "0"}));
    // 8 last came in draw 2, one draw before the newest, so its omission is 1. 2 came in draw 1
    // alone, which the omission count does not read, so its cell below is empty rather than 2.
    EXPECT_EQ(row(*side, 8), (QStringList{"8", "8", "1"}));
    EXPECT_EQ(row(*side, 2), (QStringList{"2", "2", ""}));
    EXPECT_EQ(side->CellForeColor(5, 1), rgb(255, 0, 0));
    EXPECT_EQ(w->numbers_by_class()[0], QStringLiteral(" 1 7 12 13 14 15"));
    // 16 to 33 have no hit either and follow 2 to 6 in this class, so just the start of the text
    // is compared.
    EXPECT_TRUE(w->numbers_by_class()[10].startsWith(QStringLiteral(" 2 3 4 5 6")));
    EXPECT_FALSE(child<PictureBox>(*w, QStringLiteral("Picture1"))->isVisible());
    EXPECT_FALSE(child<PictureBox>(*w, QStringLiteral("Picture2"))->isVisible());
    EXPECT_EQ(w->current_chart(), OmissionChart::None);
    EXPECT_TRUE(child<QLabel>(*w, QStringLiteral("Label25"))->text().startsWith(QStringLiteral("说明：遗漏值是指")));
    // Before the first tab click the moves and class keys do nothing.
    click(*w, "left");
    click(*w, "down");
    // Once a chart tab is chosen, left narrows the span by one and down steps the class. Here both
    // keep their opening values, a span of 3 and class 0.
    EXPECT_EQ(w->view_window(), 3);
    EXPECT_EQ(w->omission_value(), 0);
}

TEST_F(OmissionWindowTest, NumberGridMarksHitsAndCountsMisses)
{
    auto w = openWith({{1, 2, 3, 4, 5, 6}, {1, 7, 8, 9, 10, 11}, {2, 7, 12, 13, 14, 15}});
    FlexGrid* g = grid(*w, "MSFlexGrid3");
    // A header row plus three draws, and a leading column plus the numbers 1 to 33: draw d is row
    // d and number n is column n.
    EXPECT_EQ(g->Rows(), 4);
    EXPECT_EQ(g->Cols(), 34);
    EXPECT_EQ(g->TextMatrix(0, 33), QStringLiteral("33"));
    // 33 is in none of the draws and counts 1, 2, 3. This grid does read draw 1, unlike the
    // omission sums.
    EXPECT_EQ(g->TextMatrix(1, 33), QStringLiteral("1"));
    EXPECT_EQ(g->TextMatrix(3, 33), QStringLiteral("3"));
    // A hit shows the number itself instead of a count. A miss count can equal the column's
    // number, so the white bold text on red is what tells the two apart.
    EXPECT_EQ(g->TextMatrix(2, 7), QStringLiteral("7"));
    EXPECT_EQ(g->CellBackColor(2, 7), rgb(255, 0, 0));
    EXPECT_EQ(g->CellForeColor(2, 7), rgb(255, 255, 255));
    EXPECT_TRUE(g->CellFontBold(2, 7));
    EXPECT_EQ(g->TextMatrix(3, 1), QStringLiteral("1"));  // the miss after a hit
    EXPECT_EQ(g->CellForeColor(3, 1), rgb(200, 200, 200));
}

TEST_F(OmissionWindowTest, QueryListsTheNextSumsWithTheirShares)
{
    // Sums: draw 1 empty (reads 0), draw 2 six first hits (6), then 0, 0, 0.
    auto w = openWith({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {7, 8, 9, 10, 11, 12}, {7, 8, 9, 10, 11, 12},
                       {7, 8, 9, 10, 11, 12}});
    // The query box opens with the newest draw's sum, which is the value the query below looks
    // for.
    EXPECT_EQ(edit(*w, "Text1")->text(), QStringLiteral("0"));
    FlexGrid* side = grid(*w, "MSFlexGrid1");
    // A double click before the first query sorts but renumbers nothing.
    side->setCol(1);
    // The signal is emitted directly, without a mouse click, so the column to sort by has to be
    // made the current one first.
    emit side->DblClick();
    // The sort is descending and moves whole rows: number 33 comes to the top and brings its
    // position 33 along, where a renumbered table would show 1.
    EXPECT_EQ(side->TextMatrix(1, 0), QStringLiteral("33"));
    click(*w, "查询");
    // Draws 1, 3 and 4 have the sum 0. Draw 5 has it too, but no draw follows it, so it is not
    // counted.
    EXPECT_EQ(child<Digital>(*w, QStringLiteral("Digital1"))->digital(), 3.0);
    EXPECT_EQ(row(*side, 0), (QStringList{"下期种类", "总遗漏值", "出现次数", "出现概率"}));
    ASSERT_EQ(side->Rows(), 3);
    // Draws 2, 4 and 5 follow the three matches with the sums 6, 0 and 0: one 6 is 1 / 3 = 33.33%,
    // two zeros are 66.67%.
    EXPECT_EQ(row(*side, 1), (QStringList{"1", "6", "1", "33.33%"}));
    EXPECT_EQ(row(*side, 2), (QStringList{"2", "0", "2", "66.67%"}));
    EXPECT_TRUE(side->CellFontBold(1, 1));
    EXPECT_EQ(side->CellForeColor(1, 1), rgb(255, 0, 0));
    // The coloured rows are the matching draws themselves, not the draws that follow them.
    EXPECT_EQ(colouredDraws(*grid(*w, "MSFlexGrid2"), 5), (std::set<QString>{"2010001", "2010003", "2010004"}));
    // A double click now sorts by the clicked column and numbers the kinds 1..2.
    side->setCol(3);
    emit side->DblClick();
    EXPECT_EQ(row(*side, 1), (QStringList{"1", "0", "2", "66.67%"}));
    EXPECT_EQ(row(*side, 2), (QStringList{"2", "6", "1", "33.33%"}));
}

TEST_F(OmissionWindowTest, DoubleClickSortsAndRenumbersTheDistribution)
{
    auto reds = rotating(30);
    auto w = openWith(reds);
    FlexGrid* side = grid(*w, "MSFlexGrid1");
    // Draw 20's own sum matches at least draw 20, and draw 21 follows it, so the distribution has
    // a row to sort.
    edit(*w, "Text1")->setText(QString::number(w->stats().omissionSum[20]));
    click(*w, "查询");
    const int kinds = side->Rows() - 1;
    ASSERT_GE(kinds, 1);
    side->setCol(2);
    emit side->DblClick();
    for (int r = 1; r <= kinds; ++r) EXPECT_EQ(side->TextMatrix(r, 0), QString::number(r));
    for (int r = 2; r <= kinds; ++r) EXPECT_GE(side->TextMatrix(r - 1, 2).toInt(), side->TextMatrix(r, 2).toInt());
}

TEST_F(OmissionWindowTest, OnlyTheSumTabWritesItsBounds)
{
    // Eight draws of 1..6 (sums 0), then first hits with the sums 48 and 54.
    std::vector<std::array<int, 6>> reds(8, {1, 2, 3, 4, 5, 6});
    // 13 to 18 come first in draw 9 with omission 8 each, 6 * 8 = 48; 19 to 24 come first in draw
    // 10 with 9 each, 6 * 9 = 54.
    reds.push_back({13, 14, 15, 16, 17, 18});
    reds.push_back({19, 20, 21, 22, 23, 24});
    auto w = openWith(reds);
    // The marks are set before the tab click, so that changedBounds reports what the click wrote.
    markBounds();
    clickTab(*w, 3);
    // The smallest charted sum is 0: 遗漏和1 keeps its value.
    EXPECT_EQ(changedBounds(), (std::map<QString, int>{{QStringLiteral("遗漏和2"), 54}}));
    EXPECT_TRUE(child<QLabel>(*w, QStringLiteral("Label11"))->isVisible());
    while (w->view_window() > 1) click(*w, "left");
    // Draws 9 and 10 only: every sum exceeds 33, so 遗漏和1 is 33; the top label shows it.
    EXPECT_EQ(changedBounds(), pair(QStringLiteral("遗漏和"), 33, 54));
    EXPECT_EQ(child<QLabel>(*w, QStringLiteral("Label1"))->text(), QStringLiteral("33"));
    // The sum axis grows downwards, so the largest sum of the span, 54, stands at the bottom.
    EXPECT_EQ(child<QLabel>(*w, QStringLiteral("Label2"))->text(), QStringLiteral("54"));
    for (int tab : {5, 7, 4, 8, 1, 2, 6}) {
        SCOPED_TRACE(tab);
        // The bounds are marked anew for each tab, so that a write is reported for the tab that
        // made it.
        markBounds();
        clickTab(*w, tab);
        EXPECT_TRUE(changedBounds().empty());
    }
    // 遗漏层次混合分析 writes nothing either.
    markBounds();
    click(*w, "遗漏层次混合分析");
    EXPECT_TRUE(changedBounds().empty());
    // The chart did change, so the empty result above does not come from a button that did
    // nothing.
    EXPECT_EQ(w->current_chart(), OmissionChart::Mixed);
}

TEST_F(OmissionWindowTest, SumValueLabelsFollowTheCheckBoxOnTabThree)
{
    auto w = openWith(rotating(20));
    clickTab(*w, 3);
    auto* box = child<QCheckBox>(*w, QStringLiteral("显示号码"));
    EXPECT_EQ(visibleLabels(*w, QStringLiteral("Label9_")), 0);
    box->click();
    // The newest draw's value has a label of its own outside this group, so 20 charted draws show
    // 19 labels here.
    EXPECT_EQ(visibleLabels(*w, QStringLiteral("Label9_")), 19);  // draws 1..19 of a span of 19
    box->click();
    EXPECT_EQ(visibleLabels(*w, QStringLiteral("Label9_")), 0);
    // Elsewhere the box changes nothing.
    clickTab(*w, 4);
    box->click();
    EXPECT_EQ(visibleLabels(*w, QStringLiteral("Label9_")), 0);
    EXPECT_EQ(visibleLabels(*w, QStringLiteral("Label14_")), 0);
}

TEST_F(OmissionWindowTest, ClassKeysStepOnTabsFourAndEight)
{
    auto w = openWith(rotating(30));
    clickTab(*w, 4);
    EXPECT_FALSE(child<QPushButton>(*w, QStringLiteral("查询"))->isEnabled());
    click(*w, "up");
    // The classes 0 to 10 form a ring: up from 0 gives 10, and down from 10 gives 0 again.
    EXPECT_EQ(w->omission_value(), 10);
    EXPECT_TRUE(child<QLabel>(*w, QStringLiteral("Label4"))->text() == QStringLiteral("遗漏为10线性走势图"));
    click(*w, "down");
    EXPECT_EQ(w->omission_value(), 0);
    // This leaves class 10 chosen for the list check below and for tab 8.
    click(*w, "up");
    EXPECT_EQ(grid(*w, "MSFlexGrid1")->TextMatrix(0, 0), QStringLiteral("遗漏种类"));
    EXPECT_EQ(child<QTextEdit>(*w, QStringLiteral("RichTextBox1"))->toPlainText(), w->numbers_by_class()[10]);
    clickTab(*w, 8);
    key(*w, Qt::Key_PageDown);
    // Page Down works like the down button. Tab 8 starts from the 10 chosen on tab 4, so one step
    // wraps to 0.
    EXPECT_EQ(w->omission_value(), 0);
    EXPECT_EQ(edit(*w, "Text2")->text(), QStringLiteral("0"));
    EXPECT_EQ(child<QLabel>(*w, QStringLiteral("Label18"))->text(), QStringLiteral("0"));
    key(*w, Qt::Key_PageUp);
    EXPECT_EQ(edit(*w, "Text2")->text(), QStringLiteral("10"));
    clickTab(*w, 7);
    click(*w, "down");
    // The class keys have no effect on tab 7: a working step would have wrapped the 10 to 0.
    EXPECT_EQ(w->omission_value(), 10);
    // Tab 5 resets the class, which tab 4 then charts.
    clickTab(*w, 5);
    EXPECT_EQ(w->omission_value(), 0);
    clickTab(*w, 4);
    EXPECT_EQ(child<QLabel>(*w, QStringLiteral("Label4"))->text(), QStringLiteral("遗漏为0线性走势图"));
}

TEST_F(OmissionWindowTest, HitChartPlacesTheNumbersOfTheClass)
{
    auto w = openWith({{1, 2, 3, 4, 5, 6}, {1, 7, 8, 9, 10, 11}, {1, 7, 12, 13, 14, 15}});
    edit(*w, "Text2")->setText(QStringLiteral("2"));
    click(*w, "查询遗漏中奖");
    EXPECT_EQ(w->omission_value(), 2);
    EXPECT_EQ(w->current_chart(), OmissionChart::Hits);
    clickTab(*w, 8);
    // 12..15 of draw 3 have omission 2: fields 3..6.
    for (int field = 3; field <= 6; ++field) {
        // The label name is made of the field and the draw, here Label33_3 to Label36_3. Fields 1
        // and 2 of draw 3 hold 1 and 7, whose omission is 0, so they do not belong to class 2.
        auto* l = child<QLabel>(*w, QStringLiteral("Label3%1_3").arg(field));
        ASSERT_TRUE(l);
        EXPECT_TRUE(l->isVisible());
    }
    // A class outside 0..10 charts nothing.
    edit(*w, "Text2")->setText(QStringLiteral("11"));
    click(*w, "查询遗漏中奖");
    EXPECT_EQ(visibleLabels(*w, QStringLiteral("Label3")), 0);  // Label31_d .. Label36_d and Label3
}

TEST_F(OmissionWindowTest, ChartMovesKeepTheSpanInRange)
{
    auto w = openWith(rotating(45));
    clickTab(*w, 5);
    while (w->view_window() > 1) click(*w, "left");
    // Left goes from 1 to 0, and from 0 back to 1, so repeated clicks cannot make the span
    // negative.
    click(*w, "left");
    EXPECT_EQ(w->view_window(), 0);
    click(*w, "left");
    EXPECT_EQ(w->view_window(), 1);
    clickTab(*w, 7);
    for (int i = 0; i < 50; ++i) click(*w, "right");
    // Fifty clicks are more than the 45 draws, so the stop is reached. A chart limited like the
    // sum chart would already stop at 44.
    EXPECT_EQ(w->view_window(), 45);  // L
    clickTab(*w, 8);
    // The hit chart keeps a span of its own, which the right clicks on tab 7 did not move.
    EXPECT_EQ(w->hits_window(), 25);
    key(*w, Qt::Key_D, 30);
    // Thirty steps from 25 would give 55; the span stops at 45.
    EXPECT_EQ(w->hits_window(), 45);
}

TEST_F(OmissionWindowTest, CombinedChartIsDrawnOnceAndItsLabelsFollowTheBox)
{
    auto w = openWith(rotating(20));
    clickTab(*w, 6);
    EXPECT_TRUE(w->combined_drawn());
    EXPECT_EQ(w->count_label_total(), 121);
    // The labels are created with the picture but stay hidden until the box is ticked; the box
    // then shows and hides the same 121.
    EXPECT_EQ(visibleLabels(*w, QStringLiteral("Label14_")), 0);
    // Column labels name the draws ending at last_draw_index.
    EXPECT_EQ(child<QLabel>(*w, QStringLiteral("Label13_10"))->text(), QStringLiteral("2010020"));
    EXPECT_EQ(child<QLabel>(*w, QStringLiteral("Label15_11"))->text(),
              QStringLiteral("总") + QString::number(w->stats().omissionSum[20]));
    auto* box = child<QCheckBox>(*w, QStringLiteral("显示号码"));
    box->click();
    EXPECT_EQ(visibleLabels(*w, QStringLiteral("Label14_")), 121);
    box->click();
    EXPECT_EQ(visibleLabels(*w, QStringLiteral("Label14_")), 0);
    // A second visit shows the same picture without drawing it again.
    auto* pic = child<PictureBox>(*w, QStringLiteral("Picture2"));
    pic->Scale(0, 0, 10, 10);
    // This diagonal is a marker the chart itself does not draw. Drawing the chart again on the
    // second visit would wipe it out, and the images would differ.
    pic->Line(0, 0, 10, 10, rgb(1, 2, 3));
    const QImage before = pic->image();
    clickTab(*w, 1);
    clickTab(*w, 6);
    EXPECT_EQ(pic->image(), before);
}

}  // namespace
}  // namespace xylp::test
