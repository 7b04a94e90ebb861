#include "reduction/road_test.h"

#include "reduction/prepared_test.h"
#include "reduction/red_table.h"

namespace xylp {

RoadTest::RoadTest(const RoadConditions& c) : patterns_(c.patterns, design::roadPatterns())
{
    for (size_t k = 0; k < 3; ++k) {
        if (c.counts[k].ticked) counts_[k] = wholeRange(c.counts[k].lower, c.counts[k].upper);
        if (c.sums[k].ticked) dashRange(c.sums[k].text, &sums_[k]);
    }
}

namespace {

// Per red 0..63: one in the count field of its road (four bits at 4 x road), the red itself in
// the sum field of its road (ten bits at 16 + 10 x road: six reds add up to 378 at most).
RedTable roadTable()
{
    RedTable t{};
    for (int v = 0; v < kTableReds; ++v) {
        const int road = redRoad(v);
        t[size_t(v)] = (std::uint64_t(1) << (4 * road)) | (std::uint64_t(v) << (16 + 10 * road));
    }
    return t;
}

}  // namespace

bool RoadTest::passes(const std::array<int, 6>& reds) const
{
    static const RedTable table = roadTable();
    std::array<int, 3> count{}, sum{};
    if (inRedTable(reds)) {
        const std::uint64_t shares = addShares(table, reds);
        for (size_t k = 0; k < 3; ++k) {
            count[k] = countField(shares, int(k));
            sum[k] = int((shares >> (16 + 10 * k)) & 1023u);
        }
    } else {
        for (int v : reds) {
            const int road = redRoad(v);
            if (road < 0) continue;
            ++count[size_t(road)];
            sum[size_t(road)] += v;
        }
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
