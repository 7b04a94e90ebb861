#include "platform/ui/status_window.h"

#include "platform/ui/window_placement.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace xylp {

StatusWindow::StatusWindow(const QString& text) : label_(new QLabel(text, this))
{
    setObjectName(QStringLiteral("StatusWindow"));
    setWindowTitle(kStatusWindowTitle);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    // Heard as its title, then what it says.
    setAccessibleName(kStatusWindowTitle);
    setAccessibleDescription(text);
    label_->setObjectName(QStringLiteral("StatusText"));
    label_->setWordWrap(true);
    label_->setMinimumWidth(320);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addWidget(label_);
    placeWhenFirstShown(this);
    showPaintedNow(this);
}

// Gone from the screen before the caller goes on, not when the thread next waits for events:
// what follows may keep it (the end of a process, whose windows would show until it is gone).
// Hiding tells the window system at once (X11's connection is flushed with the unmap; Windows hides
// the window within the call), so no events are taken here: the caller may hold its locks (a
// recovery's), and nothing queued meanwhile (a close request, a timer) runs in the middle of its
// work.
StatusWindow::~StatusWindow() { hide(); }

void StatusWindow::say(const QString& text)
{
    label_->setText(text);
    setAccessibleDescription(text);
    showPaintedNow(this);
}

QString StatusWindow::text() const { return label_->text(); }

void showPaintedNow(QWidget* window)
{
    window->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    window->repaint();
}

}  // namespace xylp
