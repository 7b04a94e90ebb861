// Three-dimensional edges around a rectangle, in the palette's bevel colours.
#pragma once

#include "button_control/tavrel_export.h"

#include <QPalette>
#include <QRect>

class QPainter;

namespace xylp {

// Edge kinds as bit sets of an outer and an inner ring.
enum EdgeBits : int {
    kRaisedOuter = 1,
    kSunkenOuter = 2,
    kRaisedInner = 4,
    kSunkenInner = 8,
    kEdgeRaised = kRaisedOuter | kRaisedInner,  // 5
    kEdgeSunken = kSunkenOuter | kSunkenInner,  // 10
};

// Draws the edge on all four sides of rect. rect's right and bottom are exclusive: the lines lie
// on the pixels inside left..right-1, top..bottom-1. The outer ring lies on the border, the inner
// ring one pixel inside it.
TAVRELCOOLBUTTON_EXPORT void drawEdge3d(QPainter& painter, int left, int top, int right, int bottom,
                                        int edgeKind, const QPalette& palette);

}  // namespace xylp
