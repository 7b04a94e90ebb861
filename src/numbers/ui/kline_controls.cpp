#include "numbers/ui/kline_controls.h"

#include "platform/ui/accessible_kinds.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/value_labels.h"

#include <algorithm>
#include <utility>
#include <vector>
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
    quietLabel(l);  // a part of the chart: heard through the chart that has the focus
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
    QPoint at = picture->toPixel(x, y);
    // A face taller or wider than the design's would push a label at the picture's edge out of
    // it: the label stays whole inside.
    if (picture->width() > 0 && picture->height() > 0) {
        at.setX(std::clamp(at.x(), 0, std::max(picture->width() - label->width(), 0)));
        at.setY(std::clamp(at.y(), 0, std::max(picture->height() - label->height(), 0)));
    }
    label->move(at);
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

namespace {
// The labels of a picture the read-out must not stand on: every other text it shows.
std::vector<QRect> textsBeside(const PictureBox* picture, const QLabel* a, const QLabel* b)
{
    std::vector<QRect> out;
    for (const QLabel* l : picture->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (l != a && l != b && l->isVisibleTo(picture) && !l->text().trimmed().isEmpty()) out.push_back(l->geometry());
    }
    return out;
}
}  // namespace

void placeReadout(QLabel* drawNumber, QLabel* numbers, const PictureBox* picture, double x, double y)
{
    drawNumber->adjustSize();
    numbers->adjustSize();
    const int line = picture->toPixel(x, picture->ScaleTop()).x();
    const QPoint at = picture->toPixel(x, y);
    // The numbers begin one unit right of the line, and nothing of the read-out comes nearer to it.
    const int offset = std::max(picture->toPixel(x + 1, y).x() - line, 2);
    // A blank of the numbers' font keeps the draw number apart from the first number.
    const int apart = numbers->fontMetrics().horizontalAdvance(u' ');
    const int dw = drawNumber->width(), nw = numbers->width();
    // The lefts of the draw number and of the numbers, in the order they are tried: the draw number
    // left of the line (at x - 15, or further left when it is wider) and the numbers right of it;
    // both right of the line; both left of it. Each stays wholly on one side of the line.
    const int leftOfLine = std::min(picture->toPixel(x - 15, y).x(), line - offset - dw);
    const std::pair<int, int> rows[] = {
        {leftOfLine, line + offset},
        {line + offset, line + offset + dw + apart},
        {line - offset - nw - apart - dw, line - offset - nw},
    };
    const int height = std::max(drawNumber->height(), numbers->height());
    const int lowest = std::max(picture->height() - height, 0);
    const int top = std::clamp(at.y(), 0, lowest);
    const std::vector<QRect> others = textsBeside(picture, drawNumber, numbers);
    auto fits = [&](const std::pair<int, int>& r) { return r.first >= 0 && r.second + nw <= picture->width(); };
    auto clear = [&](const std::pair<int, int>& r, int t) {
        const QRect a(r.first, t, dw, height), b(r.second, t, nw, height);
        return std::none_of(others.begin(), others.end(), [&](const QRect& o) { return o.intersects(a) || o.intersects(b); });
    };
    auto show = [&](const std::pair<int, int>& r, int t) {
        drawNumber->move(r.first, t);
        numbers->move(r.second, t);
        drawNumber->show();
        numbers->show();
        drawNumber->raise();
        numbers->raise();
    };
    // At the chart's line first, then a row higher or lower at a time, until no other text is met.
    for (int step = 0; step * height <= picture->height(); ++step) {
        for (int t : {top - step * height, top + step * height}) {
            if (t < 0 || t > lowest) continue;
            for (const auto& r : rows) {
                if (fits(r) && clear(r, t)) return show(r, t);
            }
        }
    }
    for (const auto& r : rows) {
        if (fits(r)) return show(r, top);
    }
    // A read-out wider than the picture keeps its beginning.
    show({0, dw + apart}, top);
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
