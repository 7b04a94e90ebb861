// The main window's toolbar button "分布图" opens the number distribution window.
#include "charts/distribution/ui/number_distribution_window.h"
#include "core/main_window_fixture.h"

#include <QAbstractButton>

namespace xylp::test {
namespace {

TEST_F(MainWindowTest, TheDistributionButtonOpensTheNumberDistributionWindowOnce)
{
    load();
    QAbstractButton* b = form->commandButton(QStringLiteral("点状图"));
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->isEnabled());
    b->click();
    // The cast gives null both when no window is registered under this name and when it is of
    // another type, so the assertion below covers both.
    auto* w = qobject_cast<Form27*>(form->windows().find(QStringLiteral("Form27")));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("号码分布图--第")));
    // A second click must leave the same object registered: the pointer comparison would fail if
    // another window had replaced it.
    b->click();
    EXPECT_EQ(form->windows().find(QStringLiteral("Form27")), w);
}

}  // namespace
}  // namespace xylp::test
