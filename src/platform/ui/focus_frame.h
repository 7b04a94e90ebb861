// The focus marks the program's own controls draw, in black and white, which read on any colour,
// the black of a chart as the white of a grid: a one-pixel ring of dots round a grid's current
// cell, and a broad ring of dashes on the rim of a control that takes the keyboard as a whole (a
// K-line chart, a grid without a current cell), seen at a glance.
#pragma once

class QPainter;
class QRect;

namespace xylp {

// The width of the rim's ring, in pixels.
constexpr int kFocusRimWidth = 3;

void drawFocusFrame(QPainter& painter, const QRect& ring);

// Along the inside of `rim`, kFocusRimWidth pixels wide.
void drawFocusRim(QPainter& painter, const QRect& rim);

}  // namespace xylp
