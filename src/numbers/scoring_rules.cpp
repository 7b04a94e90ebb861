/*
 * Scores each red number for the newest draw. The draws are ranked by strength, the ranks are
 * copied into a curve per number, and GlFx weighs the curve's shapes and extremes together with
 * the hit history and the current omission. On the curve a smaller value is the better one, so a
 * falling value means a number that grows stronger. The shared omissions must be up to date before
 * GlFx runs, which rescoreNumbers sees to.
 */
#include "numbers/scoring_rules.h"

#include "core/current_omission.h"
#include "numbers/draw_hits.h"
#include "numbers/number_counts.h"
#include "numbers/two_move_shape.h"

#include <algorithm>

namespace xylp {

ScoreCurve::ScoreCurve(int draws, int numberSpace, int first, int last)
    : draws_(std::max(draws, 0)), numberSpace_(std::max(numberSpace, 1)), first_(std::max(first, 0)),
      last_(std::min(last, draws_ - 1))
{
    // One row per draw with numberSpace_ + 1 cells, so a number is its own column index and column
    // 0 stays unused.
    values_.assign(size_t(draws_) * size_t(numberSpace_ + 1), 0.0);
}

double ScoreCurve::at(int d, int n) const
{
    if (d < 0 || d >= draws_ || n < 0 || n > numberSpace_) return 0.0;
    return values_[size_t(d) * size_t(numberSpace_ + 1) + size_t(n)];
}

void ScoreCurve::set(int d, int n, double v)
{
    if (d < 0 || d >= draws_ || n < 0 || n > numberSpace_) return;
    values_[size_t(d) * size_t(numberSpace_ + 1) + size_t(n)] = v;
}

ScoreCurve scoreCurve(const StrengthRanks& ranks, int drawCount)
{
    // Sized past both the draw count and the last ranked draw; otherwise the constructor would cut
    // last_ down and lose ranked draws.
    ScoreCurve c(std::max(drawCount, ranks.to()) + 2, ranks.numberSpace(), ranks.from(), ranks.to());
    for (int d = ranks.from(); d <= ranks.to(); ++d) {
        for (int n = 1; n <= ranks.numberSpace(); ++n) c.set(d, n, ranks.rank_by_number(d, n));
    }
    return c;
}

StrengthRanks rankAnalysisWindow(const SharedState& s)
{
    const int last = std::min(s.last_draw_index, s.draw_count);
    return StrengthRanks(NumberTimes(s, last), s.first_draw_index, last);
}

ScoreCurve scoreCurve(const SharedState& s) { return scoreCurve(rankAnalysisWindow(s), s.draw_count); }

int curveShape(const ScoreCurve& c, int n, int d)
{
    // Testing both ends is enough, since d - 1 lies between them.
    if (!c.holds(d - 2) || !c.holds(d)) return 0;
    return twoMoveShape(c.at(d - 2, n), c.at(d - 1, n), c.at(d, n));
}

namespace {
// The draws of from..to that hold the curve.
int clampFrom(const ScoreCurve& c, int from) { return std::max(from, c.first()); }
int clampTo(const ScoreCurve& c, int to) { return std::min(to, c.last()); }

// The smallest value of draws from..to, at most `start`.
double lowestOver(const ScoreCurve& c, int n, int from, int to, double start)
{
    // The start value is also the result when no draw of the range holds the curve.
    double r = start;
    for (int t = clampFrom(c, from); t <= clampTo(c, to); ++t) r = std::min(r, c.at(t, n));
    return r;
}

int countEqual(const ScoreCurve& c, int n, int from, int to, double value)
{
    int k = 0;
    // Exact comparison works because the curve holds whole ranks.
    for (int t = clampFrom(c, from); t <= clampTo(c, to); ++t) k += c.at(t, n) == value;
    return k;
}
}  // namespace

double New_High(const ScoreCurve& c, int n, int span, int last)
{
    // The newest draw is left out so that it can be compared with the earlier best: for last = 100
    // and span = 10 the range is draws 88 to 99.
    return lowestOver(c, n, last - span - 2, last - 1, c.numberSpace());
}

double New_Low(const ScoreCurve& c, int n, int span, int last)
{
    // Unlike New_High, this range includes the newest draw, so the result is never below that
    // draw's value.
    double r = 1;
    for (int t = clampFrom(c, last - span); t <= clampTo(c, last); ++t) r = std::max(r, c.at(t, n));
    return r;
}

namespace {
// Rules 3..9 that hold for n, as a mask of bits 3..9.
unsigned curveRules(const ScoreCurve& c, int n, int L)
{
    auto C = [&](int t) { return c.at(t, n); };
    const double NH = New_High(c, n, 10, L);
    const double NB = New_Low(c, n, 10, L);
    // True when the rank number grew, meaning the number lost strength at the newest draw.
    const bool falls = C(L) > C(L - 1);
    unsigned held = 0;
    auto hold = [&](int rule, bool when) {
        if (when) held |= 1u << rule;
    };
    hold(3, C(L) < NH);
    // Rule 3's test moved back one draw: was the draw before the newest better than the twelve
    // before it?
    hold(4, C(L - 1) < lowestOver(c, n, L - 13, L - 2, c.numberSpace()));
    hold(5, falls && C(L - 1) < NB);
    // The number is improving, and its best earlier rank occurs at least twice in the newest
    // eleven draws.
    hold(6, C(L) < C(L - 1) && countEqual(c, n, L - 10, L, NH) >= 2);
    // A loss of strength after four equal ranks, either at the newest draw or one draw earlier.
    hold(7, (falls && C(L - 1) == C(L - 2) && C(L - 2) == C(L - 3) && C(L - 3) == C(L - 4)) ||
                (C(L - 1) > C(L - 2) && C(L - 2) == C(L - 3) && C(L - 3) == C(L - 4) && C(L - 4) == C(L - 5)));
    hold(8, falls && countEqual(c, n, L - 10, L, NB) >= 2);
    // NB - 1 is the rank one place better than the worst of the window.
    hold(9, falls && countEqual(c, n, L - 10, L, NB - 1) >= 2);
    return held;
}
}  // namespace

NumberScores GlFx(const SharedState& s, const ScoreCurve& curve)
{
    NumberScores scores{};
    const int F = s.first_draw_index;
    const int L = std::min(s.last_draw_index, s.draw_count);
    // NumberScores has 34 elements, so numbers stop at 33; element 0 and numbers outside the range
    // keep no score.
    const int numbers = std::min(s.number_space_size, 33);
    const DrawHits hits = DrawHits::reds(s, L);
    auto weight = [&](int rule) { return s.score_weights[size_t(rule)]; };

    // Rules 1 and 2 look back 40 draws. When the window spans less than that, rule 1 is skipped
    // and rule 2 goes back over the whole history.
    int W = s.draw_count > 40 ? 40 : s.draw_count;
    const bool shapes = L - F >= 40;
    if (!shapes) W = s.draw_count;

    for (int n = 1; n <= numbers; ++n) {
        const double omission = s.current_omission[size_t(n)].value();
        double score = 0;

        // Rule 1: how often the number's newest shape was followed by a hit of it.
        if (shapes) {
            const int latest = curveShape(curve, n, L);
            int follows = 0;
            // The hit is looked for at d + 1, so the last pair compared is shape L - 2 with draw L
            // - 1. A latest shape of 0 skips the loop.
            for (int d = std::max(L - W, 0); latest != 0 && d <= L - 2; ++d) {
                if (curveShape(curve, n, d) != latest || !hits.holds(d + 1, n)) continue;
                // Shape 3 is two unchanged moves; it earns nothing once the number has been absent
                // for more than 8 draws.
                if (latest == 3 && omission > 8) continue;
                ++follows;
            }
            score += weight(1) * follows;
        }

        // Rule 2: gaps between successive hits that equal the current omission.
        int equalGaps = 0, previous = -1;
        for (int d = std::max(L - W, 0); d <= L; ++d) {
            if (!hits.holds(d, n)) continue;
            // Hits at draws 10 and 14 leave a gap of 14 - 10 - 1 = 3, which counts when the
            // current omission is 3. The first hit found has no earlier one to measure from.
            if (previous >= 0 && d - previous - 1 == omission) ++equalGaps;
            previous = d;
        }
        score += weight(2) * equalGaps;

        // Rules 3..9 on the curve.
        const unsigned held = curveRules(curve, n, L);
        for (int rule = 3; rule <= kScoreRules; ++rule) {
            // Weights may be negative, as rule 6's factory weight is, so a held rule can lower the
            // score.
            if (held & (1u << rule)) score += weight(rule);
        }

        // The absence bonus.
        if (hits.countIn(L - 9, L, n) == 0) score += kAbsenceBonus;
        scores[size_t(n)] = score;
    }
    return scores;
}

void rescoreNumbers(SharedState& s, const StrengthRanks& ranks)
{
    // Must come before GlFx, which reads current_omission for rules 1 and 2.
    computeCurrentOmission(s);
    s.number_scores = GlFx(s, scoreCurve(ranks, s.draw_count));
}

void rescoreNumbers(SharedState& s) { rescoreNumbers(s, rankAnalysisWindow(s)); }

}  // namespace xylp
