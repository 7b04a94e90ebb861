// Form17 built offscreen: the load, data list, remainder table, grids, tabs, combos and buttons,
// the combined chart's count labels (its toolbar button: tests/core/toolbar_windows_test.cpp).
#include "attribute_chart_support.h"
#include "chart_window_fixture.h"
#include "text_room.h"
#include "charts/attributes2/ui/remainder_window.h"
#include "platform/ui/picture_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace xylp::test {
namespace {

std::vector<std::array<int, 6>> sample(int n) { return rotatingDraws(n, 5, 7); }

class RemainderWindowTest : public ChartWindowFixture {
protected:
    std::unique_ptr<Form17> openWith(const std::vector<std::array<int, 6>>& reds)
    {
        load(drawLines(reds));
        return open<Form17>();
    }
    static QComboBox* combo(QWidget& w, const char* name) { return child<QComboBox>(w, QString::fromUtf8(name)); }
    static bool blank(const PictureBox& p)
    {
        const QImage img = p.image();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) != img.pixel(0, 0)) return false;
        return true;
    }
};

TEST_F(RemainderWindowTest, OpensOnTheDataListOfDivisorThree)
{
    auto w = openWith({{3, 5, 12, 20, 27, 31}, {1, 2, 4, 5, 7, 8}, {9, 18, 27, 1, 10, 19}});
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("余数走势图--第2010003期(总第3期)          星渊罗盘双色球版 ")));
    EXPECT_EQ(w->view_mode(), 1);
    FlexGrid* list = grid(*w, "MSFlexGrid1");
    EXPECT_EQ(row(*list, 0), (QStringList{"期号", "红球号码", "除3余0号码分布", "出现个数"}));
    EXPECT_EQ(row(*list, 1), (QStringList{"2010001", "03 05 12 20 27 31 ", " 3 12 27", "3"}));
    EXPECT_EQ(row(*list, 2), (QStringList{"2010002", "01 02 04 05 07 08 ", "", ""}));
    FlexGrid* table = grid(*w, "MSFlexGrid2");
    EXPECT_EQ(row(*table, 0), (QStringList{"类型", "号码"}));
    EXPECT_EQ(row(*table, 2), (QStringList{"除3余1", "1 4 7 10 13 16 19 22 25 28 31 "}));
    EXPECT_EQ(grid(*w, "MSFlexGrid10")->Rows(), 0);
    EXPECT_TRUE(blank(*child<PictureBox>(*w, QStringLiteral("Picture1"))));
    EXPECT_TRUE(blank(*child<PictureBox>(*w, QStringLiteral("Picture2"))));
    EXPECT_EQ(combo(*w, "Combo1")->count(), 7);
    EXPECT_FALSE(combo(*w, "Combo1")->isEditable());
    EXPECT_EQ(combo(*w, "Combo2")->count(), 3);
    EXPECT_EQ(child<QLabel>(*w, QStringLiteral("Label3"))->text(), QStringLiteral("说明：点击右上角的选择框可看其它余数走势."));
    // The grids: hit colours of 除3余2 red, 除9余7 and 除9余8 blue.
    FlexGrid* g9 = grid(*w, "MSFlexGrid9");
    EXPECT_EQ(g9->TextMatrix(0, 10), QStringLiteral("除9余8"));
    EXPECT_EQ(g9->TextMatrix(1, 1), QStringLiteral("03 05 12 20 27 31 "));
    EXPECT_EQ(g9->CellBackColor(1, 2 + 0), rgb(255, 0, 0));  // 27
    EXPECT_EQ(g9->CellBackColor(2, 2 + 7), rgb(0, 0, 255));  // 7
    EXPECT_EQ(g9->CellBackColor(2, 2 + 8), rgb(0, 0, 255));  // 8
    EXPECT_EQ(g9->CellForeColor(2, 2 + 8), rgb(255, 255, 255));
    EXPECT_EQ(grid(*w, "MSFlexGrid3")->CellBackColor(1, 2 + 2), rgb(255, 0, 0));  // 5, 20
    EXPECT_EQ(grid(*w, "MSFlexGrid3")->CellForeColor(3, 2 + 2), rgb(200, 200, 200));
}

TEST_F(RemainderWindowTest, RemainderTableShowsEveryClassWhole)
{
    auto w = openWith({{3, 5, 12, 20, 27, 31}, {1, 2, 4, 5, 7, 8}, {9, 18, 27, 1, 10, 19}});
    FlexGrid* table = grid(*w, "MSFlexGrid2");
    EXPECT_EQ(table->TextMatrix(1, 1).trimmed(), QStringLiteral("3 6 9 12 15 18 21 24 27 30 33"));
    for (int c = 0; c < 2; ++c) EXPECT_EQ(cutCells(*table, c, 0, 3), "") << c;
}

