// What the blue K-line window computes for one blue number over the charted span: the hit series
// (1 where the draw's blue number is the number, draws L − 100 .. L), its three averages from draw
// 21, the strength lines over the blue field, the omission series (the omission a hit ended stored
// at the draw before it) and the report. No counts, strength values or ranks: the window never
// touches a table the red window reads.
#pragma once

#include "core/shared_state.h"
#include "numbers/draw_hits.h"
#include "numbers/kline_series.h"
#include "numbers/moving_average.h"
#include "numbers/omission_series.h"
#include "numbers/strength_lines.h"

#include <QStringList>

namespace xylp {

constexpr int kBlueAveragesFrom = 21;  // the blue window's averages start at this draw

// `kline_values` of the blue window: 1 or 0 at draws L − 100 .. L, 0 elsewhere.
KSeries blueHitSeries(const DrawHits& blue, int n, int last);

// `xxbg`'s nine lines, each written followed by 60 blanks.
QStringList blueReport(const SharedState& s, const DrawHits& blue, int n, int chartWindow);

struct BlueNumberSeries {
    int number = 0;
    int chartWindow = 0;
    KSeries hits;  // kline_values
    ThreeAverages averages;
    StrengthLines strength;
    OmissionSeries omissions;
    QStringList report;
};
BlueNumberSeries blueNumberSeries(const SharedState& s, const DrawHits& blue, int n, int chartWindow);

}  // namespace xylp
