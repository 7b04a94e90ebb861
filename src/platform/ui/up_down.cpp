#include "platform/ui/up_down.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace xylp {

UpDown::UpDown(QWidget* parent) : QSpinBox(parent)
{
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // The value's field stays hidden; the focus it would take stays with the control itself.
    lineEdit()->hide();
}

void UpDown::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        QSpinBox::keyPressEvent(event);
        return;
    default:
        event->ignore();  // typing would change the hidden field
    }
}

}  // namespace xylp