TEST_F(RemainderWindowTest, TabsCombosAndButtons)
{
    auto w = openWith(sample(30));
    clickTab(*w, 2);
    EXPECT_FALSE(blank(*child<PictureBox>(*w, QStringLiteral("Picture1"))));
    FlexGrid* next = grid(*w, "MSFlexGrid10");
    ASSERT_GE(next->Rows(), 2);
    EXPECT_EQ(next->TextMatrix(0, 0), QStringLiteral("种类"));
    const QString pair = blankText(w->series().count[29]) + blankText(w->series().count[30]);
    EXPECT_EQ(next->TextMatrix(1, 0), pair + QStringLiteral(" 0"));
    click(*w, "up");
    EXPECT_EQ(combo(*w, "Combo2")->currentText(), QStringLiteral("2"));
    EXPECT_EQ(w->remainder(), 2);
    click(*w, "down");
    EXPECT_EQ(combo(*w, "Combo2")->currentText(), QStringLiteral("0"));
    click(*w, "up");
    click(*w, "down");
    click(*w, "up");
    EXPECT_EQ(grid(*w, "MSFlexGrid1")->TextMatrix(0, 2), QStringLiteral("除3余2号码分布"));
    clickTab(*w, 1);
    // Tab 5 chooses divisor 4 and remainder 0; the data list keeps the former series and header.
    clickTab(*w, 5);
    EXPECT_EQ(combo(*w, "Combo1")->currentText(), QStringLiteral("4"));
    EXPECT_EQ(combo(*w, "Combo2")->currentText(), QStringLiteral("0"));
    EXPECT_EQ(combo(*w, "Combo2")->count(), 4);
    EXPECT_EQ(grid(*w, "MSFlexGrid2")->Rows(), 5);
    EXPECT_TRUE(grid(*w, "MSFlexGrid4")->isVisible());
    EXPECT_EQ(grid(*w, "MSFlexGrid1")->TextMatrix(0, 2), QStringLiteral("除3余2号码分布"));
    // The span: left at an empty span keeps it.
    clickTab(*w, 2);
    // No query box here: the keys go to the remainder table.
    FlexGrid* focus = grid(*w, "MSFlexGrid2");
    focus->setFocus();
    for (int i = 0; i < 40; ++i) QTest::keyClick(focus, Qt::Key_A);
    EXPECT_EQ(w->view_window(), 0);
    for (int i = 0; i < 40; ++i) QTest::keyClick(focus, Qt::Key_D);
    EXPECT_EQ(w->view_window(), 29);
}

TEST_F(RemainderWindowTest, CombinedChartCountLabels)
{
    auto w = openWith(sample(20));
    auto* c1 = combo(*w, "Combo1");
    c1->setCurrentIndex(6);  // 9
    emit c1->activated(6);
    clickTab(*w, 3);
    EXPECT_EQ(w->count_label_total(), 99);
    EXPECT_EQ(visibleLabels(*w, QStringLiteral("Label14_")), 0);
    EXPECT_EQ(visibleLabels(*w, QStringLiteral("Label12_")), 9);
    auto* box = child<QCheckBox>(*w, QStringLiteral("显示号码"));
    box->click();
    EXPECT_EQ(visibleLabels(*w, QStringLiteral("Label14_")), 99);
    // A redraw hides them whatever the box shows; the next click applies the box.
    c1->setCurrentIndex(0);
    emit c1->activated(0);
    EXPECT_EQ(w->count_label_total(), 33);
    EXPECT_EQ(visibleLabels(*w, QStringLiteral("Label14_")), 0);
    EXPECT_EQ(visibleLabels(*w, QStringLiteral("Label12_")), 3);
    box->click();
    EXPECT_EQ(visibleLabels(*w, QStringLiteral("Label14_")), 0);
    box->click();
    EXPECT_EQ(visibleLabels(*w, QStringLiteral("Label14_")), 33);
    // On another tab the box does nothing.
    clickTab(*w, 1);
    box->click();
    EXPECT_FALSE(w->findChild<QLabel*>(QStringLiteral("Label14_1"))->isHidden());
}

// Shown, each count label stands on the window colour inside a single black border, 255 twips
// square, so the red dot beneath it does not show through its number.
TEST_F(RemainderWindowTest, CountLabelsStandOnTheWindowColourInASingleBorder)
{
    auto w = openWith(sample(20));
    clickTab(*w, 3);
    child<QCheckBox>(*w, QStringLiteral("显示号码"))->click();
    auto* pic = child<PictureBox>(*w, QStringLiteral("Picture2"));
    const QImage drawn = pic->image();            // the chart without its labels
    const QImage shown = pic->grab().toImage();   // the chart as the user sees it
    const QColor window = pic->palette().color(QPalette::Base);
    int overDots = 0;
    for (int n = 1; n <= w->count_label_total(); ++n) {
        SCOPED_TRACE(n);
        const QLabel* l = child<QLabel>(*w, QStringLiteral("Label14_%1").arg(n));
        ASSERT_TRUE(l->isVisible());
        const QRect r = l->geometry();
        EXPECT_EQ(r.size(), QSize(twipsToPixels(255), twipsToPixels(255)));
        EXPECT_TRUE(pic->rect().contains(r));
        EXPECT_EQ(shown.pixelColor(r.topLeft()), QColor(Qt::black));
        EXPECT_EQ(shown.pixelColor(r.bottomRight()), QColor(Qt::black));
        // Inside the border every pixel is the window colour or the number's ink. (The faintest
        // edge of a glyph may round to a grey a step off the window colour.)
        const auto nearWindow = [&](const QColor& c) {
            return std::abs(c.red() - window.red()) <= 2 && std::abs(c.green() - window.green()) <= 2 &&
                   std::abs(c.blue() - window.blue()) <= 2;
        };
        bool dotBeneath = false;
        for (int y = r.top() + 1; y < r.bottom(); ++y) {
            for (int x = r.left() + 1; x < r.right(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                EXPECT_TRUE(nearWindow(c) || (c.red() > c.green() && c.blue() > c.green() && c != QColor(Qt::red)))
                    << x << "," << y << " " << c.name().toStdString();
                dotBeneath = dotBeneath || drawn.pixelColor(x, y) == QColor(Qt::red);
            }
        }
        overDots += dotBeneath;
    }
    EXPECT_GT(overDots, 0);  // the case the background is for
}

}  // namespace
}  // namespace xylp::test
