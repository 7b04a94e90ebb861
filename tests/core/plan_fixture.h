// Small draw histories for the plan tests: draw k (1-based) is numbered 2011000 + k, and its reds
// are chosen by the test; every draw has the blue 01.
#pragma once

#include "core/formula_fixture.h"
#include "core/shared_state.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace xylp::test {

// The reds of draw k, six numbers.
using RedsOf = std::function<std::vector<int>(int)>;

inline QStringList planDrawLines(int count, const RedsOf& redsOf)
{
    QStringList lines;
    for (int k = 1; k <= count; ++k) {
        QString line = QString::number(2011000 + k);
        for (int r : redsOf(k)) line += u' ' + twoDigit(r);
        lines << line + QStringLiteral(" 01");
    }
    return lines;
}

// Draws whose reds are 01..06, except the draws listed, which hold `number` in place of 01.
inline RedsOf planRedsWith(int number, std::vector<int> draws)
{
    return [number, draws](int k) {
        std::vector<int> reds{1, 2, 3, 4, 5, 6};
        for (int d : draws)
            if (d == k) reds[0] = number;
        return reds;
    };
}

inline void loadPlanDraws(SharedState& state, int count, const RedsOf& redsOf)
{
    loadDraws(state, planDrawLines(count, redsOf));
    state.shape_count_1 = 30;  // a period is chosen
}

}  // namespace xylp::test
