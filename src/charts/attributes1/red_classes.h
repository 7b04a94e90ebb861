// The reds of a draw split into two classes (odd/even, prime/composite, big/small): for every draw
// of the analysis window how many reds fall in each class, which they are and their sums, the
// class of each position, and the ratio of the two counts as data lists and queries show it.
#pragma once

#include "charts/template/chart_series.h"
#include "charts/template/line_chart.h"

#include <array>

namespace xylp {

using RedClass = bool (*)(int red);

struct RedClassSeries {
    // Per draw index 0..draw_count; 0 and "" outside the analysis window, kNoFigure and "" for a
    // draw whose reds cannot all be read.
    Series firstCount, secondCount;
    Series firstSum, secondSum;
    std::vector<QString> firstNumbers, secondNumbers;  // " 5 9 16": each red after one blank, field order
};
RedClassSeries splitReds(const SharedState& s, RedClass inFirst);

// Per red position 1..6 (index 0 unused) and draw index: 1 where the red there is in the class.
using PositionMarks = std::array<Series, 7>;
PositionMarks positionMarks(const SharedState& s, RedClass inFirst);

// The ratio of two counts: "3 : 3" with the separator " : ", "3:3" with ":".
QString ratioText(int first, int second, const QString& separator);
// A ratio as one number, first * 7 + second (counts 0..6), so a query can look for it; per draw,
// and back to its text. ratioCodeOf gives -1 for a text that is not exactly a ratio so written.
int ratioCode(int first, int second);
Series ratioCodes(const RedClassSeries& split);
QString ratioCodeText(int code, const QString& separator);
int ratioCodeOf(const QString& text, const QString& separator);

// A count or sum as a data-list cell: "" for 0 (the draw has nothing of that class) and for
// kNoFigure.
QString emptyIfZero(int n);

// The charts of a class sum in the prime/composite and big/small windows: a dotted line at the
// value of every charted draw, a solid line at the middle of the bounds, `margin` beyond them.
LineChartStyle classSumChartStyle(double margin);

}  // namespace xylp
