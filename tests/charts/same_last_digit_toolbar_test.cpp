// The main window's toolbar button "尾数" opens the same-last-digit window.
#include "charts/distribution/ui/same_last_digit_window.h"
#include "core/main_window_fixture.h"

#include <QAbstractButton>

namespace xylp::test {
namespace {

TEST_F(MainWindowTest, TheTailButtonOpensTheSameLastDigitWindowOnce)
{
    load();
    QAbstractButton* b = form->commandButton(QStringLiteral("同尾分析"));
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->isEnabled());
    b->click();
    auto* w = qobject_cast<Form24*>(form->windows().find(QStringLiteral("Form24")));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("尾数分析--第")));
    b->click();
    EXPECT_EQ(form->windows().find(QStringLiteral("Form24")), w);
}

}  // namespace
}  // namespace xylp::test
