/*
 * Draws lines, boxes, circles, points and text, given in the caller's units, into a persistent
 * image that paintEvent copies to the screen. A drawing call gets the image from canvas(), which
 * first grows it to the widget's size, converts its coordinates with toPixel(), and asks for a
 * repaint with update(). Scale changes only that conversion, so what is already drawn stays where
 * it is. Drawing also moves the text position, and printing adds to a list of placed texts that
 * PrintApart consults; Cls resets both.
 */
#include "platform/ui/picture_box.h"

#include "platform/ui/focus_frame.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace xylp {

namespace {

// Keeps far-off or broken coordinates away from the painter.
int toDevice(double v)
{
    // Rounding a NaN or an infinity to an integer has no defined result, so both become 0. Finite
    // values are clamped before rounding: 5e9 becomes 1000000, which fits an int.
    if (!std::isfinite(v)) return 0;
    return int(std::lround(std::clamp(v, -1.0e6, 1.0e6)));
}

QColor colourOf(Colour c) { return QColor::fromRgb(c); }

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    // Qt does not erase the background of an opaque widget, so paintEvent must cover every pixel.
    // That holds because the image is never smaller than the widget by the time it paints.
    setAttribute(Qt::WA_OpaquePaintEvent);
    textFont_ = font();
    canvas();
}

void PictureBox::Scale(double x1, double y1, double x2, double y2)
{
    // A zero span would leave nothing to divide by in the mapping. Testing the differences also
    // catches infinite corners and spans that overflow. A refused call leaves the previous scale
    // in force.
    if (x1 == x2 || y1 == y2 || !std::isfinite(x2 - x1) || !std::isfinite(y2 - y1)) return;
    userScale_ = true;
    scaleLeft_ = x1;
    scaleTop_ = y1;
    scaleWidth_ = x2 - x1;
    scaleHeight_ = y2 - y1;
}

double PictureBox::ScaleLeft() const { return userScale_ ? scaleLeft_ : 0.0; }
double PictureBox::ScaleTop() const { return userScale_ ? scaleTop_ : 0.0; }
double PictureBox::ScaleWidth() const { return userScale_ ? scaleWidth_ : double(pixelsToTwips(width())); }
double PictureBox::ScaleHeight() const { return userScale_ ? scaleHeight_ : double(pixelsToTwips(height())); }

double PictureBox::pixelsPerUnitX() const
{
    const double w = ScaleWidth();
    return w != 0 ? width() / w : 0.0;
}

double PictureBox::mapX(double x) const { return (x - ScaleLeft()) * pixelsPerUnitX(); }

double PictureBox::mapY(double y) const
{
    const double h = ScaleHeight();
    // The sign of the height gives the direction. After Scale(0, 100, 10, 0) on a picture 200
    // pixels high, y = 75 gives (75 - 100) * 200 / -100 = 50 pixels from the top.
    return h != 0 ? (y - ScaleTop()) * height() / h : 0.0;
}

QPoint PictureBox::toPixel(double x, double y) const { return {toDevice(mapX(x)), toDevice(mapY(y))}; }

void PictureBox::setBackColor(Colour colour)
{
    // The colour is stored before Cls because Cls fills with it; canvas() also uses it for area
    // added later.
    backColor_ = colour;
    Cls();
}

void PictureBox::setFontSize(double points)
{
    if (points > 0) textFont_.setPointSizeF(points);
}

QPen PictureBox::pen(Colour colour) const
{
    QPen p(colourOf(colour));
    p.setWidth(drawWidth_);
    p.setCapStyle(drawWidth_ > 1 ? Qt::RoundCap : Qt::FlatCap);
    p.setJoinStyle(Qt::RoundJoin);
    switch (drawStyle_) {
    case DrawStyle::Dash: p.setStyle(Qt::DashLine); break;
    case DrawStyle::Dot: p.setStyle(Qt::DotLine); break;
    case DrawStyle::DashDot: p.setStyle(Qt::DashDotLine); break;
    case DrawStyle::DashDotDot: p.setStyle(Qt::DashDotDotLine); break;
    case DrawStyle::Transparent: p.setStyle(Qt::NoPen); break;
    case DrawStyle::Solid:
    case DrawStyle::InsideSolid: p.setStyle(Qt::SolidLine); break;
    }
    return p;
}

