/*
 * Drives a hover button with made-up mouse events and a scripted pointer, and logs the signals it
 * raises as text. Each event sent first moves the pointer to its own point, so the event and the
 * button's own reading of the pointer agree; pointAt alone changes only what the button reads
 * next. Events are delivered synchronously, so the log is up to date when a call returns.
 */
#include "button_harness.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace xylp::test {

namespace {
QString args(const char* name, int b, int s, float x, float y)
{
    return QStringLiteral("%1 %2 %3 %4 %5").arg(QLatin1String(name)).arg(b).arg(s).arg(x).arg(y);
}
}  // namespace

ButtonHarness::ButtonHarness(QSize pixels, const PropertyBag* design)
{
    // The button sits at (20, 20), which leaves 40 pixels of host to the right of it: outside(),
    // 20 pixels past its right edge, is still on the host.
    host_.resize(pixels + QSize(60, 60));
    button_ = ClassFactory().createInstance(&host_, design);
    button_->setGeometry(QRect(QPoint(20, 20), pixels));
    button_->setPointerSource([this] { return pointer_; });
    pointer_ = host_.mapToGlobal(QPoint(-500, -500));
    auto* b = button_;
    QObject::connect(b, &TavrelCoolButton::CLICKED, b, [this] { log_ << QStringLiteral("CLICKED"); });
    QObject::connect(b, &TavrelCoolButton::OnMouseLeave, b, [this] { log_ << QStringLiteral("OnMouseLeave"); });
    QObject::connect(b, &TavrelCoolButton::MouseMove, b,
                     [this](int bt, int s, float x, float y) { log_ << args("MouseMove", bt, s, x, y); });
    QObject::connect(b, &TavrelCoolButton::MouseDown, b,
                     [this](int bt, int s, float x, float y) { log_ << args("MouseDown", bt, s, x, y); });
    QObject::connect(b, &TavrelCoolButton::MouseUp, b,
                     [this](int bt, int s, float x, float y) { log_ << args("MouseUp", bt, s, x, y); });
    host_.show();
}

void ButtonHarness::pointAt(QPoint local) { pointer_ = button_->mapToGlobal(local); }

void ButtonHarness::send(QEvent::Type type, Qt::MouseButton b, Qt::MouseButtons held, QPoint local)
{
    pointAt(local);
    QMouseEvent e(type, QPointF(local), QPointF(pointer_), b, held, Qt::NoModifier);
    QCoreApplication::sendEvent(button_, &e);
}

void ButtonHarness::move(QPoint local, Qt::MouseButtons held)
{
    send(QEvent::MouseMove, Qt::NoButton, held, local);
}

void ButtonHarness::arrive(QPoint local)
{
    pointAt(local);
    QEnterEvent e{QPointF(local), QPointF(local), QPointF(pointer_)};
    QCoreApplication::sendEvent(button_, &e);
}

void ButtonHarness::press(Qt::MouseButton b, QPoint local) { send(QEvent::MouseButtonPress, b, b, local); }

void ButtonHarness::release(Qt::MouseButton b, QPoint local)
{
    // Qt's held buttons no longer include the one just released, while a press already includes
    // its own.
    send(QEvent::MouseButtonRelease, b, Qt::NoButton, local);
}

}  // namespace xylp::test
