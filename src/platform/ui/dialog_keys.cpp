#include "platform/ui/dialog_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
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

constexpr const char* kCloseButton = "xylpDialogClose";

}  // namespace

bool enterPressesFocusedButton(QObject* receiver, QKeyEvent* key)
{
    if (!isEnterKey(key) || receiver != QApplication::focusWidget()) return false;
    auto* button = qobject_cast<QAbstractButton*>(receiver);
    if (!qobject_cast<QPushButton*>(button) && !qobject_cast<QToolButton*>(button)) return false;
    if (!button->isEnabled()) return false;
    key->accept();
    if (!key->isAutoRepeat()) button->click();
    return true;
}

void setDialogClose(QWidget* window, QPushButton* closeButton)
{
    window->setProperty(kCloseButton, QVariant::fromValue(static_cast<QObject*>(closeButton)));
}

bool escapePressesClose(QObject* receiver, QKeyEvent* key)
{
    if (key->key() != Qt::Key_Escape || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    auto* w = qobject_cast<QWidget*>(receiver);
    // Once per key, where it first arrives: at the focused control, or the window when none has it.
    if (!w || w != (QApplication::focusWidget() ? QApplication::focusWidget() : w->window())) return false;
    auto* closeButton = qobject_cast<QPushButton*>(w->window()->property(kCloseButton).value<QObject*>());
    if (!pressable(closeButton)) return false;
    key->accept();
    if (!key->isAutoRepeat()) closeButton->click();
    return true;
}

void setDialogDefault(QWidget* window, QPushButton* defaultButton)
{
    auto* enter = new DialogEnter(window, defaultButton);
    window->installEventFilter(enter);
    if (defaultButton) defaultButton->setDefault(true);
}

}  // namespace xylp
