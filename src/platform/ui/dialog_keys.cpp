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

// Sits on the application: Enter on a focused push button or tool button clicks it.
class EnterPressesButtons : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!isEnterKey(key) || watched != QApplication::focusWidget()) return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!qobject_cast<QPushButton*>(button) && !qobject_cast<QToolButton*>(button)) return false;
        if (!button->isEnabled()) return false;
        key->accept();
        if (!key->isAutoRepeat()) button->click();
        return true;
    }
};

}  // namespace

void installEnterPressesButtons(QApplication& app)
{
    static QApplication* installedOn = nullptr;
    if (installedOn == &app) return;
    installedOn = &app;
    app.installEventFilter(new EnterPressesButtons(&app));
}

void setDialogDefault(QWidget* window, QPushButton* defaultButton)
{
    auto* enter = new DialogEnter(window, defaultButton);
    window->installEventFilter(enter);
    if (defaultButton) defaultButton->setDefault(true);
}

}  // namespace xylp
