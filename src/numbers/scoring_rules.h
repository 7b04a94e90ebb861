// The scoring of the red numbers (`GlFx`): nine weighted rules over each number's curve, the
// shape of its last two moves, its hits and its current omission, plus a fixed bonus of 20 for a
// number absent from the ten newest draws. The curve is each number's strength rank at every draw
// of the analysis window (a smaller value stands higher), filled before any rule reads it.
#pragma once

#include "core/shared_state.h"
#include "numbers/strength_rank.h"

#include <array>
#include <vector>

namespace xylp {

constexpr int kScoreRules = 9;
constexpr double kAbsenceBonus = 20;
// The factory weights of rules 1..9.
constexpr std::array<double, kScoreRules> kDefaultScoreWeights{5, 5, 1, 5, 5, -5, 5, 5, 5};

// `score_curve`: a value per draw 0..draws-1 and number 0..numberSpace; draws before `first` and
// unset cells read 0 (empty). Only the draws first..last hold the curve.
class ScoreCurve {
public:
    ScoreCurve() = default;
    ScoreCurve(int draws, int numberSpace, int first, int last);

    int first() const { return first_; }
    int last() const { return last_; }
    int numberSpace() const { return numberSpace_; }
    bool holds(int d) const { return d >= first_ && d <= last_; }
    double at(int d, int n) const;
    void set(int d, int n, double v);

private:
    int draws_ = 0, numberSpace_ = 33, first_ = 1, last_ = 0;
    std::vector<double> values_;
};

// The strength rank of every red number at every ranked draw.
ScoreCurve scoreCurve(const StrengthRanks& ranks, int drawCount);
// Ranks the draws of the analysis window (counted from draw 1) and makes the curve of them.
StrengthRanks rankAnalysisWindow(const SharedState& s);
ScoreCurve scoreCurve(const SharedState& s);

// The shape (1..9) of n at draw d, 0 when d − 2 lies before the curve.
int curveShape(const ScoreCurve& c, int n, int d);

// `New_High`(n, span): the smallest curve value of draws last − span − 2 .. last − 1, at most
// numberSpace. `New_Low`(n, span): the largest of draws last − span .. last, at least 1.
double New_High(const ScoreCurve& c, int n, int span, int last);
double New_Low(const ScoreCurve& c, int n, int span, int last);

using NumberScores = std::array<OptNum, 34>;

// `GlFx`: the score of every number 1..33 for the draw last_draw_index from the state's weights
// and current omission.
NumberScores GlFx(const SharedState& s, const ScoreCurve& curve);

// The scoring window's re-score without its grid: the current omission, the curve and `GlFx`,
// written into the shared current_omission and number_scores. `ranks` spares ranking again when the
// caller already ranked the analysis window.
void rescoreNumbers(SharedState& s);
void rescoreNumbers(SharedState& s, const StrengthRanks& ranks);

}  // namespace xylp
