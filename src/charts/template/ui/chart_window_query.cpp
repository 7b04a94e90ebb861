// ChartWindow: the query bar (`run_query`) and the distribution of the next values (`Cx_Gl`).
#include "charts/template/ui/chart_window.h"
#include "platform/ui/digital.h"
#include "platform/ui/flex_grid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace xylp {

double ChartWindow::queryValue() const { return readLenient(Text1->text()); }

int ChartWindow::queryColumns() const { return MSFlexGrid1->Cols(); }

// Maps the draw label in column 0 to its grid row. Row 0 is the header and is skipped; if a label
// occurs twice, emplace keeps the first row.
std::map<QString, int> ChartWindow::dataListRows() const
{
    std::map<QString, int> rows;
    for (int r = 1; r < MSFlexGrid1->Rows(); ++r) rows.emplace(MSFlexGrid1->TextMatrix(r, 0), r);
    return rows;
}

// Gives -1 for a draw that the data list does not show, so callers must test for a row above 0
// before touching cells.
int ChartWindow::rowOfDraw(int draw, const std::map<QString, int>& rows) const
{
    const auto it = rows.find(drawNumberLabel(state_, draw));
    return it == rows.end() ? -1 : it->second;
}

void ChartWindow::run_query() { query(querySeries(), queryValue(), true); }

// Uses the value of the latest draw itself as the query value, over the same range boxes as the
// query bar.
void ChartWindow::match_latest(const Series& series)
{
    query(series, seriesAt(series, state_.last_draw_index), false);
}

// next_values_ and nextFromQueryBar_ must be set before Cx_Gl or Cx_Gl1 runs, because showShares
// reads both.
void ChartWindow::query(const Series& series, double value, bool fromQueryBar)
{
    const QueryRange range = queryRange(state_, fromList->currentText(), toList->currentText());
    const QueryResult found = runQuery(series, range, value);
    showQueryHits(found.found);
    next_values_ = found.nextValues;
    nextFromQueryBar_ = fromQueryBar;
    if (fromQueryBar) Cx_Gl();
    else Cx_Gl1();
}

void ChartWindow::showQueryHits(const std::vector<int>& found)
{
    colourQueryRows(found, queryColumns());
    Digital1->setDigital(double(found.size()));
}

void ChartWindow::colourQueryRows(const std::vector<int>& found, int columns)
{
    // Rows are found by their draw number, so a sorted data list is coloured right.
    const auto rows = dataListRows();
    MSFlexGrid1->setRedraw(false);
    // The hits of the previous query are reset before the new ones are painted, so a draw in both
    // lists ends up coloured.
    for (int draw : query_rows_) {
        const int r = rowOfDraw(draw, rows);
        for (int c = 0; r > 0 && c < columns; ++c) MSFlexGrid1->setCellBackColor(r, c, 0);
    }
    for (int draw : found) {
        const int r = rowOfDraw(draw, rows);
        for (int c = 0; r > 0 && c < columns; ++c) MSFlexGrid1->setCellBackColor(r, c, kQueryColour);
    }
    MSFlexGrid1->setRedraw(true);
    // Remembered so that the next query knows which rows to reset.
    query_rows_ = found;
}

TextTable ChartWindow::kindFrame() const
{
    TextTable t;
    t.header = {QStringLiteral("种类"), cxGlKind(view_mode_), QStringLiteral("次数"), QStringLiteral("百分比")};
    t.widths = {600, 700, 700, 870};
    return t;
}

TextTable ChartWindow::cxGlFrame() const { return kindFrame(); }

void ChartWindow::Cx_Gl() { showShares(cxGlFrame()); }

void ChartWindow::Cx_Gl1() { showShares(kindFrame()); }

// Builds the table from next_values_. A bold list in the frame replaces the one from shareTable;
// an empty one leaves it alone.
void ChartWindow::showShares(const TextTable& frame)
{
    const auto shares = nextValueShares(next_values_);
    TextTable t = shareTable(shares, frame.header, frame.widths, spec_.shareForm);
    if (!frame.bold.empty()) t.bold = frame.bold;
    if (nextFromQueryBar_) {
        // Row r of the table must belong to shares[r], since the value text in column 1 is
        // replaced by index.
        for (size_t r = 0; r < shares.size(); ++r) t.rows[r][1] = queryValueText(shares[r].value);
    }
    fillTable(MSFlexGrid2, t);
    const QString kind = cxGlKind(view_mode_);
    if (!kind.isEmpty())
        setSideNote(QStringLiteral(" 说明：上表数据的本期") + kind + QStringLiteral("在以往开奖号码下期的分布情况；单击表头可排序"));
}

}  // namespace xylp
