/*
 * Turns the blue numbers of the latest draws into a drawing plan: scale, grid, reference lines and
 * points. blueViewPlan treats omissions apart, scaling them to the values found and returning
 * early; the other views take fixed scales and share the last loop, which gets its values from
 * valueOf. Each point covers the step from one draw to the next.
 */
#include "numbers/blue_views.h"

#include "charts/template/line_chart.h"
#include "numbers/omission_series.h"

#include <algorithm>

namespace xylp {

std::vector<int> drawnOmissions(const DrawHits& blue, const SharedState& s, int last)
{
    std::vector<int> o(size_t(std::max(last, 0)) + 1, 0);
    const int first = std::max(s.first_draw_index, 1);
    for (int d = std::max(last - 100, first); d <= last; ++d) {
        const int b = s.blue(d);
        // Counts the draws strictly between two hits: drawn at 150 and before that at 142 gives 7.
        // A draw whose number is 0 keeps 0.
        if (b) o[size_t(d)] = d - previousHit(blue, b, first, d - 1) - 1;
    }
    return o;
}

std::vector<int> currentBlueOmissions(const DrawHits& blue, const SharedState& s)
{
    const int L = s.last_draw_index, first = std::max(s.first_draw_index, 1);
    // Slot 0 stays unused, so that a blue number is its own index.
    std::vector<int> c(17, 0);
    // No minus 1 here, because the newest draw itself counts as a miss: a last hit at 142 with L =
    // 150 gives 8.
    for (int b = 1; b <= 16; ++b) c[size_t(b)] = L - previousHit(blue, b, first, L);
    return c;
}

namespace {
int valueOf(BlueView view, const SharedState& s, int d)
{
    switch (view) {
    case BlueView::Numbers: return s.blue(d);
    case BlueView::LastDigits: return s.blue(d) % 10;
    // Reads the draw before as well, so the first point reaches one draw further back than the
    // span shown.
    case BlueView::Differences: return s.blue(d) - s.blue(d - 1);
    default: return 0;
    }
}
}  // namespace

BlueViewPlan blueViewPlan(BlueView view, const SharedState& s, const DrawHits& blue, int chartWindow)
{
    BlueViewPlan p;
    const int L = s.last_draw_index;
    const int shown = std::clamp(chartWindow, 0, kBlueViewWidest);
    if (view == BlueView::Omissions) {
        const std::vector<int> o = drawnOmissions(blue, s, L);
        auto [max, min] = maxMinOf<int>(o, L, shown, 1, 16);
        min = std::max(min, 0);
        p.max = max;
        p.min = min;
        // Equal limits would leave no range to scale, so the fixed 1 to 16 scale replaces them;
        // otherwise 12 and 0 give 13.6 and -1.6.
        if (max != min) {
            p.top = max + 1.6;
            p.bottom = min - 1.6;
        } else {
            p.min = 1;
            p.max = 16;
            p.background = rgb(255, 255, 255);
            p.top = 17.6;
            p.bottom = -0.6;
        }
        p.gridFrom = p.min;
        p.gridTo = p.max;
        p.referenceLines = {3, 10, 20, 40};
        p.referenceColour = rgb(255, 255, 255);
        double x = 0;
        for (int i = L - shown; i <= L - 1; ++i) {
            const double y = o[size_t(std::max(i, 0))], next = o[size_t(i + 1)];
            // x moves on first and then marks the end of the step, so the point subtracts the step
            // again to get its start.
            x += kBlueViewStep;
            p.points.push_back({i, x - kBlueViewStep, y, next, i - 1, x - kBlueViewStep, y, QString::number(int(y))});
            p.newestX = x + 1;
            p.newestY = next;
        }
        // The points are labelled with the value at their start, so the newest draw needs a text
        // of its own.
        p.newestText = QString::number(o[size_t(std::max(L, 0))]);
        p.currentOmissions = currentBlueOmissions(blue, s);
        return p;
    }
    switch (view) {
    case BlueView::Numbers:
        p.background = rgb(255, 255, 255);
        p.top = 17, p.bottom = 0, p.gridFrom = 1, p.gridTo = 16;
        p.referenceLines = {4, 8, 12};
        p.referenceColour = rgb(0, 0, 255);
        break;
    case BlueView::LastDigits:
        p.background = rgb(255, 255, 255);
        p.top = 10, p.bottom = -1, p.gridFrom = 0, p.gridTo = 9;
        p.hideRowLabels = true;
        break;
    default:
        p.top = 17, p.bottom = -17, p.gridFrom = -16, p.gridTo = 16;
        p.referenceLines = {0};
        p.referenceColour = rgb(255, 255, 255);
        p.hideRowLabels = true;
        break;
    }
    p.verticalGrid = true;
    double x = 0;
    // Stops at L - 1 because each pass also reads k + 1: L = 150 with 30 shown runs from 120 to
    // 149 and ends on draw 150.
    for (int k = L - shown; k <= L - 1; ++k, x += kBlueViewStep) {
        const double y = valueOf(view, s, k), next = valueOf(view, s, k + 1);
        // Labelled with the value at the end of the step, so the newest draw gets its label here.
        p.points.push_back({k, x, y, next, k, x + 4, next + 0.4, QString::number(int(next))});
    }
    return p;
}

}  // namespace xylp
