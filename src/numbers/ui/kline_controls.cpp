#include "numbers/ui/kline_controls.h"

#include "platform/ui/picture_box.h"
#include "platform/ui/value_labels.h"

#include <algorithm>
#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QTextEdit>

namespace xylp {

QFont songti(double points, bool bold)
{
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QTextEdit* textBox(QWidget* parent, const QString& name, const QRect& place)
{
    auto* box = make<QTextEdit>(parent, name, place);
    box->setTabChangesFocus(true);
    return box;
}

void paint(QWidget* w, Colour text, std::optional<Colour> back)
{
    QPalette p = w->palette();
    const QColor c = QColor::fromRgb(text);
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
    if (back) {
        p.setColor(QPalette::Window, QColor::fromRgb(*back));
        p.setColor(QPalette::Base, QColor::fromRgb(*back));
        w->setAutoFillBackground(true);
    }
    w->setPalette(p);
}

QLabel* chartLabel(QWidget* parent, const QString& name, Colour colour, const QFont& font, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(font);
    l->setAttribute(Qt::WA_TranslucentBackground);
    paint(l, colour);
    l->adjustSize();
    return l;
}

void nameArrowButtons(const ArrowButtons& b)
{
    b.shorter->setAccessibleName(QStringLiteral("少显示一期"));
    b.longer->setAccessibleName(QStringLiteral("多显示一期"));
    b.previous->setAccessibleName(QStringLiteral("上一个号码"));
    b.next->setAccessibleName(QStringLiteral("下一个号码"));
}

QFrame* cursorLine(QWidget* parent, const QString& name)
{
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::NoFrame);
    paint(line, 0, rgb(192, 192, 192));
    line->setGeometry(0, 0, 1, parent->height());
    line->hide();
    return line;
}

void showCursorLine(QFrame* line, const PictureBox* picture, double x)
{
    line->setGeometry(picture->toPixel(x, picture->ScaleTop()).x(), 0, 1, picture->height());
    line->show();
    line->raise();
}

void contrastWith(QLabel* label, const PictureBox* picture)
{
    const QColor back = QColor::fromRgb(picture->BackColor());
    paint(label, back.lightness() < 128 ? rgb(255, 255, 255) : rgb(0, 0, 0));
}

void setText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->adjustSize();
}

void place(QLabel* label, const PictureBox* picture, double x, double y)
{
    label->adjustSize();
    label->move(picture->toPixel(x, y));
    label->show();
}

void placeInside(QLabel* label, const PictureBox* picture, double x, double y)
{
    label->adjustSize();
    picture->placeCaption(label, x, y);
    label->show();
}

void placeValue(QLabel* label, const PictureBox* picture, double x, double y)
{
    label->adjustSize();
    picture->placeLabel(label, x, y);
    label->show();
}

void placeReadout(QLabel* drawNumber, QLabel* numbers, const PictureBox* picture, double x, double y)
{
    place(drawNumber, picture, x - 15, y);
    place(numbers, picture, x + 1, y);
    const int numbersLeft = numbers->x();
    // A blank of the numbers' font keeps the draw number apart from the first number.
    const int apart = numbers->fontMetrics().horizontalAdvance(u' ');
    const int drawLeft = std::min(drawNumber->x(), numbersLeft - apart - drawNumber->width());
    // Inside the right edge, then the left one: a row wider than the picture keeps its beginning.
    int shift = std::min(picture->width() - (numbersLeft + numbers->width()), 0);
    shift = std::max(shift, -drawLeft);
    auto topInside = [picture](const QLabel* l) { return std::clamp(l->y(), 0, std::max(picture->height() - l->height(), 0)); };
    drawNumber->move(drawLeft + shift, topInside(drawNumber));
    numbers->move(numbersLeft + shift, topInside(numbers));
}

void keepLegendOnTop(QLabel* label, const PictureBox* picture)
{
    makeOpaque(label);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, QColor::fromRgb(picture->BackColor()));
    label->setPalette(p);
    label->setAutoFillBackground(true);
    label->raise();
}

}  // namespace xylp
