// Grids of each kind filled with a text for every cell, for the tests and benchmarks that read grids
// as a screen reader does.
#pragma once

#include "platform/ui/flex_grid.h"
#include "platform/ui/virtual_grid.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace xylp::test {

using CellText = std::function<QString(int row, int col)>;

// `rows` by `cols` cells, each holding text(row, col).
inline std::unique_ptr<FlexGrid> filledFlexGrid(int rows, int cols, const CellText& text)
{
    auto grid = std::make_unique<FlexGrid>();
    grid->setRedraw(false);
    grid->setRows(rows);
    grid->setCols(cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) grid->setTextMatrix(r, c, text(r, c));
    grid->setRedraw(true);
    return grid;
}

// A header row of the column numbers, then `rows` rows from a source of text(row, col).
inline std::unique_ptr<VirtualGrid> filledVirtualGrid(int rows, int cols, CellText text)
{
    auto grid = std::make_unique<VirtualGrid>();
    QStringList headers;
    for (int c = 0; c < cols; ++c) headers << QString::number(c);
    grid->setHeaders(headers);
    VirtualGrid::Source source;
    source.rows = rows;
    source.text = [text = std::move(text)](long long index, int col) { return text(int(index), col); };
    grid->setSource(std::move(source));
    return grid;
}

}  // namespace xylp::test
