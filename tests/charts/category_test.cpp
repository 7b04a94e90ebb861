// User categories: the category files, the hit counts, the chart plan, and Form30 offscreen.
#include "chart_window_fixture.h"
#include "charts/attributes2/category.h"
#include "charts/attributes2/ui/category_window.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/picture_box.h"

#include <QDir>
#include <QRadioButton>
#include <QScrollBar>

namespace xylp::test {
namespace {

// Checks user categories from the text of a box to the drawn chart. A category is a
// comma-separated list of numbers; categoryHits() turns it into one count per draw, and
// categoryChart() turns the counts into points. Form30 joins these with two files under MATRIX/fl,
// flh.txt for the reds and fll.txt for the blues. It reads them while it is built, so a test must
// write its files before creating the window.
class CategoryTest : public ChartWindowFixture {
protected:
    // Side 1 holds the red categories and side 2 the blue ones; k runs from 0 to 8.
    static QLineEdit* box(QWidget& w, int side, int k)
    {
        return child<QLineEdit>(w, QStringLiteral("Text%1_%2").arg(side).arg(k));
    }
    static QStringList boxes(QWidget& w, int side)
    {
        QStringList out;
        for (int k = 0; k < 9; ++k) out << box(w, side, k)->text();
        return out;
    }
};

TEST_F(CategoryTest, FilesFillTheBoxesLineByLine)
{
    load(drawLines({{1, 2, 3, 4, 5, 6}}));
    QStringList twelve;
    for (int i = 1; i <= 12; ++i) twelve << QStringLiteral("%1,%2").arg(i).arg(i + 1);
    folder.writeLines(QStringLiteral("MATRIX/fl/flh.txt"), twelve);
    folder.writeLines(QStringLiteral("MATRIX/fl/fll.txt"), {"1", "2", "3", "4"});
    auto w = std::make_unique<Form30>(state);
    // The file has twelve lines but there are nine boxes, so the last three lines are ignored.
    EXPECT_EQ(boxes(*w, 1), twelve.mid(0, 9));
    QStringList blue = {"1", "2", "3", "4"};
    // Four lines fill boxes 0 to 3; the boxes after them keep their design texts.
    for (int k = 4; k < 9; ++k) blue << designCategories(true)[size_t(k)];
    EXPECT_EQ(boxes(*w, 2), blue);
}

TEST_F(CategoryTest, MissingFilesLeaveTheDesignTexts)
{
    load(drawLines({{1, 2, 3, 4, 5, 6}}));
    auto w = std::make_unique<Form30>(state);
    EXPECT_EQ(box(*w, 1, 3)->text(), "Text7");
    EXPECT_EQ(box(*w, 1, 7)->text(), "Text11");
    EXPECT_EQ(box(*w, 1, 8)->text(), "");
    EXPECT_EQ(box(*w, 2, 7)->text(), "2,4,6,8,10,12,14,16");
}

TEST_F(CategoryTest, DefaultsThenSaveWriteNineLinesAndReopenThem)
{
    load(drawLines({{1, 2, 3, 4, 5, 6}}));
    {
        auto w = std::make_unique<Form30>(state);
        // 默认 fills the first eight boxes only, so this text in the ninth must survive it and then
        // reach the file.
        box(*w, 1, 8)->setText(QStringLiteral("9,10"));
        click(*w, "默认");
        EXPECT_EQ(box(*w, 1, 8)->text(), "9,10");
        click(*w, "保存");
        click(*w, "保存蓝");
    }
    QByteArray expected;
    // Expected are eight defaults and the ninth box, each ended by CRLF, the last line included.
    for (int k = 0; k < 8; ++k) expected += defaultCategories(false)[size_t(k)].toLatin1() + "\r\n";
    expected += "9,10\r\n";
    EXPECT_EQ(folder.readBytes(QStringLiteral("MATRIX/fl/flh.txt")), expected);
    EXPECT_EQ(folder.readBytes(QStringLiteral("MATRIX/fl/fll.txt")).count("\r\n"), 9);
    auto again = std::make_unique<Form30>(state);
    EXPECT_EQ(box(*again, 1, 3)->text(), defaultCategories(false)[3]);
    EXPECT_EQ(box(*again, 1, 8)->text(), "9,10");
}

TEST_F(CategoryTest, ASaveThatCannotWriteSaysSoAndWritesNothing)
{
    load(drawLines({{1, 2, 3, 4, 5, 6}}));
    auto w = std::make_unique<Form30>(state);
    // Removed only after the window has loaded, so that saving is the step that fails. The save
    // must report the missing folder and not create it.
    ASSERT_TRUE(QDir(folder.file(QStringLiteral("MATRIX/fl"))).removeRecursively());
    MsgBox::Script boxes;
    click(*w, "保存");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].text.contains(QStringLiteral("flh.txt")));
    EXPECT_TRUE(boxes.shown()[0].text.contains(QStringLiteral("文件夹不存在")));
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("MATRIX/fl/flh.txt"))));
}

