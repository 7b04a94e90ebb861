/*
 * Draws bevelled edges as up to two nested one-pixel rings: drawEdge3d picks each ring's pair of
 * palette shades from the bits of edgeKind, the lighter one at the top left for raised and the
 * darker one there for sunken, and drawRing lays down the lines.
 */
#include "button_control/edge_painter.h"

#include <QPainter>

namespace xylp {

namespace {

// One ring: the left and top lines in one colour, the right and bottom lines in the other.
void drawRing(QPainter& p, int l, int t, int r, int b, const QColor& topLeft, const QColor& bottomRight)
{
    if (r - l < 1 || b - t < 1) return;
    p.setPen(topLeft);
    p.drawLine(l, t, r - 1, t);
    p.drawLine(l, t, l, b - 1);
    // Drawn second, so this colour also takes the top-right and bottom-left corner pixels.
    p.setPen(bottomRight);
    p.drawLine(r - 1, t, r - 1, b - 1);
    p.drawLine(l, b - 1, r - 1, b - 1);
}

}  // namespace

void drawEdge3d(QPainter& painter, int left, int top, int right, int bottom, int edgeKind,
                const QPalette& palette)
{
    const QColor light = palette.color(QPalette::Midlight);
    const QColor highlight = palette.color(QPalette::Light);
    const QColor shadow = palette.color(QPalette::Dark);
    const QColor darkShadow = palette.color(QPalette::Shadow);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    // The raised bit wins when both outer bits are set.
    if (edgeKind & kRaisedOuter) drawRing(painter, left, top, right, bottom, light, darkShadow);
    else if (edgeKind & kSunkenOuter) drawRing(painter, left, top, right, bottom, shadow, highlight);
    // In a 2 by 2 rectangle this ring would run from 1 to 1, so drawRing skips it.
    if (edgeKind & kRaisedInner) drawRing(painter, left + 1, top + 1, right - 1, bottom - 1, highlight, shadow);
    else if (edgeKind & kSunkenInner) drawRing(painter, left + 1, top + 1, right - 1, bottom - 1, darkShadow, light);
    painter.restore();
}

}  // namespace xylp
