// The neighbour-distance window's computations: the distance between the reds at two chosen
// positions, the five neighbour distances of a draw with their sum and largest, the counts of the
// distance sums, and the moves of the position pair.
#pragma once

#include "charts/template/chart_series.h"
#include "charts/template/text_table.h"

#include <vector>

namespace xylp {

// A position read from its list: the whole number nearest the text, held to 1..positions.
int heldPosition(const QString& text, int positions);

// `JxGc`: |r(q) - r(p)| of every draw of the analysis window, positions held to 1..6.
Series chosenDistances(const SharedState& s, int p, int q);

// `zdhj`: per draw the sum of the five neighbour distances and the largest of them (at least 1);
// how many draws have each sum, for every sum 0..32 and any larger one that occurs.
struct NeighbourDistances {
    Series distance_sum_values;
    Series max_gap_values;
    std::vector<int> distance_sum_counts;
};
NeighbourDistances neighbourDistances(const SharedState& s);
// Neighbour distance k (2..6) of draw d: |r(k) - r(k - 1)|.
int neighbourDistance(const SharedState& s, int d, int k);

// The sum in from..to with the largest count above 1 (the smallest on a tie); `current` when none.
int mostFrequentSum(const std::vector<int>& counts, int from, int to, int current);

// The pair moves of `up` (2-3 -> 1-2, 1-2 -> 5-6) and `down` (1-2 -> 2-3, 5-6 -> 1-2), unheld.
struct PositionPair {
    int p = 1, q = 2;
};
PositionPair pairUp(PositionPair pair);
PositionPair pairDown(PositionPair pair, int positions);
// The pairs of Option1..Option6: 1-2, 2-3, 3-4, 4-5, 5-6, 1-6.
PositionPair optionPair(int option);

// `xb`: what followed every earlier draw whose value equals the newest one; rows " b n" and the
// count (empty when n never followed), n = 0..the largest follower; values above topValue raise the
// rows but are not counted.
TextTable singleValueNextTable(const Series& series, int first, int last, int topValue, const QString& kindTitle);

}  // namespace xylp
