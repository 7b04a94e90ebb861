// The strength panel and the omission panel, as both K-line windows draw them: the same guide
// lines, colours, labels and value labels over the charted span; the windows differ in where the
// red circles go and how the omission panel is scaled.
#pragma once

#include "numbers/kline_geometry.h"
#include "numbers/omission_series.h"
#include "numbers/strength_lines.h"

#include <array>
#include <functional>

class QLabel;

namespace xylp {

class PictureBox;
class ValueLabels;

// A panel cleared for a drawing: shown, scaled 1..149 across and top..bottom, dotted width 1.
void startPanel(PictureBox* p, double top, double bottom);
// The colour of the guide lines across the panels.
inline constexpr Colour kGuideColour = rgb(0, 100, 0);
// A line across the whole panel at y.
void guideLine(PictureBox* p, double y, Colour colour);
// Solid lines of width 2 for the series.
void seriesPen(PictureBox* p);

struct StrengthPanel {
    PictureBox* picture = nullptr;
    QLabel *Label19 = nullptr, *Label20 = nullptr, *Label18 = nullptr, *Label17 = nullptr;
    std::array<QLabel*, 5> scale{};  // Label12..Label16
};
// Guide lines at 0, 20, 50, 80, 100, the labels, then (unless the span is the whole history) the
// three lines over the charted draws with a red circle on line 1 at each draw `circleAt` names,
// and the values at L.
void drawStrengthPanel(const StrengthPanel& p, const StrengthLines& lines, int last, const KlineSpan& span,
                       const std::function<bool(int)>& circleAt);

struct OmissionPanel {
    PictureBox* picture = nullptr;
    QLabel *Label21 = nullptr, *Label5 = nullptr, *Label2 = nullptr, *Label6 = nullptr;
    QLabel *Label7 = nullptr, *Label8 = nullptr;
    std::array<QLabel*, 3> guideValues{};  // Label9, Label11, Label10(0): hidden here
    ValueLabels* valueLabels = nullptr;    // Label29(i)
};
// The scale runs from `top` (raised where the legend row needs the room above the highest value
// label) down to `bottom`; the value labels stand `lift` above their points, below the legend row; a
// red circle marks each draw `circleAt` names. "当前: ", "前一: ", "前二: " with the current and
// the last two omissions ended in the span (nothing after the caption where there is none).
void drawOmissionPanel(const OmissionPanel& p, const OmissionSeries& o, int last, const KlineSpan& span, double top,
                       double bottom, double lift, const std::function<bool(int)>& circleAt);

}  // namespace xylp
