// A hover button on a host widget, driven by a scripted pointer: every report and every timer
// tick reads the pointer from here, and the button's events are logged as text.
#pragma once

#include "button_control/control_registry.h"
#include "button_control/tavrel_cool_button.h"

#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QStringList>
#include <QWidget>
#include <memory>

namespace xylp::test {

// A picture of one colour, to find on the button's face.
inline QPixmap filled(int w, int h, QColor c)
{
    QPixmap p(w, h);
    p.fill(c);
    return p;
}

class ButtonHarness {
public:
    // A button of the given size in pixels; with design it is loaded from it, otherwise it gets
    // the defaults of a button new in a design.
    explicit ButtonHarness(QSize pixels = QSize(100, 30), const PropertyBag* design = nullptr);

    TavrelCoolButton& button() { return *button_; }
    QWidget& host() { return host_; }
    QStringList& log() { return log_; }

    void pointAt(QPoint local);                    // moves the pointer without a report
    void move(QPoint local, Qt::MouseButtons held = Qt::NoButton);
    void arrive(QPoint local);                     // the pointer comes to rest there, unmoved
    void press(Qt::MouseButton b, QPoint local);   // the pointer is put there first
    void release(Qt::MouseButton b, QPoint local);
    void tick() { button_->hover_timer_tick(); }
    QImage face() { return button_->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    QPoint inside() const { return {button_->width() / 2, button_->height() / 2}; }
    QPoint outside() const { return {button_->width() + 20, button_->height() / 2}; }

private:
    void send(QEvent::Type type, Qt::MouseButton b, Qt::MouseButtons held, QPoint local);

    QWidget host_;
    TavrelCoolButton* button_ = nullptr;
    QPoint pointer_;
    QStringList log_;
};

}  // namespace xylp::test
