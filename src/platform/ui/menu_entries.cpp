/*
 * Gives Qt's accessibility an interface for an action that sits on a menu bar or menu, and works
 * out its name from the caption. installMenuEntryNames registers menuEntryFactory, which answers
 * Qt's queries with a MenuEntry tied to the action and to the bar or menu it was found on.
 * MenuEntry copies nothing from these two: it reads text, state and geometry from them at each
 * call.
 */
#include "platform/ui/menu_entries.h"

#include "platform/ui/control_names.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QWindow>

namespace xylp {

namespace {

// Digits count too, so the "2" of "A1&2" belongs to a word and stays. 件 does not count, which lets
// "文件&F" lose its F.
bool isAsciiLetter(QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); }

// An entry of a menu bar or of a menu, as the platform's accessibility sees it: as Qt's own entry,
// but named by its words, its letter told as its shortcut.
class MenuEntry : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuEntry(QWidget* owner, QAction* action) : owner_(owner), action_(action) {}

    // Both pointers turn null when their object is destroyed; methods such as role and text use
    // action_ unchecked and count on this being true.
    bool isValid() const override { return owner_ && action_; }
    QObject* object() const override { return action_; }
    QWindow* window() const override { return owner_ ? owner_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(owner_.data()); }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && action_->menu() ? QAccessible::queryAccessibleInterface(action_->menu()) : nullptr;
    }
    int childCount() const override { return action_->menu() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && action_->menu() && child->object() == action_->menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) return menuEntryWords(action_->text());
        if (t != QAccessible::Accelerator) return {};
        // A shortcut set on the action wins over the letter in its caption.
        if (!action_->shortcut().isEmpty()) return action_->shortcut().toString(QKeySequence::NativeText);
        const QKeySequence letter = QKeySequence::mnemonic(action_->text());
        if (letter.isEmpty()) return {};
        // On the bar Alt and the letter open the entry; in an open menu the letter alone runs it.
        return qobject_cast<QMenuBar*>(owner_.data()) ? letter.toString(QKeySequence::NativeText)
                                                      : QKeySequence(letter[0].key()).toString(QKeySequence::NativeText);
    }

    QRect rect() const override
    {
        QRect r;
        if (auto* bar = qobject_cast<QMenuBar*>(owner_.data())) r = bar->actionGeometry(action_);
        else if (auto* menu = qobject_cast<QMenu*>(owner_.data())) r = menu->actionGeometry(action_);
        // actionGeometry is in the owner's coordinates: an entry at (5, 0) on a bar at (100, 50)
        // of the screen is told at (105, 50).
        return r.translated(owner_->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!owner_->isVisible() || !action_->isVisible()) s.invisible = true;
        if (auto* menu = qobject_cast<QMenu*>(owner_.data()); menu && menu->activeAction() == action_) s.focused = true;
        if (auto* bar = qobject_cast<QMenuBar*>(owner_.data()); bar && bar->activeAction() == action_) s.focused = true;
        if (owner_->style()->styleHint(QStyle::SH_Menu_MouseTracking)) s.hotTracked = true;
        if (action_->isSeparator() || !action_->isEnabled()) s.disabled = true;
        s.checked = action_->isChecked();
        s.checkable = action_->isCheckable();
        if (action_->menu()) s.hasPopup = true;
        if (!action_->isSeparator() && action_->isEnabled()) s.focusable = true;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // The result is an untyped pointer, so the cast must come first: the second base may lie
        // at another address than the first.
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        if (action_->isSeparator()) return {};
        return {action_->menu() ? showMenuAction() : pressAction()};
    }

    void doAction(const QString& name) override
    {
        if (!action_->isEnabled()) return;
        if (name == pressAction()) {
            action_->trigger();
        } else if (name == showMenuAction()) {
            // Asked again while the submenu is open, the same action closes it.
            if (action_->menu() && action_->menu()->isVisible()) action_->menu()->hide();
            else if (auto* bar = qobject_cast<QMenuBar*>(owner_.data())) bar->setActiveAction(action_);
            else if (auto* menu = qobject_cast<QMenu*>(owner_.data())) menu->setActiveAction(action_);
        }
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QWidget> owner_;
    QPointer<QAction> action_;
};

QAccessibleInterface* menuEntryFactory(const QString& key, QObject* object)
{
    if (key != QLatin1String("QAction")) return nullptr;
    auto* action = static_cast<QAction*>(object);
    // An action on several menus gets the first bar or menu in this list, and reports its geometry
    // and visibility from that one.
    for (QObject* o : action->associatedObjects())
        if (qobject_cast<QMenuBar*>(o) || qobject_cast<QMenu*>(o)) return new MenuEntry(static_cast<QWidget*>(o), action);
    return nullptr;  // not on a menu: as Qt has it
}

}  // namespace

QString menuEntryWords(const QString& caption)
{
    QString words = caption;
    // The search ends at the first single "&". One at the very end has no letter after it and is
    // not looked at.
    for (qsizetype i = 0; i + 1 < words.size(); ++i) {
        if (words[i] != u'&') continue;
        if (words[i + 1] == u'&') {
            ++i;  // "&&" is a "&"
            continue;
        }
        const QChar letter = words[i + 1];
        // In "&File" the "i" after the letter puts it in a word, so nothing is cut and the "&" is
        // left to withoutMnemonic.
        const bool inAWord = (i > 0 && isAsciiLetter(words[i - 1])) || (i + 2 < words.size() && isAsciiLetter(words[i + 2]));
        if (!isAsciiLetter(letter) || inAWord) break;
        // A letter written beside the words only to be the shortcut: "文件&F", "文件(&F)".
        qsizetype from = i, to = i + 2;
        // In "文件(&F)" the "&" is at 3, so the cut from 3 to 5 widens to 2 to 6 and takes the
        // brackets; with only one bracket it stays at "&F".
        if (from > 0 && to < words.size() && words[from - 1] == u'(' && words[to] == u')') --from, ++to;
        words.remove(from, to - from);
        break;
    }
    return withoutMnemonic(words).simplified();
}

void installMenuEntryNames()
{
    // Later calls return early, so the factory is registered once.
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(menuEntryFactory);
}

}  // namespace xylp
