/*
 * Turns per-draw figures of the reds into picture plans and paints nothing itself. The charts by
 * draw take a frame from stepFrame, lay fixed lines over it and hand drawPoints a value function;
 * it steps 5 units per draw and returns the x of the newest point, beside which a band or legend
 * is placed. Items keep the order they are added in, so the grid goes in first. The frequency
 * chart sets its own scale and takes ready counts.
 */
#include "charts/distribution/position_charts.h"

#include <algorithm>
#include <functional>

namespace xylp {

const QString kFrequencyNote = QStringLiteral("说明：可改变左侧分析的期数来统计不同的期数的号码出现个数");
const QString kOmissionNote = QStringLiteral(
    "说明：图中的数字表示各位号码出现的遗漏值,右侧的数字为不同遗漏的号码分布情况，最下面的数字为遗漏值为0的号码");
const QString kSpacingNote = QStringLiteral("说明：间距为每一位本期开奖号码减去号码 5 10 15 20 25 30 所得的差值。");

namespace {

constexpr Colour kDotGrey = rgb(200, 200, 200);

// How the points of a 5-step chart are drawn.
struct PointStyle {
    Colour textColour;
    double textPoints = 9;
    Colour segment;
    double radius = 0.3;
    Colour circle = kRed;
    std::optional<Colour> fill;
    bool countdown = false;  // the draws left to last_draw_index under each point from the second on
};

PointStyle pointStyle(Colour text, double points, Colour segment)
{
    PointStyle st;
    st.textColour = text;
    st.textPoints = points;
    st.segment = segment;
    return st;
}

// Points of draws last - span .. last - 1 with a segment to the next draw and the next value printed
// beside it; returns the x after the last step.
double drawPoints(PicturePlan& plan, const SharedState& s, int span, const std::function<int(int)>& value,
                  const PointStyle& st)
{
    // The newest draw gets a value label and the end of a segment but no circle, the oldest a
    // circle but no label. With last_draw_index 100 and span 22 the loop covers draws 78 to 99 and
    // returns 110, where draw 100 sits. A span of 0 draws nothing.
    double x = 0;
    int countdown = span - 1;
    for (int d = s.last_draw_index - span; d <= s.last_draw_index - 1; ++d) {
        const int a = value(d), b = value(d + 1);
        plan.text(x + 4, b + 0.4, QString::number(b), st.textColour, st.textPoints, true);
        plan.circle(x, a, st.radius, st.circle, 2, st.fill);
        plan.line(x, a, x + 5, b, st.segment, 2);
        x += 5;
        // x has already moved on, so the caption belongs to the next point: span 22 prints 21
        // under the second point and 0 under the newest.
        if (st.countdown) plan.caption(x - 1, 0.7, QString::number(countdown--), kBlack, st.textPoints);
    }
    return x;
}

PicturePlan trendFrame(int span) { return stepFrame(span, 34, 0, 1, 33, 33, 1); }

}  // namespace

// The newest point lies at 5 x span and the band one step further, which leaves at least 9 units
// beyond it. Up to span 27 the result is 149; span 28 gives 154.
double stepChartRightEdge(int span) { return std::max(149.0, 5.0 * (span + 1) + 9); }

PicturePlan stepFrame(int span, double top, double bottom, int levelFrom, int levelTo, double vTop, double vBottom)
{
    PicturePlan plan;
    plan.left = 1;
    plan.right = stepChartRightEdge(span);
    plan.top = top;
    plan.bottom = bottom;
    for (int h = levelFrom; h <= levelTo; ++h) plan.line(1, h, plan.right, h, kDotGrey, 1, true);
    for (double x = 0; x <= plan.right - 4; x += 5) plan.line(x, vTop, x, vBottom, kDotGrey, 1, true);
    return plan;
}

PicturePlan overallTrendPlan(const SharedState& s)
{
    const int span = heldChartWindow(s);
    PicturePlan plan = trendFrame(span);
    for (int h : {11, 22}) plan.line(1, h, plan.right, h, kBlue, 1);
    for (int k = 1; k <= 6; ++k) {
        const PointStyle st = pointStyle(paletteColour(k), 12, paletteColour(k));
        drawPoints(plan, s, span, [&](int d) { return s.red(d, k); }, st);
    }
    return plan;
}

PositionTrend positionTrendPlan(const SharedState& s, int position)
{
    PositionTrend t;
    const int p = std::clamp(position, 1, 6);
    const int span = heldChartWindow(s);
    t.plan = trendFrame(span);
    int sum = 0;
    for (int d = std::max(s.last_draw_index - 9, 1); d <= s.last_draw_index; ++d) sum += s.red(d, p);
    // Integer division drops the fraction: a sum of 47 gives guide 4 and lines at 4, 1 and 7.
    t.guide = sum / 10;
    for (int h : {t.guide, t.guide - 3, t.guide + 3}) t.plan.line(1, h, t.plan.right, h, kBlue, 1);

    PointStyle st = p == 1 ? pointStyle(kRed, 12, paletteColour(1)) : pointStyle(paletteColour(p), 9, paletteColour(p));
    if (p == 1) {  // discs filled in the position's colour
        st.radius = 0.5;
        st.circle = st.segment;
        st.fill = st.segment;
    }
    st.countdown = true;
    const double x = drawPoints(t.plan, s, span, [&](int d) { return s.red(d, p); }, st);

    t.band = PositionBands::compute(s).at(p, s.last_draw_index);
    t.bandX = x + 5;
    if (t.band) t.plan.line(t.bandX, t.band->low, t.bandX, t.band->high, kRed, 2);
    return t;
}

PicturePlan frequencyPlan(const std::array<int, 34>& counts)
{
    // Index 0 is no red number and is skipped. When all counts are 0, top is 0 and the 10 units
    // added below still give the scale a height.
    const int top = *std::max_element(counts.begin() + 1, counts.end());
    PicturePlan plan;
    plan.left = 0;
    plan.right = 132;
    plan.top = top + 10;
    plan.bottom = -1;
    for (int n = 1; n <= 33; ++n) {
        // Bars are 2 wide on a pitch of 4: red 1 fills 1 to 3, red 33 fills 129 to 131, inside the
        // right edge of 132.
        const double x = 4 * n - 3;
        const int c = counts[size_t(n)];
        plan.box(x, 0, x + 2, c, kRed);
        plan.text(x - 1.3, 0, QString::number(n), kBlack, 9);
        plan.text(x - 1, c + 1.6, QString::number(c), kBlack, 9);
    }
    plan.text(33, top + 8, QStringLiteral("《") + kProductTitle + QStringLiteral("》应重点关注23期内出现次数小于或等于3的号码"),
              kBlack, 9);
    return plan;
}

PicturePlan omissionPlan(const SharedState& s, const PositionGaps& gaps, int position,
                         const std::array<int, 34>& numberOmission)
{
    const int span = heldChartWindow(s);
    PicturePlan plan = stepFrame(span, 33, -1, 0, 33, 33, 0);
    for (int h : {9, 5, 2}) plan.line(1, h, plan.right, h, kRed, 1);
    const PointStyle st = pointStyle(paletteColour(1), 9, paletteColour(1));
    const double x = drawPoints(plan, s, span, [&](int d) { return gaps.at(position, d); }, st);
    // Each list stands at the level of its omission, on the same scale as the gap line; a level
    // without reds gets no text.
    for (int c = 0; c <= 33; ++c) {
        QString list;
        for (int n = 1; n <= 33; ++n)
            if (numberOmission[size_t(n)] == c) list += QString::number(n) + u' ';
        if (!list.isEmpty()) plan.text(x + 4.5, c + 0.3, list, kBlack, 10);
    }
    return plan;
}

PicturePlan spacingPlan(const SharedState& s, int position)
{
    const int span = heldChartWindow(s);
    if (position < 1 || position > 6) {
        PicturePlan plan = stepFrame(span, 1, -1, 0, 0, 0, 0);
        plan.line(1, 0, plan.right, 0, kRed, 2);
        return plan;
    }
    const auto spacing = [&](int d) { return s.red(d, position) - 5 * position; };
    // The bounds start from a real spacing rather than 0, which might lie outside the plotted
    // range. The loop then takes in every draw that drawPoints plots, the newest included.
    int low = spacing(s.last_draw_index), high = low;
    for (int d = s.last_draw_index - span; d <= s.last_draw_index; ++d) {
        low = std::min(low, spacing(d));
        high = std::max(high, spacing(d));
    }
    PicturePlan plan = stepFrame(span, high + 1, low - 1, low, high, high, low);
    plan.line(1, 0, plan.right, 0, kRed, 2);
    const double x = drawPoints(plan, s, span, spacing, pointStyle(paletteColour(1), 9, paletteColour(1)));
    for (int h = low; h <= high; ++h) {
        // Turns a level back into a ball: for position 3, level 2 is ball 17. Levels that give no
        // ball from 1 to 33 stay unlabelled.
        const int ball = 5 * position + h;
        if (ball >= 1 && ball <= 33) plan.text(x + 4.5, h + 0.3, QString::number(ball), paletteColour(1), 9, true);
    }
    return plan;
}

}  // namespace xylp
