// The query of a chart window: in the draws of a chosen range, which draws had the value looked
// for, and which values came in the draws after them (`run_query`); and `Cx_Gl`, the distribution of
// those next values with their shares.
#pragma once

#include "charts/template/chart_series.h"
#include "charts/template/text_table.h"

namespace xylp {

// The draw indexes the two list texts name (read as numbers); 0 when a text names no draw. A text
// naming the from-draw is never taken as the to-draw.
struct QueryRange {
    int from = 0, to = 0;
};
QueryRange queryRange(const SharedState& s, const QString& fromText, const QString& toText);

// Draws from .. to - 1 (never before draw 1) whose value equals `value`, oldest first, with the
// value of the draw after each.
struct QueryResult {
    std::vector<int> found;
    std::vector<int> nextValues;
};
QueryResult runQuery(const Series& series, const QueryRange& range, double value);

// The distinct next values in the order of their first appearance (0 included), how often each
// came and its share of all next values in per cent.
struct NextValueShare {
    int value = 0;
    int count = 0;
    double percent = 0;
};
std::vector<NextValueShare> nextValueShares(const std::vector<int>& nextValues);

// A share as the grid shows it: rounded to two decimals, trailing zeros dropped, one blank before
// and "%" after (12.5 -> " 12.5%", 100/3 -> " 33.33%").
QString shareText(double percent);
// The fixed form "##,##0.00" followed by "%" (25 -> "25.00%", 100/3 -> "33.33%").
QString shareTextFixed(double percent);
enum class ShareForm { Plain, Fixed };

// `Cx_Gl`'s table: columns row number, value, count, share; headers and widths as the window sets.
TextTable shareTable(const std::vector<NextValueShare>& shares, const QStringList& header, const std::vector<int>& widths,
                     ShareForm form = ShareForm::Plain);

}  // namespace xylp
