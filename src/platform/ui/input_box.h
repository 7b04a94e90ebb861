// Input boxes: a prompt, a title and one line of text. Windows ask through InputBox::ask; the
// program shows a QInputDialog, tests install an InputBox::Script that records every question and
// answers at once from its queue (Cancel when the queue is empty).
#pragma once

#include "platform/ui/scripted_seam.h"

#include <QString>
#include <deque>
#include <optional>
#include <vector>

class QWidget;

namespace xylp {

class InputBox {
public:
    // The text entered, or nothing when the user cancelled.
    static std::optional<QString> ask(QWidget* parent, const QString& prompt, const QString& title,
                                      const QString& initial = QString());

    struct Asked {
        QString prompt;
        QString title;
    };

    class Script : public ScriptedSeam<Script> {
    public:
        Script& answer(const QString& text)
        {
            queue_.push_back(text);
            return *this;
        }
        Script& cancel()
        {
            queue_.push_back(std::nullopt);
            return *this;
        }
        const std::vector<Asked>& asked() const { return asked_; }

    private:
        friend class InputBox;
        std::deque<std::optional<QString>> queue_;
        std::vector<Asked> asked_;
    };
};

}  // namespace xylp
