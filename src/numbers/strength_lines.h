// The strength lines "强弱" of a number: for each period p the share of the draws d − p .. d that
// hold the number (100 × hits / the draws the history holds, so never above 100), smoothed over
// three draws. Written from the longest period on; nothing when that period exceeds L. Runs over a
// hit test, so the red window counts the reds and the blue window the blue number.
#pragma once

#include "core/shared_state.h"
#include "numbers/draw_hits.h"
#include "numbers/kline_series.h"

#include <array>

namespace xylp {

// Whole-number periods of a parameter row; an element below 1 (a missing row) takes the design
// value.
std::array<int, 3> periodsOf(const std::array<double, 4>& row, std::array<int, 3> design);
inline std::array<int, 3> rsiPeriods(const SharedState& s) { return periodsOf(s.rsi_periods, {5, 8, 13}); }
inline std::array<int, 3> kdjParams(const SharedState& s) { return periodsOf(s.kdj_params, {3, 3, 3}); }

struct StrengthLines {
    std::array<int, 3> periods{5, 8, 13};
    std::array<KSeries, 3> lines;  // strength_line_1..3 per draw 0..L
    bool computed = false;         // false when the longest period exceeds L
    double at(int k, int d) const { return valueAt(lines[size_t(k - 1)], d); }
};
StrengthLines strengthLines(const DrawHits& hits, int n, int last, const std::array<int, 3>& periods);

// The raw value of one period at d: 100 × (draws among d − p .. d holding n) / (those draws that
// exist, 1..last).
double rawStrength(const DrawHits& hits, int n, int p, int d);

// "强弱(5,8,13)".
QString strengthTitle(const std::array<int, 3>& periods);

}  // namespace xylp
