// The keep/drop conditions of the frame "高级过滤" that look at chosen positions of a ticket (its
// reds in ticket order). Items begin with "B>" (the ticket must satisfy the item) or "C>" (it must
// not); an item with any other mark has no effect. Each text is parsed once per pass:
// - sum feature (和值特征过滤, Text21): "B>12位和值|YYnnnnn:3,4,5" — the sum of the reds whose
//   mask character is "Y" among positions 1..6 (the seventh, blue, character is never read), mod 10
//   for the name "和值尾数", must be one of the values;
// - distance (号距过滤, Text44): "B>YYnnnn|1,2,3," — the first two "Y" of the trimmed mask name
//   two positions (one "Y" names one twice, none makes the item apply no condition), the distance
//   of their reds must be listed; the empty piece after the last "," reads 0;
// - positional (定位过滤, Text43(7)): "B>16位定位号码|1,2,3/*/*/*/*/29,30/" — groups for positions
//   1..6 split at "/"; a group beginning with the piece "*", and a missing group, constrain
//   nothing; the item holds when every constrained red is in its group.
#pragma once

#include "reduction/filter_tests.h"
#include "reduction/number_tally.h"

#include <QString>
#include <array>
#include <vector>

namespace xylp {

class PositionCondition {
public:
    enum class Kind { SumFeature, Distance, Positional };
    PositionCondition(Kind kind, const QString& text);
    bool passes(const std::array<int, 6>& reds) const;

private:
    struct Item {
        bool keep = true;                 // "B" keeps, "C" drops
        std::vector<int> positions;       // sum: the "Y" positions; distance: p1, p2 (0-based)
        bool lastDigit = false;           // sum: "和值尾数"
        NumberTally values;               // sum values or distances
        std::array<int, 6> group{};       // positional: index into groups, -1 unconstrained
        std::vector<NumberTally> groups;
    };
    bool holds(const Item& item, const std::array<int, 6>& reds) const;

    Kind kind_;
    std::vector<Item> items_;
};

// Preparations of tests 14 (hztz_ss), 18 (Dwqjpd) and 19 (hjgl_ss) for one pass: nothing when the
// box is not ticked or its text is empty.
std::unique_ptr<PreparedFilterTest> prepareSumFeatureTest(const ConditionSet& c, const SharedState&);
std::unique_ptr<PreparedFilterTest> preparePositionalTest(const ConditionSet& c, const SharedState&);
std::unique_ptr<PreparedFilterTest> prepareDistanceTest(const ConditionSet& c, const SharedState&);

}  // namespace xylp
