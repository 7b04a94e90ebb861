// Form20 offscreen: the three blue grids, their counters and hit colours, their row counts, and
// the options that switch them.
#include "chart_window_fixture.h"
#include "charts/attributes2/ui/blue_residue_window.h"

#include <QRadioButton>

namespace xylp::test {
namespace {

// Blues 2, 5, 2, 16, 9 (draw lines with a blue of their own).
QStringList blueLines(const std::vector<int>& b)
{
    QStringList lines;
    // Index i becomes draw number i + 1 padded to three digits, so the first blue, 2, gives
    // "2010001 01 02 03 04 05 06 02". The reds are the same in each line because only the blue
    // matters here.
    for (size_t i = 0; i < b.size(); ++i)
        lines << QStringLiteral("2010%1 01 02 03 04 05 06 %2").arg(i + 1, 3, 10, QLatin1Char('0')).arg(twoDigit(b[i]));
    return lines;
}

class BlueResidueTest : public ChartWindowFixture {
protected:
    static int column(const FlexGrid& g, const char* header)
    {
        // The number columns are not in ascending order (03 is column 8, 01 is column 14), so
        // tests find them by header. The search skips the draw number, blue and weekday columns;
        // -1 means no such header.
        for (int c = 3; c < g.Cols(); ++c)
            if (g.TextMatrix(0, c) == QString::fromUtf8(header)) return c;
        return -1;
    }
};

TEST_F(BlueResidueTest, GridsCountRowsSinceEachNumberCame)
{
    load(blueLines({2, 5, 2, 16, 9}));
    Form20 w(state);
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("蓝球分析"));
    FlexGrid& g = *grid(w, "MSFlexGrid1");
    ASSERT_EQ(g.Cols(), 19);
    ASSERT_EQ(g.Rows(), 6);
    EXPECT_EQ(row(g, 0).mid(0, 5), (QStringList{"期数", "蓝球", "星期天", "02", "05"}));
    EXPECT_EQ(g.TextMatrix(0, 8), "03");
    EXPECT_EQ(g.TextMatrix(0, 14), "01");
    const int c2 = column(g, "02"), c1 = column(g, "01"), c16 = column(g, "16");
    // The weekday cell is expected to be empty; blueLines() puts no date in its lines.
    EXPECT_EQ(row(g, 1).mid(0, 3), (QStringList{"2010001", "2", ""}));
    EXPECT_EQ(g.TextMatrix(1, c2), "2");
    EXPECT_EQ(g.CellBackColor(1, c2), rgb(255, 0, 0));
    EXPECT_EQ(g.CellForeColor(1, c2), rgb(255, 255, 255));
    EXPECT_EQ(g.TextMatrix(2, c2), "1");  // the row under a hit
    // Draw 3 hits 02 again, so this 2 is the number itself and not a count of two rows.
    EXPECT_EQ(g.TextMatrix(3, c2), "2");
    // 01 never comes in the five draws, so its count equals the row number.
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(g.TextMatrix(r, c1), QString::number(r));
    EXPECT_EQ(g.CellBackColor(2, c1), rgb(210, 255, 255));
    EXPECT_EQ(g.CellForeColor(2, c1), rgb(200, 200, 200));
    EXPECT_EQ(g.CellBackColor(4, c16), rgb(0, 0, 255));
    for (const char* name : {"MSFlexGrid1", "MSFlexGrid2", "MSFlexGrid3"}) {
        FlexGrid& each = *grid(w, name);
        for (int r = 1; r <= 5; ++r) {
            int hits = 0;
            // Comparing texts is enough because no running count equals the blue of its row: in
            // row 3 the blue is 2, while the misses show 1 (for 05) or 3.
            for (int c = 3; c < 19; ++c) hits += each.TextMatrix(r, c) == each.TextMatrix(r, 1);
            EXPECT_EQ(hits, 1) << name << " row " << r;
            EXPECT_FALSE(each.CellFontBold(r, 3));
        }
    }
    FlexGrid& mod5 = *grid(w, "MSFlexGrid3");
    EXPECT_EQ(mod5.CellBackColor(5, column(mod5, "09")), rgb(255, 255, 0));
    EXPECT_EQ(mod5.CellForeColor(5, column(mod5, "09")), rgb(0, 0, 0));
    EXPECT_EQ(mod5.CellBackColor(5, column(mod5, "01")), rgb(255, 255, 200));
}

TEST_F(BlueResidueTest, RowCountsFollowTheAnalysisWindow)
{
    load(blueLines({2, 5, 2, 16, 9}));
    state.last_draw_index = 3;
    Form20 w(state);
    EXPECT_EQ(grid(w, "MSFlexGrid1")->Rows(), 4);
    EXPECT_EQ(grid(w, "MSFlexGrid3")->Rows(), 4);
    FlexGrid& mod3 = *grid(w, "MSFlexGrid2");
    // This grid keeps a row for each of the five loaded draws, while the other two stop at
    // last_draw_index; its rows 4 and 5 stay blank.
    ASSERT_EQ(mod3.Rows(), 6);
    for (int r = 4; r <= 5; ++r)
        for (int c = 0; c < 19; ++c) EXPECT_EQ(mod3.TextMatrix(r, c), "");
}

TEST_F(BlueResidueTest, OptionsShowOneGrid)
{
    load(blueLines({2, 5}));
    Form20 w(state);
    w.show();
    EXPECT_TRUE(grid(w, "MSFlexGrid1")->isVisible());
    EXPECT_FALSE(grid(w, "MSFlexGrid2")->isVisible());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(child<QRadioButton>(w, QStringLiteral("Option1_%1").arg(i))->isChecked());
    // The third grid is chosen first, so the next click has to hide that one too and not just the
    // grid shown at the start.
    QTest::mouseClick(child<QRadioButton>(w, QStringLiteral("Option1_2")), Qt::LeftButton);
    QTest::mouseClick(child<QRadioButton>(w, QStringLiteral("Option1_1")), Qt::LeftButton);
    EXPECT_FALSE(grid(w, "MSFlexGrid1")->isVisible());
    EXPECT_TRUE(grid(w, "MSFlexGrid2")->isVisible());
    EXPECT_FALSE(grid(w, "MSFlexGrid3")->isVisible());
}


}  // namespace
}  // namespace xylp::test
