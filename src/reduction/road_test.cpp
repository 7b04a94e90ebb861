#include "reduction/road_test.h"

#include "reduction/prepared_test.h"

namespace xylp {

RoadTest::RoadTest(const RoadConditions& c) : patterns_(c.patterns, design::roadPatterns())
{
    for (size_t k = 0; k < 3; ++k) {
        if (c.counts[k].ticked) counts_[k] = wholeRange(c.counts[k].lower, c.counts[k].upper);
        if (c.sums[k].ticked) dashRange(c.sums[k].text, &sums_[k]);
    }
}

bool RoadTest::passes(const std::array<int, 6>& reds) const
{
    std::array<int, 3> count{}, sum{};
    for (int v : reds) {
        const int road = roadOf(v);
        if (road < 0) continue;
        ++count[size_t(road)];
        sum[size_t(road)] += v;
    }
    if (!counts_[0].contains(count[2]) || !counts_[1].contains(count[0]) || !counts_[2].contains(count[1]))
        return false;
    for (size_t k = 0; k < 3; ++k)
        if (!sums_[k].contains(sum[k])) return false;
    return patterns_.passes(count[2], count[0], count[1]);
}

std::unique_ptr<PreparedFilterTest> prepareRoadTest(const ConditionSet& c, const SharedState&)
{
    return c.roads.enabled ? prepareRedTest<RoadTest>(c.roads) : nullptr;
}

}  // namespace xylp
