// The cold/warm/hot window's computations: every red number is cold, warm or hot by how often it
// came in the `analysis_period` draws before a draw; each draw's six reds then make a composition
// (cold, warm, hot counts) that may have one of sixteen shape classes "A".."P".
#pragma once

#include "charts/template/chart_series.h"
#include "charts/template/next_draw_table.h"

#include <QString>
#include <array>
#include <vector>

namespace xylp {

// The settings boxes: Text1 the period, Text2 the cold bound (fewer hits: cold), Text3 the warm
// value (exactly: warm), Text4 the hot bound (more hits: hot).
struct ColdWarmHotSettings {
    int period = 11;
    int coldBound = 2;
    int warmValue = 2;
    int hotBound = 2;
};

// Class codes: 1 cold, 2 warm, 3 hot; 0 none. The three tests run in order, each on its own, so a
// later test that also holds overwrites the code.
int classOfHits(int hits, const ColdWarmHotSettings& settings);

// The letter of a shape class 1..16 ("A".."P"), "" for 0; the class of a composition (0 for the
// twelve compositions without one).
QString shapeLetter(int shapeClass);
int shapeClassOf(int cold, int warm, int hot);

struct ColdWarmHot {
    int firstClassified = 0, lastClassified = -1;  // draws with a composition
    std::vector<Series> number_class;    // [n][d], n = 0..33; d = 0..draw_count
    std::vector<Series> position_class;  // [k][d], k = 0..7 (7: the blue among the blues)
    Series cold_count, warm_count, hot_count;
    Series shape_class;                  // 1..16, 0 for none
    CountCube composition_count{};
    std::vector<int> recent_hits;        // [n]: hits in the latest `period` draws, newest included
    std::vector<int> current_class;      // [n]: 0 cold, 1 warm, 2 hot, -1 none

    bool classified(int d) const { return d >= firstClassified && d <= lastClassified; }
};

// `calculate`: the classification pass over the analysis window and the current classes (which are
// also the last point of every number's class). A period below 0 counts as 0; no look-back reads
// before draw 1.
ColdWarmHot calculateColdWarmHot(const SharedState& s, const ColdWarmHotSettings& settings);

// `Label2`'s explanation built from the settings boxes' numbers.
QString coldWarmHotNote(const ColdWarmHotSettings& settings);

}  // namespace xylp
