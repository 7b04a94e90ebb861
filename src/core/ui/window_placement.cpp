/*
 * Sizes a window to fit a screen area and centres its frame there.
 */
#include "core/ui/window_placement.h"

#include <QWidget>

namespace xylp {

void fitAndCentre(QWidget* window, QSize wanted, const QRect& available)
{
    const QSize frameAllowance(10, 40);  // borders and a title bar
    // The minimum size hint is applied last, so it wins even over the available area.
    const QSize size = wanted.boundedTo(available.size() - frameAllowance).expandedTo(window->minimumSizeHint());
    window->resize(size);
    QRect frame = window->frameGeometry();
    frame.moveCenter(available.center());
    window->move(frame.topLeft());
}

}  // namespace xylp
