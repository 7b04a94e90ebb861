// Zone count tests: 区间缩号_pd counts the reds in the three zones 1-11, 12-22 and 23-33;
// s11qh_ss counts them in the eleven zones z, z + 11, z + 22. Every ticked zone's count must lie
// in its range. A red outside 1..33 counts in no zone.
#pragma once

#include "core/shared_state.h"
#include "reduction/condition_set.h"
#include "reduction/filter_tests.h"
#include "reduction/whole_range.h"

namespace xylp {

class ZoneTest {
public:
    explicit ZoneTest(const ZoneConditions& c);
    bool passes(const std::array<int, 6>& reds) const;

private:
    std::array<WholeRange, 3> ranges_;  // an unticked zone spans every count
};

class ElevenZoneTest {
public:
    explicit ElevenZoneTest(const ElevenZoneConditions& c);
    bool passes(const std::array<int, 6>& reds) const;

private:
    std::array<WholeRange, 11> ranges_;
};

std::unique_ptr<PreparedFilterTest> prepareZoneTest(const ConditionSet& c, const SharedState&);
std::unique_ptr<PreparedFilterTest> prepareElevenZoneTest(const ConditionSet& c, const SharedState&);

}  // namespace xylp
