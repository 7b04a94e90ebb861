// Digital: the number assigned to `digital` is what the display shows.
#include "platform/ui/digital.h"

#include <QImage>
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

// A query bar's display is low and wide; the "0" it shows before any query and the counts after
// one fill its height with segments thick enough to read.
TEST(Digital, DigitsFillTheDisplaysHeightWithThickSegments)
{
    for (double value : {0.0, 37.0, 1234.0}) {
        SCOPED_TRACE(value);
        Digital display;
        display.resize(87, 33);  // 1300 by 500 twips
        display.setDigital(value);
        const QImage image = display.grab().toImage();
        const QRgb ink = display.palette().color(QPalette::WindowText).rgb();
        int top = image.height(), bottom = -1;
        int thickest = 0;  // the longest run of ink across a row: an upright segment's width
        for (int y = 3; y < image.height() - 3; ++y) {  // inside the display's frame
            int run = 0;
            for (int x = 3; x < image.width() - 3; ++x) {
                const bool on = qGray(image.pixel(x, y)) < qGray(ink) + 60;
                run = on ? run + 1 : 0;
                if (!on) continue;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                if (y > image.height() / 4 && y < image.height() * 3 / 4) thickest = std::max(thickest, run);
            }
        }
        EXPECT_GE(bottom - top + 1, image.height() * 2 / 3);
        EXPECT_GE(thickest, 3);
    }
}

}  // namespace
}  // namespace xylp::test
