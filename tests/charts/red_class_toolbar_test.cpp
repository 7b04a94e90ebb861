// The main window's toolbar buttons "奇偶", "质合" and "大小" open their chart windows, once each.
#include "charts/attributes1/ui/big_small_window.h"
#include "charts/attributes1/ui/odd_even_window.h"
#include "charts/attributes1/ui/prime_composite_window.h"
#include "core/main_window_fixture.h"

#include <QAbstractButton>

namespace xylp::test {
namespace {

TEST_F(MainWindowTest, TheRedClassButtonsOpenTheirWindowsOnce)
{
    load();
    // The command name need not match the window's title: "质数" opens Form10, titled 质合分析. Just the
    // start of the title is given, because the text after 第 depends on the loaded draws.
    const struct {
        const char* command;
        const char* window;
        const char* caption;
    } buttons[] = {
        {"奇偶分析", "Form18", "奇偶分析--第"},
        {"质数", "Form10", "质合分析--第"},
        {"大小号分析", "Form26", "大小号分析--第"},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.command);
        QAbstractButton* button = form->commandButton(QString::fromUtf8(b.command));
        ASSERT_TRUE(button);
        EXPECT_TRUE(button->isEnabled());
        button->click();
        QWidget* w = form->windows().find(QString::fromUtf8(b.window));
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->objectName(), QString::fromUtf8(b.window));
        EXPECT_TRUE(w->windowTitle().startsWith(QString::fromUtf8(b.caption)));
        button->click();
        // The same pointer after the second click shows that the open window was reused and not
        // replaced by a new one.
        EXPECT_EQ(form->windows().find(QString::fromUtf8(b.window)), w);
    }
    // The lookups above go by object name, which any widget could carry, so the casts check the
    // actual window classes.
    EXPECT_TRUE(qobject_cast<Form18*>(form->windows().find(QStringLiteral("Form18"))));
    EXPECT_TRUE(qobject_cast<Form10*>(form->windows().find(QStringLiteral("Form10"))));
    EXPECT_TRUE(qobject_cast<Form26*>(form->windows().find(QStringLiteral("Form26"))));
}

}  // namespace
}  // namespace xylp::test
