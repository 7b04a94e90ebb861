#include "platform/ui/announce.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace xylp {

namespace {

// The accessible name a control had of its own before a result was told with it.
constexpr char kOwnName[] = "xylpOwnAccessibleName";
// The name a reader heard for it then.
constexpr char kHeardName[] = "xylpHeardAccessibleName";

// Gives a control told with a result its own name back once the focus has left it. The name comes
// back after the control the focus went to was told (a reader is then on that one and passes the
// old control's new name over), so that nobody hears the control's name again as it is left.
class OwnNameBack : public QObject {
public:
    explicit OwnNameBack(QWidget* control) : QObject(control)
    {
        setObjectName(QString::fromLatin1(kObjectName));
        control->installEventFilter(this);
    }
    static constexpr char kObjectName[] = "xylpOwnNameBack";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusOut) return false;
        auto* control = static_cast<QWidget*>(watched);
        QTimer::singleShot(0, control, [control = QPointer<QWidget>(control)] {
            // A window left for another keeps its focus on the control: the control is not left.
            if (!control || control->window()->focusWidget() == control) return;
            const QVariant own = control->property(kOwnName);
            if (!own.isValid()) return;
            control->setProperty(kOwnName, QVariant());
            control->setProperty(kHeardName, QVariant());
            control->setAccessibleName(own.toString());
        });
        return false;
    }
};

}  // namespace

namespace {

bool isMenu(const QWidget* w) { return qobject_cast<const QMenuBar*>(w) || qobject_cast<const QMenu*>(w); }

// A result told while the window's focus is on its menu bar (a command of the bar ran, and its
// window waits for the keyboard): told by the control the focus settles on, as the focus comes to
// it, unless that control tells it itself. A later result replaces it.
class TellWhenSettled : public QObject {
public:
    TellWhenSettled(QWidget* window, const QString& result, const QWidget* toldBy)
        : QObject(window), window_(window), result_(result), toldBy_(toldBy)
    {
        setObjectName(QString::fromLatin1(kObjectName));
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (!now || now->window() != window_ || isMenu(now)) return;
            disconnect(qApp, nullptr, this, nullptr);
            setObjectName(QString());  // done: a result told now has nothing to replace
            deleteLater();
            if (now != toldBy_) announceResult(window_, result_);
        });
    }
    static constexpr char kObjectName[] = "xylpTellWhenSettled";

private:
    QWidget* window_;
    QString result_;
    QPointer<const QWidget> toldBy_;
};

}  // namespace

namespace {

// Tells `result` with the control's own name `own` (its given name) heard as `heard`.
void tellWith(QWidget* control, const QString& own, const QString& heard, const QString& result)
{
    control->setProperty(kOwnName, own);
    control->setProperty(kHeardName, heard);
    if (!control->findChild<QObject*>(QString::fromLatin1(OwnNameBack::kObjectName), Qt::FindDirectChildrenOnly))
        new OwnNameBack(control);
    const QString told = heard.isEmpty() ? result : heard + u' ' + result;
    if (control->accessibleName() != told) {
        control->setAccessibleName(told);  // Qt tells the platform
    } else if (QApplication::focusWidget() == control) {
        // The same result again (the same work run again) is news all the same.
        QAccessibleEvent again(control, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&again);
    }
}

}  // namespace

void announceResult(QWidget* window, const QString& result, const QWidget* toldBy)
{
    QWidget* control = window->focusWidget();
    delete window->findChild<TellWhenSettled*>(QString::fromLatin1(TellWhenSettled::kObjectName), Qt::FindDirectChildrenOnly);
    if (control && isMenu(control)) {
        new TellWhenSettled(window, result, toldBy);
        return;
    }
    if (!control || control == toldBy) return;
    if (!control->property(kOwnName).isValid()) {
        // The name heard until now: the one given, or the one Qt reads from the control (a button's
        // caption), which is heard again once the given one is taken back.
        const QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(control);
        tellWith(control, control->accessibleName(), heard ? heard->text(QAccessible::Name) : control->accessibleName(), result);
        return;
    }
    tellWith(control, control->property(kOwnName).toString(), control->property(kHeardName).toString(), result);
}

QString ownName(const QWidget* control)
{
    const QVariant own = control->property(kOwnName);
    return own.isValid() ? own.toString() : control->accessibleName();
}

void setOwnName(QWidget* control, const QString& name, const QString& result)
{
    if (!result.isEmpty()) {
        tellWith(control, name, name, result);
        return;
    }
    control->setProperty(kOwnName, QVariant());
    control->setProperty(kHeardName, QVariant());
    if (control->accessibleName() != name) control->setAccessibleName(name);
}

}  // namespace xylp
