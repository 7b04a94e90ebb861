// Message boxes. Every window asks through MsgBox::show; the program shows a QMessageBox, tests
// install a MsgBox::Script that records each message and answers at once.
#pragma once

#include "platform/ui/scripted_seam.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <vector>

class QMessageBox;
class QWidget;

namespace xylp {

class MsgBox {
public:
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Icon { None, Information, Warning, Critical, Question };
    enum class Answer { Ok, Cancel, Yes, No };

    // Shows the message modally and returns the button pressed. Closing the box without a button
    // gives Cancel where there is one, otherwise No (YesNo) or Ok.
    // An empty title shows the default title, or the application's display name when none is set.
    static Answer show(QWidget* parent, const QString& text, Buttons buttons = Buttons::Ok,
                       Icon icon = Icon::None, const QString& title = QString());
    // The caption of messages shown without a title of their own. The program sets it instead of
    // an application display name, which the window system would append to every caption.
    static void setDefaultTitle(const QString& title);

    // The box show() runs, placed like every dialog: centred over its parent when that is shown,
    // otherwise on the screen (a box asked before the main window appears). It is at least as
    // wide as its title bar needs to show the caption whole beside the frame's buttons, whichever
    // window manager draws them (kTitleBarButtons buttons of kTitleBarButtonWidth pixels, the
    // caption in the bold application font).
    static constexpr int kTitleBarButtons = 4;
    static constexpr int kTitleBarButtonWidth = 46;
    static std::unique_ptr<QMessageBox> makeBox(QWidget* parent, const QString& text, Buttons buttons, Icon icon,
                                                const QString& caption);

    // The affirmative button of a set: Ok or Yes.
    static Answer firstAnswer(Buttons buttons);
    static bool offers(Buttons buttons, Answer answer);

    // One message as it was shown.
    struct Shown {
        QString text;
        QString title;
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
        Answer answer = Answer::Ok;
    };

    // While a Script lives, no box is shown: every message is recorded and answered from the
    // queue, or with the first button when the queue is empty. Scripts nest; the newest answers.
    class Script : public ScriptedSeam<Script> {
    public:

        // Queues the answer to the next message. An answer the message does not offer is
        // replaced by its first button (with a warning on the log).
        Script& answer(Answer a);
        const std::vector<Shown>& shown() const { return shown_; }
        QStringList texts() const;
        int pending() const { return int(queue_.size()); }
        void clear() { shown_.clear(); }

    private:
        friend class MsgBox;
        Answer take(const Shown& message);

        std::deque<Answer> queue_;
        std::vector<Shown> shown_;
    };
};

}  // namespace xylp
