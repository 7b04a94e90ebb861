// The program's modal dialogs (message boxes, file dialogs, input boxes) run their own event loop
// inside the code that asked. Closing the program while one is open must wait until that code has
// had its answer and returned, or the window it works on would be destroyed under it.
#pragma once

#include <functional>

class QObject;

namespace xylp {

// Counts a modal dialog as open while it lives (the dialog services hold one around each dialog).
class ModalDialogScope {
public:
    ModalDialogScope();
    ~ModalDialogScope();
    ModalDialogScope(const ModalDialogScope&) = delete;
    ModalDialogScope& operator=(const ModalDialogScope&) = delete;
};

// How many modal dialogs of the program are open.
int openModalDialogs();

// Cancels every open modal dialog (as the user's Cancel or Esc would) and runs then once none is
// open any more and the code that waited on them has returned; at once when none is open. A dialog
// that code opens meanwhile is cancelled the same way. Nothing runs when context is destroyed first.
void afterModalDialogs(QObject* context, std::function<void()> then);

}  // namespace xylp
