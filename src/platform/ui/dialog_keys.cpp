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

// A button a window is given (its default, its close button), held by the window under the name of
// its role; a button deleted later is simply not pressed.
class HeldButton : public QObject {
public:
    HeldButton(QWidget* window, const char* role, QPushButton* button) : QObject(window), button(button)
    {
        setObjectName(QString::fromLatin1(role));
    }
    QPointer<QPushButton> button;
};

constexpr const char* kDefaultButton = "xylpDialogDefault";
constexpr const char* kCloseButton = "xylpDialogClose";

HeldButton* heldButton(const QWidget* window, const char* role)
{
    return window->findChild<HeldButton*>(QString::fromLatin1(role), Qt::FindDirectChildrenOnly);
}

void holdButton(QWidget* window, const char* role, QPushButton* button)
{
    if (HeldButton* held = heldButton(window, role)) held->button = button;
    else new HeldButton(window, role, button);
}

}  // namespace

bool enterPressesFocusedButton(QObject* receiver, QKeyEvent* key)
{
    if (!isEnterKey(key)) return false;
    // The Enter no control used, come up to a window given a default: its default button, once
    // per press however long the key is held.
    const auto* window = qobject_cast<QWidget*>(receiver);
    if (const HeldButton* d = window && window->isWindow() ? heldButton(window, kDefaultButton) : nullptr) {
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

void setDialogClose(QWidget* window, QPushButton* closeButton) { holdButton(window, kCloseButton, closeButton); }

bool escapePressesClose(QObject* receiver, QKeyEvent* key)
{
    if (key->key() != Qt::Key_Escape || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    auto* w = qobject_cast<QWidget*>(receiver);
    // Once per key, when it comes up to the window: a control that uses Escape itself (an edit box
    // over a grid's cell putting the old text back) keeps it.
    if (!w || !w->isWindow()) return false;
    const HeldButton* held = heldButton(w, kCloseButton);
    QPushButton* closeButton = held ? held->button.data() : nullptr;
    if (!pressable(closeButton)) return false;
    key->accept();
    if (!key->isAutoRepeat()) closeButton->click();
    return true;
}

void setDialogDefault(QWidget* window, QPushButton* defaultButton)
{
    holdButton(window, kDefaultButton, defaultButton);
    if (defaultButton) defaultButton->setDefault(true);
}

}  // namespace xylp
