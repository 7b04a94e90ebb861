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

// A window's default button, held by the window; a button deleted later is simply not pressed.
class DefaultButton : public QObject {
public:
    DefaultButton(QWidget* window, QPushButton* button) : QObject(window), button(button)
    {
        setObjectName(QStringLiteral("xylpDialogDefault"));
    }
    QPointer<QPushButton> button;
};

DefaultButton* defaultOf(const QWidget* window)
{
    return window->findChild<DefaultButton*>(QStringLiteral("xylpDialogDefault"), Qt::FindDirectChildrenOnly);
}

constexpr const char* kCloseButton = "xylpDialogClose";

}  // namespace

bool enterPressesFocusedButton(QObject* receiver, QKeyEvent* key)
{
    if (!isEnterKey(key)) return false;
    // The Enter no control used, come up to a window given a default: its default button, once
    // per press however long the key is held.
    const auto* window = qobject_cast<QWidget*>(receiver);
    if (const DefaultButton* d = window && window->isWindow() ? defaultOf(window) : nullptr) {
        key->accept();
        if (pressable(d->button) && !key->isAutoRepeat()) d->button->click();
        return true;
    }
    if (receiver != QApplication::focusWidget()) return false;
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
    // Once per key, when it comes up to the window: a control that uses Escape itself (an edit box
    // over a grid's cell putting the old text back) keeps it.
    if (!w || !w->isWindow()) return false;
    auto* closeButton = qobject_cast<QPushButton*>(w->property(kCloseButton).value<QObject*>());
    if (!pressable(closeButton)) return false;
    key->accept();
    if (!key->isAutoRepeat()) closeButton->click();
    return true;
}

void setDialogDefault(QWidget* window, QPushButton* defaultButton)
{
    if (DefaultButton* d = defaultOf(window)) d->button = defaultButton;
    else new DefaultButton(window, defaultButton);
    if (defaultButton) defaultButton->setDefault(true);
}

}  // namespace xylp
