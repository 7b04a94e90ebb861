// Layout and drawing of the hover button: icon and caption places, edges, pressed shift,
// disabled colour, design mode.
#include "button_harness.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

const QColor kIconGreen(0, 255, 0);
const QColor kHoverBlue(0, 0, 255);

// Looks for the exact colour, alpha left out. right() and bottom() of a QRect are its last pixels,
// hence <=; the area must lie within the image.
bool contains(const QImage& img, QColor c, QRect area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (img.pixelColor(x, y).rgb() == c.rgb()) return true;
    return false;
}

// The smallest rectangle around the pixels that differ from background, empty when none does: the
// union starts from a null QRect, which adds nothing to it.
QRect inkBounds(const QImage& img, QColor background)
{
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) != background) r |= QRect(x, y, 1, 1);
    return r;
}

// ---- layout ----

struct LayoutCase {
    const char* name;
    QSize pixels;
    QString caption;
    QSize icon;       // normal icon, empty for none
    QSize hoverIcon;  // hover icon, empty for none
    QPointF iconAt;   // twips
    int captionX;     // -1: centred on the measured caption
};

// The icon's x is 45 twips, 3 pixels at 15 twips each; its y is half the free height: (25 - 20) /
// 2 * 15 = 37.5. Beside a normal icon the caption starts 2 pixels after it: 3 + 16 + 2 = 21.
// Without a normal icon its height counts as 0, even when a hover icon is set: 30 / 2 * 15 = 225.
const LayoutCase kLayouts[] = {
    {"reduction window's icon-only button", {25, 25}, "", {20, 20}, {}, {45, 37.5}, 25},
    {"main toolbar button with a 16 x 16 icon", {100, 30}, "数据管理       ", {16, 16}, {}, {45, 105}, 21},
    {"hover icon only: caption stays centred", {120, 30}, "蓝球K线", {}, {16, 16}, {45, 225}, -1},
    {"no icon, caption wider than the button", {11, 30}, "TavrelButton", {}, {}, {45, 225}, -1},
};

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, PlacesIconAndCaption)
{
    const LayoutCase& c = GetParam();
    ButtonHarness h(c.pixels);
    TavrelCoolButton& b = h.button();
    b.setCaptionTitle(c.caption);
    if (!c.icon.isEmpty()) b.setButtonIcon(filled(c.icon.width(), c.icon.height(), kIconGreen));
    if (!c.hoverIcon.isEmpty()) b.setButtonIcon_MouseMove(filled(c.hoverIcon.width(), c.hoverIcon.height(), kHoverBlue));
    EXPECT_EQ(b.iconPosition(), c.iconAt) << c.name;

    // The button's own font is measured, so the expected centre holds for whichever font the
    // machine supplies.
    const QFontMetrics fm(b.font());
    // Halving truncates toward zero, also for a caption wider than the button.
    const int centred = (c.pixels.width() - fm.horizontalAdvance(c.caption)) / 2;
    // Caption positions are in pixels, unlike the icon's twips.
    EXPECT_EQ(b.captionPosition().x(), c.captionX < 0 ? centred : c.captionX) << c.name;
    EXPECT_EQ(b.captionPosition().y(), (c.pixels.height() - fm.height()) / 2) << c.name;

    if (!c.hoverIcon.isEmpty()) {  // entering shows the hover icon and keeps the caption centred
        h.move(h.inside());
        EXPECT_EQ(b.captionPosition().x(), centred);
        EXPECT_TRUE(contains(h.face(), kHoverBlue, b.rect()));
        // The pointer leaves without an event; it is the tick that notices and ends the hover.
        h.pointAt(h.outside());
        h.tick();
        EXPECT_FALSE(contains(h.face(), kHoverBlue, b.rect()));
        // The normal icon is still empty, so the hover picture was not left behind in its place.
        EXPECT_TRUE(b.ButtonIcon().isNull());
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, Layout, ::testing::ValuesIn(kLayouts));

TEST(HoverButtonLook, IconOnlyButtonDrawsOnlyItsIconAtRest)
{
    ButtonHarness h(QSize(25, 25));
    h.button().setCaptionTitle(QString());
    h.button().setButtonIcon(filled(20, 20, kIconGreen));
    const QImage face = h.face();
    // With no edge at rest and the icon starting further in, the corner shows the plain
    // background.
    const QColor bg = face.pixelColor(0, 0);
    // The icon starts 45 / 15 = 3 pixels from the left; of 37.5 / 15 = 2.5 the half pixel is
    // dropped, so its first row is 2.
    EXPECT_EQ(inkBounds(face, bg), QRect(3, 2, 20, 20));  // 45 twips, 37.5 twips
}

TEST(HoverButtonLook, ChineseCaptionIsDrawnWhole)
{
    ButtonHarness h(QSize(160, 30));
    TavrelCoolButton& b = h.button();
    b.setCaptionTitle(QStringLiteral("数据管理"));
    const QFontMetrics fm(b.font());
    const QImage face = h.face();
    const QRect ink = inkBounds(face, face.pixelColor(0, 0));
    const int x0 = b.captionPosition().x();
    EXPECT_GE(ink.left(), x0);
    // The last of the four characters is drawn, not just the first two.
    EXPECT_GT(ink.right(), x0 + fm.horizontalAdvance(QStringLiteral("数据管")));
    EXPECT_LE(ink.right(), x0 + fm.horizontalAdvance(QStringLiteral("数据管理")));
}

// ---- edges and pressed look ----

TEST(HoverButtonLook, FlatAtRestRaisedWhenOverSunkenWhenHeld)
{
    // On an 80 x 24 face (0, 0) and (79, 23) lie on the outer ring of the edge, (1, 1) and (78,
    // 22) on the inner one; the palette roles found there tell flat, raised and sunken apart.
    ButtonHarness h(QSize(80, 24));
    const QPalette pal = h.button().palette();
    const QColor face = pal.color(QPalette::Button);
    const QImage rest = h.face();
    EXPECT_EQ(rest.pixelColor(0, 0).rgb(), face.rgb());
    EXPECT_EQ(rest.pixelColor(79, 23).rgb(), face.rgb());

    h.move(h.inside());
    const QImage over = h.face();
    EXPECT_EQ(over.pixelColor(0, 0).rgb(), pal.color(QPalette::Midlight).rgb());
    EXPECT_EQ(over.pixelColor(1, 1).rgb(), pal.color(QPalette::Light).rgb());
    EXPECT_EQ(over.pixelColor(79, 23).rgb(), pal.color(QPalette::Shadow).rgb());
    EXPECT_EQ(over.pixelColor(78, 22).rgb(), pal.color(QPalette::Dark).rgb());

    h.press(Qt::LeftButton, h.inside());
    const QImage held = h.face();
    EXPECT_EQ(held.pixelColor(0, 0).rgb(), pal.color(QPalette::Dark).rgb());
    EXPECT_EQ(held.pixelColor(1, 1).rgb(), pal.color(QPalette::Shadow).rgb());
    EXPECT_EQ(held.pixelColor(79, 23).rgb(), pal.color(QPalette::Light).rgb());

    h.release(Qt::LeftButton, h.inside());
    EXPECT_EQ(h.face().pixelColor(0, 0).rgb(), pal.color(QPalette::Midlight).rgb());  // raised again
    h.pointAt(h.outside());
    h.tick();
    EXPECT_EQ(h.face(), rest);
}

TEST(HoverButtonLook, HeldShiftsCaptionAndIconOnePixelEvenWithoutBorders)
{
    for (bool borders : {true, false}) {
        ButtonHarness h(QSize(90, 26));
        TavrelCoolButton& b = h.button();
        b.setUseBorders(borders);
        b.setCaptionTitle(QStringLiteral("红球K线"));
        b.setButtonIcon(filled(16, 16, kIconGreen));
        const QImage rest = h.face();
        h.move(h.inside());
        if (!borders) { EXPECT_EQ(h.face(), rest) << "no edge without borders"; }
        h.press(Qt::LeftButton, h.inside());
        // At rest the icon's top is half of 26 * 15 less half of 16 * 15, 195 - 120 = 75 twips;
        // holding adds one pixel, 15 twips, to both coordinates.
        EXPECT_EQ(b.iconPosition(), QPointF(60, 195 - 120 + 15));
        const QImage held = h.face();
        // The pixels read from the held face run from (3, 3) to (86, 23), clear of the two-pixel
        // edge of the 90 x 26 button, which does not shift with the content.
        for (int y = 2; y < 23; ++y)
            for (int x = 2; x < 86; ++x)
                ASSERT_EQ(held.pixelColor(x + 1, y + 1), rest.pixelColor(x, y)) << x << "," << y << " borders " << borders;
        if (!borders) { EXPECT_EQ(held.pixelColor(0, 0), rest.pixelColor(0, 0)); }
    }
}

TEST(HoverButtonLook, DisabledCaptionUsesTheShadowColour)
{
    ButtonHarness h(QSize(120, 30));
    TavrelCoolButton& b = h.button();
    // contains needs the exact colour, which smoothed text has only in pixels a stroke covers
    // wholly; large bold strokes are wide enough for that.
    b.setFONT(QFont(QStringLiteral("Noto Sans CJK SC"), 14, QFont::Bold));
    b.setButtonTextColor(OleColor::rgb(192, 0, 0));
    EXPECT_TRUE(contains(h.face(), QColor(192, 0, 0), b.rect()));
    b.setEnabled(false);
    const QImage face = h.face();
    EXPECT_FALSE(contains(face, QColor(192, 0, 0), b.rect()));
    // The colour expected here is the palette's Dark role, which is not the same as its Shadow
    // role.
    EXPECT_TRUE(contains(face, b.palette().color(QPalette::Dark), b.rect()));
    b.setEnabled(true);
    EXPECT_TRUE(contains(h.face(), QColor(192, 0, 0), b.rect()));
}

TEST(HoverButtonLook, DesignSurfaceDrawsTheRaisedEdgeOnEveryRefresh)
{
    ButtonHarness h(QSize(80, 24));
    TavrelCoolButton& b = h.button();
    const QColor light = b.palette().color(QPalette::Midlight);
    // Outside user mode the edge shows although the pointer is away from the button, but
    // UseBorders still turns it off. Back in user mode the resting face is flat even with borders
    // on.
    b.setAmbientUserMode(false);
    EXPECT_EQ(h.face().pixelColor(0, 0).rgb(), light.rgb());
    b.setCaptionTitle(QStringLiteral("x"));
    EXPECT_EQ(h.face().pixelColor(0, 0).rgb(), light.rgb());
    b.setUseBorders(false);
    EXPECT_NE(h.face().pixelColor(0, 0).rgb(), light.rgb());
    b.setAmbientUserMode(true);
    b.setUseBorders(true);
    EXPECT_NE(h.face().pixelColor(0, 0).rgb(), light.rgb());
}

TEST(HoverButtonLook, BackColourAndBackgroundPictureFillTheFace)
{
    ButtonHarness h(QSize(40, 20));
    TavrelCoolButton& b = h.button();
    b.setCaptionTitle(QString());
    b.setButtonBackColor(OleColor::rgb(10, 20, 30));
    EXPECT_EQ(h.face().pixelColor(39, 19), QColor(10, 20, 30));
    b.setPicture(filled(5, 5, QColor(200, 100, 0)));
    EXPECT_EQ(h.face().pixelColor(4, 4), QColor(200, 100, 0));
    // (4, 4) is the last pixel of the 5 x 5 picture and (5, 5) the first past it: the picture is
    // drawn once from the top left corner over the back colour, neither stretched nor tiled.
    EXPECT_EQ(h.face().pixelColor(5, 5), QColor(10, 20, 30));
}

}  // namespace
}  // namespace xylp::test
