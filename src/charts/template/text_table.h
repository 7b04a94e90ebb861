// A small table of texts for a window's side grid: header texts, column widths in twips, data rows,
// and per column an optional text colour and bold face. Windows hand it to their grid as it is.
#pragma once

#include "core/conventions.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace xylp {

struct TextTable {
    QStringList header;
    std::vector<int> widths;          // twips, one per column
    std::vector<QStringList> rows;    // data rows below the header
    std::vector<Colour> foreColours;  // per column; 0 = the grid's own colour
    std::vector<bool> bold;           // per column

    int columns() const { return int(header.size()); }
    QString cell(int row, int col) const  // data row 0 is the grid's row 1
    {
        return row >= 0 && row < int(rows.size()) && col >= 0 && col < rows[size_t(row)].size()
                   ? rows[size_t(row)][col] : QString();
    }
};

}  // namespace xylp
