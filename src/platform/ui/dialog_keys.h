// Enter in the program's dialogs. They are plain windows (shown modeless, one at a time), so Qt
// gives them none of a dialog's keys: Enter and Return would press nothing, only Space a focused
// button. Once given here, Enter or Return (alone, or Enter of the keypad) presses the push button
// that has the focus, and anywhere else in the window the window's default button, drawn as the
// default. A control that uses Enter itself keeps it (a multi-line text box types a new line).
// Escape presses a dialog's 关闭 or 取消 when the dialog names it; other windows keep Escape.
// The key rules here are rules of the key conventions (key_conventions.h).
#pragma once

class QKeyEvent;
class QObject;
class QPushButton;
class QWidget;

namespace xylp {

// `defaultButton` may be nullptr: Enter then presses only a focused button. A default button that
// is hidden or disabled at the time is not pressed. Held down, Enter presses it once.
void setDialogDefault(QWidget* window, QPushButton* defaultButton);

// Escape in `window` presses `closeButton` (its 关闭 or 取消), when it is shown and enabled.
void setDialogClose(QWidget* window, QPushButton* closeButton);

// In every window, not only in the dialogs given a default above: Enter or Return presses the push
// button (or tool button) that has the focus, as Space does; an Enter no control used that comes up
// to a window given a default presses its default. Once per press: the repeats of a held key press
// nothing. True when it took the key.
bool enterPressesFocusedButton(QObject* receiver, QKeyEvent* key);

// Escape in a window given a close button presses it. True when it pressed it.
bool escapePressesClose(QObject* receiver, QKeyEvent* key);

}  // namespace xylp
