/*
 * Checks in the running program that the reduction window's buttons open their condition dialogs
 * and that closing the window destroys them. The test ticks a red, opens each dialog through its
 * button, looks it up in the window registry, and keeps a guarded pointer to it for the check
 * after the close.
 */
#include "button_control/tavrel_cool_button.h"
#include "core/main_window_fixture.h"
#include "reduction/ui/reduction_window.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

// In the program the hover buttons open the registered dialogs on the one reduction window;
// the dialogs close with it.
TEST_F(MainWindowTest, HoverButtonsOpenTheConditionDialogs)
{
    load();
    auto* reduction = qobject_cast<Form33*>(form->windows().show(QStringLiteral("Form33")));
    ASSERT_TRUE(reduction);
    // Red 4 is ticked before a dialog opens, because the first dialog's pad is later expected to
    // enable Label1_4 and leave Label1_5 disabled.
    reduction->findChild<QCheckBox*>(QStringLiteral("Check1_4"))->setChecked(true);
    const char* const buttons[][2] = {{"分组过滤设定条件", "fzgl"}, {"Tav_wsgl", "wsgl"},
                                      {"相生相克过滤设定条件", "xsgl"}, {"普通胆拖", "xzdm"},
                                      {"Tav和值特征过滤", "hztz"}, {"Tav_hjgl", "hjgl"}, {"dw_g", "dwgl"}};
    std::vector<QPointer<QWidget>> dialogs;
    for (const auto& b : buttons) {
        SCOPED_TRACE(b[1]);
        auto* hover = reduction->findChild<TavrelCoolButton*>(QString::fromUtf8(b[0]));
        ASSERT_TRUE(hover);
        ASSERT_TRUE(hover->isEnabled());
        emit hover->CLICKED();
        QWidget* d = form->windows().find(QString::fromLatin1(b[1]));
        ASSERT_TRUE(d);
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(d->windowFlags() & Qt::WindowCloseButtonHint);
        dialogs.emplace_back(d);
    }
    auto* pick = reduction->findChild<QPushButton*>(QStringLiteral("选号_3"));
    // A disabled button ignores mouse clicks, so this is checked first.
    ASSERT_TRUE(pick && pick->isEnabled());
    QTest::mouseClick(pick, Qt::LeftButton);
    dialogs.emplace_back(form->windows().find(QStringLiteral("Form_xh")));
    ASSERT_TRUE(dialogs.back());
    EXPECT_TRUE(dialogs.back()->isVisible());
    EXPECT_TRUE(dialogs[0]->findChild<QWidget*>(QStringLiteral("Label1_4"))->isEnabled());
    EXPECT_FALSE(dialogs[0]->findChild<QWidget*>(QStringLiteral("Label1_5"))->isEnabled());
    reduction->close();
    // Deferred deletion only posts an event, and no event loop runs here to deliver it. The second
    // call takes deletions still queued after the first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const auto& d : dialogs) EXPECT_TRUE(d.isNull());
}

}  // namespace
}  // namespace xylp::test
