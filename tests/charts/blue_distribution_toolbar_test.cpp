// The main window's toolbar button "蓝球分布图" opens the blue distribution window.
#include "charts/distribution/ui/blue_distribution_window.h"
#include "core/main_window_fixture.h"

#include <QAbstractButton>

namespace xylp::test {
namespace {

// Clicks the toolbar command twice and looks the window up by class name after each click. The
// first lookup must give a visible Form11 with the chart's caption, the second the same pointer,
// so a repeat click reuses the open window.
TEST_F(MainWindowTest, TheBlueDistributionButtonOpensTheBlueDistributionWindowOnce)
{
    load();
    QAbstractButton* b = form->commandButton(QStringLiteral("蓝球分布图"));
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->isEnabled());
    b->click();
    auto* w = qobject_cast<Form11*>(form->windows().find(QStringLiteral("Form11")));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("蓝球号码分布图--第")));
    b->click();
    EXPECT_EQ(form->windows().find(QStringLiteral("Form11")), w);
}

}  // namespace
}  // namespace xylp::test
