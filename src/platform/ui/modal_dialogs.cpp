#include "platform/ui/modal_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace xylp {

namespace {
int depth = 0;

void cancelOpenDialogs()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(w);
        if (!dialog || !dialog->isVisible()) continue;
        auto* box = qobject_cast<QMessageBox*>(dialog);
        if (box && box->escapeButton())
            box->escapeButton()->click();
        else
            dialog->reject();
    }
}
}  // namespace

ModalDialogScope::ModalDialogScope() { ++depth; }
ModalDialogScope::~ModalDialogScope() { --depth; }

int openModalDialogs() { return depth; }

void afterModalDialogs(QObject* context, std::function<void()> then)
{
    if (depth == 0) {
        then();
        return;
    }
    cancelOpenDialogs();
    // Asked again from the event loop: by then the dialogs' own loops have ended, unless the code
    // that waited on one has opened another.
    QTimer::singleShot(10, context, [context, then = std::move(then)]() mutable { afterModalDialogs(context, std::move(then)); });
}

namespace {

// Ends the run of a dialog. Answered, a dialog closes its window (QDialog closes through
// QWindow::close, which takes the window from the screen whatever the dialog's own hide does): that
// close ends the run and the window stays. A dialog hidden some other way ends it too.
class RunEnd : public QObject {
public:
    RunEnd(QDialog& dialog, QEventLoop& loop) : dialog_(&dialog), loop_(loop)
    {
        dialog.installEventFilter(this);
        if (QWindow* window = dialog.windowHandle()) window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool closing = event->type() == QEvent::Close && watched != dialog_;
        if (closing || (event->type() == QEvent::Hide && watched == dialog_)) loop_.quit();
        return closing;
    }

private:
    QPointer<QDialog> dialog_;
    QEventLoop& loop_;
};

}  // namespace

int AnsweredDialogHold::run(QDialog& dialog)
{
    // As QDialog::exec runs it, on a loop of this hold's own that its answer ends.
    dialog.setAttribute(Qt::WA_ShowModal, true);
    dialog.setResult(0);
    dialog.show();
    QEventLoop loop;
    const QPointer<QDialog> guard(&dialog);
    QObject::connect(&dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
    const RunEnd end(dialog, loop);
    loop_ = &loop;
    loop.exec(QEventLoop::DialogExec);
    if (!guard) return QDialog::Rejected;
    loop_ = nullptr;
    return dialog.result();
}

bool AnsweredDialogHold::holdsHide()
{
    if (!loop_) return false;
    loop_->quit();
    return true;
}

void letGo(std::unique_ptr<QDialog> dialog)
{
    if (!dialog || !dialog->isVisible()) return;  // deleted here
    QDialog* held = dialog.release();
    QTimer::singleShot(0, held, [held] { held->hide(); });
    held->deleteLater();
}

}  // namespace xylp
