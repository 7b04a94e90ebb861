// PictureBox: scale mapping, the drawing primitives read back from the image, persistence.
#include "platform/ui/picture_box.h"

#include <QLabel>
#include <functional>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

constexpr Colour kWhite = 0xffffff;
constexpr Colour kRed = 0xff0000;
constexpr Colour kBlue = 0x0000ff;

Colour pixel(const QImage& image, int x, int y) { return Colour(image.pixel(x, y) & 0xffffff); }

// A white picture of the given pixel size.
struct Picture {
    explicit Picture(int w = 100, int h = 100)
    {
        box.resize(w, h);
        box.setBackColor(kWhite);
    }
    PictureBox box;
};

int countInRow(const QImage& image, int y, int x1, int x2, Colour colour)
{
    int n = 0;
    for (int x = x1; x <= x2; ++x) n += pixel(image, x, y) == colour;
    return n;
}

struct MappingCase {
    const char* name;
    int w, h;
    bool scaled;
    double x1, y1, x2, y2;
    double x, y;
    QPoint expected;
};

TEST(PictureBox, ScaleMapsCornersAndPoints)
{
    const MappingCase cases[] = {
        {"twips until scaled", 100, 100, false, 0, 0, 0, 0, 150, 300, {10, 20}},
        {"y upward", 100, 100, true, 0, 10, 10, 0, 0, 10, {0, 0}},
        {"y upward centre", 100, 100, true, 0, 10, 10, 0, 5, 5, {50, 50}},
        {"y upward bottom-left", 100, 100, true, 0, 10, 10, 0, 0, 0, {0, 100}},
        {"chart scale", 296, 88, true, 1, 4.2, 149, -0.2, 2, 2, {2, 44}},
        {"chart scale left edge", 296, 88, true, 1, 4.2, 149, -0.2, 1, -0.2, {0, 88}},
        {"y downward", 200, 100, true, 10, 0, 110, 50, 60, 10, {100, 20}},
    };
    for (const MappingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Picture pic(c.w, c.h);
        if (c.scaled) pic.box.Scale(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(pic.box.toPixel(c.x, c.y), c.expected);
    }
}

TEST(PictureBox, ScaleReportsItsCornersAndRefusesAnEmptyRange)
{
    Picture pic;
    EXPECT_EQ(pic.box.ScaleWidth(), 1500);
    pic.box.Scale(1, 4.2, 149, -0.2);
    EXPECT_DOUBLE_EQ(pic.box.ScaleLeft(), 1);
    EXPECT_DOUBLE_EQ(pic.box.ScaleTop(), 4.2);
    EXPECT_DOUBLE_EQ(pic.box.ScaleWidth(), 148);
    EXPECT_DOUBLE_EQ(pic.box.ScaleHeight(), -4.4);
    pic.box.Scale(0, 3, 10, 3);  // no height: the scale stays
    EXPECT_DOUBLE_EQ(pic.box.ScaleTop(), 4.2);
}

TEST(PictureBox, DiagonalLineLandsOnTheDiagonalPixels)
{
    Picture pic;
    pic.box.Scale(0, 10, 10, 0);
    pic.box.Line(0, 0, 10, 10, kRed);
    const QImage img = pic.box.image();
    ASSERT_EQ(img.size(), QSize(100, 100));
    for (int i = 1; i < 100; ++i) EXPECT_EQ(pixel(img, i, 100 - i), kRed) << i;
    EXPECT_EQ(pixel(img, 10, 10), kWhite);
    EXPECT_EQ(pixel(img, 90, 90), kWhite);
    EXPECT_DOUBLE_EQ(pic.box.CurrentX(), 10);
    EXPECT_DOUBLE_EQ(pic.box.CurrentY(), 10);
}

TEST(PictureBox, LineStylesAndWidths)
{
    Picture pic(200, 100);
    pic.box.Scale(0, 0, 200, 100);
    pic.box.Line(10, 20, 190, 20, kBlue);
    pic.box.setDrawStyle(DrawStyle::Dot);
    pic.box.Line(10, 40, 190, 40, kBlue);
    pic.box.setDrawStyle(DrawStyle::Dash);
    pic.box.Line(10, 60, 190, 60, kBlue);
    pic.box.setDrawStyle(DrawStyle::Solid);
    pic.box.setDrawWidth(3);
    pic.box.Line(10, 80, 190, 80, kRed);
    pic.box.setDrawStyle(DrawStyle::Transparent);
    pic.box.Line(10, 90, 190, 90, kRed);

    const QImage img = pic.box.image();
    EXPECT_GE(countInRow(img, 20, 10, 189, kBlue), 180);
    const int dotted = countInRow(img, 40, 10, 189, kBlue);
    EXPECT_GT(dotted, 30);
    EXPECT_LT(dotted, 120);
    const int dashed = countInRow(img, 60, 10, 189, kBlue);
    EXPECT_GT(dashed, dotted);
    EXPECT_LT(dashed, 170);
    for (int y = 79; y <= 81; ++y) EXPECT_GE(countInRow(img, y, 10, 189, kRed), 180) << y;
    EXPECT_EQ(countInRow(img, 77, 0, 199, kRed), 0);
    EXPECT_EQ(countInRow(img, 90, 0, 199, kRed), 0);
}

TEST(PictureBox, CircleRadiusIsInHorizontalUnitsAndFillFollowsFillStyle)
{
    Picture pic;
    pic.box.Scale(0, 20, 10, 0);  // one x unit = 10 px, one y unit = 5 px
    pic.box.Circle(5, 10, 1, kRed);
    QImage img = pic.box.image();
    EXPECT_EQ(pixel(img, 60, 50), kRed);  // right
    EXPECT_EQ(pixel(img, 50, 40), kRed);  // top: a circle, not an ellipse
    EXPECT_EQ(pixel(img, 50, 50), kWhite);

    pic.box.setFillStyle(FillStyle::Solid);
    pic.box.setFillColor(kBlue);
    pic.box.Circle(2, 4, 0.5, kRed);
    img = pic.box.image();
    EXPECT_EQ(pixel(img, 20, 80), kBlue);
    EXPECT_EQ(pixel(img, 25, 80), kRed);
}

TEST(PictureBox, BoxesPointsAndText)
{
    Picture pic;
    pic.box.Scale(0, 0, 100, 100);
    pic.box.Box(10, 10, 20, 30, kRed, true);
    pic.box.Box(40, 10, 60, 30, kBlue, false);
    pic.box.PSet(80, 80, kRed);
    QImage img = pic.box.image();
    EXPECT_EQ(pixel(img, 15, 20), kRed);
    EXPECT_EQ(pixel(img, 40, 20), kBlue);
    EXPECT_EQ(pixel(img, 50, 20), kWhite);  // an outline; fill is transparent
    EXPECT_EQ(pixel(img, 80, 80), kRed);
    EXPECT_EQ(pixel(img, 81, 80), kWhite);

    Picture text(200, 100);
    text.box.Scale(0, 10, 20, 0);
    text.box.setForeColor(kBlue);
    text.box.setFontSize(12);
    text.box.setFontBold(true);
    text.box.setCurrentX(5);
    text.box.setCurrentY(8);
    text.box.Print(QStringLiteral("10"));
    img = text.box.image();
    int inside = 0;
    for (int y = 20; y < 60; ++y) inside += countInRow(img, y, 50, 120, kBlue);
    EXPECT_GT(inside, 10);
    for (int y = 0; y < 20; ++y) EXPECT_EQ(countInRow(img, y, 0, 199, kBlue), 0) << y;
    EXPECT_EQ(countInRow(img, 30, 0, 49, kBlue), 0);
    EXPECT_DOUBLE_EQ(text.box.CurrentX(), 0);
    EXPECT_LT(text.box.CurrentY(), 8);  // the next line lies lower, and y grows upward here
}

// A text or label that would cross an edge of the picture is moved inside it: a point's value above
// its point at the foot, a caption onto the foot; left of the right edge; right of the left edge;
// below the top edge. Texts printed, labels placed, both hang modes.
TEST(PictureBox, TextsAndLabelsAtAnEdgeAreMovedWholeInside)
{
    using Hang = PictureBox::Hang;
    struct Case {
        const char* name;
        QPoint at;  // scale units, here pixels with y downward
        Hang hang;
        std::function<QPoint(QSize)> expected;
    };
    const Case cases[] = {
        {"inside", {10, 10}, Hang::FromPoint, [](QSize) { return QPoint(10, 10); }},
        {"foot: above its point", {10, 95}, Hang::FromPoint, [](QSize s) { return QPoint(10, 95 - s.height()); }},
        {"foot: a caption stops at the edge", {10, 95}, Hang::AtEdge, [](QSize s) { return QPoint(10, 100 - s.height()); }},
        {"right edge", {195, 10}, Hang::FromPoint, [](QSize s) { return QPoint(200 - s.width(), 10); }},
        {"left edge", {-7, 10}, Hang::FromPoint, [](QSize) { return QPoint(0, 10); }},
        {"top edge", {10, -7}, Hang::AtEdge, [](QSize) { return QPoint(10, 0); }},
        {"bottom-right corner", {198, 99}, Hang::FromPoint,
         [](QSize s) { return QPoint(200 - s.width(), 99 - s.height()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture pic(200, 100);
        pic.box.Scale(0, 0, 200, 100);
        pic.box.setForeColor(kBlue);
        pic.box.setFontSize(12);
        pic.box.setTextHang(c.hang);
        pic.box.setCurrentX(c.at.x());
        pic.box.setCurrentY(c.at.y());
        pic.box.Print(QStringLiteral("88"));
        ASSERT_EQ(pic.box.printedTexts().size(), 1u);
        const QRect printed = pic.box.printedTexts()[0].rect;
        EXPECT_EQ(printed.topLeft(), c.expected(printed.size()));
        EXPECT_TRUE(QRect(0, 0, 200, 100).contains(printed));
        int ink = 0;  // the text is drawn where it is said to stand
        for (int y = printed.top(); y <= printed.bottom(); ++y) ink += countInRow(pic.box.image(), y, printed.left(), printed.right(), kBlue);
        EXPECT_GT(ink, 10);
        EXPECT_EQ(pic.box.CurrentY(), c.at.y() + pic.box.TextHeight(QString()));  // the next line follows the asked place

        QLabel label(QStringLiteral("88"), &pic.box);
        label.adjustSize();
        if (c.hang == Hang::FromPoint) {
            pic.box.placeLabel(&label, c.at.x(), c.at.y());
        } else {
            pic.box.placeCaption(&label, c.at.x(), c.at.y());
        }
        EXPECT_EQ(label.pos(), c.expected(label.size()));
    }

    Picture pic(200, 100);
    pic.box.Print(QStringLiteral("1"));
    pic.box.Cls();
    EXPECT_TRUE(pic.box.printedTexts().empty());
}

// Texts printed apart at one point take its free corners in turn: beside it below, above it, left
// of it, above and left of it; a fifth, with no corner free, stands where Print puts it, as does a
// text printed plainly over another.
TEST(PictureBox, TextsPrintedApartTakeTheFreePlacesAroundTheirPoint)
{
    Picture pic(200, 200);
    pic.box.Scale(0, 0, 200, 200);
    pic.box.setFontSize(12);
    const auto printAt = [&pic](bool apart) {
        pic.box.setCurrentX(100);
        pic.box.setCurrentY(100);
        apart ? pic.box.PrintApart(QStringLiteral("88")) : pic.box.Print(QStringLiteral("88"));
        return pic.box.printedTexts().back().rect;
    };
    const QRect first = printAt(true);
    EXPECT_EQ(first.topLeft(), QPoint(100, 100));
    const int w = first.width(), h = first.height();
    // Above, left, above-left, below, below-left, then two lines up and down.
    const QPoint expected[] = {{100, 100 - h},     {100 - w, 100},     {100 - w, 100 - h},
                               {100, 100 + h},     {100 - w, 100 + h}, {100, 100 - 2 * h},
                               {100 - w, 100 - 2 * h}, {100, 100 + 2 * h}, {100 - w, 100 + 2 * h}};
    for (const QPoint& at : expected) EXPECT_EQ(printAt(true).topLeft(), at);
    const auto& texts = pic.box.printedTexts();
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) EXPECT_FALSE(texts[i].ink.intersects(texts[j].ink)) << i << " " << j;
    // Every place taken: it stands where Print puts it, as does a plain Print.
    EXPECT_EQ(printAt(true).topLeft(), QPoint(100, 100));
    EXPECT_EQ(printAt(false).topLeft(), QPoint(100, 100));
}

TEST(PictureBox, ATextPrintedApartWithNoFreePlaceStandsWhereLeastOfItIsCovered)
{
    Picture pic(200, 200);
    pic.box.Scale(0, 0, 200, 200);
    pic.box.setFontSize(12);
    const auto print = [&pic](int x, int y, const QString& text, bool apart) {
        pic.box.setCurrentX(x);
        pic.box.setCurrentY(y);
        apart ? pic.box.PrintApart(text) : pic.box.Print(text);
        return pic.box.printedTexts().back().rect;
    };
    const int h = print(0, 0, QStringLiteral("8"), false).height();
    // Rows of texts across the picture cover every place around (100, 100) but the one below it,
    // whose row stands half a line lower and so covers only part of that place.
    const QString row(40, u'8');
    for (int k = -3; k <= 3; ++k) print(0, 100 + k * h + (k == 1 ? h / 2 : 0), row, false);
    EXPECT_EQ(print(100, 100, QStringLiteral("8"), true).topLeft(), QPoint(100, 100 + h));
}

TEST(PictureBox, DrawingPersistsThroughResizeAndRepaint)
{
    Picture pic;
    pic.box.Scale(0, 0, 100, 100);
    pic.box.Line(10, 50, 90, 50, kRed);
    pic.box.resize(200, 150);
    QImage img = pic.box.image();
    ASSERT_EQ(img.size(), QSize(200, 150));
    EXPECT_EQ(pixel(img, 10, 50), kRed);
    EXPECT_EQ(pixel(img, 150, 120), kWhite);

    pic.box.resize(50, 50);
    pic.box.resize(100, 100);
    img = pic.box.image();
    EXPECT_EQ(pixel(img, 80, 50), kRed);  // the part outside the small size came back

    const QImage shown = pic.box.grab().toImage();  // what a repaint puts on screen
    EXPECT_EQ(pixel(shown, 50, 50), kRed);

    pic.box.Cls();
    EXPECT_EQ(countInRow(pic.box.image(), 50, 0, 99, kRed), 0);
    EXPECT_EQ(pic.box.CurrentX(), 0);
    pic.box.setBackColor(kBlue);
    EXPECT_EQ(pixel(pic.box.image(), 0, 0), kBlue);
}

}  // namespace
}  // namespace xylp::test
