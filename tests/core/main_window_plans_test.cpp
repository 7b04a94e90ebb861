// The plan area inside the main window: the load shows the first slot's plan from the shipped
// library and history, and the ten-second timer refreshes once after the start and then only when
// a newer draw has appeared.
#include "core/plan_fixture.h"
#include "core/main_window_fixture.h"
#include "core/ui/plan_area.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

namespace xylp {
namespace {

using test::MainWindowTest;

TEST_F(MainWindowTest, LoadShowsThePlanOfTheFirstSlot)
{
    Form1& w = load();
    ASSERT_TRUE(loaded);
    auto* plans = w.findChild<PlanArea*>(QStringLiteral("plans"));
    ASSERT_NE(plans, nullptr);
    EXPECT_EQ(w.SSTab1->count(), 13);
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    auto* text = w.findChild<QPlainTextEdit*>(QStringLiteral("Text4_0"));
    ASSERT_NE(text, nullptr);
    const QString plan = text->toPlainText();
    EXPECT_TRUE(plan.contains(QStringLiteral("期红球  公式:1号"))) << plan.toStdString();
    EXPECT_TRUE(plan.contains(QStringLiteral("共生成"))) << plan.toStdString();
    EXPECT_GT(state.Gs_Gs, 100);
    EXPECT_EQ(w.Timer3->interval(), 10000);
    EXPECT_TRUE(w.Timer3->isActive());
    EXPECT_TRUE(boxes.shown().empty()) << boxes.texts().join(u'\n').toStdString();
}

TEST_F(MainWindowTest, PlanTimerRefreshesOnceThenForNewerDraws)
{
    Form1& w = load();
    auto* text = w.findChild<QPlainTextEdit*>(QStringLiteral("Text4_0"));
    ASSERT_NE(text, nullptr);
    text->clear();
    w.Timer3_Timer();  // the first tick after the start
    EXPECT_FALSE(text->toPlainText().isEmpty());
    text->clear();
    w.Timer3_Timer();
    EXPECT_TRUE(text->toPlainText().isEmpty());

    // A newer draw appears in the draw table.
    const int next = state.last_draw_index + 1;
    const QString number = QString::number(state.draw_table.value(0, state.last_draw_index) + 1, 'f', 0);
    QStringList lines;
    for (int d = 1; d < next; ++d) {
        QStringList fields;
        for (int f = 0; f < 8; ++f) fields << state.draw_table.text(f, d);
        lines << fields.join(u' ');
    }
    lines << number + QStringLiteral(" 01 02 03 04 05 06 07");
    test::loadDraws(state, lines);
    w.Timer3_Timer();
    EXPECT_FALSE(text->toPlainText().isEmpty());
}

TEST_F(MainWindowTest, RandomFormulasTakeTheWorkbenchShape)
{
    Form1& w = load();
    auto* count = w.findChild<QLineEdit*>(QStringLiteral("Text18"));
    auto* generate = w.findChild<QPushButton*>(QStringLiteral("Command15"));
    auto* list = w.findChild<QListWidget*>(QStringLiteral("List3"));
    ASSERT_TRUE(count && generate && list);
    count->setText(QStringLiteral("20"));
    // Without the workbench: its first shape, "公式形2", whose formulas always join texts.
    generate->click();
    ASSERT_EQ(list->count(), 20);
    for (int i = 0; i < list->count(); ++i) EXPECT_TRUE(list->item(i)->text().contains(u'&'));
    // With "公式形5" chosen on the workbench: a term, an operator and a number.
    QWidget* workbench = w.windows().show(QStringLiteral("Form22"));
    ASSERT_NE(workbench, nullptr);
    auto* shape5 = workbench->findChild<QRadioButton*>(QStringLiteral("Option3_7"));
    ASSERT_NE(shape5, nullptr);
    shape5->click();
    generate->click();
    ASSERT_EQ(list->count(), 20);
    for (int i = 0; i < list->count(); ++i) EXPECT_FALSE(list->item(i)->text().contains(u'&'));
    EXPECT_EQ(state.random_formula_count, 20);
}

}  // namespace
}  // namespace xylp
