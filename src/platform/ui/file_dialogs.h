// Common file dialogs: open a file, save a file, choose a folder. The program shows Qt's dialogs;
// tests install a FileDialogs::Script that records each request and answers from a queue.
#pragma once

#include "platform/ui/scripted_seam.h"

#include <QString>
#include <deque>
#include <optional>
#include <vector>

class QWidget;

namespace xylp {

class FileDialogs {
public:
    // Each returns the chosen path, or an empty text when the user cancels.
    // filter: Qt's form, e.g. "文本文件 (*.txt);;所有文件 (*)".
    static QString openFile(QWidget* parent, const QString& caption, const QString& folder = QString(),
                            const QString& filter = QString());
    static QString saveFile(QWidget* parent, const QString& caption, const QString& folder = QString(),
                            const QString& filter = QString());
    static QString chooseFolder(QWidget* parent, const QString& caption,
                                const QString& folder = QString());

    enum class Kind { Open, Save, Folder };
    struct Request {
        Kind kind = Kind::Open;
        QString caption;
        QString folder;
        QString filter;
        QString answer;  // empty: cancelled
    };

    // While a Script lives, no dialog is shown: each request is recorded and answered with the
    // next queued path, or cancelled when the queue is empty. Scripts nest; the newest answers.
    class Script : public ScriptedSeam<Script> {
    public:

        Script& choose(const QString& path);  // the next dialog returns this path
        Script& cancel();                     // the next dialog is cancelled
        const std::vector<Request>& requests() const { return requests_; }
        int pending() const { return int(queue_.size()); }

    private:
        friend class FileDialogs;
        QString take(Request request);

        std::deque<QString> queue_;
        std::vector<Request> requests_;
    };

private:
    static std::optional<QString> scripted(Kind kind, const QString& caption, const QString& folder,
                                           const QString& filter);
};

}  // namespace xylp
