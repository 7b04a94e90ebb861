#include "platform/ui/key_conventions.h"

#include "platform/ui/announce.h"
#include "platform/ui/dialog_keys.h"
#include "platform/ui/reading_order.h"
#include "platform/ui/shown_controls_only.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QHash>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScopedValueRollback>
#include <QStyleOptionMenuItem>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <xcb/xcb.h>
#endif

namespace xylp {

namespace {

// ---- Number pads ---------------------------------------------------------------------------

constexpr const char* kPad = "xylpNumberPad";

// One pad: its numbers and the one the focus last had.
class NumberPad : public QObject {
public:
    explicit NumberPad(QObject* parent) : QObject(parent) {}
    QList<QPointer<QAbstractButton>> numbers;
    QPointer<QAbstractButton> last;
};

NumberPad* padOf(const QObject* number)
{
    return number ? dynamic_cast<NumberPad*>(number->property(kPad).value<QObject*>()) : nullptr;
}

bool canTakeFocus(const QAbstractButton* b)
{
    return b && b->isEnabled() && b->isVisibleTo(b->window()) && (b->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

bool isArrow(int key) { return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right; }

// Space, Enter or the keypad's Enter on a focused button (or on its way up from one): the button's,
// never a window's own key.
bool pressesFocusedButton(const QWidget* receiver, const QKeyEvent* key)
{
    const int k = key->key();
    if ((k != Qt::Key_Space && k != Qt::Key_Return && k != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const QWidget* focus = QApplication::focusWidget();
    return qobject_cast<const QAbstractButton*>(focus) && (focus == receiver || receiver->isAncestorOf(focus));
}

// A letter with Ctrl, Alt or Meta is a chord of the focused control (Ctrl+A selecting all in a text
// box) or a shortcut's, never a window's own key.
bool letterChord(const QKeyEvent* key)
{
    return key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z &&
           (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// ---- The menu bar's highlight ----------------------------------------------------------------

// Some styles (Fusion among them) draw a menu bar's entry highlighted only while its menu is open:
// an entry the keyboard is on, its menu closed, would look like every other. While the bar has
// the focus, its current entry is drawn as the entry of an open menu is.
class MenuBarHighlight : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element == CE_MenuBarItem && item && (item->state & State_Selected) && widget && widget->hasFocus()) {
            QStyleOptionMenuItem shown = *item;
            shown.state |= State_Sunken;
            QProxyStyle::drawControl(element, &shown, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// ---- Keys held down ---------------------------------------------------------------------------

// Whether a key press is a repeat of a key held down is what the platform marks, never a matter of
// time:
//  - Windows repeats the press with the key's previous state (bit 30 of the key message) set.
//  - X11's own key repeat sends each repeat as a release and a press of the key stamped with one
//    time. Qt marks the pair as a repeat only when the press has already arrived as it reads the
//    release, so many come unmarked. The platform's events are heard as they arrive, before Qt
//    makes keys of them (NativeRepeats): a press that follows its own release at the same time is
//    marked there, in a bit of its modifier state that X11 leaves unused, and Qt hands that state
//    on with the key as its native modifiers.
// The mark has to travel with the key: with a screen reader listening, Qt's accessibility bridge
// on Linux takes every key from the window system and hands a copy of it on only once the reader's
// registry has answered, without the platform's time stamp; the copy keeps the native modifiers.
constexpr quint32 kX11RepeatMark = 1u << 15;

class NativeRepeats : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
#ifdef _WIN32
        if (type == "windows_generic_MSG") {
            const auto* msg = static_cast<const MSG*>(message);
            if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) {
                // The scan code with its extended-key bit, as Qt names the physical key.
                const quint32 scanCode = quint32((msg->lParam >> 16) & 0x1ff);
                lastDown_[scanCode] = {msg->time, (msg->lParam & (LPARAM(1) << 30)) != 0};
            }
        }
#else
        if (type == "xcb_generic_event_t") {
            auto* event = static_cast<xcb_generic_event_t*>(message);
            const uint8_t kind = event->response_type & ~0x80;
            if (kind == XCB_KEY_PRESS || kind == XCB_KEY_RELEASE) {
                // Press and release events have one layout.
                auto* key = static_cast<xcb_key_press_event_t*>(message);
                onXcb_ = true;
                Last& last = last_[key->detail];
                if (kind == XCB_KEY_PRESS && last.released && last.time == key->time) key->state |= kX11RepeatMark;
                last = {key->time, kind == XCB_KEY_RELEASE};
            }
        }
#endif
        return false;
    }

    // True when the platform marked `key` (a press, or the shortcut check before it) as a repeat.
    bool marked(const QKeyEvent* key) const
    {
        if (key->isAutoRepeat()) return true;
#ifdef _WIN32
        const auto it = lastDown_.constFind(key->nativeScanCode());
        return it != lastDown_.cend() && it->repeat && it->time == key->timestamp();
#else
        return onXcb_ && (key->nativeModifiers() & kX11RepeatMark);
#endif
    }

private:
#ifdef _WIN32
    struct Down {
        quint64 time;
        bool repeat;
    };
    QHash<quint32, Down> lastDown_;  // the last press of each physical key
#else
    struct Last {
        xcb_timestamp_t time = 0;
        bool released = false;
    };
    Last last_[256];  // the last event of each key code
    // Whether the window system is X11's (xcb): only its key events come through this filter, and
    // only there does the bit carry the mark. Elsewhere (Wayland, the offscreen platform) the
    // native modifiers are the platform's own, and that bit is never read as a repeat.
    bool onXcb_ = false;
#endif
};

// A key held down repeats into whatever has the keyboard: into the window that gets it when the
// key's own window closes (Enter on a dialog's 确定), into one the key opened, onto the control the
// key's action gave the focus. A repeat acts only where the key went down, on the control it went
// down on, and never presses: repeats of Space, Return and Enter press no button, no default
// button, no list button, open no list and run no window's key, as a held Space on a Windows
// button clicks it once. A text box the key went down in types its repeats (Return and Enter only
// in a box of many lines, where they type a new line). The keys that move the focus (Tab, the
// arrows, Page Up and Down, Home, End) go on moving it within the window they went down in.
// Keys are told apart by the physical key where the platform names it, so that a modifier changing
// the key between its press and its repeats (Shift+Tab) does not make another key of it.
class HeldKeys {
public:
    // A press not marked as a repeat: the key goes down where the keyboard is.
    void pressed(QWidget* receiver, const QKeyEvent* key) { down_.insert(idOf(key), {windowOf(receiver), control(receiver)}); }

    // True when `key`, a repeat, must do nothing where the keyboard is now.
    bool repeatDoesNothing(QWidget* receiver, const QKeyEvent* key) const
    {
        const auto it = down_.constFind(idOf(key));
        // Held since before the program had the keyboard.
        if (it == down_.cend() || !it->window || it->window != windowOf(receiver)) return true;
        QWidget* now = control(receiver);
        if (!movesFocus(key) && it->control != now) return true;
        return pressKey(key) && !typesRepeats(now, key);
    }

    // The application lost the keyboard: a key still held when it comes back was held elsewhere.
    void applicationLeft() { down_.clear(); }

private:
    struct Down {
        QPointer<QWidget> window;   // where the key went down (null once that window is gone)
        QPointer<QWidget> control;  // the control that had the keyboard
    };

    // A popup (a menu, a combo box's list) is part of the window it opens from: a key held there
    // goes on moving through the menu it opened.
    static QWidget* windowOf(QWidget* w)
    {
        QWidget* window = w->window();
        while (window->windowType() == Qt::Popup && window->parentWidget()) window = window->parentWidget()->window();
        return window;
    }
    // The control a key goes to, as Qt chooses it: a control grabbing the keyboard, an open popup's
    // focused control, else the focused control, else the window.
    static QWidget* control(QWidget* receiver)
    {
        if (QWidget* grabber = QWidget::keyboardGrabber()) return grabber;
        if (QWidget* popup = QApplication::activePopupWidget()) return popup->focusWidget() ? popup->focusWidget() : popup;
        if (QWidget* focus = QApplication::focusWidget()) return focus;
        return receiver->window();
    }
    static bool movesFocus(const QKeyEvent* key)
    {
        switch (key->key()) {
        case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Left:
        case Qt::Key_Right: case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Home: case Qt::Key_End:
            return true;
        default: return false;
        }
    }
    static bool pressKey(const QKeyEvent* key)
    {
        const int k = key->key();
        return k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter;
    }
    // Whether `control` types the repeats of `key`, one of the press keys.
    static bool typesRepeats(const QWidget* control, const QKeyEvent* key)
    {
        if (const auto* text = qobject_cast<const QTextEdit*>(control)) return !text->isReadOnly();
        if (const auto* plain = qobject_cast<const QPlainTextEdit*>(control)) return !plain->isReadOnly();
        if (key->key() != Qt::Key_Space) return false;  // a box of one line only reports Enter
        if (const auto* line = qobject_cast<const QLineEdit*>(control)) return !line->isReadOnly();
        if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(control)) return !spin->isReadOnly();
        const auto* box = qobject_cast<const QComboBox*>(control);
        return box && box->isEditable();
    }
    static quint64 idOf(const QKeyEvent* key)
    {
        return key->nativeScanCode() ? (quint64(1) << 32) | key->nativeScanCode() : quint64(quint32(key->key()));
    }

    QHash<quint64, Down> down_;
};

// ---- Leaving an editable combo box --------------------------------------------------------------

// An editable combo box whose text the program set (a window showing its positions "1" and "2")
// keeps the entry it had as its current one. When the focus leaves it, Qt takes the text for an
// entry the user typed and reports that entry chosen (activated): Tab past the box would run the
// window's reaction to a choice nobody made. A text the user did not type while the box had the
// focus is made the box's entry quietly before Qt looks; a typed one is left to Qt, a choice as
// before. (Whether the user typed shows only in the text box's edits: its completion of a typed
// entry clears its modified mark.)
constexpr const char* kTyped = "xylpTypedSinceFocus";

QComboBox* editableBox(QObject* o)
{
    auto* box = qobject_cast<QComboBox*>(o);
    return box && box->isEditable() && box->lineEdit() ? box : nullptr;
}

void watchTyping(QObject* watched, const QFocusEvent* focus)
{
    QComboBox* box = editableBox(watched);
    if (!box || focus->reason() == Qt::PopupFocusReason) return;  // back from its own list: as it was
    QLineEdit* line = box->lineEdit();
    if (!line->property(kTyped).isValid())
        QObject::connect(line, &QLineEdit::textEdited, line, [line] { line->setProperty(kTyped, true); });
    line->setProperty(kTyped, false);
}

void keepProgramTextUnchosen(QObject* watched, const QFocusEvent* focus)
{
    QComboBox* box = editableBox(watched);
    if (!box || box->lineEdit()->property(kTyped).toBool()) return;
    if (focus->reason() == Qt::PopupFocusReason) return;  // its own list opening: Qt reports nothing
    const QString text = box->currentText();
    if (text.isEmpty() || box->itemText(box->currentIndex()) == text) return;
    // Matched as Qt matches it: case-sensitively unless the box completes case-insensitively.
    const QCompleter* completer = box->lineEdit()->completer();
    Qt::MatchFlags match = Qt::MatchFixedString;
    if (!completer || completer->caseSensitivity() == Qt::CaseSensitive) match |= Qt::MatchCaseSensitive;
    const int entry = box->findText(text, match);
    if (entry < 0) return;
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(entry);
}

// The top-level widget of a window of the window system (nullptr for another window).
QWidget* widgetOf(const QWindow* window)
{
    if (!window) return nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == window) return top;
    return nullptr;
}

// ---- The rules ---------------------------------------------------------------------------------

// What a rule decides on a key: nothing (the next rule is asked), taken (the filter stops it, or,
// when the rule ignored it, it goes on to the receiver's parent), or left to Qt (no later rule
// sees it).
enum class Way { Next, Taken, QtOwn };

struct WindowKeysEntry {
    QPointer<QWidget> window;
    WindowKeys keys;
};

class KeyConventions : public QObject {
public:
    using QObject::QObject;

    // Heard by the application's native event filters, as long as the conventions live.
    QAbstractNativeEventFilter* nativeRepeats() { return &repeats_; }

    void setWindowKeys(QWidget* window, WindowKeys keys)
    {
        windows_.push_back({window, std::move(keys)});
        connect(window, &QObject::destroyed, this, [this] { dropGoneWindows(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress: {
            if (sendingOwnKeys_) break;
            auto* key = static_cast<QKeyEvent*>(event);
            const bool press = event->type() == QEvent::KeyPress;
            auto* w = qobject_cast<QWidget*>(watched);
            if (!w) {
                // A repeat to drop is dropped at its window already: a key Qt hands on late (and
                // unstamped) reaches the control with a shortcut check of its own that carries no
                // platform mark.
                if (!repeats_.marked(key)) break;
                QWidget* window = widgetOf(qobject_cast<QWindow*>(watched));
                if (!window || !held_.repeatDoesNothing(window, key)) break;
                event->accept();
                return true;
            }
            if (!repeats_.marked(key)) {
                // The key goes down with its press. (The shortcut check Qt makes before a press it
                // hands on late carries no platform mark: it tells nothing of the key.)
                if (press) held_.pressed(w, key);
                return press && decide(watched, key) == Way::Taken;
            }
            if (held_.repeatDoesNothing(w, key)) {
                event->accept();  // no shortcut runs for it either
                return true;
            }
            if (press && !key->isAutoRepeat()) {
                passMarkedAsRepeat(watched, key);
                return true;
            }
            return press && decide(watched, key) == Way::Taken;
        }
        case QEvent::ApplicationStateChange:
            // Keys released while another program has the keyboard are never heard of.
            if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState() != Qt::ApplicationActive)
                held_.applicationLeft();
            break;
        case QEvent::Show:
            if (auto* bar = qobject_cast<QMenuBar*>(watched)) highlightEntries(bar);
            focusFirstWhenOpened(watched);
            break;
        case QEvent::Hide:
            if (qobject_cast<QMenu*>(watched)) settleMenuBarsSoon();
            break;
        case QEvent::FocusOut:
            keepProgramTextUnchosen(watched, static_cast<QFocusEvent*>(event));
            break;
        case QEvent::FocusIn:
            // A bar that gets the focus back with its window (after a dialog a command of the bar
            // opened) gives it on, unless the keyboard is on the bar.
            if (qobject_cast<QMenuBar*>(watched)) settleMenuBarsSoon();
            watchTyping(watched, static_cast<QFocusEvent*>(event));
            if (NumberPad* pad = padOf(watched)) pad->last = static_cast<QAbstractButton*>(watched);
            if (auto* w = qobject_cast<QWidget*>(watched);
                w && !qobject_cast<QMenuBar*>(w) && !qobject_cast<QMenu*>(w) && !w->isWindow())
                lastFocus_[w->window()] = w;
            break;
        default: break;
        }
        return false;
    }

private:
    // A repeat Qt left unmarked (the platform marked it: NativeRepeats) goes on in its place as the
    // repeat it is, marked, to the control it was sent to and up from there as any key: a control
    // that acts once per press acts once however long the key is held, and a text box goes on
    // typing it.
    static void passMarkedAsRepeat(QObject* receiver, QKeyEvent* key)
    {
        QKeyEvent repeat(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                         key->nativeModifiers(), key->text(), true, quint16(key->count()), key->device());
        repeat.setTimestamp(key->timestamp());
        QCoreApplication::sendEvent(receiver, &repeat);
        key->accept();  // it went its way as the repeat: not again to the receiver's parents
    }

    Way decide(QObject* watched, QKeyEvent* key)
    {
        // The rules in their written order (key_conventions.h).
        for (auto rule : {&KeyConventions::menusKeepTheirKeys, &KeyConventions::f10EntersTheMenuBar,
                          &KeyConventions::windowOwnKeys, &KeyConventions::tabInReadingOrder,
                          &KeyConventions::arrowsInNumberPad, &KeyConventions::arrowsAmongOptions,
                          &KeyConventions::enterPressesButton, &KeyConventions::escapePressesClose}) {
            const Way way = (this->*rule)(watched, key);
            if (way != Way::Next) return way;
        }
        return Way::Next;
    }

    // 1.
    Way menusKeepTheirKeys(QObject* watched, QKeyEvent*)
    {
        const bool forMenu = qobject_cast<QMenuBar*>(watched) || qobject_cast<QMenu*>(watched) ||
                             qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!forMenu) return Way::Next;
        settleMenuBarsSoon();
        return Way::QtOwn;
    }

    // 2.
    Way f10EntersTheMenuBar(QObject* watched, QKeyEvent* key)
    {
        if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::NoModifier) return Way::Next;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w) return Way::Next;
        QMenuBar* bar = menuBarOf(w->window());
        if (!bar || !firstEntry(bar)) return Way::Next;
        // The bar's own keyboard use, which it begins when Alt is pressed and released alone: its
        // first entry highlighted, no menu open, the focus on the bar (a screen reader follows it
        // there and back); the arrow keys, Enter and Escape are then the bar's.
        // (The event of the Alt key itself counts Alt among its modifiers.)
        // These keys are the rule's own, never a key the user holds: a real Alt still counted as
        // held (its release gone with the window Alt+F4 closed) must not swallow them.
        const QScopedValueRollback ownKeys(sendingOwnKeys_, true);
        QKeyEvent altDown(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::sendEvent(bar->parentWidget() ? bar->parentWidget() : bar, &altDown);
        QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &altUp);
        key->accept();
        return Way::Taken;
    }

    // 3.
    Way windowOwnKeys(QObject* watched, QKeyEvent* key)
    {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || pressesFocusedButton(w, key) || letterChord(key)) return Way::Next;
        QWidget* window = w->window();
        for (size_t i = 0; i < windows_.size(); ++i) {
            if (windows_[i].window != window) continue;
            const WindowKeys keys = windows_[i].keys;  // the handler may close the window
            if (keys(w, key)) return Way::Taken;
        }
        return Way::Next;
    }

