// The main window's toolbar button "AC值" opens the AC value window.
#include "charts/attributes1/ui/ac_value_window.h"
#include "core/main_window_fixture.h"

#include <QAbstractButton>

namespace xylp::test {
namespace {

// Clicks the toolbar's AC button twice and looks the window up by its name after each click.
TEST_F(MainWindowTest, TheAcButtonOpensTheAcValueWindowOnce)
{
    load();
    QAbstractButton* ac = form->commandButton(QStringLiteral("AC值分析"));
    ASSERT_TRUE(ac);
    EXPECT_TRUE(ac->isEnabled());
    EXPECT_EQ(ac->toolTip(), QString());
    ac->click();
    // qobject_cast gives null for another class, so the ASSERT also checks the type.
    auto* w = qobject_cast<Form6*>(form->windows().find(QStringLiteral("Form6")));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("AC值分析--第")));
    ac->click();
    // The same pointer means the second click reused the window.
    EXPECT_EQ(form->windows().find(QStringLiteral("Form6")), w);
}

}  // namespace
}  // namespace xylp::test
