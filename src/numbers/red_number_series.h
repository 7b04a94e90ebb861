// Everything the red K-line window shows of one number over the charted span, computed at once from
// the window's load data: the rank curve with its hits per rank, the averages, the strength lines,
// KDJ, BIAS, the omission series, the report, the signal counts per draw and the star points. The
// signals and star points belong to the number's current series: each rule counts once, however
// often the window redraws, and a scan reads the same values the window shows.
#pragma once

#include "numbers/kdj_bias.h"
#include "numbers/kline_report.h"
#include "numbers/omission_series.h"
#include "numbers/red_kline.h"
#include "numbers/strength_lines.h"

#include <vector>

namespace xylp {

struct RedNumberSeries {
    int number = 0;
    int chartWindow = 0;
    RankCurve curve;
    RankAverages averages;
    StrengthLines strength;
    KdjSeries kdj;
    BiasSeries bias;
    OmissionSeries omissions;
    KlineReport report;
    std::vector<int> signal_counts;  // per draw 0..L + 1
    int starPoints = 0;
    int signalsAt(int d) const { return d >= 0 && d < int(signal_counts.size()) ? signal_counts[size_t(d)] : 0; }
};

RedNumberSeries redNumberSeries(const SharedState& s, const RedKlineData& k, int n, int chartWindow);

// The star points of the strength lines at L (rules of the load's ranking and of the strength
// panel).
int strengthStarPoints(const StrengthLines& lines, int last);

// The strength lines' signals at d: line 2 at 0, lines 1 > 2 > 3, line 1 at 0.
int strengthSignals(const StrengthLines& lines, int d);

}  // namespace xylp
