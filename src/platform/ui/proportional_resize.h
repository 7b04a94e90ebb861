// ProportionalResize: keeps a window's controls in proportion when the window is resized. It
// remembers the window's size and each direct child's geometry when it is attached (the design)
// and scales every child's place and size by the window's size against that design.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

class QWidget;

namespace xylp {

class ProportionalResize : public QObject {
    Q_OBJECT

public:
    // Attach after the window's controls are placed; the helper belongs to the window.
    explicit ProportionalResize(QWidget* window);

    // Takes the current layout as the design again (after a window adds or moves controls).
    void captureDesign();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();

    QWidget* window_;
    QSize designSize_;
    struct Child {
        QPointer<QWidget> widget;  // empty once the window has deleted the control
        QRect design;
    };
    QList<Child> children_;
};

}  // namespace xylp
