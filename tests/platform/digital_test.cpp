// Digital: the number assigned to `digital` is what the display shows.
#include "platform/ui/digital.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

TEST(Digital, ShowsTheNumberAssignedToItsProperty)
{
    Digital display;
    EXPECT_EQ(display.digital(), 0);
    EXPECT_EQ(display.intValue(), 0);
    QSignalSpy changed(&display, &Digital::digitalChanged);

    ASSERT_TRUE(display.setProperty("digital", 37));
    EXPECT_EQ(display.digital(), 37);
    EXPECT_EQ(display.intValue(), 37);
    EXPECT_EQ(display.property("digital").toDouble(), 37);
    EXPECT_EQ(changed.count(), 1);

    display.setDigital(37);
    EXPECT_EQ(changed.count(), 1);

    display.setDigital(1234567);  // wider than the display: it widens
    EXPECT_FALSE(display.checkOverflow(1234567));
    EXPECT_EQ(display.intValue(), 1234567);
}

}  // namespace
}  // namespace xylp::test
