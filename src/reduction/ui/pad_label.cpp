/*
 * Draws a checkable button as a flat bordered cell: QAbstractButton keeps the checked state and
 * handles clicks and keys, and paintEvent derives the fill from that state on each repaint.
 */
#include "reduction/ui/pad_label.h"

#include <QPainter>

namespace xylp {

namespace {
const QColor kMarked(0xFF, 0x00, 0xFF);  // &HFF00FF
}

PadLabel::PadLabel(const QString& caption, QWidget* parent) : QAbstractButton(parent)
{
    setText(caption);
    setAccessibleName(caption);
    setCheckable(true);
}

QSize PadLabel::sizeHint() const
{
    // The width comes from two zeros and not from the caption, so one-digit and two-digit labels
    // of the same font match.
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(QStringLiteral("00")) + 10, fm.height() + 6};
}

void PadLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle, so it is
    // shrunk to keep them visible.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(r, isChecked() ? kMarked : palette().color(QPalette::Button));
    p.setPen(palette().color(QPalette::Shadow));
    p.drawRect(r);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(r, Qt::AlignCenter, text());
    if (hasFocus()) {
        // The focus: a dotted frame inside the border.
        QPen dots(palette().color(QPalette::ButtonText), 1, Qt::DotLine);
        p.setPen(dots);
        p.drawRect(r.adjusted(2, 2, -2, -2));
    }
}

}  // namespace xylp
