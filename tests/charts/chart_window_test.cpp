// The chart-window base class on its own: a window that supplies only its series gets the frame's
// default members (next-draw side table on tab 2, the query's share table, keys, closing), and the
// shared members txzs and xb1 work in any window.
#include "chart_history.h"
#include "charts/template/ui/chart_window.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/picture_box.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace xylp {
namespace {

// The count of odd reds of each draw, with every key hook counted.
class OddCountWindow : public ChartWindow {
public:
    explicit OddCountWindow(SharedState& s) : ChartWindow(s, setup(), nullptr) { load(); }
    std::map<QString, int> keys;
    using ChartWindow::txzs;
    using ChartWindow::xb1;

protected:
    static ChartWindowSpec setup()
    {
        ChartWindowSpec sp;
        sp.title = QStringLiteral("奇数");
        sp.tabs = {QStringLiteral("数据列表"), QStringLiteral("线性走势"), QStringLiteral("分布图")};
        sp.lastValue = 6;
        return sp;
    }
    void compute() override
    {
        attribute_values_.assign(size_t(state_.draw_count) + 1, 0);
        for (int d = 1; d <= state_.last_draw_index; ++d)
            for (int p = 1; p <= 6; ++p) attribute_values_[size_t(d)] += state_.red(d, p) % 2;
    }
    void keyW() override { ++keys[QStringLiteral("W")]; }
    void keyS() override { ++keys[QStringLiteral("S")]; }
    void up() override { ++keys[QStringLiteral("up")]; }
    void down() override { ++keys[QStringLiteral("down")]; }
};

class ChartWindowTest : public ::testing::Test {
protected:
    ChartWindowTest()
    {
        // Odd counts 3 3 4 3 3 5 3 3.
        test::loadHistory(state, folder,
                          test::drawLines({{1, 3, 5, 8, 10, 12}, {2, 4, 6, 7, 9, 11}, {1, 3, 5, 7, 10, 12}, {1, 2, 3, 4, 5, 6},
                                           {7, 8, 9, 10, 11, 12}, {1, 3, 5, 7, 9, 12}, {13, 14, 15, 16, 17, 18},
                                           {19, 20, 21, 22, 23, 24}}));
    }
    test::TempProgramFolder folder;
    SharedState state;
};

TEST_F(ChartWindowTest, DefaultMembersServeAWindowThatOnlyComputesItsSeries)
{
    OddCountWindow w(state);
    w.show();
    EXPECT_EQ(w.attribute_values(), (Series{0, 3, 3, 4, 3, 3, 5, 3, 3}));
    EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("奇数分析--第2010008期(总第8期)")));
    auto* dist = w.findChild<FlexGrid*>(QStringLiteral("MSFlexGrid3"));
    EXPECT_EQ(dist->Cols(), 8);  // values 0..6
    auto* side = w.findChild<FlexGrid*>(QStringLiteral("MSFlexGrid2"));

    w.findChild<QTabBar*>(QStringLiteral("TabStrip1"))->setCurrentIndex(1);
    // The last two values 3, 3 came before at draws 1-2 (then 4), 4-5 (then 5): rows n = 0..5.
    ASSERT_EQ(side->Rows(), 7);
    EXPECT_EQ(side->TextMatrix(0, 0), QStringLiteral("奇数种类"));
    EXPECT_EQ(side->TextMatrix(5, 0), QStringLiteral(" 3 3 4"));
    EXPECT_EQ(side->TextMatrix(5, 1), QStringLiteral("1"));
    EXPECT_EQ(side->TextMatrix(6, 1), QStringLiteral("1"));
    EXPECT_EQ(side->TextMatrix(1, 1), QString());
    EXPECT_TRUE(w.lastConditionError().isEmpty());  // no condition: nothing written, nothing failed

    // The query: the draws with 3 odd reds (the newest excepted) are followed by 3, 4, 3, 5, 3.
    w.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("3"));
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("查询")), Qt::LeftButton);
    EXPECT_EQ(w.next_values(), (std::vector<int>{3, 4, 3, 5, 3}));
    EXPECT_EQ(side->TextMatrix(0, 2), QStringLiteral("次数"));
    EXPECT_EQ(side->TextMatrix(0, 3), QStringLiteral("百分比"));
    EXPECT_EQ(side->TextMatrix(1, 1), QStringLiteral("3"));
    EXPECT_EQ(side->TextMatrix(1, 3), QStringLiteral(" 60%"));

    // match_latest looks for the newest value of the series it is given, whatever Text1 holds.
    w.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("5"));
    w.match_latest(Series{0, 1, 2, 1, 1, 2, 1, 2, 1});
    EXPECT_EQ(w.query_rows(), (std::vector<int>{1, 3, 4, 6}));
    EXPECT_EQ(w.next_values(), (std::vector<int>{2, 1, 2, 2}));
}

