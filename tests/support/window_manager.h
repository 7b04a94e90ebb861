// What a desktop's window manager does when a modal box goes from the screen: it gives the keyboard
// to a window of its own choosing as the box goes. Some give it back to the window the box blocked
// at once, before the code that asked has its answer back (a screen reader then hears the control
// the focus comes back to by the name it has at that moment); others give it to another window for
// a moment, and the program's window gets it back only later.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace xylp::test {

class WindowManager : public QObject {
public:
    // Once `box` is hidden, the window system makes `to` the active window, there and then.
    void watch(QWidget* box, QWidget* to);
    // Whether the box watched has gone from the screen.
    bool boxGone() const { return gone_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> box_, to_;
    bool gone_ = false;
};

}  // namespace xylp::test
