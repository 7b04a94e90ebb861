// Bound boxes turned into whole-number ranges once per pass. A bound box reads the number at the
// start of its text (blanks skipped, an empty or non-numeric text reads 0); the lower bound is
// rounded up and the upper one down, so a whole value lies in the range exactly when it lies
// between the boxes' own numbers. Both bounds are inclusive.
#pragma once

#include <QString>
#include <climits>

namespace xylp {

int wholeBound(const QString& text, bool lower);

struct WholeRange {
    int low = INT_MIN;
    int high = INT_MAX;
    bool contains(int v) const { return v >= low && v <= high; }
};

// The range of a lower and an upper box.
WholeRange wholeRange(const QString& lower, const QString& upper);

// A range text "lower-upper" split at "-": the first part is the lower bound, the second the
// upper one ("-2" reads 0..2). A text without "-" sets no condition: false.
bool dashRange(const QString& text, WholeRange* range);

}  // namespace xylp
