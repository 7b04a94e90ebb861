/*
 * Fills the grid in one pass over the draws, first the numbers drawn and then the marks laid over
 * them. The marks come from a callback asked once per draw, so one routine serves different
 * marking rules.
 */
#include "charts/attributes2/ui/number_grid.h"

#include "charts/template/chart_series.h"
#include "platform/ui/flex_grid.h"

#include <QFontMetrics>

namespace xylp {

void fillNumberGrid(FlexGrid* g, const SharedState& s, const std::function<std::vector<int>(int draw)>& marks)
{
    g->setScrollBars(3);
    g->setRedraw(false);
    // One extra row for the headings, which remains when there are no draws.
    g->setRows(std::max(s.draw_count, 0) + 1);
    g->setCols(s.number_space_size + 1);
    const auto cell = [g](int r, int c, const QString& text) {
        g->setTextMatrix(r, c, text);
        g->setCellAlignment(r, c, CellAlign::CenterTop);
    };
    cell(0, 0, QStringLiteral("期数"));
    // Columns of 330 twips, or as wide as two digits need where the screen's font is wider.
    const int fit = g->fontMetrics().horizontalAdvance(QStringLiteral("33")) + 9;
    for (int n = 1; n <= s.number_space_size; ++n) {
        g->setColWidth(n, 330);
        if (g->columnWidth(n) < fit) g->setColumnWidth(n, fit);
        cell(0, n, QString::number(n));
    }
    for (int d = std::max(s.first_draw_index, 1); d <= std::min(s.last_draw_index, s.draw_count); ++d) {
        cell(d, 0, drawNumberLabel(s, d));
        for (int p = 1; p <= s.numbers_per_draw; ++p) {
            const int n = s.red(d, p);
            // A number outside the range has no column and is skipped.
            if (n >= 1 && n <= s.number_space_size) cell(d, n, QString::number(n));
        }
        for (int n : marks(d)) {
            // Column 0 holds the draw label, so a mark of 0 must not get through.
            if (n < 1 || n > s.number_space_size) continue;
            g->setCellBackColor(d, n, rgb(255, 0, 0));
            g->setCellForeColor(d, n, rgb(255, 255, 255));
            g->setCellFontBold(d, n, true);
        }
    }
    g->setRedraw(true);
}

}  // namespace xylp
