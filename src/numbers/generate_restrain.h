// The generate/restrain window's counts: which red stands at the same position of the next draw
// after each red (next-draw table), and how often two reds are drawn together (same-draw table),
// with the pairs drawn together least and most often.
#pragma once

#include "core/shared_state.h"

#include <QString>
#include <array>
#include <vector>

namespace xylp {

// Elements (m, n) for numbers 0..33; 0 is an element never counted (shown as an empty cell).
using PairTable = std::array<std::array<int, 34>, 34>;

// Element (m, n): how often m stood in the next draw at the position where n stood, over draws
// from .. to - 1 (each followed by its next draw, which lies in from .. to).
PairTable nextDrawCounts(const SharedState& s, int from, int to);

// `JXGC1`: element (a, b), a < b: how many draws from .. to (both included) hold both a and b.
PairTable sameDrawPairs(const SharedState& s, int from, int to);

// The pairs a < b drawn together at most 7 times (restrain) and at least 27 times (generate), each
// "a-b ", and the line " 相克号码： <restrain> 相生号码： <generate>".
struct PairLists {
    QString restrain, generate;
    QString line() const;
};
PairLists pairLists(const PairTable& sameDraw);

// The distinct reds of a draw in ascending order.
std::vector<int> drawReds(const SharedState& s, int d);

}  // namespace xylp