    // 4.
    Way tabInReadingOrder(QObject* watched, QKeyEvent* key)
    {
        return xylp::tabInReadingOrder(watched, key) ? Way::Taken : Way::Next;
    }

    // 5.
    Way arrowsInNumberPad(QObject* watched, QKeyEvent* key)
    {
        if (!isArrow(key->key()) || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return Way::Next;
        auto* from = qobject_cast<QAbstractButton*>(watched);
        if (!from || !from->hasFocus()) return Way::Next;
        const QList<QAbstractButton*> pad = numberPadOf(from);
        if (pad.isEmpty()) return Way::Next;
        QList<QAbstractButton*> others;
        for (QAbstractButton* b : pad)
            if (b != from && canTakeFocus(b) && shownInItsWindow(b)) others << b;
        // At the pad's edge the focus stays: the pad is one stop, left by Tab.
        if (QAbstractButton* next = buttonInDirection(from, others, key->key()))
            next->setFocus(key->key() == Qt::Key_Up || key->key() == Qt::Key_Left ? Qt::BacktabFocusReason
                                                                                  : Qt::TabFocusReason);
        key->accept();
        return Way::Taken;
    }

    // 6.
    Way arrowsAmongOptions(QObject* watched, QKeyEvent* key)
    {
        return xylp::arrowAmongOptions(watched, key) ? Way::Taken : Way::Next;
    }

    // 7.
    Way enterPressesButton(QObject* watched, QKeyEvent* key)
    {
        return enterPressesFocusedButton(watched, key) ? Way::Taken : Way::Next;
    }

    // 8.
    Way escapePressesClose(QObject* watched, QKeyEvent* key)
    {
        return xylp::escapePressesClose(watched, key) ? Way::Taken : Way::Next;
    }

    // ---- The menu bar ----

    static QMenuBar* menuBarOf(QWidget* window)
    {
        for (QMenuBar* bar : window->findChildren<QMenuBar*>())
            if (bar->window() == window && bar->isVisible() && !bar->isNativeMenuBar()) return bar;
        return nullptr;
    }

    static QAction* firstEntry(QMenuBar* bar)
    {
        for (QAction* a : bar->actions())
            if (a->isVisible() && a->isEnabled() && !a->isSeparator()) return a;
        return nullptr;
    }

    void highlightEntries(QMenuBar* bar)
    {
        if (!highlight_) {
            highlight_ = new MenuBarHighlight;
            highlight_->setParent(this);
        }
        if (bar->style() != highlight_) bar->setStyle(highlight_);
    }

    void settleMenuBarsSoon()
    {
        if (settlePending_) return;
        settlePending_ = true;
        QTimer::singleShot(0, this, [this] {
            settlePending_ = false;
            settleMenuBars();
        });
    }

    // A menu bar that holds its window's focus while it is not in use (no entry highlighted, no
    // menu open) gives it back to the control that had it last, or to the window's first control
    // when that one is gone. Qt's bar gives the focus back itself when a command run from it ends
    // while its window is active; on a desktop a command that opened a dialog ends before the
    // window manager gives the window the keyboard again, and Qt then gives the focus back to the
    // bar with the window: the bar's focus is settled each time it gets it.
    void settleMenuBars()
    {
        if (qobject_cast<QMenu*>(QApplication::activePopupWidget())) return;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* bar = qobject_cast<QMenuBar*>(window->focusWidget());
            if (!bar || bar->activeAction()) continue;
            QWidget* to = lastFocus_.value(window);
            if (!to || to->window() != window || !to->isVisibleTo(window) || !to->isEnabled())
                to = firstInReadingOrder(window);
            if (to) to->setFocus(Qt::MenuBarFocusReason);
            else bar->clearFocus();
        }
        for (auto it = lastFocus_.begin(); it != lastFocus_.end();)
            it = it.value() ? std::next(it) : lastFocus_.erase(it);
    }

