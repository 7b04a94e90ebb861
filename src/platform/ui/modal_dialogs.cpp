#include "platform/ui/modal_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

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

}  // namespace xylp
