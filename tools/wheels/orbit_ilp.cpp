/*
 * Picks the orbits of tickets that together serve every target orbit at the fewest tickets, by
 * handing the choice to CBC as a 0/1 program. Each block orbit is a column whose cost is its
 * ticket count, and each target orbit is a row that needs a sum of at least 1. The answer is read
 * back and checked against the problem before it is marked solved. Built without CBC, the same two
 * functions report no solver and return an empty, unsolved result.
 */
#include "orbit_ilp.h"

#ifdef XYLP_HAVE_CBC
#include <coin/Cbc_C_Interface.h>
#endif

#include <algorithm>
#include <string>

namespace xylp {

#ifdef XYLP_HAVE_CBC

bool orbitIlpAvailable() { return true; }

OrbitIlpResult solveOrbitIlp(const OrbitCoverProblem& problem, const std::vector<std::uint32_t>& start,
                             double seconds)
{
    OrbitIlpResult result;
    const int cols = static_cast<int>(problem.blockCount());
    const int rows = static_cast<int>(problem.targetCount());
    // Column b owns the entries from colStart[b] up to colStart[b + 1] of index and value. Two
    // columns serving 2 and 3 rows give colStart 0, 2, 5.
    std::vector<CoinBigIndex> colStart{0};
    std::vector<int> index;
    std::vector<double> value, lower(cols, 0.0), upper(cols, 1.0), cost(cols), rowLower(rows, 1.0),
        rowUpper(rows, 1e30);
    for (int b = 0; b < cols; ++b) {
        const auto ub = static_cast<std::uint32_t>(b);
        for (auto p = problem.servesBegin(ub); p != problem.servesEnd(ub); ++p) {
            index.push_back(static_cast<int>(*p));
            value.push_back(1.0);
        }
        colStart.push_back(static_cast<CoinBigIndex>(index.size()));
        cost[b] = static_cast<double>(problem.blocks().size(ub));
    }
    Cbc_Model* model = Cbc_newModel();
    Cbc_loadProblem(model, cols, rows, colStart.data(), index.data(), value.data(), lower.data(), upper.data(),
                    cost.data(), rowLower.data(), rowUpper.data());
    for (int b = 0; b < cols; ++b) Cbc_setInteger(model, b);
    if (!start.empty()) {
        std::vector<int> idx(start.begin(), start.end());
        std::vector<double> ones(idx.size(), 1.0);
        Cbc_setMIPStartI(model, static_cast<int>(idx.size()), idx.data(), ones.data());
    }
    Cbc_setLogLevel(model, 0);
    Cbc_setParameter(model, "threads", "1");
    Cbc_setMaximumSeconds(model, seconds);
    Cbc_solve(model);
    const double* x = Cbc_bestSolution(model);
    // These fallback values may be fractional or fail some rows, so the rounding at 0.5 is
    // followed by a check of the cover.
    if (!x) x = Cbc_getColSolution(model);
    if (x) {
        for (int b = 0; b < cols; ++b)
            if (x[b] > 0.5) {
                result.orbits.push_back(static_cast<std::uint32_t>(b));
                result.tickets += problem.blocks().size(static_cast<std::uint32_t>(b));
            }
        // Trust only a cover that serves every target orbit.
        std::vector<char> served(static_cast<std::size_t>(rows), 0);
        for (std::uint32_t b : result.orbits)
            for (auto p = problem.servesBegin(b); p != problem.servesEnd(b); ++p) served[*p] = 1;
        result.solved = std::find(served.begin(), served.end(), 0) == served.end();
        result.optimal = Cbc_isProvenOptimal(model);
    }
    // Ticket counts are whole numbers, so a bound within half a ticket rules out a smaller cover:
    // for 120 tickets, 119.6 proves it and 119.4 does not.
    result.bound = Cbc_getBestPossibleObjValue(model);
    // A run cut short by the time limit may still call itself optimal: trust the gap.
    result.optimal = result.optimal && result.solved && result.bound > static_cast<double>(result.tickets) - 0.5;
    Cbc_deleteModel(model);
    return result;
}

#else

bool orbitIlpAvailable() { return false; }

OrbitIlpResult solveOrbitIlp(const OrbitCoverProblem&, const std::vector<std::uint32_t>&, double)
{
    return {};
}

#endif

}  // namespace xylp
