// Places a top-level window in the middle of the screen it is on.
#pragma once

class QWidget;

namespace xylp {

void centreOnScreen(QWidget* window);
// Centres the window on its screen when it is first shown, at the size it has by then.
void centreWhenFirstShown(QWidget* window);

}  // namespace xylp
