/*
 * Judges a ticket by how long its reds have been absent. The constructor copies the omissions into
 * whole numbers, so later changes to the shared state do not affect a prepared test. passes checks
 * the sum first and counts classes only if at least one class is ticked.
 */
#include "reduction/omission_test.h"

#include "reduction/prepared_test.h"

#include <algorithm>

namespace xylp {

OmissionTest::OmissionTest(const OmissionConditions& c, const std::array<OptNum, 34>& omission)
{
    if (c.sum.ticked) sum_ = wholeRange(c.sum.lower, c.sum.upper);
    for (size_t d = 0; d < 11; ++d) {
        if (!c.classes[d].ticked) continue;
        classes_[d] = wholeRange(c.classes[d].lower, c.classes[d].upper);
        anyClass_ = true;
    }
    // The clamp keeps the cast valid and the sum of six omissions within int.
    for (size_t n = 1; n < omission_.size(); ++n)
        omission_[n] = int(std::clamp(omission[n].value(), -1e6, 1e6));
}

bool OmissionTest::passes(const std::array<int, 6>& reds) const
{
    int sum = 0;
    for (int v : reds) sum += omission(v);
    if (!sum_.contains(sum)) return false;
    if (!anyClass_) return true;
    std::array<int, 11> counts{};
    for (int v : reds) {
        const int o = omission(v);
        // Omissions of 10 or more share the last class, so 14 counts in class 10; a negative one
        // counts in none.
        if (o >= 0) ++counts[size_t(std::min(o, 10))];
    }
    for (size_t d = 0; d < 11; ++d)
        if (!classes_[d].contains(counts[d])) return false;
    return true;
}

std::unique_ptr<PreparedFilterTest> prepareOmissionTest(const ConditionSet& c, const SharedState& state)
{
    return c.omission.enabled ? prepareRedTest<OmissionTest>(c.omission, state.current_omission) : nullptr;
}

}  // namespace xylp
