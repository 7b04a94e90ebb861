// The omission, remainder and sum windows on the smallest histories: every tab, move and class
// button works without a draw to chart.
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
    // Opens W, visits every tab and presses every move button and the check box on each.
    template <class W>
    void exercise(int tabs)
    {
        auto w = open<W>();
        for (int tab = 1; tab <= tabs; ++tab) {
            SCOPED_TRACE(tab);
            clickTab(*w, tab);
            for (const char* b : {"left", "right", "up", "down", "left", "left"}) click(*w, b);
            if (auto* box = w->template findChild<QCheckBox*>(QStringLiteral("显示号码"))) box->click();
        }
        for (const char* b : {"查询", "遗漏层次混合分析", "查询遗漏中奖"}) {
            if (auto* button = w->template findChild<QPushButton*>(QString::fromUtf8(b))) button->click();
        }
    }
};

TEST_F(AttributeWindowEdgeTest, NoDraw)
{
    load({});
    exercise<form4>(8);
    exercise<Form17>(10);
    exercise<Form21>(4);
}

TEST_F(AttributeWindowEdgeTest, OneDraw)
{
    load(drawLines({{1, 2, 3, 4, 5, 6}}));
    exercise<form4>(8);
    exercise<Form17>(10);
    exercise<Form21>(4);
}

TEST_F(AttributeWindowEdgeTest, TwoDrawsAndAWindowEndingEarly)
{
    load(drawLines(rotatingDraws(14, 5, 7)));
    state.last_draw_index = 2;
    exercise<form4>(8);
    exercise<Form17>(10);
    exercise<Form21>(4);
}

}  // namespace
}  // namespace xylp::test
