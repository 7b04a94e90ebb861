// Helpers of the condition-test tables: tickets from text and one test of the pass's fixed order
// asked about one ticket, prepared from a condition set as a pass prepares it.
#pragma once

#include "core/shared_state.h"
#include "reduction/filter_tests.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace xylp::test {

// Tickets from text, read as the condition-test tables read them.
inline std::array<int, 6> redsOf(const char* text)
{
    const QStringList items = QString::fromLatin1(text).split(u' ');
    std::array<int, 6> r{};
    for (int i = 0; i < 6; ++i) r[size_t(i)] = items.value(i).toInt();
    return r;
}

// Whether test `order` (1..20) keeps the ticket; a test that its box leaves out keeps every one.
inline bool testKeeps(int order, const ConditionSet& c, const char* ticket, const SharedState& state = SharedState())
{
    auto prepared = filterTests()[size_t(order - 1)].prepare(c, state);
    FilterTicket t;
    t.reds = redsOf(ticket);
    return !prepared || prepared->passes(t);
}

// One case of a table: how the conditions are set, the ticket, whether test `order` keeps it.
struct ConditionCase {
    const char* what;
    int order;
    std::function<void(ConditionSet&)> set;
    const char* ticket;
    bool kept;
};

inline void expectCases(std::initializer_list<ConditionCase> cases, const SharedState& state = SharedState())
{
    for (const ConditionCase& k : cases) {
        ConditionSet c;
        k.set(c);
        EXPECT_EQ(testKeeps(k.order, c, k.ticket, state), k.kept) << k.what << ": " << k.ticket;
    }
}

}  // namespace xylp::test
