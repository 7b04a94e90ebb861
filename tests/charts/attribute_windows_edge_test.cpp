// The omission, remainder and sum windows on the smallest histories: every tab, move and class
// button works without a draw to chart, and afterwards each window still lists exactly the draws of
// the analysis window, the first of them without an omission (no draw before it).
#include "attribute_chart_support.h"
#include "chart_window_fixture.h"
#include "charts/attributes2/ui/omission_window.h"
#include "charts/attributes2/ui/remainder_window.h"
#include "charts/attributes2/ui/sum_window.h"

#include <QCheckBox>

namespace xylp::test {
namespace {

class AttributeWindowEdgeTest : public ChartWindowFixture {
protected:
    // Opens W, visits every tab and presses every move button and the window's other buttons and
    // check box on each, then checks its data list `list`: a header and one row per draw of the
    // analysis window, each naming its draw and its numbers.
    template <class W>
    std::unique_ptr<W> exercise(int tabs, const char* list, const std::vector<const char*>& buttons, bool numbersBox)
    {
        auto w = open<W>();
        for (int tab = 1; tab <= tabs; ++tab) {
            SCOPED_TRACE(tab);
            clickTab(*w, tab);
            for (const char* b : {"left", "right", "up", "down", "left", "left"}) click(*w, b);
            if (numbersBox) child<QCheckBox>(*w, QStringLiteral("显示号码"))->click();
        }
        for (const char* b : buttons) click(*w, b);
        EXPECT_TRUE(w->windowTitle().contains(QStringLiteral("(总第%1期)").arg(state.draw_count)))
            << w->windowTitle().toStdString();
        FlexGrid* g = grid(*w, list);
        const int draws = std::max(state.last_draw_index - state.first_draw_index + 1, 0);
        EXPECT_EQ(g->Rows(), 1 + draws);
        for (int r = 1; r <= draws && r < g->Rows(); ++r) {
            const int d = state.first_draw_index + r - 1;
            EXPECT_EQ(g->TextMatrix(r, 0), state.drawNumberText(d)) << r;
            EXPECT_EQ(g->TextMatrix(r, 1), state.draw_number_strings[size_t(d)]) << r;
        }
        return w;
    }
    void exerciseAll()
    {
        {
            auto omission = exercise<form4>(8, "MSFlexGrid2", {"查询", "遗漏层次混合分析", "查询遗漏中奖"}, true);
            // The first draw of the window has no omission sum, text, class count or distinct count.
            if (state.last_draw_index >= 1) {
                EXPECT_EQ(row(*grid(*omission, "MSFlexGrid2"), 1).mid(2), (QStringList{"", "", ""}));
            }
        }
        exercise<Form17>(10, "MSFlexGrid1", {}, true);  // no query bar
        exercise<Form21>(4, "MSFlexGrid1", {"查询"}, false);
    }
};

TEST_F(AttributeWindowEdgeTest, NoDraw)
{
    load({});
    exerciseAll();
}

TEST_F(AttributeWindowEdgeTest, OneDraw)
{
    load(drawLines({{1, 2, 3, 4, 5, 6}}));
    exerciseAll();
}

TEST_F(AttributeWindowEdgeTest, TwoDrawsAndAWindowEndingEarly)
{
    load(drawLines(rotatingDraws(14, 5, 7)));
    state.last_draw_index = 2;
    exerciseAll();
}

}  // namespace
}  // namespace xylp::test
