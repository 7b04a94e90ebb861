// What a grid shows in its cells, read from a rendering of its view: the colour inside a cell, away
// from its edges (where the focus frame lies), and whether two colours look alike.
#pragma once

#include "platform/ui/flex_grid.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <cstdlib>

namespace xylp::test {

inline QColor colourIn(FlexGrid& grid, int row, int col)
{
    const QRect cell = grid.visualRect(grid.model()->index(row, col));
    return grid.viewport()->grab().toImage().pixelColor(cell.topLeft() + QPoint(3, 3));
}

inline bool colourNear(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 40;
}

// A cell drawn in the selection colour.
inline bool looksSelected(FlexGrid& grid, int row, int col)
{
    return colourNear(colourIn(grid, row, col), grid.palette().color(QPalette::Highlight));
}

}  // namespace xylp::test
