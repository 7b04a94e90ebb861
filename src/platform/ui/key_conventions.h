// The program's keys, in one place. One filter on the application sees every key press before the
// control it is sent to (and again at each parent the key travels up to) and offers it to these
// rules, in this order; the first rule that decides on a key ends its way through them:
//
//  0. One press acts once. A repeat of a key held down is known by the platform's own mark, never
//     by time (X11 sends a repeat as a release and a press stamped with one time, Windows sets the
//     key's previous state in its message), and Qt's accessibility bridge, which hands keys on
//     late and unstamped while a screen reader listens, keeps that mark. A repeat of a key that
//     went down in another window (a dialog Enter closed, a window Space opened) or on another
//     control does nothing at all, and no shortcut runs for it; the keys that move the focus (Tab,
//     the arrows, Page Up and Down, Home, End) go on moving it within their window. A repeated
//     Space, Return or Enter never presses, accepts or opens anything (a button, a dialog's default
//     button, a hover button, a list, a window's own key), as a held Space on a Windows button
//     clicks it once; a text box the key went down in types its repeats. A popup (a menu, a combo
//     box's list) counts as part of the window it opens from.
//  1. Menus keep their keys. A key sent to a menu bar or to an open menu goes to it untouched: Qt's
//     menu keys (Left and Right over every entry of the bar, Down or Enter opening a submenu, Enter
//     running an entry, Escape going back) are never taken by a rule below.
//  2. F10 enters the window's menu bar as Alt alone does: its first entry drawn highlighted, no
//     menu open, the focus on the bar; Left and Right move over the entries, Down or Enter opens
//     the highlighted entry's menu on its first entry, Enter runs an entry without one. Leaving
//     the bar (Escape, a command run, a message box a command showed, a click elsewhere) gives the
//     focus back to the control that had it, also where the window gets the keyboard back from
//     the window manager only after the command that opened a dialog has ended.
//  3. A window's own keys (a chart window's, a K-line window's), given with setWindowKeys. Space,
//     Enter and the keypad's Enter on a focused button are the button's: no window takes them. A
//     letter with Ctrl, Alt or Meta (Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z in a text box, a
//     menu's Alt key) is never a window's own key: a window's letter keys are the plain keys
//     (Shift as the window's keys read it).
//  4. Tab and Shift+Tab walk the window in reading order (reading_order.h).
//  5. In a number pad, the arrow keys move among its numbers (Space toggles one, as on any button).
//  6. The arrow keys move among the options of a group the window shows (shown_controls_only.h).
//  7. Enter presses the focused button, or a dialog's default button (dialog_keys.h).
//  8. Escape in a dialog with a close button presses it (dialog_keys.h).
//
// The same filter opens each window on its first control in reading order, remembers where the
// focus was in each number pad and in each window, and has menu bars draw the entry the keyboard is
// on highlighted. Leaving an editable combo box whose text the program set reports no choice (Qt
// would report its entry as one the user typed): Tab alone never changes what a window shows.
// Installed once, with the program's other conventions.
#pragma once

#include <QList>
#include <functional>

class QAbstractButton;
class QApplication;
class QKeyEvent;
class QWidget;

namespace xylp {

void installKeyConventions(QApplication& app);

// A window's own keys (rule 3): `keys` is called with each key press delivered to a control of
// `window` (first the focused control, then each parent the key travels up to), but Space and
// Enter while a button has the focus and letters with Ctrl, Alt or Meta, and returns true when it
// takes the key. It lasts as long as the window.
using WindowKeys = std::function<bool(QWidget* receiver, QKeyEvent* key)>;
void setWindowKeys(QWidget* window, WindowKeys keys);

// True when `key`, a letter, is typed into a text box that takes typing (an editable combo box
// included) and has the focus, delivered to the box or on its way up from it: a window whose own
// letter keys take the key from the control leaves such a letter to the box.
bool typedIntoTextBox(const QWidget* receiver, const QKeyEvent* key);

// Makes `numbers` one number pad: one Tab stop, landing on the number the focus last had in the
// pad (at first on the first number that takes the focus); the arrow keys move among the numbers
// by their places; Space toggles the number with the focus, which tells its new state (选中 or
// 未选中) after its name. The buttons take the keyboard focus.
void makeNumberPad(const QList<QAbstractButton*>& numbers);

// The numbers of the pad `number` belongs to (empty for a button of no pad).
QList<QAbstractButton*> numberPadOf(const QAbstractButton* number);

// Where Tab into the pad of `number` lands: the number the focus last had there, when it can
// still take the focus, otherwise the first that can; nullptr when none can.
QAbstractButton* numberPadLanding(const QAbstractButton* number);

}  // namespace xylp
