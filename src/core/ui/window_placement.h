// Where a top-level window of the program opens: at the size it wants, within the screen's
// available area, centred there.
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace xylp {

// Resizes `window` to `wanted`, bounded by `available` less an allowance for the window frame
// (not known before the first show) and never below the window's minimum size, and centres it
// in `available`.
void fitAndCentre(QWidget* window, QSize wanted, const QRect& available);

}  // namespace xylp
