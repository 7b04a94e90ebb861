#include "platform/ui/input_box.h"

#include "platform/ui/modal_dialogs.h"

#include <QInputDialog>

namespace xylp {

std::optional<QString> InputBox::ask(QWidget* parent, const QString& prompt, const QString& title, const QString& initial)
{
    if (Script* s = Script::current()) {
        s->asked_.push_back({prompt, title});
        if (s->queue_.empty()) return std::nullopt;
        std::optional<QString> a = s->queue_.front();
        s->queue_.pop_front();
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
