// ProportionalResize: controls keep their share of the window as it grows and shrinks.
#include "platform/ui/proportional_resize.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

TEST(ProportionalResize, ScalesChildrenWithTheWindow)
{
    QWidget top;
    top.resize(600, 400);
    auto* window = new QWidget(&top);
    window->setGeometry(0, 0, 200, 100);
    auto* grid = new QLabel(window);
    grid->setGeometry(20, 10, 100, 50);
    auto* note = new QLabel(window);
    note->setGeometry(150, 80, 40, 15);
    new ProportionalResize(window);
    top.show();

    window->resize(400, 200);
    EXPECT_EQ(grid->geometry(), QRect(40, 20, 200, 100));
    EXPECT_EQ(note->geometry(), QRect(300, 160, 80, 30));

    delete note;  // a control that goes away is skipped
    window->resize(100, 50);
    EXPECT_EQ(grid->geometry(), QRect(10, 5, 50, 25));

    window->resize(200, 100);  // back to the design: back to the designed places
    EXPECT_EQ(grid->geometry(), QRect(20, 10, 100, 50));
}

}  // namespace
}  // namespace xylp::test
