// The blue eight-zone and red eleven-zone windows' computations. A zone layout puts the numbers of
// a draw (the blue, or the six reds) into zones {k, k + z, k + 2z ..} and columns of z numbers;
// per draw the windows count zone and column hits, their recent counts, omissions and (reds) the
// zone kinds, and pick zones to recommend or kill by the recent percentages.
#pragma once

#include "charts/template/chart_series.h"

#include <QString>
#include <vector>

namespace xylp {

struct ZoneLayout {
    int zones = 8;         // z
    int columns = 2;       // numbers / z
    int firstField = 7, lastField = 7;  // draw-table fields read: 7 the blue, 1..6 the reds

    int numbers() const { return zones * columns; }
    int zoneOf(int n) const { return n >= 1 && n <= numbers() ? (n - 1) % zones + 1 : 0; }
    int columnOf(int n) const { return n >= 1 && n <= numbers() ? (n - 1) / zones + 1 : 0; }
    QString zoneCaption(int k) const;   // "区间一" .. "区间十一"
    QString zoneTitle(int k) const;     // "区间一（1，9）", "区间一（1，12，23）"
    QString columnHeader(int c) const;  // "列1"
    QString columnTitle(int c) const;   // "列1（1-8）", "列1（1-11）"
};
ZoneLayout blueEightZones();
ZoneLayout redElevenZones();

// Hits per zone (1..zones) or column (1..columns), each a series over draws 0..draw_count filled
// for the analysis window: how many of the draw's numbers lie there.
std::vector<Series> zoneHits(const SharedState& s, const ZoneLayout& layout);
std::vector<Series> columnHits(const SharedState& s, const ZoneLayout& layout);

// Sums of a hit series over the 30, 20 and 10 draws ending at `last` (draws before 1 add nothing).
struct RecentCounts {
    int r30 = 0, r20 = 0, r10 = 0;
};
RecentCounts recentCounts(const Series& hits, int last);

// A percentage p = count x 100 / n, its label " <whole part>%" and its bar height 20 x p twips.
struct Percentage {
    double p = 0;
    QString label;
    int barTwips = 0;
};
Percentage percentage(int count, int n);
// The whole part of count x 100 / n (P30, P20, P10).
int wholePercent(int count, int n);

// Draws since the last hit, 0 at a hit, counted from first (0 before it) to last.
Series omissions(const Series& hits, int first, int last);
// The largest omission over the charted draws last - span .. last, at least 1.
int omissionTop(const Series& omission, int last, int span);

// The zone kinds of every draw: how many zones hold a number, and their list "1 5 8 ".
struct ZoneKinds {
    Series count;
    std::vector<QString> list;
};
ZoneKinds zoneKinds(const std::vector<Series>& hits, int first, int last);

// The blue recommendation: the zone was hit at least twice in the last 20 draws.
bool blueZoneRecommended(const RecentCounts& c);
// The blues of the draws last - 5 .. last (draws before 1 skipped).
std::vector<int> recentBlues(const SharedState& s, int last);
// The red recommendation (P10 >= 50) and kill (P30 + P20 + P10 < 100, or P20 <= 50 and P10 >= 60).
bool redZoneRecommended(const RecentCounts& c);
bool redZoneKilled(const RecentCounts& c);

// The marks of a draw in a layout grid: (row, column) of every number, row = zone, column = column.
struct GridMark {
    int row = 0, col = 0;
};
std::vector<GridMark> gridMarks(const SharedState& s, const ZoneLayout& layout, int draw);

}  // namespace xylp
