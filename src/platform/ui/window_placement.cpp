#include "platform/ui/window_placement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace xylp {

void centreOnScreen(QWidget* window)
{
    if (const QScreen* screen = window->screen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

namespace {
class CentreWhenShown : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == parent()) {
            centreOnScreen(static_cast<QWidget*>(watched));
            deleteLater();
        }
        return false;
    }
};
}  // namespace

void centreWhenFirstShown(QWidget* window)
{
    centreOnScreen(window);
    window->installEventFilter(new CentreWhenShown(window));
}

}  // namespace xylp
