// The generate/restrain counts and Form5 built offscreen: same-draw pairs over a range, the pair
// lists, the next-draw table up to the end of the analysis window, the query's range.
#include "number_history.h"
#include "numbers/generate_restrain.h"
#include "numbers/ui/generate_restrain_window.h"
#include "platform/ui/flex_grid.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

class GenerateRestrainTest : public ::testing::Test {
protected:
    void load(const std::vector<Draw>& draws)
    {
        state.program_folder = folder.path();
        folder.writeLines(QStringLiteral("data/data_ssq.txt"), numberDrawLines(draws));
        loaddata(state, QStringLiteral("99999"));
    }
    static int total(const PairTable& t)
    {
        int sum = 0;
        for (const auto& row : t)
            for (int v : row) sum += v;
        return sum;
    }
    QString drawNo(int d) const { return state.drawNumberText(d); }
    TempProgramFolder folder;
    SharedState state;
};

TEST_F(GenerateRestrainTest, SameDrawPairsCountFifteenADraw)
{
    load(rotatingDraws(40));
    const PairTable t = sameDrawPairs(state, 5, 24);
    EXPECT_EQ(total(t), 15 * 20);
    for (int a = 0; a <= 33; ++a)
        for (int b = 0; b <= a; ++b) EXPECT_EQ(t[size_t(a)][size_t(b)], 0) << a << "," << b;
    const PairTable empty = sameDrawPairs(state, 24, 5);
    EXPECT_EQ(total(empty), 0);
    const PairLists lists = pairLists(empty);
    EXPECT_EQ(lists.restrain.split(u' ', Qt::SkipEmptyParts).size(), 528);
    EXPECT_TRUE(lists.generate.isEmpty());
    EXPECT_TRUE(lists.line().startsWith(QStringLiteral(" 相克号码： 1-2 1-3 ")));
    EXPECT_TRUE(lists.line().endsWith(QStringLiteral("32-33  相生号码： ")));
}

TEST_F(GenerateRestrainTest, WindowCountsUpToTheEndOfTheAnalysisWindow)
{
    load(rotatingDraws(40, {33}));
    state.last_draw_index = 30;
    Form5 w(state);
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("罗盘生克"));
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(w.range_from(), 1);
    EXPECT_EQ(w.range_to(), 30);
    EXPECT_EQ(total(w.same_draw_pairs()), 15 * 30);
    EXPECT_EQ(total(w.next_draw_counts()), 6 * 29);  // the newest pair is (29, 30)
    auto* next = w.findChild<FlexGrid*>(QStringLiteral("MSFlexGrid1"));
    EXPECT_EQ(next->TextMatrix(0, 0), QStringLiteral("号码"));
    EXPECT_EQ(next->TextMatrix(33, 1), QString());  // 33 never stands before another number
    for (int n : drawReds(state, 30)) EXPECT_EQ(next->CellBackColor(n, 0), rgb(255, 100, 100));
    EXPECT_TRUE(next->isVisible());
    EXPECT_FALSE(w.findChild<FlexGrid*>(QStringLiteral("MSFlexGrid2"))->isVisible());
    EXPECT_EQ(w.findChild<QComboBox*>(QStringLiteral("Combo2"))->currentText(), drawNo(30));
    EXPECT_TRUE(w.findChild<QLabel*>(QStringLiteral("Label2"))->text().startsWith(QStringLiteral("使用说明：'罗盘生克'")));

    // The same draw in both boxes: a range of that one draw.
    QTest::mouseClick(w.findChild<QRadioButton*>(QStringLiteral("Option2")), Qt::LeftButton);
    w.findChild<QComboBox*>(QStringLiteral("Combo1"))->setCurrentText(drawNo(12));
    w.findChild<QComboBox*>(QStringLiteral("Combo2"))->setCurrentText(drawNo(12));
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("查询")), Qt::LeftButton);
    EXPECT_EQ(w.range_from(), 12);
    EXPECT_EQ(w.range_to(), 12);
    EXPECT_EQ(total(w.same_draw_pairs()), 15);
    // A box that names no draw keeps its bound; a start after the end lists every pair as restrain.
    w.findChild<QComboBox*>(QStringLiteral("Combo1"))->setCurrentText(drawNo(20));
    w.findChild<QComboBox*>(QStringLiteral("Combo2"))->setCurrentText(QStringLiteral("abc"));
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("查询")), Qt::LeftButton);
    EXPECT_EQ(w.range_to(), 12);
    const QString line = w.findChild<QLabel*>(QStringLiteral("Label1"))->text();
    EXPECT_EQ(line.section(QStringLiteral(" 相生号码： "), 0, 0).split(u' ', Qt::SkipEmptyParts).size(), 1 + 528);
    EXPECT_TRUE(line.endsWith(QStringLiteral(" 相生号码： ")));
    EXPECT_TRUE(w.findChild<FlexGrid*>(QStringLiteral("MSFlexGrid2"))->isVisible());
    // The focus stop that shows the pairs is heard with them: its name says what it is, its
    // description holds the pairs shown.
    QAccessibleInterface* pairs = QAccessible::queryAccessibleInterface(w.findChild<QScrollArea*>(QStringLiteral("Label1_scroll")));
    ASSERT_NE(pairs, nullptr);
    EXPECT_EQ(pairs->text(QAccessible::Name), QStringLiteral("相生相克号码"));
    EXPECT_EQ(pairs->text(QAccessible::Description), line);
}

}  // namespace
}  // namespace xylp::test
