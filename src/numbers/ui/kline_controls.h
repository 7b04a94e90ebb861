// Helpers the K-line windows build and place their controls with: places in twips, named
// controls, coloured labels on chart pictures, the grey cursor lines, and labels placed at a point
// of a picture's scale.
#pragma once

#include "core/conventions.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <optional>

class QAbstractButton;
class QFrame;
class QLabel;
class QTextEdit;
class QWidget;

namespace xylp {

class PictureBox;

QFont songti(double points, bool bold = false);

template <class W>
W* make(QWidget* parent, const QString& name, const QRect& place)
{
    auto* w = new W(parent);
    w->setObjectName(name);
    w->setGeometry(place);
    return w;
}

// A multi-line text box. Nobody writes tabs into these boxes: Tab moves on to the next control.
QTextEdit* textBox(QWidget* parent, const QString& name, const QRect& place);
// Text colour (and a filled background when given).
void paint(QWidget* w, Colour text, std::optional<Colour> back = std::nullopt);
// A label on a chart picture: clear background, coloured text.
QLabel* chartLabel(QWidget* parent, const QString& name, Colour colour, const QFont& font, const QString& text = {});
// The arrow buttons carry pictures only: a screen reader reads what each does instead. The
// buttons that make the span one draw shorter and longer, then those that show the previous and
// the next number.
struct ArrowButtons {
    QAbstractButton *shorter, *longer, *previous, *next;
};
void nameArrowButtons(const ArrowButtons& b);
// A hidden vertical cursor line over a picture.
QFrame* cursorLine(QWidget* parent, const QString& name);
// Shows the cursor line at x of the picture's scale, from its top to its bottom.
void showCursorLine(QFrame* line, const PictureBox* picture, double x);

// A value label's text colour that stands out on the picture's background (white on dark, black
// on light).
void contrastWith(QLabel* label, const PictureBox* picture);
// The label's text, sized to fit.
void setText(QLabel* label, const QString& text);
// Shows the label with its top-left corner at (x, y) of the picture's scale.
void place(QLabel* label, const PictureBox* picture, double x, double y);
// As place, but moved up or left as far as needed for the whole label to stand inside the picture.
void placeInside(QLabel* label, const PictureBox* picture, double x, double y);
// Shows `label` as the value of the point (x, y): hanging from the point, or above it at the
// picture's foot, and whole inside the picture.
void placeValue(QLabel* label, const PictureBox* picture, double x, double y);
// The cursor read-out at x: the draw number with its left at x - 15 and the numbers with their
// left at x + 1, both with their tops at y; a draw number that would cover the numbers or the line
// ends a blank before them. Each label stands wholly on one side of the cursor line: where the
// numbers would cross the picture's right edge, both stand left of the line, and where the draw
// number would cross the left edge, both stand right of it. Where the read-out would meet another
// text of the picture (a value label, a bound), it moves a row up or down until it meets none.
void placeReadout(QLabel* drawNumber, QLabel* numbers, const PictureBox* picture, double x, double y);
// Lifts a legend above the value labels of the picture, on the picture's background, so that no
// value label drawn near it covers its text.
void keepLegendOnTop(QLabel* label, const PictureBox* picture);

}  // namespace xylp
