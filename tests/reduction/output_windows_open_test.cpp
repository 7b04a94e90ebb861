/*
 * Clicks two buttons of the reduction window and then asks the main window's registry for the
 * windows they should have opened, using find, so that the check relies on the clicks and not on
 * show.
 */
#include "core/main_window_fixture.h"
#include "reduction/ui/prize_check_window.h"
#include "reduction/ui/reduction_window.h"
#include "reduction/ui/ticket_output_window.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

// The reduction window's buttons 中奖查询 and 输出打印 open their windows through the registry.
TEST_F(MainWindowTest, ReductionOpensPrizeCheckAndOutputWindows)
{
    load();
    auto* reduction = qobject_cast<Form33*>(form->windows().show(QStringLiteral("Form33")));
    ASSERT_TRUE(reduction);
    for (const char* name : {"中奖查询", "打印"}) {
        auto* b = reduction->findChild<QPushButton*>(QString::fromUtf8(name));
        // The null test comes first, so a missing button fails with its name instead of being
        // dereferenced.
        ASSERT_TRUE(b && b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    EXPECT_TRUE(qobject_cast<Form_zjcx*>(form->windows().find(QStringLiteral("Form_zjcx"))));
    EXPECT_TRUE(qobject_cast<frmDocPreview*>(form->windows().find(QStringLiteral("frmDocPreview"))));
}

}  // namespace
}  // namespace xylp::test
