// Tab and Shift+Tab walk a window's controls in reading order: top to bottom and left to right,
// frame by frame (the controls of a frame, a group box or a tab page one after another, where the
// frame stands), and a window opens with the focus on its first control (unless its code chose
// one). Installed once on the application, this covers every window and dialog of the program: the
// next control is found in the window as it stands when the key is pressed, so controls shown,
// moved or made later, and the page a tab control shows, take their places; hidden and disabled
// controls are passed over, so only the page shown is reached; an exclusive group of options is one
// stop, and Tab into it lands on its chosen option. Qt's standard dialogs (message
// boxes, file dialogs) keep their own order and their default button's focus; a text box the user
// types tabs into, or a view whose Tab walks its items, keeps its Tab. A number pad is one stop
// too (key_conventions.h). The two functions at the end are rules of the key conventions.
#pragma once

#include <vector>

class QKeyEvent;
class QObject;
class QWidget;

namespace xylp {

// The controls below `window` that Tab can stop at, shown or not, in reading order. A control made
// of parts (a spin box, an editable combo box) is one control.
std::vector<QWidget*> readingOrder(QWidget* window);

// The first control of `window` in reading order that Tab can stop at now (shown and enabled; of an
// exclusive option group, its chosen option); nullptr when there is none.
QWidget* firstInReadingOrder(QWidget* window);

// A window shown for the first time gets the focus on its first control, unless its code chose one.
void focusFirstWhenOpened(QObject* shown);

// Tab or Shift+Tab on the control `receiver` that has the focus: true when it moved the focus.
bool tabInReadingOrder(QObject* receiver, QKeyEvent* key);

}  // namespace xylp
