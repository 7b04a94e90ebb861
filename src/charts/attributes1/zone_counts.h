// The zone window's computations: the three zone counts of every draw (1-11, 12-22, 23-33), the
// number-range steps of `up` and `down`, the zone grid, the three-count query and the plan of the
// combined chart of the newest eleven draws.
#pragma once

#include "charts/template/chart_query.h"
#include "charts/template/chart_series.h"
#include "core/conventions.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace xylp {

// Per zone 0..2, the count of every draw of the analysis window (0 elsewhere).
using ZoneSeries = std::array<Series, 3>;
ZoneSeries zoneCountSeries(const SharedState& s);

// A count as the data list shows it: plain digits, "" for 0 and for kNoFigure.
QString zoneCountText(int count);

// The number range the line chart follows, as the two lists show it.
struct NumberRange {
    int from = 1, to = 1;
};
// `up`/`down` with 多区间: the next range of the table (1..7 -> 15..22 -> 8..14 -> 1..7 going up,
// 1.. -> 12..22 -> 23..33 -> 1..11 going down), by the first list's number; nothing for any other.
std::optional<NumberRange> zoneRangeStep(bool up, const QString& fromText);
// `up`/`down` with 单数字: both lists take the first list's number - 1 or + 1, wrapping between
// firstNumber and lastNumber. A text that is no number reads as 0.
NumberRange singleNumberStep(bool up, const QString& fromText, int firstNumber, int lastNumber);

// The zone grid: two header rows, then one row per draw of the analysis window; seven columns a
// zone (counts 0..6), the draw's count marked in its zone.
struct ZoneGrid {
    static constexpr int kColumns = 22;  // draw number + 3 x 7
    static int columnOf(int zone, int count) { return 7 * zone + 1 + count; }
    static QString header(int column);       // row 0: "1", "-", .., "11" / "12".."22" / "23".."33"
    static QString countHeader(int column);  // row 1: "0".."6"
    static Colour markColour(int zone);      // blue, red, blue
};

// The three-count query: draws from..to (both included) whose three zone counts are c1, c2, c3.
std::vector<int> threeCountQuery(const ZoneSeries& zones, const QueryRange& range, const std::array<int, 3>& counts);

// The combined chart of the newest eleven draws of the analysis window (scale 1..35 by 110..-1).
struct ZoneCombinedChartPlan {
    struct Circle { double x, y; int width; };
    struct Segment { double x1, y1, x2, y2; Colour colour; };
    struct Label { double left, top; QString text; };
    int columns = 0;                    // columns 1..columns hold a draw (at most 11)
    std::vector<int> draws;             // draw of column c at [c - 1]
    std::vector<Circle> circles;
    std::vector<Segment> segments;      // position k's line from column c to c + 1
    std::vector<Label> numberLabels;    // Label16(1..): each red of each column
    std::vector<Label> patternLabels;   // Label18(c): zone pattern "213"
    std::vector<Label> drawLabels;      // Label12(i), i = 1..10: the draw of column i + 1
};
ZoneCombinedChartPlan planZoneCombinedChart(const SharedState& s);

// The pattern of a draw's zone counts: "213"; empty when its reds cannot all be read.
QString zonePattern(const SharedState& s, int draw);

}  // namespace xylp
