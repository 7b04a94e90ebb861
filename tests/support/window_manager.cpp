#include "support/window_manager.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace xylp::test {

void WindowManager::watch(QWidget* box, QWidget* to)
{
    box_ = box;
    to_ = to;
    gone_ = false;
    box->installEventFilter(this);
}

bool WindowManager::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != box_ || event->type() != QEvent::Hide) return false;
    box_->removeEventFilter(this);
    gone_ = true;
    // As the platform hands on the window manager's word: Qt activates the window and gives the
    // focus to its control before the box's hiding returns.
    if (to_ && to_->windowHandle())
        QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
            to_->windowHandle(), Qt::ActiveWindowFocusReason);
    return false;
}

}  // namespace xylp::test
