#include "platform/ui/digital.h"

#include "platform/conventions.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

namespace xylp {

namespace {

// The lit segments of a character: a top, b upper right, c lower right, d bottom, e lower left,
// f upper left, g middle (bit 0 = a).
int segmentsOf(QChar ch)
{
    static const std::array<int, 10> digits = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
    if (ch.isDigit()) return digits[size_t(ch.digitValue())];
    if (ch == u'-') return 0x40;
    return 0;
}

// One digit cell of width w and height h at (x, y), segments t thick.
void drawDigit(QPainter& p, QChar ch, double x, double y, double w, double h, double t)
{
    const int lit = segmentsOf(ch);
    const double mid = y + h / 2;
    const auto across = [&](double cy) {  // a level segment centred on cy
        QPainterPath path;
        path.addRoundedRect(QRectF(x + t * 0.6, cy - t / 2, w - 1.2 * t, t), t / 3, t / 3);
        return path;
    };
    const auto down = [&](double cx, double top, double bottom) {  // an upright segment
        QPainterPath path;
        path.addRoundedRect(QRectF(cx - t / 2, top + t * 0.6, t, bottom - top - 1.2 * t), t / 3, t / 3);
        return path;
    };
    const QPainterPath segments[7] = {
        across(y + t / 2), down(x + w - t / 2, y, mid), down(x + w - t / 2, mid, y + h), across(y + h - t / 2),
        down(x + t / 2, mid, y + h), down(x + t / 2, y, mid), across(mid)};
    for (int s = 0; s < 7; ++s)
        if (lit & (1 << s)) p.fillPath(segments[s], p.pen().color());
}

}  // namespace

Digital::Digital(QWidget* parent) : QLCDNumber(parent)
{
    setSegmentStyle(QLCDNumber::Flat);
    setDigitCount(4);
    setDigital(0);
}

void Digital::setDigital(double value)
{
    const QString text = plainText(value);
    // Widen for long numbers rather than showing the overflow mark.
    if (text.size() > digitCount()) setDigitCount(int(text.size()));
    display(text);
    shown_ = text;
    update();
    if (value != digital_) {
        digital_ = value;
        emit digitalChanged(value);
    }
}

void Digital::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawFrame(&p);
    const QRectF area = QRectF(contentsRect()).adjusted(2, 2, -2, -2);
    if (area.width() <= 0 || area.height() <= 0) return;
    const int cells = std::max(digitCount(), int(shown_.size()));
    // A digit is half as wide as it is high, unless the display is too narrow for its cells.
    const double gap = area.height() / 8;
    const double w = std::min(area.height() / 2, (area.width() - gap * (cells - 1)) / cells);
    const double h = std::min(area.height(), w * 2);
    const double t = std::max(2.0, w / 4);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(palette().color(isEnabled() ? QPalette::Normal : QPalette::Disabled, QPalette::WindowText));
    double x = area.right() - w;
    const double y = area.top() + (area.height() - h) / 2;
    for (qsizetype i = shown_.size() - 1; i >= 0; --i, x -= w + gap) {
        if (shown_[i] == u'.') {
            p.fillRect(QRectF(x + w + gap / 2 - t / 2, y + h - t, t, t), p.pen().color());
            x += w + gap;  // a point takes no cell of its own
            continue;
        }
        drawDigit(p, shown_[i], x, y, w, h, t);
    }
}

}  // namespace xylp
