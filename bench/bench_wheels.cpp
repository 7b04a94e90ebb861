// Wheel tables: exact verification (run for every shipped table by the tests), reading a table
// (done by every wheel generation), the greedy start and the search steps of the builder.
#include "reduction/wheel_builder.h"
#include "reduction/wheel_orbits.h"
#include "reduction/wheel_table.h"
#include "bench_smoke.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <tuple>

using namespace xylp;

namespace {

// The number count of a parameter set; small in the smoke run.
int numbersOf(const benchmark::State& state)
{
    return benchSmoke() ? std::min(int(state.range(0)), 10) : int(state.range(0));
}

// Greedy tables, made once per parameter set.
const std::vector<WheelTicket>& greedyTable(int n, int x, int y)
{
    static std::map<std::tuple<int, int, int>, std::vector<WheelTicket>> cache;
    auto& t = cache[{n, x, y}];
    if (t.empty()) t = buildWheel(n, x, y, WheelBuildOptions{}).tickets;
    return t;
}

void BM_VerifyWheel(benchmark::State& state)
{
    const int n = numbersOf(state), x = static_cast<int>(state.range(1)),
              y = static_cast<int>(state.range(2));
    const auto& table = greedyTable(n, x, y);
    for (auto _ : state) benchmark::DoNotOptimize(verifyWheel(n, x, y, table).ok);
    state.counters["tickets"] = static_cast<double>(table.size());
}
BENCHMARK(BM_VerifyWheel)->Args({33, 5, 5})->Args({33, 6, 5})->Args({33, 6, 3})->Args({20, 4, 4})
    ->Unit(benchmark::kMillisecond);

void BM_ReadWheelTable(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("C33S5E5.db");
    const int n = benchSize(33, 10);
    writeWheelTable(path, greedyTable(n, 5, 5));
    for (auto _ : state) benchmark::DoNotOptimize(readWheelTable(path, n));
}
BENCHMARK(BM_ReadWheelTable)->Unit(benchmark::kMillisecond);

void BM_GreedyWheel(benchmark::State& state)
{
    const int n = numbersOf(state), x = static_cast<int>(state.range(1)),
              y = static_cast<int>(state.range(2));
    for (auto _ : state) benchmark::DoNotOptimize(buildWheel(n, x, y, WheelBuildOptions{}).tickets.size());
}
BENCHMARK(BM_GreedyWheel)->Args({20, 5, 5})->Args({20, 6, 5})->Args({26, 4, 3})->Unit(benchmark::kMillisecond);

// Fixed search work, so items per second are work units (counter look-ups) per second.
void BM_SearchWheel(benchmark::State& state)
{
    const int n = numbersOf(state), x = static_cast<int>(state.range(1)),
              y = static_cast<int>(state.range(2));
    WheelBuildOptions o;
    o.effort = benchSize<std::uint64_t>(20'000'000, 20'000);
    o.stallEffort = o.effort;
    std::uint64_t units = 0;
    for (auto _ : state) units += buildWheel(n, x, y, o).effortUsed;
    state.SetItemsProcessed(static_cast<std::int64_t>(units));
}
BENCHMARK(BM_SearchWheel)->Args({15, 5, 5})->Args({15, 6, 4})->Args({22, 4, 4})->Unit(benchmark::kMillisecond);

// Orbit search against plain local search on 20 reds 中4保4 and 中5保5 (published 382 and 2850).
// Plain: the builder from its greedy start with a fixed effort. Orbits: every group of the menu
// for 20 reds, each cover by the orbit local searches (iterated greedy, then the weighting
// search with the work the long run gives it), the smallest polished by the builder with the
// same effort. Third argument 1: the builder repairs by tabu search instead of annealing.
// Counter "tickets": the size reached.
// A small run (10 reds, little effort) only checks that both searches still work.
constexpr std::uint64_t kCompareEffort = 3'000'000'000;
int compareReds() { return benchSize(20, 10); }
std::uint64_t compareEffort() { return benchSize<std::uint64_t>(kCompareEffort, 200'000); }

void BM_PlainLocalSearch(benchmark::State& state)
{
    const int x = static_cast<int>(state.range(0)), y = static_cast<int>(state.range(1));
    std::size_t size = 0;
    for (auto _ : state) {
        WheelBuildOptions o;
        o.effort = compareEffort();
        o.stallEffort = o.effort / 4;
        o.tabu = state.range(2) != 0;
        size = buildWheel(compareReds(), x, y, o).tickets.size();
    }
    state.counters["tickets"] = static_cast<double>(size);
}
BENCHMARK(BM_PlainLocalSearch)->Args({4, 4, 0})->Args({5, 5, 0})->Args({4, 4, 1})->Args({5, 5, 1})
    ->Unit(benchmark::kSecond)->Iterations(1);

void BM_OrbitSearch(benchmark::State& state)
{
    const int x = static_cast<int>(state.range(0)), y = static_cast<int>(state.range(1));
    std::size_t size = 0, orbitSize = 0;
    for (auto _ : state) {
        std::vector<wheel::Mask> best;
        for (const WheelGroup& g : wheelGroups(compareReds())) {
            const OrbitCoverProblem p(g, 6, x, y, 25'000'000);
            if (!p.ok()) continue;
            const std::uint64_t rounds = benchSize(5000, 50);
            const auto s = improveOrbitCover(p, solveOrbitCover(p, 1, rounds), 1, rounds * 100'000);
            if (best.empty() || s.tickets < best.size()) best = p.tickets(s.orbits);
        }
        orbitSize = best.size();
        WheelBuildOptions o;
        o.effort = compareEffort();
        o.stallEffort = o.effort / 4;
        o.tabu = state.range(2) != 0;
        for (wheel::Mask m : best) {
            WheelTicket t{};
            for (int j = 0; j < 6; ++j, m &= m - 1) t[j] = std::countr_zero(m) + 1;
            o.start.push_back(t);
        }
        size = buildWheel(compareReds(), x, y, o).tickets.size();
    }
    state.counters["orbit_tickets"] = static_cast<double>(orbitSize);
    state.counters["tickets"] = static_cast<double>(size);
}
BENCHMARK(BM_OrbitSearch)->Args({4, 4, 0})->Args({5, 5, 0})->Args({4, 4, 1})->Args({5, 5, 1})
    ->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
