// The five charts of the omission window as plans in chart units: the omission-sum chart (the
// smallest sums at the top, two guide lines), the class-count chart, the distinct-class chart,
// the mixed-count chart and the omission-hit chart (the numbers of one class written at their own
// height, one column per draw). Each line chart charts the span ending at last_draw_index.
#pragma once

#include "charts/attributes2/omission_stats.h"
#include "charts/template/line_chart.h"

namespace xylp {

enum class OmissionChart { None, Sum, ClassCount, Distinct, Mixed, Hits };

// A text placed in the picture: its left and top in chart units.
struct PlacedText {
    int draw = 0;
    double x = 0, y = 0;
    QString text;
};

struct OmissionLinePlan {
    LineChartPlan chart;              // scale, grid levels, circles, segments (no value labels)
    int top = 0, bottom = 0;          // T and B
    QString topLabel, bottomLabel;    // Label1 and Label2
    std::optional<PlacedText> newest; // Label3: the newest draw's value beside the line's end
    std::vector<PlacedText> values;   // Label9(d): the value of every charted draw (sum chart)
    std::vector<double> guides;       // solid guide lines (sum chart)
    std::optional<PlacedText> golden; // Label11 (sum chart)
};

// Bounds over the charted draws: T the largest value (at least topStart), B the smallest (at most
// bottomStart).
ChartBounds omissionBounds(const Series& series, int lastDrawIndex, int span, int topStart, int bottomStart);

// The look the four line charts share.
LineChartStyle omissionLineStyle();

// The line charts. `drawCount` guards the plot as the template does: with 40 or more draws loaded
// and a span beyond draw_count - 1 only the grid is charted.
OmissionLinePlan omissionSumPlan(const Series& sums, int lastDrawIndex, int drawCount, int viewWindow);
OmissionLinePlan classCountPlan(const Series& counts, int lastDrawIndex, int drawCount, int viewWindow);
OmissionLinePlan distinctClassPlan(const Series& distinct, int lastDrawIndex, int drawCount, int viewWindow);
OmissionLinePlan mixedCountPlan(const Series& mixed, int lastDrawIndex, int drawCount, int viewWindow);

// The omission-hit chart of class k over the draws last - span .. last: a dotted line per column,
// the class-k numbers of each draw at n + 0.5, five units per column.
struct HitChartPlan {
    std::vector<double> columns;     // x of each column's line
    std::vector<PlacedText> labels;  // draw, field in `text`'s label index is field - 1
    std::vector<int> fields;         // the red field (1..6) of each label
};
HitChartPlan hitChartPlan(const OmissionStats& stats, int k, int lastDrawIndex, int hitsWindow);

// The chart moves: the span after `left` / `right` on a chart.
int omissionLeft(int window);
int omissionRight(OmissionChart chart, int window, int drawCount, int lastDrawIndex);

}  // namespace xylp
