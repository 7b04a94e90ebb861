// The wheel builder: finds a small table of six-number tickets over n chosen reds such that every
// x-subset of the reds meets some ticket in at least y numbers (see wheel_table.h).
//
// It starts from a greedy table (each step covers a still uncovered x-subset with the candidate
// ticket that covers the most uncovered x-subsets, counted exactly), drops redundant tickets, then
// shrinks the table by local search: whenever the table is complete it is recorded and its weakest
// ticket removed; an annealing walk then moves one number of one ticket at a time, preferring moves
// that cover a still uncovered x-subset, until the table is complete again. Work is measured in
// counter look-ups, not in time, so a seed and an effort give the same table on every machine.
// With `tabu` the repair weighs every move that serves a random unserved x-subset and takes the
// best one not forbidden by a short memory of recent moves.
#pragma once

#include "reduction/wheel_table.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace xylp {

struct WheelBuildOptions {
    std::uint64_t seed = 1;
    // Work units (counter look-ups) for the local search after the greedy start; 0: greedy only.
    std::uint64_t effort = 0;
    // The search also ends once it has gone this long, and at least as long as it took to reach
    // its last improvement, without finding a smaller complete table.
    std::uint64_t stallEffort = 50'000'000;
    // A complete table to start from instead of the greedy one (for example a construction).
    std::vector<WheelTicket> start;
    // Repair by tabu search (the best of all moves that serve a random unserved x-subset, weighed
    // exactly) instead of annealing (one random such move).
    bool tabu = false;
    // Set from another thread to end the search early (the best table so far is returned).
    const std::atomic<bool>* cancel = nullptr;
};

struct WheelBuildResult {
    std::vector<WheelTicket> tickets;  // complete, indexes 1..n
    std::size_t startSize = 0;         // size of the greedy (or given) start after pruning
    std::uint64_t effortUsed = 0;
};

// Builds a table; requires 6 <= n <= 40 and 1 <= y <= x <= 6 (y <= 5).
WheelBuildResult buildWheel(int n, int x, int y, const WheelBuildOptions& options);

// A lower bound on the size of any table: the Schönheim bound when x == y, otherwise the number of
// x-subsets over the most one ticket can serve; 1 when one ticket serves all.
std::uint64_t wheelLowerBound(int n, int x, int y);

// Drops tickets the guarantee does not need, one at a time (weakest first), until every remaining
// ticket is the only one serving some x-subset. Expects a complete table.
std::vector<WheelTicket> pruneWheel(int n, int x, int y, std::vector<WheelTicket> tickets);

// A table for n - 1 reds made from one for n reds: the index n is replaced in each ticket by the
// smallest index the ticket lacks (the guarantee carries over), then repeated tickets are dropped.
std::vector<WheelTicket> dropLastRed(int n, const std::vector<WheelTicket>& tickets);

}  // namespace xylp