TEST_F(ChartWindowTest, EveryBoundKeyReachesItsHookOnceWhateverHasTheFocus)
{
    OddCountWindow w(state);
    w.show();
    auto* text = w.findChild<QLineEdit*>(QStringLiteral("Text1"));
    text->setFocus();
    for (auto key : {Qt::Key_W, Qt::Key_S, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_X}) QTest::keyClick(text, key);
    auto* list = w.findChild<FlexGrid*>(QStringLiteral("MSFlexGrid1"));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_W);
    EXPECT_EQ(w.keys, (std::map<QString, int>{{"W", 2}, {"S", 1}, {"up", 1}, {"down", 1}}));
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("up")), Qt::LeftButton);
    EXPECT_EQ(w.keys[QStringLiteral("up")], 2);
}

// The window's letter keys are plain keys (the shift state is not looked at): a letter with Ctrl,
// Alt or Meta is the focused control's chord (Ctrl+A selects the query box's text), never the
// window's key, wherever the focus is.
TEST_F(ChartWindowTest, LetterChordsAreNeverTheWindowsKeys)
{
    OddCountWindow w(state);
    w.show();
    auto* text = w.findChild<QLineEdit*>(QStringLiteral("Text1"));
    auto* list = w.findChild<FlexGrid*>(QStringLiteral("MSFlexGrid1"));
    const struct {
        Qt::KeyboardModifiers modifiers;
        int acts;  // W's hook runs this many times for the key
    } chords[] = {
        {Qt::NoModifier, 1},
        {Qt::ShiftModifier, 1},
        {Qt::ControlModifier, 0},
        {Qt::AltModifier, 0},
        {Qt::MetaModifier, 0},
        {Qt::ControlModifier | Qt::ShiftModifier, 0},
    };
    for (QWidget* focus : {static_cast<QWidget*>(text), static_cast<QWidget*>(list)}) {
        for (const auto& c : chords) {
            SCOPED_TRACE(focus->objectName().toStdString() + " modifiers " + std::to_string(c.modifiers.toInt()));
            focus->setFocus();
            w.keys.clear();
            QTest::keyClick(focus, Qt::Key_W, c.modifiers);
            QTest::keyClick(focus, Qt::Key_S, c.modifiers);
            EXPECT_EQ(w.keys[QStringLiteral("W")], c.acts);
            EXPECT_EQ(w.keys[QStringLiteral("S")], c.acts);
        }
    }
    text->setText(QStringLiteral("12"));
    text->setFocus();
    text->deselect();
    QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(text->selectedText(), QStringLiteral("12"));
}

TEST_F(ChartWindowTest, RangeCountChartAndCombinationTable)
{
    OddCountWindow w(state);
    w.show();
    w.txzs(1, 6);  // reds 1..6 per draw: 3 3 3 6 0 3 0 0
    EXPECT_EQ(state.chart_max_value, 6);
    EXPECT_EQ(state.chart_min_value, 0);
    auto* pic = w.findChild<PictureBox*>(QStringLiteral("Picture1"));
    EXPECT_EQ(pic->toPixel(10, 6.03), QPoint(0, 0));
    EXPECT_DOUBLE_EQ(state.chart_x_cursor, 10 + 7 * state.chart_x_step);
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Label3_3"))->text(), QStringLiteral("6"));

    CountCube cube{};
    cube[3][2][1] = 5;
    w.xb1(cube);
    auto* side = w.findChild<FlexGrid*>(QStringLiteral("MSFlexGrid2"));
    ASSERT_EQ(side->Rows(), 3);
    EXPECT_EQ(side->TextMatrix(1, 0), QStringLiteral("321"));
    EXPECT_EQ(side->TextMatrix(1, 1), QStringLiteral("5"));
    EXPECT_EQ(side->TextMatrix(2, 0), QString());
}

TEST_F(ChartWindowTest, CloseToMainClosesTheWindowAndShowsTheMainWindow)
{
    QWidget main;
    main.setObjectName(QStringLiteral("Form1"));
    OddCountWindow w(state);
    w.show();
    QSignalSpy closed(&w, &ChartWindow::closedToMain);
    w.close_to_main();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(closed.count(), 1);
}

}  // namespace
}  // namespace xylp
