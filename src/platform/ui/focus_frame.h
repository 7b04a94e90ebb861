// The focus frame the program's own controls draw (a grid, a chart that takes the keyboard): a
// one-pixel ring of dots alternately black and white, which reads on any colour, the black of a
// chart as the white of a grid.
#pragma once

class QPainter;
class QRect;

namespace xylp {

void drawFocusFrame(QPainter& painter, const QRect& ring);

}  // namespace xylp
