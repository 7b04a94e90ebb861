// How a window reacts to its option buttons and check boxes. The handler runs whenever the option
// becomes selected (a radio button) or the box is ticked or cleared (a check box), however that
// happens: a mouse click, the keyboard, an accessibility action (a screen reader's) or the program
// setting it. It runs once per change, and a change the handler itself causes on the same button
// does not run it again. A click that changes nothing (on the option chosen already) runs it once,
// as every click does.
#pragma once

#include <functional>

class QAbstractButton;
class QButtonGroup;
class QObject;

namespace xylp {

void onOptionChange(QAbstractButton* option, QObject* context, std::function<void()> handler);

// Every button of a group, the handler receiving the button's id in the group.
void onOptionChange(QButtonGroup* group, QObject* context, std::function<void(int)> handler);

}  // namespace xylp