    void dropGoneWindows()
    {
        std::erase_if(windows_, [](const WindowKeysEntry& e) { return e.window.isNull(); });
    }

    // The control each window's focus was last on, the menu bar apart (windows are keys only).
    QHash<const QWidget*, QPointer<QWidget>> lastFocus_;
    MenuBarHighlight* highlight_ = nullptr;  // a child: bars draw with it while the application lives
    std::vector<WindowKeysEntry> windows_;
    HeldKeys held_;
    NativeRepeats repeats_;
    bool settlePending_ = false;
    bool sendingOwnKeys_ = false;  // the keys a rule sends pass by the rules and the held keys
};

// (Gone with the application that owns it: a program may make a second one after the first.)
QPointer<KeyConventions>& installed()
{
    static QPointer<KeyConventions> conventions;
    return conventions;
}

}  // namespace

void installKeyConventions(QApplication& app)
{
    if (installed() && installed()->parent() == &app) return;
    installed() = new KeyConventions(&app);
    app.installEventFilter(installed());
    app.installNativeEventFilter(installed()->nativeRepeats());
}

void setWindowKeys(QWidget* window, WindowKeys keys)
{
    // A program that made its window without the conventions gets them with its window's keys.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()); app && !installed())
        installKeyConventions(*app);
    if (installed()) installed()->setWindowKeys(window, std::move(keys));
}

