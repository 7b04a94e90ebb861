// The red K-line window's scans and pick lists: the tests each number's series must pass at L.
#pragma once

#include "numbers/red_number_series.h"

#include <QString>
#include <vector>

namespace xylp {

enum class NumberScan {
    KdjBullish,       // KDJ多头排列: J > K > D
    AverageCross,     // 均线金叉: average 1 crosses above average 2 at L
    RankOnAverage,    // 均线与J线相交: the rank at L equals average 1
    StrengthBottom,   // 强弱1触底: strength line 1 at 0 (marks)
    BiasZero,         // BIAS1为零: BIAS 1 at 0 (marks)
    Cold,             // 冷码推荐: strength 1 above strength 3 (cold numbers; marks, kill list)
    Warm,             // 温码推荐: the rank at L equals average 1 (warm numbers; marks)
    Hot,              // 热码推荐: drawn in the newest draw (hot numbers; marks)
};

// Whether the number's series passes the scan's test at L (the heat class is checked apart).
bool passesScan(NumberScan scan, const RedNumberSeries& s, const RedKlineData& k);
// The heat class a pick list takes its numbers from (-1: every number).
int scanHeat(NumberScan scan);
bool scanMarks(NumberScan scan);
QString scanTitle(NumberScan scan);  // the pick lists' titles; "" for the scans

// The numbers 1..numberSpace (of the scan's heat class) that pass, ascending.
std::vector<int> numbersPassing(NumberScan scan, const SharedState& s, const RedKlineData& k,
                                const std::vector<int>& heat, int chartWindow);

}  // namespace xylp
