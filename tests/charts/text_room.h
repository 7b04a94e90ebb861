// Texts the face in use cannot show whole where a window puts them: grid cells narrower than their
// text, labels or boxes narrower than their text or reaching past what holds them, controls that
// cover one another.
#pragma once

#include "platform/ui/flex_grid.h"
#include "platform/conventions.h"

#include <QFontMetrics>
#include <QCheckBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOption>
#include <string>
#include <vector>

namespace xylp::test {

// The cells of rows first..last in column `col` whose text is wider than the column (with the margins
// the grid paints), joined by '|'.
inline std::string cutCells(FlexGrid& g, int col, int first, int last)
{
    std::string out;
    for (int r = first; r <= last && r < g.Rows(); ++r) {
        const QString text = g.TextMatrix(r, col);
        if (twipsToPixels(g.textWidthTwips(text)) > g.columnWidth(col)) out += text.toStdString() + '|';
    }
    return out;
}

// Empty when the widget lies whole inside every widget around it up to its window (each of them
// clips it); else the first one it reaches out of.
inline std::string outsideItsParents(const QWidget& w)
{
    for (const QWidget* p = w.parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget()) {
        const QRect inP(w.mapTo(p, QPoint(0, 0)), w.size());
        if (!p->rect().contains(inP)) return p->isWindow() ? "outside its window" : "outside " + p->objectName().toStdString();
    }
    return {};
}

// Empty when the label shows its text whole inside its window; else what is wrong with it.
inline std::string cutLabel(const QLabel& l)
{
    std::string out;
    if (l.wordWrap() ? l.heightForWidth(l.width()) > l.height() : l.sizeHint().width() > l.width())
        out += "too small ";
    return out + outsideItsParents(l);
}

// Empty when a check box is wide enough to show its caption whole beside its indicator and lies
// inside its window.
inline std::string cutBox(const QCheckBox& b)
{
    QStyleOptionButton opt;
    opt.initFrom(&b);
    opt.text = b.text();
    const QRect text = b.style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, &b);
    return (b.fontMetrics().horizontalAdvance(b.text()) > text.width() ? "too small " : "") + outsideItsParents(b);
}

// The pairs of widgets that cover one another, as "a/b|".
inline std::string overlapping(const std::vector<const QWidget*>& widgets)
{
    std::string out;
    for (size_t i = 0; i < widgets.size(); ++i)
        for (size_t j = i + 1; j < widgets.size(); ++j) {
            const QWidget* a = widgets[i];
            const QWidget* b = widgets[j];
            const QWidget* window = a->window();
            if (QRect(a->mapTo(window, QPoint(0, 0)), a->size()).intersects(QRect(b->mapTo(window, QPoint(0, 0)), b->size())))
                out += a->objectName().toStdString() + '/' + b->objectName().toStdString() + '|';
        }
    return out;
}

}  // namespace xylp::test
