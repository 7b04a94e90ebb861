// The line charts of the same-last-digit window: which series each tab charts, the tail-combination
// value, the scales with their defaults when a span is flat, the chart styles and the span moves.
#pragma once

#include "charts/distribution/tail_data.h"
#include "charts/template/line_chart.h"

#include <optional>

namespace xylp {

// The charts: same-tail groups (`TXxs`), one tail (`Wszs`), distinct tails (`TXxs_yw`), tail sum
// (`Wsh_zx`) and the tail combination.
enum class TailChart { Groups, OneTail, Distinct, Sum, Combination };

// The count of the items of `text` (trimmed at both ends, split at ","; the items themselves are not
// trimmed) that equal the last digit, as text, of one of the draw's six reds.
int tailCombinationValue(const SharedState& s, int draw, const QString& text);
Series tailCombinationSeries(const SharedState& s, const QString& text);

// The value `fc`/`fc_Qws` start view_max from.
int tailChartStartMax(TailChart chart);
// The scale of a chart from the bounds found over its span: fixed for the groups (2/0) and the
// combination (6/0); a flat span gives 8/-1 (one tail) or 8/0 (distinct tails, tail sum).
ChartBounds tailChartScale(TailChart chart, const ChartBounds& found);

LineChartStyle tailChartStyle(TailChart chart);

// A press of `left` (step -1) or `right` (+1) in view_mode `mode`: the new view_window, or nothing
// when the press does nothing. view_window stays within 0..last_draw_index - 1.
std::optional<int> tailChartMove(int mode, int viewWindow, int step, int lastDrawIndex);

// `up` (-1) and `down` (+1): the tail one below or above, wrapping between 0 and 9.
inline int stepTail(int tail, int step) { return ((tail + step) % 10 + 10) % 10; }

}  // namespace xylp
