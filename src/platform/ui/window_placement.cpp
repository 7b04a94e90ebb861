#include "platform/ui/window_placement.h"

#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace xylp {

namespace {

// Centres `window` on its screen's free area now.
void centreOnScreen(QWidget* window)
{
    if (const QScreen* screen = window->screen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

void centreOver(QWidget* window, const QWidget* opener)
{
    QRect frame = window->frameGeometry();
    frame.moveCenter(opener->frameGeometry().center());
    // Wholly on the opener's screen where it fits there.
    if (const QScreen* screen = opener->screen()) {
        const QRect free = screen->availableGeometry();
        if (frame.width() <= free.width())
            frame.moveLeft(std::clamp(frame.left(), free.left(), free.left() + free.width() - frame.width()));
        if (frame.height() <= free.height())
            frame.moveTop(std::clamp(frame.top(), free.top(), free.top() + free.height() - frame.height()));
    }
    window->move(frame.topLeft());
}

class PlaceWhenShown : public QObject {
public:
    PlaceWhenShown(QWidget* window, QWidget* opener) : QObject(window), opener_(opener)
    {
        setObjectName(QString::fromLatin1(kName));
    }
    void setOpener(QWidget* opener) { opener_ = opener; }

    static constexpr const char* kName = "xylp_place_when_shown";

protected:
    // Placed as it is shown, and again when its own show handling gives it its size (a message box
    // sizes itself to its text only then): until the event loop next runs, before the window
    // system shows it anywhere else.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != parent()) return false;
        if (event->type() == QEvent::Show && !shown_) {
            shown_ = true;
            place();
            QTimer::singleShot(0, this, [this] {
                parent()->removeEventFilter(this);
                setObjectName(QString());  // done: a later request places the window anew
                deleteLater();
            });
        } else if (event->type() == QEvent::Resize && shown_) {
            place();
        }
        return false;
    }

private:
    void place()
    {
        auto* window = static_cast<QWidget*>(parent());
        if (opener_ && opener_->isVisible() && opener_ != window)
            centreOver(window, opener_);
        else
            centreOnScreen(window);
    }

    QPointer<QWidget> opener_;
    bool shown_ = false;
};

}  // namespace

void placeWhenFirstShown(QWidget* window, QWidget* opener)
{
    if (!window) return;
    if (auto* pending = window->findChild<PlaceWhenShown*>(QString::fromLatin1(PlaceWhenShown::kName),
                                                         Qt::FindDirectChildrenOnly)) {
        pending->setOpener(opener);
        return;
    }
    window->installEventFilter(new PlaceWhenShown(window, opener));
}

void fitAndCentre(QWidget* window, QSize wanted, const QRect& available)
{
    const QSize frameAllowance(10, 40);  // borders and a title bar
    const QSize size = wanted.boundedTo(available.size() - frameAllowance).expandedTo(window->minimumSizeHint());
    window->resize(size);
    QRect frame = window->frameGeometry();
    frame.moveCenter(available.center());
    window->move(frame.topLeft());
}

}  // namespace xylp
