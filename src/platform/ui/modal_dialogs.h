// The program's modal dialogs (message boxes, file dialogs, input boxes) run their own event loop
// inside the code that asked. Closing the program while one is open must wait until that code has
// had its answer and returned, or the window it works on would be destroyed under it.
#pragma once

#include <functional>
#include <memory>

class QDialog;
class QEventLoop;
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

// The run of a dialog that stays on the screen once answered, holding the keyboard, until the code
// that asked has gone back to the event loop. What that code does with the answer (a count told by
// the button pressed, a chart renamed by the number typed) is done before the window the dialog
// blocked can have the keyboard back: a window manager gives it back as the dialog goes, and a
// screen reader hears the control the focus comes back to by the name it has at that moment, and
// keeps it. The dialog goes at the next turn of any event loop (a second dialog's included), so it
// is never left on the screen behind a dialog that follows it.
class AnsweredDialogHold {
public:
    // Runs `dialog` modally until it is answered; its result (QDialog::result).
    int run(QDialog& dialog);
    // The dialog's answer hides it: true when the hide is held (the run ends, the dialog stays).
    bool holdsHide();

private:
    QEventLoop* loop_ = nullptr;  // while the dialog runs
};

// A dialog of class Dialog (QMessageBox, QInputDialog) that stays once answered (exec() as before).
template <class Dialog>
class HeldDialog : public Dialog {
public:
    using Dialog::Dialog;
    int runHeld() { return hold_.run(*this); }
    void setVisible(bool visible) override
    {
        if (!visible && hold_.holdsHide()) return;
        Dialog::setVisible(visible);
    }

private:
    AnsweredDialogHold hold_;
};

// Lets go of a dialog the code that asked is done with: still on the screen (answered and held), it
// goes at the next turn of an event loop and is deleted after; otherwise at once.
void letGo(std::unique_ptr<QDialog> dialog);

}  // namespace xylp
