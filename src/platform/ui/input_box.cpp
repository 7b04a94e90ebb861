/*
 * Asks for one line of text, from an installed script's queue if there is one, else in a modal
 * dialog. No answer is nullopt; an accepted empty line is still an answer.
 */
#include "platform/ui/input_box.h"

#include "platform/ui/modal_dialogs.h"

#include <QInputDialog>

namespace xylp {

std::optional<QString> InputBox::ask(QWidget* parent, const QString& prompt, const QString& title, const QString& initial)
{
    if (Script* s = Script::current()) {
        // Recorded before the queue is looked at, so a question with no answer left is listed too.
        s->asked_.push_back({prompt, title});
        if (s->queue_.empty()) return std::nullopt;
        const bool answered = s->queue_.front().has_value();
        const QString a = answered ? *s->queue_.front() : QString();
        s->queue_.pop_front();
        if (!answered) return std::nullopt;
        return a;
    }
    if (noUserToAnswer()) return std::nullopt;
    // As QInputDialog::getText asks, the box staying once answered until the caller is done with
    // the text (modal_dialogs.h).
    auto box = std::make_unique<HeldDialog<QInputDialog>>(parent);
    box->setWindowTitle(title);
    box->setLabelText(prompt);
    box->setTextValue(initial);
    box->setTextEchoMode(QLineEdit::Normal);
    int answered = QDialog::Rejected;
    {
        const ModalDialogScope open;
        answered = box->runHeld();
    }
    // The text is read while the box is still ours; letGo takes it over next.
    const std::optional<QString> text = answered == QDialog::Accepted ? std::optional(box->textValue()) : std::nullopt;
    letGo(std::move(box));
    return text;
}

}  // namespace xylp
