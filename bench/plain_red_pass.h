// The floor the chart benchmarks are set against: every red of every draw of the shipped history
// read once into 33 counters.
#pragma once

#include "support/shipped_history.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>

inline void BM_PlainRedPass(benchmark::State& st)
{
    const xylp::SharedState s = xylp::test::shippedHistory();
    for (auto _ : st) {
        std::array<int, 34> counts{};
        for (int d = 1; d <= s.last_draw_index; ++d)
            for (int k = 1; k <= 6; ++k) ++counts[size_t(std::clamp(s.red(d, k), 0, 33))];
        benchmark::DoNotOptimize(counts);
    }
    st.counters["draws"] = s.draw_count;
}
