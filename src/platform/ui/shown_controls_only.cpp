#include "platform/ui/shown_controls_only.h"

#include "platform/ui/control_names.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace xylp {

bool shownInItsWindow(const QWidget* control)
{
    for (const QWidget* w = control; w && !w->isWindow(); w = w->parentWidget())
        if (w->isHidden()) return false;
    return true;
}

QList<QAbstractButton*> arrowKeyButtons(QAbstractButton* option)
{
    if (QButtonGroup* group = option->group()) return group->buttons();
    QList<QAbstractButton*> buttons;
    if (!option->autoExclusive() || !option->parentWidget()) return buttons;
    for (QAbstractButton* b : option->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        if (b->autoExclusive() && !b->group()) buttons << b;  // one in a button group is that group's
    return buttons;
}

bool isExclusiveOption(const QAbstractButton* option)
{
    return option->isCheckable() && (option->group() ? option->group()->exclusive() : option->autoExclusive());
}

// The button the key moves to from `from`, among `buttons`: in the key's direction, one lying in
// line with `from` before one that does not, the nearest first (Qt's own choice).
QAbstractButton* buttonInDirection(QAbstractButton* from, const QList<QAbstractButton*>& buttons, int key)
{
    const QRect target(from->mapToGlobal(QPoint(0, 0)), from->size());
    const QPoint goal = target.center();
    const bool vertical = key == Qt::Key_Up || key == Qt::Key_Down;
    QAbstractButton* best = nullptr;
    qint64 bestScore = -1;
    for (QAbstractButton* b : buttons) {
        const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
        const QPoint p = r.center();
        const qint64 dx = std::abs(p.x() - goal.x()), dy = std::abs(p.y() - goal.y());
        qint64 score;
        if (vertical && r.x() < target.right() && target.x() < r.right())
            score = (dy << 16) + dx;
        else if (!vertical && r.y() < target.bottom() && target.y() < r.bottom())
            score = (dx << 16) + dy;
        else
            score = (qint64(1) << 30) + dx * dx + dy * dy;
        if (best && score > bestScore) continue;
        const bool ahead = (key == Qt::Key_Up && p.y() < goal.y()) || (key == Qt::Key_Down && p.y() > goal.y()) ||
                           (key == Qt::Key_Left && p.x() < goal.x()) || (key == Qt::Key_Right && p.x() > goal.x());
        if (ahead) {
            best = b;
            bestScore = score;
        }
    }
    return best;
}

namespace {

// ---- Arrow keys ----------------------------------------------------------------------------

bool reachable(const QAbstractButton* b, const QAbstractButton* from)
{
    return b != from && b->window() == from->window() && b->isEnabled() &&
           (from->autoExclusive() || (b->focusPolicy() & Qt::TabFocus) == Qt::TabFocus);
}

}  // namespace

// The arrow keys among the options of a group: only those the window shows are reached, and in an
// exclusive group the option the key moves to is chosen. Other groups shown whole keep Qt's own
// move.
bool arrowAmongOptions(QObject* receiver, QKeyEvent* key)
{
    const int k = key->key();
    if (k != Qt::Key_Up && k != Qt::Key_Down && k != Qt::Key_Left && k != Qt::Key_Right) return false;
    auto* from = qobject_cast<QAbstractButton*>(receiver);
    if (!from || !from->hasFocus()) return false;
    QList<QAbstractButton*> shown;
    bool hiddenOnes = false;
    for (QAbstractButton* b : arrowKeyButtons(from)) {
        if (!reachable(b, from) || b->isHidden()) continue;
        if (shownInItsWindow(b)) shown << b;
        else hiddenOnes = true;
    }
    const bool exclusive = isExclusiveOption(from);
    if (!hiddenOnes && !exclusive) return false;  // Qt's own move reaches only shown options here
    QAbstractButton* next = buttonInDirection(from, shown, k);
    if (!next) {
        key->ignore();  // nothing to move to: the key goes on to the parent, as with Qt's
        return true;
    }
    if (exclusive && next->isCheckable() && !next->isChecked()) next->click();
    next->setFocus(k == Qt::Key_Up || k == Qt::Key_Left ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    key->accept();
    return true;
}

namespace {

// ---- Screen-reader actions -----------------------------------------------------------------

// Qt's description of a button, with the one difference: a button that its window does not show
// offers no action and performs none.
class ShownButtonAccessible : public QAccessibleWidget {
public:
    explicit ShownButtonAccessible(QAbstractButton* b) : QAccessibleWidget(b, QAccessible::Button) {}

    QAbstractButton* button() const { return static_cast<QAbstractButton*>(object()); }

    // The menu a push or tool button opens, if any.
    QMenu* menu() const
    {
        if (auto* push = qobject_cast<QPushButton*>(button())) return push->menu();
        if (auto* tool = qobject_cast<QToolButton*>(button())) return tool->menu();
        return nullptr;
    }
    // A tool button that opens its menu on a press, without a click of its own.
    bool menuOnly() const
    {
        auto* tool = qobject_cast<QToolButton*>(button());
        return menu() && (!tool || tool->popupMode() == QToolButton::InstantPopup);
    }

    QAccessible::Role role() const override
    {
        if (menu()) return menuOnly() ? QAccessible::ButtonMenu : QAccessible::ButtonDropDown;
        if (button()->isCheckable()) return button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
        return QAccessible::Button;
    }

    QString text(QAccessible::Text t) const override
    {
        QString s;
        if (t == QAccessible::Name) {
            s = widget()->accessibleName();
            if (s.isEmpty()) s = withoutMnemonic(button()->text());
        } else if (t == QAccessible::Accelerator) {
            auto* push = qobject_cast<QPushButton*>(button());
            if (push && push->isDefault()) s = QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText);
            if (s.isEmpty()) s = QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
        }
        return s.isEmpty() ? QAccessibleWidget::text(t) : s;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        QAbstractButton* b = button();
        if (b->isCheckable()) s.checkable = true;
        if (b->isChecked()) s.checked = true;
        else if (auto* box = qobject_cast<QCheckBox*>(b); box && box->checkState() == Qt::PartiallyChecked)
            s.checkStateMixed = true;
        if (b->isDown()) s.pressed = true;
        if (auto* push = qobject_cast<QPushButton*>(b); push && push->isDefault()) s.defaultButton = true;
        return s;
    }

    QStringList actionNames() const override
    {
        if (!shownInItsWindow(widget())) return {};
        QStringList names;
        if (widget()->isEnabled()) {
            if (!menuOnly()) names << (button()->isCheckable() ? toggleAction() : pressAction());
            if (menu()) names << showMenuAction();
        }
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (!widget()->isEnabled() || !shownInItsWindow(widget())) return;
        if (action == showMenuAction() || (action == pressAction() && menuOnly())) {
            if (auto* push = qobject_cast<QPushButton*>(button())) push->showMenu();
            else if (auto* tool = qobject_cast<QToolButton*>(button())) tool->showMenu();
        } else if (action == pressAction())
            button()->animateClick();
        else if (action == toggleAction())
            button()->toggle();
        else
            QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (action == pressAction()) return {button()->shortcut().toString()};
        return {};
    }
};

// Qt's description of a combo box (its list, and its text box when editable), with the same one
// difference: a combo box that its window does not show does not open its list. It is heard with its
// name and its entry: named by its own name or its label (control_names.h), its entry is its value
// (read by Windows' screen readers after the name) and, in a combo box the user does not type into,
// its text too (the text of the box over AT-SPI, where a value is a number only). A change of entry
// is announced by the combo box itself (a value change, which AT-SPI's bridge passes on as a change
// of the box).
class ShownComboAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ShownComboAccessible(QComboBox* c) : QAccessibleWidget(c, QAccessible::ComboBox) {}

    QComboBox* combo() const { return static_cast<QComboBox*>(object()); }
    QString entry() const { return combo()->isEditable() ? combo()->lineEdit()->text() : combo()->currentText(); }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // An editable box's text is its text field's (child 1).
        if (t == QAccessible::TextInterface && !combo()->isEditable()) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The entry as a text that is read, not edited: no caret and no selection.
    QString text(int start, int end) const override { return entry().mid(start, end - start); }
    int characterCount() const override { return int(entry().size()); }
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

    int childCount() const override { return combo()->isEditable() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override
    {
        if (index == 0) return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->isEditable()) return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* c) const override
    {
        if (c->object() == combo()->view()) return 0;
        if (combo()->isEditable() && c->object() == combo()->lineEdit()) return 1;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        return combo()->isEditable() && combo()->lineEdit()->rect().contains(x, y) ? child(1) : nullptr;
    }
    QAccessibleInterface* focusChild() const override { return combo()->isEditable() ? child(1) : nullptr; }

    QString text(QAccessible::Text t) const override
    {
        QString s;
        if (t == QAccessible::Value)
            s = entry();
        else if (t == QAccessible::Accelerator)
            s = QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
        return s.isEmpty() ? QAccessibleWidget::text(t) : s;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = combo()->isEditable();
        s.expanded = combo()->view()->isVisible();
        s.expandable = !s.expanded;
        return s;
    }

    QStringList actionNames() const override
    {
        if (!shownInItsWindow(widget())) return {};
        return {showMenuAction(), pressAction()};
    }

    void doAction(const QString& action) override
    {
        if (!shownInItsWindow(widget())) return;
        if (action != showMenuAction() && action != pressAction()) return;
        if (combo()->view()->isVisible()) {
            combo()->hidePopup();
        } else {
            combo()->showPopup();
            combo()->view()->setFocus();
        }
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

QAccessibleInterface* shownControlFactory(const QString&, QObject* object)
{
    if (auto* b = qobject_cast<QAbstractButton*>(object)) return new ShownButtonAccessible(b);
    if (auto* c = qobject_cast<QComboBox*>(object)) return new ShownComboAccessible(c);
    return nullptr;
}

}  // namespace

void installShownControlsOnly(QApplication&)
{
    QAccessible::installFactory(shownControlFactory);
}

}  // namespace xylp
