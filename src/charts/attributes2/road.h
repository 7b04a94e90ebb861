// The "201" roads of the red numbers: a number's road is the remainder of its last digit divided
// by 3 ((n mod 10) mod 3, so 10 and 20 are road 0 and 11 is road 1). Per draw the window counts the
// reds of each road, sums them, and names the draw's composition (road-2, road-0 and road-1 count)
// by a letter A..R where one is given.
#pragma once

#include "charts/template/chart_series.h"
#include "charts/template/line_chart.h"
#include "charts/template/next_draw_table.h"

#include <array>

namespace xylp {

int roadOf(int number);

// The composition code 1..18 (A..R) of the counts (road 2, road 0, road 1); 0 for the ten
// compositions without a letter.
int compositionCode(int road2, int road0, int road1);
QChar compositionLetter(int code);  // 'A' + code - 1

// `JxGc`: per draw index 0..last_draw_index, filled for first..last. A count is 0 where the road
// holds none of the draw's reds (the data list shows such a count as 0); a road sum is 0 (empty)
// likewise.
struct RoadSeries {
    Series road2_counts, road0_counts, road1_counts;
    std::array<Series, 3> road_sums;  // by road 0, 1, 2
    Series composition_codes;
    CountCube composition_table{};     // [road 2][road 0][road 1]: draws with that composition

    const Series& counts(int road) const { return road == 2 ? road2_counts : road == 0 ? road0_counts : road1_counts; }
};
RoadSeries roadSeries(const SharedState& s);

// The letter columns A..R of the data list: per draw of first..last (rows in order) and letter,
// the hit (the draw's own letter) or the miss counter (draws since the letter last came, the
// current draw included); the hit count of every letter for the "统计" row.
struct LetterColumns {
    struct Cell {
        bool hit = false;
        int misses = 0;
        bool empty = false;  // the draw has no composition: an empty cell
    };
    int firstDraw = 1, lastDraw = 0;
    std::vector<std::array<Cell, 18>> rows;  // one per draw first..last
    std::array<int, 18> hits{};

    QString text(int draw, int letter) const;  // letter 0..17: "A" on a hit, "" when empty, else the counter
    QString totalText(int letter) const;       // "" for a letter that never came
};
LetterColumns letterColumns(const Series& compositionCodes, int first, int last);

// The road distribution table: columns 1..33 grouped by road 2, 0, 1, each number in ascending
// order, with the road's hit colour; a draw's row marks its reds.
struct RoadColumn {
    int number = 0;
    int road = 0;
    QString roadText;  // "2路"
    Colour hitColour = 0;
};
const std::array<RoadColumn, 33>& roadColumns();

// `run_query`: the draws from..to (both included; nothing when to is 0 or before from) whose road
// counts are the three asked for.
std::vector<int> compositionQuery(const RoadSeries& r, int from, int to, double road2, double road0, double road1);

// The road-sum chart: no value labels (the values are printed), scale 1 beyond the bounds, grey
// level lines. (The road counts are charted in countChartStyle().)
LineChartStyle roadSumStyle();
// The road-sum chart's solid guide lines: the whole part of the bounds' middle, and half way
// between it and each bound.
std::array<double, 3> roadSumGuides(const ChartBounds& b);

}  // namespace xylp
