// The odd/even attribute: the odd reds (1, 3, .., 33) against the even ones, with what the odd/even
// window shows beyond the class split: the ratio text, the parity pattern of the six positions,
// how often a ratio or a pattern recurs, the bounds range and the looks of its charts.
#pragma once

#include "charts/attributes1/red_classes.h"

namespace xylp {

bool isOdd(int red);

struct ParityDetails {
    // Per draw index 0..draw_count.
    std::vector<QString> ratioText;      // "3 : 3"
    std::vector<QString> parityPattern;  // "101100": "1" for an odd red, "0" for an even one, fields 1..6
    PositionMarks positionParity;        // 1 where the red of a position is odd
    Series ratioOccurrences;             // draws of the analysis window with the same ratio text
    Series patternOccurrences;           // ... with the same pattern
};
ParityDetails parityDetails(const SharedState& s, const RedClassSeries& oddEven);

// For each draw of first..last, how many draws of first..last hold the same text (0 elsewhere;
// kNoFigure for an empty text, a draw without a figure).
Series sameTextCounts(const std::vector<QString>& texts, int first, int last);

// How far back fc bounds the odd/even charts: the charted span when it starts more than 40 draws
// after draw 0, otherwise the whole analysis window.
int oddEvenBoundsSpan(int viewWindow, int lastDrawIndex);

// The odd/even window's charts: the odd count, the odd sum, the even sum.
enum class OddEvenChart { OddCount, OddSum, EvenSum };
LineChartStyle oddEvenChartStyle(OddEvenChart chart);
// The chart of one position: odd (1) or even (0), without value labels.
LineChartStyle positionParityChartStyle();

}  // namespace xylp
