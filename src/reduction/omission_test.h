// The omission test Ylzh: judges a ticket by the current omissions of its reds (draws since each
// was last drawn, as current_omission stands when the pass starts; an empty entry reads 0).
// While 遗漏和值 is ticked the sum of the six omissions must lie in its range; then, per ticked
// class d, the number of reds whose omission is d (class 10: 10 or more).
#pragma once

#include "core/shared_state.h"
#include "reduction/condition_set.h"
#include "reduction/filter_tests.h"
#include "reduction/whole_range.h"

namespace xylp {

class OmissionTest {
public:
    OmissionTest(const OmissionConditions& c, const std::array<OptNum, 34>& omission);
    bool passes(const std::array<int, 6>& reds) const;

private:
    int omission(int red) const { return red >= 1 && red <= 33 ? omission_[size_t(red)] : 0; }

    WholeRange sum_;
    std::array<WholeRange, 11> classes_;
    bool anyClass_ = false;
    std::array<int, 34> omission_{};
};

std::unique_ptr<PreparedFilterTest> prepareOmissionTest(const ConditionSet& c, const SharedState& state);

}  // namespace xylp
