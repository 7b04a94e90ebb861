// Places a top-level window in the middle of the screen it is on.
#pragma once

class QWidget;

namespace xylp {

void centreOnScreen(QWidget* window);

}  // namespace xylp
