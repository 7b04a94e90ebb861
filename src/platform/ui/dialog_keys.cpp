#include "platform/ui/dialog_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace xylp {

namespace {

bool isEnterKey(const QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    return enter && (e->modifiers() == Qt::NoModifier ||
                     (e->modifiers() == Qt::KeypadModifier && e->key() == Qt::Key_Enter));
}

bool pressable(const QPushButton* b) { return b && b->isVisible() && b->isEnabled(); }

// Sits on the window, where the Enter that no control uses arrives.
class DialogEnter : public QObject {
public:
    DialogEnter(QWidget* window, QPushButton* defaultButton) : QObject(window), window_(window), default_(defaultButton) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !isEnterKey(static_cast<QKeyEvent*>(event))) return false;
        auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        QPushButton* target = focused && focused->window() == window_ ? focused : default_.data();
        if (pressable(target)) target->click();
        event->accept();
        return true;
    }

private:
    QWidget* window_;
    QPointer<QPushButton> default_;
};

}  // namespace

void setDialogDefault(QWidget* window, QPushButton* defaultButton)
{
    auto* enter = new DialogEnter(window, defaultButton);
    window->installEventFilter(enter);
    if (defaultButton) defaultButton->setDefault(true);
}

}  // namespace xylp
