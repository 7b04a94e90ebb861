// Joins a condition test that judges a ticket by its six reds to the filter pass: the test is
// built from its conditions once per pass and asked for every ticket.
#pragma once

#include "reduction/filter_tests.h"

#include <memory>
#include <utility>

namespace xylp {

template <class Test>
class PreparedRedTest final : public PreparedFilterTest {
public:
    template <class... Args>
    explicit PreparedRedTest(Args&&... args) : test_(std::forward<Args>(args)...) {}
    bool passes(const FilterTicket& ticket) const override { return test_.passes(ticket.reds); }

private:
    Test test_;
};

template <class Test, class... Args>
std::unique_ptr<PreparedFilterTest> prepareRedTest(Args&&... args)
{
    return std::make_unique<PreparedRedTest<Test>>(std::forward<Args>(args)...);
}

// A condition of the given kind read from its text box: no test while the box is unticked or empty.
template <class Test>
std::unique_ptr<PreparedFilterTest> prepareTextRedTest(typename Test::Kind kind, const TextCondition& c)
{
    if (!c.ticked || c.text.isEmpty()) return nullptr;
    return prepareRedTest<Test>(kind, c.text);
}

}  // namespace xylp
