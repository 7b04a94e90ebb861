/*
 * Answers file and folder requests either from a script or with Qt's own dialogs. Each public call
 * asks scripted() first and opens a dialog only when that returns nothing. A script hands out its
 * queued answers in order and keeps every request with the answer it got.
 */
#include "platform/ui/file_dialogs.h"

#include "platform/ui/modal_dialogs.h"

#include <QFileDialog>

namespace xylp {

std::optional<QString> FileDialogs::scripted(Kind kind, const QString& caption, const QString& folder,
                                             const QString& filter)
{
    // The script comes first, so it also answers where there is no user. An empty text is a real
    // answer, cancelled; only nullopt lets the caller show a dialog.
    if (Script::current())
        return Script::current()->take(Request{kind, caption, folder, filter, QString()});
    if (noUserToAnswer()) {
        qWarning("FileDialogs: unscripted dialog cancelled: %s", qPrintable(caption));
        return QString();
    }
    return std::nullopt;
}

QString FileDialogs::openFile(QWidget* parent, const QString& caption, const QString& folder,
                              const QString& filter)
{
    if (auto answer = scripted(Kind::Open, caption, folder, filter))
        return *answer;
    // Lives until the function returns, so it covers the whole time the dialog is open.
    const ModalDialogScope open;
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString FileDialogs::saveFile(QWidget* parent, const QString& caption, const QString& folder,
                              const QString& filter)
{
    if (auto answer = scripted(Kind::Save, caption, folder, filter))
        return *answer;
    const ModalDialogScope open;
    return QFileDialog::getSaveFileName(parent, caption, folder, filter);
}

QString FileDialogs::chooseFolder(QWidget* parent, const QString& caption, const QString& folder)
{
    if (auto answer = scripted(Kind::Folder, caption, folder, QString()))
        return *answer;
    const ModalDialogScope open;
    return QFileDialog::getExistingDirectory(parent, caption, folder);
}

FileDialogs::Script& FileDialogs::Script::choose(const QString& path)
{
    queue_.push_back(path);
    return *this;
}

FileDialogs::Script& FileDialogs::Script::cancel()
{
    queue_.push_back(QString());
    return *this;
}

QString FileDialogs::Script::take(Request request)
{
    // After choose("a.txt") and cancel(), three dialogs get "a.txt", an empty text, and again an
    // empty text because the queue has run out.
    if (!queue_.empty()) {
        request.answer = queue_.front();
        queue_.pop_front();
    }
    requests_.push_back(request);
    return request.answer;
}

}  // namespace xylp
