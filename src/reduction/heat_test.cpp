/*
 * Classes the numbers by how often recent draws held them and tests a ticket on how its six reds
 * spread over the classes. The constructor turns the classes into a lookup table, so that most of
 * a ticket's counting is a sum of table entries. The three counts are checked against their ranges
 * first, then together against the patterns.
 */
#include "reduction/heat_test.h"

#include "reduction/prepared_test.h"
#include "reduction/red_table.h"

#include <algorithm>

namespace xylp {

std::array<int, 34> heatClasses(const SharedState& state)
{
    std::array<int, 34> seen{};
    const int positions = std::clamp(state.numbers_per_draw, 0, 6);
    // With last_draw_index 100 this covers draws 90 to 100; with 5 only draws 1 to 5. The flags
    // per draw make a number count once even if a draw repeats it.
    for (int d = std::max(1, state.last_draw_index - (kHeatDraws - 1)); d <= state.last_draw_index; ++d) {
        std::array<bool, 34> inDraw{};
        for (int p = 1; p <= positions; ++p) {
            const int n = state.red(d, p);
            if (n >= 1 && n <= 33) inDraw[size_t(n)] = true;
        }
        for (size_t n = 1; n <= 33; ++n) seen[n] += inDraw[n];
    }
    std::array<int, 34> classes{};
    for (size_t n = 1; n <= 33; ++n) classes[n] = seen[n] >= 3 ? 2 : seen[n] == 2 ? 1 : 0;
    return classes;
}

HeatTest::HeatTest(const HeatConditions& c) : patterns_(c.patterns, design::heatPatterns()), classes_(c.classes)
{
    for (size_t k = 0; k < 3; ++k)
        if (c.counts[k].ticked) counts_[k] = wholeRange(c.counts[k].lower, c.counts[k].upper);
    // Must come after classes_ is set, because the table is filled by calling classOf.
    shares_ = countTable([this](int v) { return classOf(v); });
}

int HeatTest::classOf(int v) const
{
    const int cls = v >= 1 && v <= 33 ? classes_[size_t(v)] : 0;  // an empty class is cold
    // The result indexes a three-element array, so a stored class outside 0..2 is pulled to the
    // nearest end.
    return std::clamp(cls, 0, 2);
}

bool HeatTest::passes(const std::array<int, 6>& reds) const
{
    std::array<int, 3> count{};
    if (inRedTable(reds)) {
        const std::uint64_t shares = addShares(shares_, reds);
        for (size_t k = 0; k < 3; ++k) count[k] = countField(shares, int(k));
    } else {
        // Reds the table does not cover are counted one by one, with the same outcome: classes 0,
        // 0, 1, 2, 2, 2 give counts 2, 1 and 3.
        for (int v : reds) ++count[size_t(classOf(v))];
    }
    for (size_t k = 0; k < 3; ++k)
        if (!counts_[k].contains(count[k])) return false;
    return patterns_.passes(count[0], count[1], count[2]);
}

std::unique_ptr<PreparedFilterTest> prepareHeatTest(const ConditionSet& c, const SharedState&)
{
    return c.heat.enabled ? prepareRedTest<HeatTest>(c.heat) : nullptr;
}

}  // namespace xylp