QBrush PictureBox::fillBrush() const
{
    // Indexed by the numeric value of FillStyle, so the order here must follow the enumeration. A
    // value outside the table gives no fill.
    static const Qt::BrushStyle styles[] = {Qt::SolidPattern, Qt::NoBrush, Qt::HorPattern, Qt::VerPattern,
                                            Qt::BDiagPattern, Qt::FDiagPattern, Qt::CrossPattern,
                                            Qt::DiagCrossPattern};
    const int i = int(fillStyle_);
    return QBrush(colourOf(fillColor_), i >= 0 && i < 8 ? styles[i] : Qt::NoBrush);
}

QImage& PictureBox::canvas() const
{
    // The image only grows, so shrinking and growing the widget again loses nothing.
    const QSize need(std::max(width(), image_.width()), std::max(height(), image_.height()));
    // Each dimension grows separately: a 300x200 image under a 400x100 widget becomes 400x200. A
    // new image is at least 1x1, since one with a zero side would be null and could not be painted
    // on.
    if (!image_.isNull() && need == image_.size()) return image_;
    QImage grown(need.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    grown.fill(colourOf(backColor_));
    if (!image_.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, image_);
    }
    image_ = grown;
    return image_;
}

void PictureBox::Cls()
{
    canvas().fill(colourOf(backColor_));
    printed_.clear();
    currentX_ = 0;
    currentY_ = 0;
    update();
}

void PictureBox::Line(double x1, double y1, double x2, double y2) { Line(x1, y1, x2, y2, foreColor_); }

void PictureBox::Line(double x1, double y1, double x2, double y2, Colour colour)
{
    QPainter p(&canvas());
    p.setPen(pen(colour));
    p.drawLine(toPixel(x1, y1), toPixel(x2, y2));
    currentX_ = x2;
    currentY_ = y2;
    update();
}

void PictureBox::Box(double x1, double y1, double x2, double y2, Colour colour, bool filled)
{
    // The corners arrive in any order, and reversed vertically when y grows upward, so they are
    // sorted before drawing.
    const QRect r = QRect(toPixel(x1, y1), toPixel(x2, y2)).normalized();
    QPainter p(&canvas());
    if (filled) {
        p.fillRect(r, colourOf(colour));
    } else {
        p.setPen(pen(colour));
        p.setBrush(fillBrush());
        p.drawRect(r);
    }
    currentX_ = x2;
    currentY_ = y2;
    update();
}

void PictureBox::Circle(double x, double y, double r) { Circle(x, y, r, foreColor_); }

void PictureBox::Circle(double x, double y, double r, Colour colour)
{
    // The horizontal factor serves both axes, so the circle stays round when the axes have
    // different scales: radius 2 with 10 units across 300 pixels is 60 pixels each way. The factor
    // is negative when x runs right to left, hence abs.
    const double radius = std::abs(r * pixelsPerUnitX());
    QPainter p(&canvas());
    p.setPen(pen(colour));
    p.setBrush(fillBrush());
    p.drawEllipse(toPixel(x, y), toDevice(radius), toDevice(radius));
    currentX_ = x;
    currentY_ = y;
    update();
}

void PictureBox::PSet(double x, double y) { PSet(x, y, foreColor_); }

void PictureBox::PSet(double x, double y, Colour colour)
{
    const QPoint at = toPixel(x, y);
    QPainter p(&canvas());
    if (drawWidth_ <= 1) {
        p.setPen(colourOf(colour));
        p.drawPoint(at);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(colourOf(colour));
        // Whole coordinates name a pixel's corner, so half a pixel is added to centre the dot on
        // the pixel.
        p.drawEllipse(QPointF(at) + QPointF(0.5, 0.5), drawWidth_ / 2.0, drawWidth_ / 2.0);
    }
    currentX_ = x;
    currentY_ = y;
    update();
}

QPoint PictureBox::keepInside(QPoint at, QSize size, Hang hang) const
{
    int x = at.x(), y = at.y();
    // With a picture 100 high and a label 20 high at y = 90, FromPoint moves the label up to 70,
    // while AtEdge lets the next line stop it at 80. The outer max comes last so that 0 wins when
    // the label is taller than the picture.
    if (hang == Hang::FromPoint && y + size.height() > height()) y -= size.height();
    y = std::max(std::min(y, height() - size.height()), 0);
    x = std::max(std::min(x, width() - size.width()), 0);
    return {x, y};
}

