// The picture views of the number distribution window as plans: the overall trend of the six red
// positions (`TXxs`), the trend of one position with its guide lines, countdown and the band of the
// coming draw, the frequency chart, the omission chart and the spacing chart. Charts that step 5
// units per draw widen their x scale when the span needs it, so the newest point and the band stay
// inside.
#pragma once

#include "charts/distribution/band_forecast.h"
#include "charts/distribution/number_distribution.h"
#include "charts/distribution/picture_plan.h"

#include <array>

namespace xylp {

// Notes the views write into Label1.
extern const QString kFrequencyNote;
extern const QString kOmissionNote;
extern const QString kSpacingNote;

// The right edge of a chart stepping 5 per draw over `span` draws: 149, or 5 x (span + 1) + 9.
double stepChartRightEdge(int span);
// The frame of such a chart: its scale (top and bottom values), dotted grey levels
// levelFrom..levelTo across the width and dotted grey verticals every 5 units from vTop down to
// vBottom.
PicturePlan stepFrame(int span, double top, double bottom, int levelFrom, int levelTo, double vTop, double vBottom);

// `TXxs`: the six positions over the draws chart_window (held) before last_draw_index .. last.
PicturePlan overallTrendPlan(const SharedState& s);

// `position_trend_chart(p)`: the trend of position p (1..6); `guide` is the truncated ten-draw mean
// the guide lines stand at, `band` the forecast drawn one step right of the last point.
struct PositionTrend {
    PicturePlan plan;
    int guide = 0;
    std::optional<Band> band;
    double bandX = 0;
};
PositionTrend positionTrendPlan(const SharedState& s, int position);

// `frequency_chart`: one bar per red with its count over the span.
PicturePlan frequencyPlan(const std::array<int, 34>& counts);

// `omission_chart`: the gaps of position p (0: none chosen, a flat line at 0) and, right of the
// last point, the reds listed by their omission at the span's end.
PicturePlan omissionPlan(const SharedState& s, const PositionGaps& gaps, int position,
                         const std::array<int, 34>& numberOmission);

// `distance_chart`: the spacing of position p (red minus 5 x p), scaled by the spacings it draws,
// with the ball numbers as a legend; without a position only its frame.
PicturePlan spacingPlan(const SharedState& s, int position);

}  // namespace xylp
