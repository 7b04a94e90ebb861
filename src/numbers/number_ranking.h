// The number rankings: every number 1..N scored by how often the newest pattern of residue-class
// counts (the class counts of the two newest draws) came before in the 360 draws ending at a
// reference draw, for fifteen classes (x mod 3, mod 5, mod 7); then ordered by score, lowest first,
// each number once. The history statistics repeat the ranking for each of the latest draws as it
// stood just before that draw.
#pragma once

#include "core/shared_state.h"

#include <QString>
#include <array>
#include <vector>

namespace xylp {

struct ResidueClass {
    int modulus = 3, remainder = 0;
};
// (3,0), (3,1), (3,2), (5,0) .. (5,4), (7,0) .. (7,6).
const std::array<ResidueClass, 15>& residueClasses();

// How many of the six reds of draw d lie in the class (0 for a draw that is not loaded).
int classCount(const SharedState& s, int d, ResidueClass c);

// `JxGc` + `xb`: the draws d in q - 359 .. q - 2 (d >= 1) whose class counts at d, d + 1 equal those at
// q - 1, q. 0 when q - 1 is no loaded draw.
int patternMatches(const SharedState& s, ResidueClass c, int q);

// The raw scores of numbers 0..n (slot 0 stays 0) for reference draw q.
std::vector<double> rankScores(const SharedState& s, int q, int n);

// `show_data`'s tie-break: for i < j (1..n), when score j equals the score of i as raised so far,
// score i grows by 1.
void breakTies(std::vector<double>& scores);

// `NUMBERSORT` "up" over numbers 1..n: ascending by score, each number once, slot 0 never; numbers
// whose scores are still equal stand with the higher number first.
std::vector<int> rankingOrder(const std::vector<double>& scores);

struct Ranking {
    std::vector<int> order;
    QString plainText;      // Text1: "5 12 .. "
    QString twoDigitText;   // the main window's box: "05 12 .. "
};
// The whole ranking of numbers 1..n at reference draw q.
Ranking rankNumbers(const SharedState& s, int q, int n);

// "复制": the first ten pieces of the text, joined without separator (all of them when fewer).
QString copiedRanking(const QString& text);

// "历史统计": `Text3` read as a whole number (negative or no number: 0); one ranking for each draw
// i from last - periods to last with reference draw i - 1, never before the first draw whose
// reference has a draw before it; the numbers of all rankings, each followed by one blank.
int historyPeriods(const QString& text);
QString historyStatistics(const SharedState& s, int periods, int n);

}  // namespace xylp
