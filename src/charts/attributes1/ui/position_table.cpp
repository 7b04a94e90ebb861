/*
 * Lays out and fills a grid that shows, position by position, which of two classes a red falls in;
 * the caller supplies the marks and the class names.
 */
#include "charts/attributes1/ui/position_table.h"

#include "platform/ui/flex_grid.h"

#include <algorithm>

namespace xylp {

void fillPositionTable(FlexGrid* grid, const SharedState& s, const PositionMarks& marks, const QString& firstName,
                       const QString& secondName)
{
    grid->setRedraw(false);
    grid->setScrollBars(3);
    // Two heading rows come on top: 100 draws need 102 rows, and draw 100 lands in row 101.
    grid->setRows(std::max(s.draw_count, 0) + 2);
    grid->setCols(13);
    auto put = [grid](int row, int col, const QString& text) {
        grid->setTextMatrix(row, col, text);
        grid->setCellAlignment(row, col, CellAlign::CenterCenter);
    };
    put(0, 0, QStringLiteral("期数"));
    for (int p = 1; p <= 6; ++p) {
        // Position 3 owns columns 5 and 6; the odd column is the first class.
        for (int col : {2 * p - 1, 2 * p}) {
            grid->setColWidth(col, 700);
            put(0, col, QStringLiteral("第%1位").arg(p));
            put(1, col, col % 2 ? firstName : secondName);
        }
    }
    // Starts at 1 at the earliest, since draw 0 would overwrite the second heading row.
    for (int d = std::max(s.first_draw_index, 1); d <= std::min(s.last_draw_index, s.draw_count); ++d) {
        put(d + 1, 0, drawNumberLabel(s, d));
        if (!s.redsReadable(d)) continue;  // no class for a draw whose reds cannot all be read
        for (int p = 1; p <= std::clamp(s.numbers_per_draw, 0, 6); ++p) {
            const bool first = seriesAt(marks[size_t(p)], d) != 0;
            const int col = first ? 2 * p - 1 : 2 * p;
            put(d + 1, col, first ? firstName : secondName);
            grid->setCellBackColor(d + 1, col, first ? rgb(0, 0, 255) : rgb(255, 0, 0));
            grid->setCellForeColor(d + 1, col, rgb(255, 255, 255));
            grid->setCellFontBold(d + 1, col, true);
        }
    }
    grid->setRedraw(true);
}

}  // namespace xylp