void PictureBox::placeLabel(QWidget* label, double x, double y) const { placeLabel(label, toPixel(x, y)); }

// The label's size is read here, so it must have its final text and size before it is placed.
void PictureBox::placeLabel(QWidget* label, QPoint at) const { label->move(keepInside(at, label->size())); }

void PictureBox::placeCaption(QWidget* label, double x, double y) const
{
    label->move(keepInside(toPixel(x, y), label->size(), Hang::AtEdge));
}

void PictureBox::Print(const QString& text) { print(text, false); }

void PictureBox::PrintApart(const QString& text) { print(text, true); }

void PictureBox::print(const QString& text, bool apart)
{
    {
        QPainter p(&canvas());
        p.setFont(textFont_);
        p.setPen(colourOf(foreColor_));
        // Measured against the image, the device the text is drawn on, so that the measured size
        // matches the drawn one.
        const QFontMetrics fm(textFont_, &image_);
        const QSize size(fm.horizontalAdvance(text), fm.height());
        const QRect ink = fm.tightBoundingRect(text).translated(0, fm.ascent());  // from the text's top-left corner
        const QPoint point = toPixel(currentX_, currentY_);
        QPoint at = keepInside(point, size, textHang_);
        // How much of the text's ink at `place` lies on texts printed before.
        const auto covered = [this, &ink](QPoint place) {
            const QRect mine = ink.translated(place);
            qint64 area = 0;
            for (const PrintedText& t : printed_) {
                // Overlaps are summed text by text, so ink lying on two earlier texts counts
                // twice.
                const QRect both = t.ink & mine;
                if (!both.isEmpty()) area += qint64(both.width()) * both.height();
            }
            return area;
        };
        if (apart) {
            // Where the point is crowded: above the point, left of it, above and left of it, then
            // a line or two further up or down; the first place no text covers, else the least covered.
            const int w = size.width(), h = size.height();
            // Shifts are subtracted below, so positive ones go up and left: with h = 20 and a
            // point at y = 50, (0, h) tries 30 and (0, -h) tries 70. Only a strictly smaller
            // overlap replaces the choice, so on a tie the earlier place stays.
            qint64 least = covered(at);
            for (const QPoint shift : {QPoint(0, h), QPoint(w, 0), QPoint(w, h), QPoint(0, -h), QPoint(w, -h),
                                       QPoint(0, 2 * h), QPoint(w, 2 * h), QPoint(0, -2 * h), QPoint(w, -2 * h)}) {
                if (least == 0) break;
                const QPoint other = keepInside(point - shift, size, textHang_);
                if (const qint64 c = covered(other); c < least) {
                    least = c;
                    at = other;
                }
            }
        }
        p.drawText(at.x(), at.y() + fm.ascent(), text);
        // Plain Print records its texts too, so a later PrintApart keeps clear of them.
        printed_.push_back({text, QRect(at, size), ink.translated(at)});
    }
    // The next line is counted from the requested position, not from where the text was moved to.
    // TextHeight carries the sign of the scale: 20 pixels of 200 with a scale height of -100 is
    // -10, which is still down the screen.
    currentY_ += TextHeight(text);
    currentX_ = ScaleLeft();
    update();
}

double PictureBox::TextWidth(const QString& text) const
{
    const double perUnit = pixelsPerUnitX();
    return perUnit != 0 ? QFontMetricsF(textFont_, &image_).horizontalAdvance(text) / perUnit : 0.0;
}

double PictureBox::TextHeight(const QString&) const
{
    const double h = ScaleHeight();
    return height() > 0 ? QFontMetricsF(textFont_, &image_).height() * h / height() : 0.0;
}

QImage PictureBox::image() const
{
    // The copy is independent of later drawing. At least one pixel is asked for because
    // QImage::copy takes a null rectangle to mean the whole image.
    return canvas().copy(0, 0, std::max(width(), 1), std::max(height(), 1));
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, image_);
    // A picture that takes the keyboard (a K-line chart) shows the focus on its rim, over the
    // drawing: the picture read back has none.
    if (hasFocus()) drawFocusRim(p, rect());
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    // The image must grow here even if nothing is drawn, as paintEvent uses it without calling
    // canvas().
    canvas();
    QWidget::resizeEvent(event);
}

}  // namespace xylp
