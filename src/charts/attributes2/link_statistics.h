// Links within a draw: neighbouring numbers of the draw (the six reds in ascending order, then the
// blue) whose difference is exactly `link_difference` (1 for consecutive numbers, 2 for interval
// pairs). From the links come the marks of the fields, their census, the run table, the linked
// numbers, their total and the number of links. The census and the run table follow the fixed
// rule of the consecutive-number window, worked values included (01 02 03 05 06 10 shows 二连 3 and
// a total of 6), because the windows have always shown them so.
#pragma once

#include "charts/template/chart_series.h"
#include "charts/template/line_chart.h"

#include <array>
#include <span>

namespace xylp {

struct LinkStatistics {
    std::array<int, 9> marks{};        // by field 0..8 (0 = in no link)
    std::array<int, 9> markCounts{};   // how many of the reds carry each mark 0..8
    std::array<int, 9> runCounts{};    // the run table, entries 0..8
    QString linkedNumbers;             // " 1 2 30 31 32"
    int linkedTotal = 0;               // 0 = empty (no link)
    int linkCount = 0;                 // 0 = empty
};

// `link_statistics`: fields[1..reds] the reds in ascending order, fields[reds + 1..] the special
// numbers; links are tested for j = 1..reds (j = reds pairs the last red with the first special).
LinkStatistics linkStatistics(std::span<const int> fields, int reds, int difference);
LinkStatistics linkStatistics(const SharedState& s, int draw, int difference);

// The data list's run columns: 二连 (entry 2 when set, else entry 1), 三连, 四连, 五连; "" for 0.
QString runText(const LinkStatistics& l, int runLength);

// Every draw of the analysis window (index 0..last_draw_index; draws outside stay empty).
struct LinkSeries {
    std::vector<LinkStatistics> draws;
    Series linked_total, link_count;
};
LinkSeries linkSeries(const SharedState& s, int difference);

// The reds of draw d the number grid marks: difference 1, n and n - 1 both drawn; difference 2,
// n and n - 2 drawn and n - 1 not. Ascending, each once.
std::vector<int> linkGridMarks(const SharedState& s, int draw, int difference);

// The pair query: draws from..to (both included) in which a field j = 1..reds holds `a` and field
// j + 1 holds `b` (the last red and the blue make the last pair).
std::vector<int> pairQuery(const SharedState& s, int from, int to, double a, double b);

// `fc` of the link charts: over the charted draws the largest value (at least `preset`) and the
// smallest; with no span (view_window 0) both are the preset.
ChartBounds linkBounds(const Series& series, int lastDrawIndex, int viewWindow, int preset);

// The partner box: Text2 follows Text1 as the number value of Text1 plus the difference.
QString partnerText(const QString& text1, int difference);

}  // namespace xylp