void makeNumberPad(const QList<QAbstractButton*>& numbers)
{
    if (numbers.isEmpty()) return;
    // Held by the numbers' frame, which outlives them.
    QWidget* frame = numbers.first()->parentWidget();
    auto* pad = new NumberPad(frame ? static_cast<QObject*>(frame) : numbers.first());
    for (QAbstractButton* b : numbers) {
        pad->numbers << b;
        b->setProperty(kPad, QVariant::fromValue(static_cast<QObject*>(pad)));
        b->setFocusPolicy(Qt::StrongFocus);
        // The number the user toggles tells its new state, once, after its name ("红球07 选中").
        QObject::connect(b, &QAbstractButton::toggled, b, [b](bool on) {
            if (b->window()->focusWidget() == b) announceResult(b->window(), on ? QStringLiteral("选中") : QStringLiteral("未选中"));
        });
    }
}

bool typedIntoTextBox(const QWidget* receiver, const QKeyEvent* key)
{
    if (key->key() < Qt::Key_A || key->key() > Qt::Key_Z) return false;
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || (focus != receiver && !receiver->isAncestorOf(focus))) return false;
    if (const auto* line = qobject_cast<const QLineEdit*>(focus)) return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(focus)) return !text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(focus)) return !plain->isReadOnly();
    const auto* box = qobject_cast<const QComboBox*>(focus);
    return box && box->isEditable();
}

QList<QAbstractButton*> numberPadOf(const QAbstractButton* number)
{
    QList<QAbstractButton*> numbers;
    if (const NumberPad* pad = padOf(number))
        for (const QPointer<QAbstractButton>& b : pad->numbers)
            if (b) numbers << b;
    return numbers;
}

QAbstractButton* numberPadLanding(const QAbstractButton* number)
{
    const NumberPad* pad = padOf(number);
    if (!pad) return nullptr;
    if (canTakeFocus(pad->last) && shownInItsWindow(pad->last)) return pad->last;
    for (const QPointer<QAbstractButton>& b : pad->numbers)
        if (canTakeFocus(b) && shownInItsWindow(b)) return b;
    return nullptr;
}

}  // namespace xylp
