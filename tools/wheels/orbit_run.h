// The long run of the wheel tool: tables above their best published size, furthest above first,
// one at a time; each is tried (for 中t保t first) by the combining construction over the tables of
// fewer reds, by tabu search from the table, and as a union of orbits under every group of the
// menu (local search, then the exact solver where built in), polished by the builder's local
// search, and written as soon as a smaller verified table is found, together with the tables it
// derives (one red less, 中 one more, 保 one less). Every (table, group, pass) tried is appended
// to a log, which a run reads at its start to go on where the last one stopped.
#pragma once

#include <QString>

#include <cstdint>
#include <tuple>
#include <vector>

namespace xylp {

struct OrbitRunOptions {
    QString out = QStringLiteral("program/MATRIX/S6");
    QString targets = QStringLiteral("tools/wheel_targets.csv");
    QString log = QStringLiteral("tools/wheel_orbit_log.txt");
    int threads = 1;
    int passes = 1;                          // passes over the menu (each with other seeds, more work)
    std::uint64_t rounds = 20000;            // local search rounds per group in the first pass
    double ilpSeconds = 60;                  // solver time per group in the first pass
    std::uint64_t polishEffort = 2'000'000'000;
    std::uint64_t maxEntries = 25'000'000;   // larger orbit covers (small groups) are skipped
    double limitSeconds = 1e9;
    bool tabuOnly = false;                   // only the tabu search from each table
    bool groupsOnly = false;                 // only the orbit covers
    bool smallGroups = false;                // also the smaller cyclic groups (smallWheelGroups)
    QString groupFilter;                     // only the groups whose name holds this text
    std::vector<std::tuple<int, int, int>> only;
};

int runOrbitSearch(const OrbitRunOptions& options);

}  // namespace xylp
