// Per-draw series of the chart windows and the frame values they are shown with: the caption, the
// draw-range lists, the charted span and its moves. A series is indexed by draw index 0..draw_count
// (index 0 and draws outside the analysis window hold 0); every read goes through seriesAt, which
// gives 0 outside the array. A draw whose reds cannot all be read has no figure made from them: its
// entry is kNoFigure, which no tally counts and every text shows empty.
#pragma once

#include "core/draw_range_lists.h"
#include "core/shared_state.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace xylp {

using Series = std::vector<int>;

inline int seriesAt(const Series& s, int d)
{
    return d >= 0 && d < int(s.size()) ? s[size_t(d)] : 0;
}

// The empty figure. Figures are never negative, so a tally that counts values 0 and up skips it.
inline constexpr int kNoFigure = -1;
inline bool isFigure(int v) { return v != kNoFigure; }
// A figure as a cell shows it: empty for kNoFigure.
inline QString figureText(int v) { return isFigure(v) ? QString::number(v) : QString(); }

// "<title>分析--第<draw>期(总第<count>期)", ten blanks, the product title, one blank, the version.
// The draw is the one at last_draw_index; the count is always draw_count.
QString chartCaption(const SharedState& s, const QString& attributeTitle);
// The same with the whole title given: "<title>--第<draw>期(总第<count>期)" and the rest.
QString chartCaptionTitled(const SharedState& s, const QString& title);

// The charted span. `view_window` starts at 40, or at draw_count when fewer draws are loaded. What
// is charted reaches `span` draws back from last_draw_index, where span is view_window held to
// 0..last_draw_index - 1, so the oldest charted draw is never before draw 1.
int initialViewWindow(const SharedState& s);
int chartSpan(int viewWindow, int lastDrawIndex);
inline int spanStart(int viewWindow, int lastDrawIndex) { return lastDrawIndex - chartSpan(viewWindow, lastDrawIndex); }

// `left` and `right`: one draw less or more at the older end. Nothing when the span is already
// empty (left) or already reaches draw 1 (right).
std::optional<int> spanLeft(int viewWindow, int lastDrawIndex);
std::optional<int> spanRight(int viewWindow, int lastDrawIndex);

// How many draws of first..last hold each value 0..max(series over first..last, minTop); values
// below 0 are not counted.
std::vector<int> valueCounts(const Series& series, int first, int last, int minTop = 0);

}  // namespace xylp
