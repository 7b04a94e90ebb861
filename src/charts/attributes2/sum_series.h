// The sums of the sum window: the kinds of `全部和值` (index 0 the six reds, 2 positions 1+2, 3
// positions 3+4, 4 positions 5+6, 6 positions 1+6, 7 positions 2+5), their tails and means, the
// data list's texts, the side tables and the ten sum bands of the band table.
#pragma once

#include "charts/template/chart_series.h"
#include "charts/template/distribution_table.h"
#include "charts/template/next_draw_table.h"
#include "charts/template/text_table.h"

#include <array>

namespace xylp {

// The option indexes of `全部和值`, in their order on the window.
constexpr std::array<int, 6> kSumKinds = {0, 2, 3, 4, 6, 7};
QString sumKindCaption(int kind);  // "红球6位和值", "1-2位和" ...

struct SumSeries {
    int kind = 0;
    Series sums;          // `sum_series`, per draw 0..draw_count (draws first..last)
    Series tails;         // `sum_tails`
    int overallMean = 0;  // the green line
    int recentMean = 0;   // the blue line
};
// An unknown kind gives the six-red sums.
SumSeries sumSeries(const SharedState& s, int kind);

// `sum_counts`: how many draws first..last have each six-red sum 0..200.
std::vector<int> sumCounts(const Series& sixRedSums, int first, int last);

// The data list's row of draw d: draw number, "01 05 12 20 28 33 +07 ", the sum, its count, the
// tail and the pair sums 1+2, 3+4, 5+6, 1+6, 2+5.
QStringList sumRowTexts(const SharedState& s, const SumSeries& six, const std::vector<int>& counts, int d);

// `xb` on tab 1: the sums 50..149 with their counts (empty when none).
TextTable sumCountTable(const std::vector<int>& counts);
// `xb` on tab 3: the tails that followed the two newest tails earlier.
TextTable tailNextTable(const Series& tails, int first, int last);

// The ten sum bands: "50以下", "51-61", ..., "117-127", "128-147", "148以上".
constexpr int kSumBands = 10;
QString sumBandHeader(int band);
int sumBand(int sum);  // 0..9
// The band table of the six-red sums: rows of draws first..last, a column per band.
DistributionTable sumBandTable(const Series& sixRedSums, int first, int last);

}  // namespace xylp
