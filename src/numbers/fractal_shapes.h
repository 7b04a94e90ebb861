// The fractal-shape statistics: every red number at every draw of the analysis window sorted into
// the nine two-move shapes of its strength rank, how many of the next draw's reds each shape held,
// a forecast per shape for the coming draw and the recommended numbers of each shape, picked by
// score. The ranks are the window's own; the shape tables, the forecast, the current omission and
// the scores are written into the shared state as the other windows read them.
#pragma once

#include "core/shared_state.h"
#include "numbers/strength_rank.h"

#include <array>
#include <vector>

namespace xylp {

constexpr int kShapes = 9;

// What the window keeps of its own.
struct FractalTables {
    int first = 1, last = 0;  // the analysis window
    StrengthRanks ranks;      // every draw first..last
    OptGrid shape_counts_by_draw;         // draws 0..D by shapes 0..9; empty when 0
    std::vector<QString> shape_hit_text;  // per draw: nine blank-led next-draw counts
    std::vector<OptNum> shapes_hit_count; // per draw: shapes with a next-draw hit; empty when none
    std::array<QString, kShapes + 1> shape_picks;  // [1..9]: "20 8 3 "
};

// `FXtj` without its grid: the shape of every number at draws first + 3 .. last into shape_marks,
// the next draw's hits (only for a next draw inside the window) into shape_next_hits, the counts,
// the texts of the numbers of each shape into shape_numbers, the hit texts and counts.
void classifyShapes(SharedState& s, FractalTables& t);

// `Xqyc`: per shape, the most next-draw hits after any draw whose shape held as many numbers as
// it holds at the newest draw; empty when none is positive.
void forecastShapes(SharedState& s, const FractalTables& t);

// The picks of one shape: candidates (ascending) ordered by score with the exchange sort (a place
// swaps with a later one only when its score is smaller), the first `forecast` taken, killed
// numbers skipped without replacement; each number's digits followed by one blank.
QString pickNumbers(std::vector<int> candidates, const std::array<OptNum, 34>& scores,
                    const std::array<OptNum, 34>& killList, int forecast);

// `tj`: fresh scores as the scoring window's re-score makes them, then the picks of every shape.
void pickShapes(SharedState& s, FractalTables& t);

// The whole load: the ranks, `FXtj`, `Xqyc`, the texts of the drawn numbers, `tj`.
FractalTables computeFractal(SharedState& s);

}  // namespace xylp
