// Wheel tables with symmetry: a permutation group on the reds splits the candidate tickets and the
// x-subsets into orbits, and a table that is a union of ticket orbits serves every x-subset of an
// orbit as soon as it serves one. Choosing orbits is then a weighted set cover (weights: orbit
// sizes) over far fewer sets than the tickets themselves, small enough for an exact solver when
// the group is large. The tables it gives are starts for the builder's local search.
#pragma once

#include "reduction/wheel_subsets.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace xylp {

// A permutation group on the points 0..n-1, given by generators (each the images of 0..n-1).
struct WheelGroup {
    std::string name;
    int n = 0;
    std::uint64_t order = 0;  // group order, for sorting the menu (large groups give few orbits)
    std::vector<std::vector<int>> generators;
};

// Sizes of the finite fields the groups below use: primes and 4, 8, 9, 16, 25, 27, 32.
bool isWheelFieldSize(int q);

// PSL(2, q) (or PGL(2, q) with `full`) on the projective line over the field of q elements: the
// points 0..q-1 are the field elements, q is infinity; `fixed` more points stay where they are.
WheelGroup projectiveLineGroup(int q, bool full, int fixed = 0);
// The affine maps z -> a z + b of the field of q elements with a in the subgroup of index `index`
// of the multiplicative group (index q - 1: translations only), plus `fixed` fixed points.
WheelGroup affineLineGroup(int q, int index, int fixed = 0);
// `copies` copies of the cycle of length m turned together (and, with `turnCopies`, the copies
// turned among themselves), plus `fixed` fixed points.
WheelGroup cyclicGroup(int m, int copies, bool turnCopies, int fixed = 0);

// The groups tried for n points, largest first.
std::vector<WheelGroup> wheelGroups(int n);
// Smaller cyclic groups for n points, largest first: the cycles wheelGroups() leaves out (four or
// more copies of a cycle turned together, with or without turning the copies, cycles of three, and
// any of these with four to six fixed points). They give many more orbits than wheelGroups(); their
// unions reach tables of a size that is a small multiple of a short cycle.
std::vector<WheelGroup> smallWheelGroups(int n);

// The orbits of the k-subsets of 0..n-1 under a group (k <= 6, n <= 40).
class SubsetOrbits {
public:
    SubsetOrbits(const WheelGroup& group, int k);
    int points() const { return n_; }
    int setSize() const { return k_; }
    std::size_t count() const { return rep_.size(); }
    std::uint32_t orbitOf(wheel::Mask set) const { return id_[wheel::colexRank(set)]; }
    wheel::Mask representative(std::uint32_t orbit) const { return rep_[orbit]; }
    std::uint64_t size(std::uint32_t orbit) const { return size_[orbit]; }
    // Every member of the given orbits (each orbit at most once).
    std::vector<wheel::Mask> members(const std::vector<std::uint32_t>& orbits) const;

private:
    int n_, k_;
    std::vector<std::uint32_t> id_;  // orbit per colex rank
    std::vector<wheel::Mask> rep_;
    std::vector<std::uint64_t> size_;
};

// The cover over orbits for n reds, 中 x 保 y, with tickets of k numbers: each ticket orbit lists
// the orbits of x-subsets its tickets serve (meet in at least y numbers).
class OrbitCoverProblem {
public:
    // ok() is false when the lists would hold more than maxEntries entries.
    OrbitCoverProblem(const WheelGroup& group, int k, int x, int y, std::uint64_t maxEntries = 200'000'000);
    bool ok() const { return ok_; }
    int n() const { return n_; }
    int k() const { return k_; }
    int x() const { return x_; }
    int y() const { return y_; }
    const SubsetOrbits& blocks() const { return *blocks_; }
    const SubsetOrbits& targets() const { return targets_ ? *targets_ : *blocks_; }
    std::size_t blockCount() const { return blocks_->count(); }
    std::size_t targetCount() const { return targets().count(); }
    std::uint64_t entries() const { return serves_.size(); }
    // Target orbits served by a ticket orbit, and ticket orbits serving a target orbit.
    const std::uint32_t* servesBegin(std::uint32_t b) const { return serves_.data() + servesAt_[b]; }
    const std::uint32_t* servesEnd(std::uint32_t b) const { return serves_.data() + servesAt_[b + 1]; }
    const std::uint32_t* servedByBegin(std::uint32_t t) const { return servedBy_.data() + servedByAt_[t]; }
    const std::uint32_t* servedByEnd(std::uint32_t t) const { return servedBy_.data() + servedByAt_[t + 1]; }
    // The tickets of the chosen orbits.
    std::vector<wheel::Mask> tickets(const std::vector<std::uint32_t>& chosen) const
    {
        return blocks_->members(chosen);
    }
    std::uint64_t weight(const std::vector<std::uint32_t>& chosen) const;

private:
    int n_, k_, x_, y_;
    bool ok_ = false;
    std::unique_ptr<SubsetOrbits> blocks_, targets_;
    std::vector<std::uint64_t> servesAt_, servedByAt_;
    std::vector<std::uint32_t> serves_, servedBy_;
};

struct OrbitCoverSolution {
    std::vector<std::uint32_t> orbits;  // chosen ticket orbits, ascending
    std::uint64_t tickets = 0;          // their total size
};

// Greedy (the orbit serving the most unserved x-subsets per ticket first), then an iterated greedy
// local search for `rounds` rounds: drop a few chosen orbits, complete greedily from a random
// unserved orbit, drop orbits nothing needs, keep the best cover. The same seed gives the same
// cover. `start`, when given, replaces the greedy cover.
OrbitCoverSolution solveOrbitCover(const OrbitCoverProblem& problem, std::uint64_t seed, std::uint64_t rounds,
                                   const std::atomic<bool>* cancel = nullptr,
                                   const std::vector<std::uint32_t>* start = nullptr);

// Row-weighting local search from a complete cover until it has visited `work` list entries:
// keeps one orbit fewer than the best cover so far and repairs it move by move, the unserved
// target orbits weighing more at every step they stay unserved. Returns the best cover seen
// (`start` when none is smaller).
OrbitCoverSolution improveOrbitCover(const OrbitCoverProblem& problem, const OrbitCoverSolution& start,
                                     std::uint64_t seed, std::uint64_t work,
                                     const std::atomic<bool>* cancel = nullptr);

// For x == y: a union of orbits holding every x-subset in exactly one ticket (a Steiner system),
// found by exhaustive search over the orbits; nothing when there is none.
std::optional<std::vector<std::uint32_t>> exactOrbitDesign(const OrbitCoverProblem& problem);

}  // namespace xylp
