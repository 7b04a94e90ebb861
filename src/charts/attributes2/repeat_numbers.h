// Repeat numbers: the reds of a draw that were also reds of the draw before. Per draw the repeats
// (in the order of the previous draw), their count and text; per number how often it repeated and
// its share; and the grid marks of numbers drawn in two successive draws.
#pragma once

#include "charts/template/chart_series.h"

#include <set>

namespace xylp {

// `JxGc`, per draw index 0..last_draw_index; the first draw of the analysis window has no previous
// draw, and a draw without repeats has count 0 (empty) and an empty text.
struct RepeatSeries {
    std::vector<std::vector<int>> repeat_numbers;
    Series repeat_count;
    std::vector<QString> repeat_text;  // " 5  12 "
};
RepeatSeries repeatSeries(const SharedState& s);

// Each number with one blank before and one after: {5, 12} -> " 5  12 ".
QString repeatText(const std::vector<int>& numbers);

// `init`: per number 1..numberSpace how many draws of first..last repeated it (index 0 unused).
std::vector<int> repeatCounts(const RepeatSeries& r, int first, int last, int numberSpace);
// The share as "##.##" and "%": 12.5 -> "12.5%", 12 -> "12.%", 0 -> ".%", 1/3 -> ".33%".
QString repeatShareText(double percent);

// The numbers of draw d the grid colours: those also drawn in d - 1 or in d + 1, where that draw
// lies in first..last.
std::set<int> repeatGridMarks(const SharedState& s, int draw, int first, int last);

// The query: draws from..to (both included) that repeated `number`.
std::vector<int> repeatQuery(const RepeatSeries& r, int from, int to, double number);

}  // namespace xylp