TEST_F(CategoryTest, HitsCountTheListedNumbersOfEachDraw)
{
    load(drawLines({{1, 2, 7, 20, 30, 33}}));  // blue 07
    // Repeated numbers count each time: " 1,1,2 " gives 3 although the draw holds only two of
    // those numbers, and "7,7" gives 2 for the single blue. Text that is no number gives no hit.
    const struct {
        const char* text;
        bool blue;
        int hits;
    } cases[] = {{"1, 2,7", false, 3}, {" 1,1,2 ", false, 3}, {"abc", false, 0}, {"", false, 0}, {"3,4", false, 0},
                 {"7,8", true, 1},      {"7,7", true, 2},      {"1,2", true, 0}};
    for (const auto& c : cases) EXPECT_EQ(categoryHits(state, QString::fromUtf8(c.text), c.blue)[1], c.hits) << c.text;
    // Blanks are dropped even inside an element, so " 3 1" becomes 31, while "x7" becomes 0, which
    // matches no ball.
    EXPECT_EQ(categoryElements(QStringLiteral("1, 2,x7, 3 1")), (std::vector<int>{1, 2, 0, 31}));
}

TEST_F(CategoryTest, ChartCoversTheNewest141Draws)
{
    // Parentheses matter: this is 201 ones for the indexes 0 to 200, whereas braces would make a
    // series of two values.
    Series hits(201, 1);
    const CategoryChart c = categoryChart(hits, 1, 200, false, 6);
    // Draws 60 to 199 are the 140 points; draw 200 is held apart as newest. Points are 3 apart,
    // and the newest sits 1.5 short of its step: 140 * 3 - 1.5 = 418.5.
    ASSERT_EQ(c.points.size(), 140u);
    EXPECT_EQ(c.points.front().draw, 60);
    EXPECT_EQ(c.points.front().x, 0);
    ASSERT_TRUE(c.newest);
    EXPECT_DOUBLE_EQ(c.newest->x, 418.5);
    // The top is the highest possible count plus 0.5, with one level for each count from 0 to 6.
    // The blue chart below has only the counts 0 and 1.
    EXPECT_DOUBLE_EQ(c.top, 6.5);
    EXPECT_EQ(c.levels.size(), 7u);
    const CategoryChart few = categoryChart(hits, 1, 30, true, 6);
    EXPECT_EQ(few.points.front().draw, 1);
    EXPECT_DOUBLE_EQ(few.newest->x, 29 * 3 - 1.5);
    EXPECT_DOUBLE_EQ(few.top, 1.5);
    EXPECT_EQ(few.levels, (std::vector<double>{0, 1}));
}

TEST_F(CategoryTest, LoadDrawsBothChartsAndOptionsFormOneGroup)
{
    // Five equal draws give all points of a chart the same height, so checking the first point is
    // enough.
    load(drawLines(std::vector<std::array<int, 6>>(5, {1, 2, 7, 8, 12, 13})));
    auto w = std::make_unique<Form30>(state);
    w->show();
    EXPECT_EQ(child<QScrollBar>(*w, QStringLiteral("HScroll1"))->value(), 32767);
    EXPECT_EQ(child<QScrollBar>(*w, QStringLiteral("HScroll2"))->value(), 0);
    EXPECT_EQ(child<PictureBox>(*w, QStringLiteral("Picture2"))->x(), -twipsToPixels(32767));
    EXPECT_EQ(child<PictureBox>(*w, QStringLiteral("Picture4"))->x(), 0);
    EXPECT_TRUE(child<QRadioButton>(*w, QStringLiteral("Option1"))->isChecked());
    // All six reds of the sample draw are in the category of Option1.
    EXPECT_EQ(w->lastChart(false).points.front().y, 6);
    const auto blueBefore = w->lastChart(true).points.size();
    QTest::mouseClick(child<QRadioButton>(*w, QStringLiteral("Option4")), Qt::LeftButton);
    EXPECT_FALSE(child<QRadioButton>(*w, QStringLiteral("Option1"))->isChecked());
    // An edited box counts at the next click of its option, saved or not.
    box(*w, 1, 1)->setText(QStringLiteral("1,2"));
    // Option2 uses red box 1. Its new text "1,2" matches two reds of each draw, so the height
    // falls from 6 to 2.
    QTest::mouseClick(child<QRadioButton>(*w, QStringLiteral("Option2")), Qt::LeftButton);
    EXPECT_FALSE(child<QRadioButton>(*w, QStringLiteral("Option4"))->isChecked());
    EXPECT_EQ(w->category_text(), "1,2");
    EXPECT_EQ(w->lastChart(false).points.front().y, 2);
    EXPECT_EQ(w->lastChart(true).points.size(), blueBefore);
}

}  // namespace
}  // namespace xylp::test
