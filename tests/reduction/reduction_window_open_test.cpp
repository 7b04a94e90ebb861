#include "core/main_window_fixture.h"
#include "reduction/ui/reduction_window.h"

#include <QAbstractButton>
#include <QPushButton>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

TEST_F(MainWindowTest, ToolbarButtonOpensTheReductionWindowOnce)
{
    load();
    QAbstractButton* open = form->commandButton(QStringLiteral("罗盘组号"));
    ASSERT_TRUE(open);
    EXPECT_TRUE(open->isEnabled());
    open->click();
    auto* w = qobject_cast<Form33*>(form->windows().find(QStringLiteral("Form33")));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("罗盘缩水--第")));
    open->click();
    EXPECT_EQ(form->windows().find(QStringLiteral("Form33")), w);
    // Trend buttons of chart windows that are not built yet rest.
    EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("走势_0"))->isEnabled());
}

}  // namespace
}  // namespace xylp::test
