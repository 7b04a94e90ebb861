/*
 * Scales a window's direct children whenever it is resized: an event filter calls apply(), which
 * works from the remembered design each time, so rounding errors do not build up.
 */
#include "platform/ui/proportional_resize.h"

#include <QEvent>
#include <QWidget>
#include <cmath>

namespace xylp {

ProportionalResize::ProportionalResize(QWidget* window) : QObject(window), window_(window)
{
    captureDesign();
    window_->installEventFilter(this);
}

void ProportionalResize::captureDesign()
{
    designSize_ = window_->size();
    children_.clear();
    for (QWidget* child : window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Child windows such as dialogs are left out, as their geometry is in screen coordinates.
        if (!child->isWindow()) children_.append({child, child->geometry()});
    }
}

bool ProportionalResize::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Resize) apply();
    return QObject::eventFilter(watched, event);
}

void ProportionalResize::apply()
{
    if (designSize_.width() <= 0 || designSize_.height() <= 0) return;
    const double fx = double(window_->width()) / designSize_.width();
    const double fy = double(window_->height()) / designSize_.height();
    for (const Child& child : children_) {
        if (!child.widget) continue;
        const QRect& r = child.design;
        // Edges are rounded rather than sizes, so touching controls stay touching: at factor 1.5,
        // spans 0-5 and 5-10 become 0-8 and 8-15.
        const int left = int(std::lround(r.x() * fx)), top = int(std::lround(r.y() * fy));
        const int right = int(std::lround((r.x() + r.width()) * fx));
        const int bottom = int(std::lround((r.y() + r.height()) * fy));
        child.widget->setGeometry(left, top, right - left, bottom - top);
    }
}

}  // namespace xylp
