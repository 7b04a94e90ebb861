#include "platform/ui/input_box.h"

#include "platform/ui/modal_dialogs.h"

#include <QInputDialog>

namespace xylp {

std::optional<QString> InputBox::ask(QWidget* parent, const QString& prompt, const QString& title, const QString& initial)
{
    if (Script* s = Script::current()) {
        s->asked_.push_back({prompt, title});
        if (s->queue_.empty()) return std::nullopt;
        const bool answered = s->queue_.front().has_value();
        const QString a = answered ? *s->queue_.front() : QString();
        s->queue_.pop_front();
        if (!answered) return std::nullopt;
        return a;
    }
    if (noUserToAnswer()) return std::nullopt;
    bool ok = false;
    const ModalDialogScope open;
    const QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, initial, &ok);
    if (!ok) return std::nullopt;
    return text;
}

}  // namespace xylp
