#include "platform/ui/focus_frame.h"

#include <QPainter>

namespace xylp {

namespace {

// A ring of pen width `width` whose outer edge is `outer`: white, then black dashes over it.
void drawRing(QPainter& painter, const QRect& outer, int width, Qt::PenStyle dashes)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    // A pen of odd width w covers w / 2 pixels on each side of the line it draws.
    const int in = width / 2;
    const QRect r = outer.adjusted(in, in, -in - 1, -in - 1);
    QPen pen(Qt::white, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    painter.setPen(pen);
    painter.drawRect(r);
    pen.setColor(Qt::black);
    pen.setStyle(dashes);
    if (dashes == Qt::CustomDashLine) {
        pen.setDashPattern({2, 2});  // dashes as long as the gaps (in pen widths), ends cut square
        pen.setCapStyle(Qt::FlatCap);
    }
    painter.setPen(pen);
    painter.drawRect(r);
    painter.restore();
}

}  // namespace

void drawFocusFrame(QPainter& painter, const QRect& ring) { drawRing(painter, ring, 1, Qt::DotLine); }

void drawFocusRim(QPainter& painter, const QRect& rim) { drawRing(painter, rim, kFocusRimWidth, Qt::CustomDashLine); }

}  // namespace xylp
