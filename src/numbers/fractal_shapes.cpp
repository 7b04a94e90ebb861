/*
 * Sorts the numbers of each draw into nine shapes by three successive ranks, measures how many
 * came out in the following draw, and turns that history into recommended numbers. The steps share
 * the shape tables in the state and must run in the order computeFractal gives them. The ranks
 * feed the shapes, the counts and hits of the shapes feed the forecast, and the forecast limits
 * how many candidates each shape may offer.
 */
#include "numbers/fractal_shapes.h"

#include "numbers/scoring_rules.h"
#include "numbers/two_move_shape.h"

#include <algorithm>

namespace xylp {

namespace {
// Each number written as a blank and its digits.
QString blankLed(double v) { return u' ' + plainText(v); }

void allocateShapeTables(SharedState& s, FractalTables& t)
{
    // The tables reach at least t.last, since the loops over the window index them by draw up to
    // there.
    const int D = std::max(s.draw_count, t.last);
    const int S = s.number_space_size;
    for (int k = 1; k <= kShapes; ++k) {
        s.shape_marks[size_t(k)].allocate(S + 1, D + 1);
        s.shape_next_hits[size_t(k)].assign(size_t(D) + 1, OptNum());
        s.shape_numbers[size_t(k)].assign(size_t(D) + 1, QString());
    }
    t.shape_counts_by_draw.allocate(D + 1, kShapes + 1);
    t.shape_hit_text.assign(size_t(D) + 1, QString());
    t.shapes_hit_count.assign(size_t(D) + 1, OptNum());
}
}  // namespace

void classifyShapes(SharedState& s, FractalTables& t)
{
    allocateShapeTables(s, t);
    const int numbers = std::min(s.number_space_size, 33);
    const int positions = std::clamp(s.numbers_per_draw, 0, 6);
    // A shape needs the ranks at d - 2, d - 1 and d; with first = 10 the earliest shape is at draw
    // 13 and reads draws 11 to 13.
    for (int d = t.first + 3; d <= t.last; ++d) {
        std::array<int, kShapes + 1> count{};
        // The newest draw gets marks and counts but no hits, because its next draw lies outside
        // the window.
        const bool nextKnown = d + 1 <= t.last;
        for (int n = 1; n <= numbers; ++n) {
            const int k = twoMoveShape(t.ranks.rank_by_number(d - 2, n), t.ranks.rank_by_number(d - 1, n),
                                       t.ranks.rank_by_number(d, n));
            s.shape_marks[size_t(k)].set(n, d, n);
            ++count[size_t(k)];
            if (!nextKnown) continue;
            for (int p = 1; p <= positions; ++p) {
                if (s.red(d + 1, p) == n) ++s.shape_next_hits[size_t(k)][size_t(d)];
            }
        }
        for (int k = 1; k <= kShapes; ++k) {
            if (count[size_t(k)] > 0) t.shape_counts_by_draw.set(d, k, count[size_t(k)]);
        }
    }

    for (int d = std::max(t.first, 0); d <= t.last; ++d) {
        for (int n = 1; n <= numbers; ++n) {
            for (int k = 1; k <= kShapes; ++k) {
                if (!s.shape_marks[size_t(k)].at(n, d).isEmpty()) s.shape_numbers[size_t(k)][size_t(d)] += blankLed(n);
            }
        }
        QString text;
        int hit = 0;
        for (int k = 1; k <= kShapes; ++k) {
            const double v = s.shape_next_hits[size_t(k)][size_t(d)].value();
            text += blankLed(v);
            hit += v != 0;
        }
        t.shape_hit_text[size_t(d)] = text;
        if (hit > 0) t.shapes_hit_count[size_t(d)] = hit;
    }
}

void forecastShapes(SharedState& s, const FractalTables& t)
{
    s.shape_forecast.assign(std::max<size_t>(s.shape_forecast.size(), kShapes + 1), OptNum());
    for (int k = 1; k <= kShapes; ++k) {
        const OptNum c = t.shape_counts_by_draw.at(t.last, k);
        OptNum& forecast = s.shape_forecast[size_t(k)];
        for (int i = t.first; i <= t.last; ++i) {
            // The newest draw matches itself too but has no hits to add. If a shape holds 5
            // numbers now and earlier draws with 5 were followed by 0, 2 and 1 hits, the forecast
            // is 2.
            if (!(t.shape_counts_by_draw.at(i, k) == c)) continue;
            const OptNum hits = s.shape_next_hits[size_t(k)][size_t(std::max(i, 0))];
            if (hits.value() > forecast.value()) forecast = hits.value();
        }
    }
}

QString pickNumbers(std::vector<int> candidates, const std::array<OptNum, 34>& scores,
                    const std::array<OptNum, 34>& killList, int forecast)
{
    auto score = [&](int n) { return n >= 0 && n < int(scores.size()) ? scores[size_t(n)].value() : 0.0; };
    const size_t count = candidates.size();
    for (size_t i = 0; i < count; ++i) {
        // The exchange order decides ties, so a stable sort would change the picks: candidates 3,
        // 8, 20 with scores 5, 5, 9 become 20, 8, 3, because 20 trades places with 3.
        for (size_t j = i + 1; j < count; ++j) {
            if (score(candidates[i]) < score(candidates[j])) std::swap(candidates[i], candidates[j]);
        }
    }
    QString picks;
    for (int i = 0; i < forecast && i < int(count); ++i) {
        const int n = candidates[size_t(i)];
        // A killed number still uses up its place: from 20, 8, 3 with a forecast of 3 and 8
        // killed, the picks are 20 and 3.
        if (n >= 0 && n < int(killList.size()) && !killList[size_t(n)].isEmpty()) continue;
        picks += QString::number(n) + u' ';
    }
    return picks;
}

void pickShapes(SharedState& s, FractalTables& t)
{
    // The scores must be fresh before any shape is picked, since pickNumbers gets them from the
    // state.
    rescoreNumbers(s, t.ranks);
    const int numbers = std::min(s.number_space_size, 33);
    for (int k = 1; k <= kShapes; ++k) {
        std::vector<int> candidates;
        for (int n = 1; n <= numbers; ++n) {
            if (!s.shape_marks[size_t(k)].at(n, t.last).isEmpty()) candidates.push_back(n);
        }
        const int forecast = int(s.shape_forecast[size_t(k)].value());
        t.shape_picks[size_t(k)] = pickNumbers(std::move(candidates), s.number_scores, s.kill_list, forecast);
    }
}

FractalTables computeFractal(SharedState& s)
{
    FractalTables t;
    t.ranks = rankAnalysisWindow(s);
    t.first = s.first_draw_index;
    t.last = std::min(s.last_draw_index, s.draw_count);
    classifyShapes(s, t);
    forecastShapes(s, t);
    // The drawn numbers of every draw of the window, as the chart windows show them.
    if (int(s.draw_number_strings.size()) <= t.last) s.draw_number_strings.resize(size_t(std::max(t.last, 0)) + 1);
    for (int d = std::max(t.first, 0); d <= t.last; ++d) s.draw_number_strings[size_t(d)] = drawBallsText(s, d, BallsText::Reds);
    pickShapes(s, t);
    return t;
}

}  // namespace xylp
