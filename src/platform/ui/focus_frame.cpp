#include "platform/ui/focus_frame.h"

#include <QPainter>

namespace xylp {

void drawFocusFrame(QPainter& painter, const QRect& ring)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    const QRect r = ring.adjusted(0, 0, -1, -1);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(r);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(r);
    painter.restore();
}

}  // namespace xylp
