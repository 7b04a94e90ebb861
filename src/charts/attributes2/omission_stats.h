// The omission statistics of the red numbers over the analysis window. The omission of a hit of
// number n in draw d is d - p - 1, p being n's previous hit among the draws first + 1 .. d - 1 (0
// when there is none); its class is the omission itself for 0..9 and 10 for every omission of 10
// or more. Draw `first` (the first draw of the analysis window) is read by none of the statistics.
#pragma once

#include "charts/template/chart_series.h"
#include "charts/template/distribution_table.h"
#include "charts/template/next_draw_table.h"
#include "core/shared_state.h"

#include <array>
#include <optional>

namespace xylp {

constexpr int kOmissionClasses = 11;  // classes 0..10

inline int omissionClass(int omission) { return omission <= 9 ? omission : 10; }

struct OmissionStats {
    int first = 0, last = 0;  // the draws F and L the statistics were made over
    // Per draw index 0..draw_count; draws outside first + 1 .. last hold nothing (read as 0).
    std::vector<std::array<int, kOmissionClasses>> classCount;  // `class_count`(k, d)
    Series omissionSum;                                         // `omission_sum`
    std::vector<QString> omissionText;                          // `omission_text`: " 0 12 3 ..."
    Series distinctClasses;                                     // `distinct_classes`
    // The class of red field p (1..6) of each draw, -1 where the field has none.
    std::vector<std::array<int, 7>> fieldClass;
    std::vector<std::array<int, 7>> fieldNumber;

    // Whether draw d has statistics (first < d <= last).
    bool has(int d) const { return d > first && d <= last && d < int(omissionSum.size()); }
    int count(int k, int d) const;  // 0 for a class outside 0..10 or a draw without statistics
    // `class_number_at`(p, d, k): the red of field p of draw d when its class is k, else 0.
    int classNumberAt(int p, int d, int k) const;
    // The series class_count(k, ·); empty (every draw 0) for a class outside 0..10.
    Series classSeries(int k) const;
};

OmissionStats omissionStats(const SharedState& s);

// The mixed count of draws first + 1 .. last: the count of class a plus the count of class b (a
// class of 11..30 adds 0). nullopt, every draw empty, when a or b lies outside 0..30.
std::optional<Series> mixedCount(const OmissionStats& stats, int a, int b);

// `numbers_by_class`(k): the numbers 1..33 whose current omission is of class k, ascending, each
// as " <n>". A number without a current omission (not drawn in the window) counts as class 10.
std::array<QString, kOmissionClasses> numbersByClass(const SharedState& s);

// The data list's texts of draw d: omission sum, omission text and distinct classes ("" without
// statistics).
QStringList omissionRowTexts(const OmissionStats& stats, int d);

// The number grid: a row per draw first..last, a column per number 1..33; a hit shows the number,
// a miss the draws since the number's last hit, counted from draw `first`. No totals are used.
DistributionTable numberGrid(const SharedState& s);

// What the next-draw table tallies on a tab: the class count of class k (tabs 4 and 8), the
// distinct classes (tab 5); nullopt for none (other tabs, or a class outside 0..10).
std::optional<Series> nextDrawSeries(const OmissionStats& stats, int viewMode, int omissionValue);
// The next-draw counts of a series, or the one empty row " 0 0 0" without a series.
NextDrawCounts omissionNextDraw(const std::optional<Series>& series, int first, int last);

// The whole-number value of a class box's text (fraction dropped).
int classOfText(const QString& text);

}  // namespace xylp
