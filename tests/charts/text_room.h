// Texts the face in use cannot show whole where a window puts them: grid cells narrower than their
// text, wrapped labels lower than their lines or reaching past their window.
#pragma once

#include "platform/ui/flex_grid.h"
#include "platform/conventions.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <string>

namespace xylp::test {

// The cells of rows first..last in column `col` whose text is wider than the column, joined by '|'.
inline std::string cutCells(FlexGrid& g, int col, int first, int last)
{
    const int margins = 2 * (g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1);
    const QFontMetrics metrics(g.font());
    std::string out;
    for (int r = first; r <= last && r < g.Rows(); ++r) {
        const QString text = g.TextMatrix(r, col);
        if (metrics.horizontalAdvance(text) + margins > twipsToPixels(g.ColWidth(col))) out += text.toStdString() + '|';
    }
    return out;
}

// Empty when the label shows its text whole inside its window; else what is wrong with it.
inline std::string cutLabel(const QLabel& l)
{
    std::string out;
    if (l.wordWrap() ? l.heightForWidth(l.width()) > l.height() : l.sizeHint().width() > l.width())
        out += "too small ";
    const QWidget* window = l.window();
    const QRect inWindow(l.mapTo(window, QPoint(0, 0)), l.size());
    if (!window->rect().contains(inWindow)) out += "outside its window";
    return out;
}

}  // namespace xylp::test
