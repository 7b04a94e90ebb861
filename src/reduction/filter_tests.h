// The condition tests of the filter pass in their fixed order. Each row names the test, the
// check box of the reduction window that enables it, and how it is prepared for one pass from
// the condition set. A test that is not built yet has no preparation: it never rejects. A test
// joins the pass by giving its row a preparation (and the condition set a member for its boxes).
#pragma once

#include "core/shared_state.h"
#include "reduction/condition_set.h"

#include <QByteArrayView>
#include <array>
#include <functional>
#include <memory>
#include <span>

namespace xylp {

// One ticket as the tests see it: positions 1..6 are the reds in ticket order (their values and
// their texts as stored), position 7 the blue part without the blanks at its ends. The texts
// point into the pass's read buffer and live only while the ticket is tested.
struct FilterTicket {
    std::array<int, 6> reds{};
    std::array<QByteArrayView, 6> redTexts{};
    QByteArrayView blue;
};

// A test made ready for one pass: it only reads the ticket and what it took from the conditions.
// A long pass tests blocks of tickets on worker threads, each with tests prepared for it alone.
class PreparedFilterTest {
public:
    virtual ~PreparedFilterTest() = default;
    virtual bool passes(const FilterTicket& ticket) const = 0;
    // Asked on the pass's own thread, in ticket order, for each ticket this test rejected: true
    // lets the ticket go on after all (the formula condition's 容错).
    virtual bool rescues() const { return false; }
};

struct FilterTestRow {
    int order;              // 1..20
    const char* box;        // object name of the enabling check box
    const char* caption;    // its caption
    const char* name;       // the test
    // Nothing when the test does not run in this pass (its box is not ticked, or it is not built).
    std::function<std::unique_ptr<PreparedFilterTest>(const ConditionSet&, const SharedState&)> prepare;
};

// The twenty tests, in the order the pass runs them.
std::span<const FilterTestRow> filterTests();

}  // namespace xylp
