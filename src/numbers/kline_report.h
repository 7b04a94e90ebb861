// The red K-line window's report (`xxbg`) on the current number: its hits in the newest 100 draws,
// the two-move shape of its rank curve at L with how often that shape occurred and was followed by
// a hit, and its omission statistics; with the signalDraws and star points the report adds. A shape at
// L is never a success (draw L + 1 lies outside the analysis window); a statistic over the gaps
// between hits that finds no gap is empty.
#pragma once

#include "core/conventions.h"
#include "core/shared_state.h"
#include "numbers/draw_hits.h"
#include "numbers/strength_rank.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace xylp {

// The gaps between consecutive hits of n among draws from..last (a gap of g: g − 1 draws missed):
// the largest, the most frequent (a later length replaces it only with a higher count) and its
// count, and the gaps equal to c + 1 (the number came back after exactly the omission c) with the
// draws that ended them and the draws right after the hits that started them. Empty values where
// there is no gap (fewer than two hits).
struct GapStats {
    std::optional<int> largest, mostFrequent;
    std::optional<int> mostFrequentCount;
    int matches = 0;       // gaps equal to c + 1
    int lastMatch = 0;     // the hit that ended the newest such gap (0: none)
    std::vector<int> matchStarts;  // for each, the draw after the hit that started it
};
GapStats gapStats(const DrawHits& hits, int n, int from, int last, int c);

struct KlineReport {
    int H = 0;            // draws among the newest 100 holding n
    int shape = 0;        // the shape at L (current_shape)
    int O = 0, S = 0;     // occurrences and successes of the shape in the newest 100 draws
    int Ow = 0, Sw = 0;   // the same within the charted draws
    int c = 0;            // the current omission
    std::optional<int> G; // the largest gap between consecutive hits (empty: no gap)
    std::optional<int> g; // the most frequent gap
    int m = 0;            // its count
    int e = 0, ew = 0;    // gaps equal to the current omission + 1 (newest 100 / charted draws)
    int lastSuccess = 0;  // the draw that ended the last such gap (0: none)
    QStringList entries;  // the report's entries, each written followed by 60 blanks
    std::vector<std::pair<int, int>> signalDraws;  // (draw, 1) for every signal the report adds
    int starPoints = 0;   // rules of the omission successes
};

// `ranks` gives the ranks the shapes are read from; draws without a rank read 0.
KlineReport klineReport(const SharedState& s, const DrawHits& hits, const StrengthRanks& ranks, int n,
                        int chartWindow);

}  // namespace xylp
