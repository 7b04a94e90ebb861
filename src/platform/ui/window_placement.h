// Where the program's windows open. A window opens centred on its screen; a dialog opens centred
// over the window that opened it (kept on the screen where it fits), or on the screen when that
// window is not shown. Every window and dialog of the program is placed here; none opens at the
// screen's corner.
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace xylp {

// Places `window` when it is first shown, at the size it has grown to by then: centred over
// `opener` when one is given and shown, otherwise centred on the window's screen. Later shows keep
// the place the user left it at. Asking again before the first show replaces the opener.
void placeWhenFirstShown(QWidget* window, QWidget* opener = nullptr);

// Resizes `window` to `wanted`, bounded by `available` less an allowance for the window frame (not
// known before the first show) and never below the window's minimum size, and centres it in
// `available`.
void fitAndCentre(QWidget* window, QSize wanted, const QRect& available);

}  // namespace xylp
