/*
 * Clicks the pick buttons of the reduction window and the button of the combination window, then
 * compares what the controls show with a direct call of the same pick or analysis function. Both
 * sides read one state, so the expected values follow the fixture's data.
 */
#include "reduction/combination_analysis.h"
#include "reduction/number_picks.h"
#include "reduction/ui/combination_window.h"
#include "reduction_window_fixture.h"

#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

std::vector<int> tickedOf(const Form33& w, bool red)
{
    std::vector<int> out;
    // Numbers start at 1; an unticked red is an empty value, an unticked blue is 0.
    for (int n = 1; n <= (red ? 33 : 16); ++n)
        if (red ? !w.red_selection[size_t(n)].isEmpty() : w.blue_selection[size_t(n)] != 0) out.push_back(n);
    return out;
}

TEST(ReductionWindowPicks, ButtonsClearTheirPadAndTickWhatThePickReturns)
{
    WindowFixture f;
    // A tick left from before: unless the pick itself holds 33, it would show as an extra number
    // if the pad were not cleared.
    f.tickRed(33);
    f.click(QStringLiteral("基本号码智能选号"));
    const std::vector<int> smart = smartRedPick(f.state);
    EXPECT_EQ(tickedOf(*f.w, true), smart);
    EXPECT_EQ(f.w->red_count, int(smart.size()));
    EXPECT_EQ(f.child<QGroupBox>(QStringLiteral("Frame7_0"))->title(), QStringLiteral("%1个").arg(smart.size()));

    f.click(QStringLiteral("Command5"));
    EXPECT_EQ(tickedOf(*f.w, false), smartBluePick(f.state));

    // Copied before the clicks, and drawn from in their order, red then blue, so both sides get
    // the same numbers.
    ProgramRandom copy = f.state.random;
    f.click(QStringLiteral("机选"));
    EXPECT_EQ(tickedOf(*f.w, true), randomRedPick(copy));
    f.click(QStringLiteral("Command4"));
    EXPECT_EQ(tickedOf(*f.w, false), randomBluePick(copy));
    EXPECT_EQ(f.child<QGroupBox>(QStringLiteral("Frame15"))->title(), QStringLiteral("%1个").arg(f.w->blue_count));
}

TEST(CombinationWindow, AnalysesTheChosenSize)
{
    WindowFixture f;
    Form8 w(f.state);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("组合分析"));
    auto* list = w.findChild<QListWidget*>(QStringLiteral("List1"));
    EXPECT_TRUE(w.findChild<QRadioButton*>(QStringLiteral("四码"))->isChecked());
    w.findChild<QRadioButton*>(QStringLiteral("两码"))->setChecked(true);
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("分析组合")), Qt::LeftButton);
    const QStringList expected = combinationAnalysis(f.state, 2);
    ASSERT_EQ(list->count(), expected.size());
    for (int i = 0; i < list->count(); ++i) EXPECT_EQ(list->item(i)->text(), expected[i]);
    // A second run replaces the list rather than adding to it.
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("分析组合")), Qt::LeftButton);
    EXPECT_EQ(list->count(), expected.size());
}

}  // namespace
}  // namespace xylp::test
