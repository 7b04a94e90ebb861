// The blue K-line window's views of all sixteen blue numbers over the charted draws, as plans in
// chart units: "总遗漏走势" (the omission with which each draw's blue number came out, found back
// through the whole analysis window, with every number's current omission), "总走势图" (the blue
// number), "尾数" (its last digit) and "对位差" (its difference from the previous draw's). The
// views step 3 per draw and show at most the newest 48 draws, so they fit the scale 1..149.
#pragma once

#include "core/conventions.h"
#include "core/shared_state.h"
#include "numbers/draw_hits.h"

#include <QString>
#include <optional>
#include <vector>

namespace xylp {

constexpr int kBlueViewStep = 3;
constexpr int kBlueViewWidest = 48;

enum class BlueView { Omissions, Numbers, LastDigits, Differences };

struct BlueViewPoint {
    int draw = 0;
    double x = 0, y = 0;        // the point of the draw
    double nextY = 0;           // the point of the next draw, where its segment ends
    int labelDraw = 0;          // the value label that marks this point ("Label30_<labelDraw>")
    double labelX = 0, labelY = 0;
    QString label;
};

struct BlueViewPlan {
    double top = 0, bottom = 0;             // the scale's top and bottom (x runs 1..149)
    std::optional<Colour> background;         // a new background, or the one the picture has
    int gridFrom = 0, gridTo = 0;           // dotted lines at every whole value
    bool verticalGrid = false;              // dotted lines at x = 0, 5, .., 145
    std::vector<double> referenceLines;
    Colour referenceColour = 0xffffff;
    bool hideRowLabels = false;             // Label3 and Label4
    std::vector<BlueViewPoint> points;
    // 总遗漏走势 only: the bounds (Label3 the largest, Label4 the smallest), the newest value beside
    // the newest point (Label1), and every number's current omission.
    int max = 0, min = 0;
    double newestX = 0, newestY = 0;
    QString newestText;
    std::vector<int> currentOmissions;      // per blue number 0..16
};

// `drawn_omission`: per draw 0..L, the draws the blue number of that draw had been missing.
std::vector<int> drawnOmissions(const DrawHits& blue, const SharedState& s, int last);
// Per blue number 0..16: L minus its last draw in the analysis window (L when it never came).
std::vector<int> currentBlueOmissions(const DrawHits& blue, const SharedState& s);

BlueViewPlan blueViewPlan(BlueView view, const SharedState& s, const DrawHits& blue, int chartWindow);

}  // namespace xylp
