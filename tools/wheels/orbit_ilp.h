// The orbit cover as an integer program (minimise the tickets of the chosen orbits subject to every
// x-subset orbit being served), solved by COIN-OR CBC when the wheel tool is built with it.
#pragma once

#include "reduction/wheel_orbits.h"

#include <cstdint>
#include <vector>

namespace xylp {

struct OrbitIlpResult {
    bool solved = false;         // a solver ran and returned a cover
    bool optimal = false;        // proved smallest for this group
    std::vector<std::uint32_t> orbits;
    std::uint64_t tickets = 0;
    double bound = 0;            // the solver's lower bound on the tickets
};

// Whether the tool was built with a solver.
bool orbitIlpAvailable();

// Solves within `seconds`, starting from `start` (a cover, for example the local search's).
OrbitIlpResult solveOrbitIlp(const OrbitCoverProblem& problem, const std::vector<std::uint32_t>& start,
                             double seconds);

}  // namespace xylp
