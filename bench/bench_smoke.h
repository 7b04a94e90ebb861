// The smoke run of the benchmark programs: CI runs each program once (ctest, label "bench", with
// --benchmark_min_time=0, so one iteration of each benchmark) with XYLP_BENCH_SMOKE set, and a
// benchmark with a large input takes a small one instead. It only shows that every benchmark still
// builds and runs; its figures mean nothing.
#pragma once

#include <cstdlib>

// True when XYLP_BENCH_SMOKE is set to anything but empty or "0".
inline bool benchSmoke()
{
    static const bool smoke = [] {
        const char* v = std::getenv("XYLP_BENCH_SMOKE");
        return v && *v && !(v[0] == '0' && v[1] == '\0');
    }();
    return smoke;
}

// `full`, or `small` in the smoke run.
template <class T>
inline T benchSize(T full, T small)
{
    return benchSmoke() ? small : full;
}
