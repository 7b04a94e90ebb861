// The main window with the data-management window: the load reads the draw history through Form19,
// the toolbar shows it, and its choice of the newest draw holds for the main window's caption and
// for a chart window opened afterwards.
#include "charts/attributes1/ui/ac_value_window.h"
#include "core/main_window_fixture.h"
#include "core/ui/data_window.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>

namespace xylp {
namespace {

using test::MainWindowTest;

TEST_F(MainWindowTest, TheLoadReadsTheHistoryThroughTheDataWindow)
{
    const QStringList lines = test::sampleDrawLines(500);
    folder.writeLines(QStringLiteral("data/data_ssq.txt"), lines);
    load();
    ASSERT_TRUE(loaded);
    auto* data = qobject_cast<Form19*>(form->windows().find(QStringLiteral("Form19")));
    ASSERT_TRUE(data);
    EXPECT_FALSE(data->isVisible());
    EXPECT_EQ(state.draw_count, 499);
    EXPECT_EQ(data->Combo2->count(), 499);

    // The 10th-newest draw becomes the end of the analysis window; both captions follow.
    QTest::keyClick(data->Combo2, Qt::Key_End);
    for (int i = 0; i < 9; ++i) QTest::keyClick(data->Combo2, Qt::Key_Up);
    const QString chosen = lines[lines.size() - 10].left(7);
    EXPECT_EQ(state.last_draw_index, 490);
    EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral("第") + chosen + QStringLiteral("期(总第499期)")));

    // The toolbar shows the same window without loading again.
    QAbstractButton* button = form->commandButton(QStringLiteral("数据管理"));
    ASSERT_TRUE(button->isEnabled());
    button->click();
    EXPECT_EQ(form->windows().find(QStringLiteral("Form19")), data);
    EXPECT_TRUE(data->isVisible());
    EXPECT_EQ(state.last_draw_index, 490);

    // A chart window opened now ends at the chosen draw.
    Form6 chart(state);
    EXPECT_TRUE(chart.windowTitle().startsWith(QStringLiteral("AC值分析--第") + chosen + QStringLiteral("期(总第499期)")));
    EXPECT_EQ(chart.findChild<QComboBox*>(QStringLiteral("Combo2"))->currentText(), chosen);
    EXPECT_EQ(chart.findChild<QComboBox*>(QStringLiteral("Combo2"))->count(), 490);
}

}  // namespace
}  // namespace xylp
