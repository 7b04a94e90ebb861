// Tables from classical designs, which local search rarely finds by itself. Each serves as the
// start of a search (the builder completes and shrinks it), so a table for more reds can grow
// from one for fewer.
#pragma once

#include "reduction/wheel_subsets.h"
#include "reduction/wheel_table.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace xylp {

// The tickets as sets of the points 0..n-1 (red r is point r - 1).
std::vector<wheel::Mask> ticketMasks(const std::vector<WheelTicket>& tickets);

// The 31 lines of the projective plane over the field of five elements: every pair of 1..31 lies
// in exactly one ticket (中2保2 for 31 reds).
std::vector<WheelTicket> projectivePlaneOrder5();

// The 130 circles of the inversive plane of order 5 (the images of the subline 0..4, ∞ of the
// projective line over the field of 25 elements under its Möbius maps): every triple of 1..26
// lies in exactly one ticket (中3保3 for 26 reds).
std::vector<WheelTicket> inversivePlaneOrder5();

// The 77 blocks of the Steiner system on 22 points with blocks of six: the octads of the extended
// binary Golay code through two fixed positions, without them. Every triple of 1..22 lies in
// exactly one ticket (中3保3 for 22 reds).
std::vector<WheelTicket> steinerSystem22();

// The Steiner system S(5,6,12): 132 tickets holding every 5-subset of 1..12 exactly once, found as
// a union of orbits of PSL(2,11) on the projective line over the integers mod 11.
std::vector<WheelTicket> steinerSystem12();

// The Steiner system S(5,6,24): 7084 tickets holding every 5-subset of 1..24 exactly once, a union
// of orbits of PSL(2,23) on the projective line over the integers mod 23.
std::vector<WheelTicket> steinerSystem24();

// The sets of `blocks` (over the points 0..n-1) that hold `point`, without it; the points above it
// move down by one, so the result lies on 0..n-2. A Steiner system S(t,k,n) gives S(t-1,k-1,n-1).
std::vector<wheel::Mask> derivedDesign(const std::vector<wheel::Mask>& blocks, int point);

// The Steiner triple system on 21 points 0..20 (Bose: the integers mod 7 times three levels).
std::vector<wheel::Mask> steinerTripleSystem21();

// Point adding: `covering` covers the t-subsets of 0..v-2 with k-sets, `smaller` covers their
// (t-1)-subsets with (k-1)-sets; both, the latter with the new point v-1 added to each set, cover
// the t-subsets of 0..v-1. So C(v,k,t) <= C(v-1,k,t) + C(v-1,k-1,t-1).
std::vector<wheel::Mask> addPoint(const std::vector<wheel::Mask>& covering, const std::vector<wheel::Mask>& smaller,
                                  int v);

// 中5保5 for 25 reds with 9321 tickets (the Schönheim bound) by adding points three times:
// C(22,3,2) from the triple system on 21 points, then C(23,4,3) from the quadruple system on 22
// points (S(5,6,24) derived twice), C(24,5,4) from S(4,5,23), C(25,6,5) from S(5,6,24).
std::vector<WheelTicket> pointAddedCovering25();

// The construction that fits a table for n reds, 中 x 保 y: one of the above when n is at least
// its number of reds (the builder adds tickets for the other reds), or for 中5保5 the Steiner
// systems on 12 and 24 reds and the point-added table for 25 reds; empty when none fits.
std::vector<WheelTicket> constructionFor(int n, int x, int y);

// Coverings of the t-subsets of 0..v-1 by sets of at most k points (v <= 33, k <= 6), grown from
// smaller ones by the combining construction of Gordon, Kuperberg and Patashnik: with the points
// split into v1 + v2, a t-subset with i points in the first part lies in B1 ∪ B2 when B1 (at most
// k_i points of the first part) holds its i points and B2 (at most k - k_i of the second) the
// other t - i, so C(v1 + v2, k, t) <= sum over i of C(v1, k_i, i) · C(v2, k - k_i, t - i); point
// adding is the split v1 + 1. A covering also serves one point fewer (the last point dropped) and
// sets of one more point. The library starts from the trivial coverings (t = 0: the empty set;
// k >= v: all points; t = 1: a partition; t = k: every k-subset), the classical designs above and
// their derived designs, and takes more (the shipped tables) through offer().
class CoveringLibrary {
public:
    static constexpr int kMaxPoints = 33;
    static constexpr int kMaxSize = 6;
    CoveringLibrary();
    // A covering of the t-subsets of 0..v-1 by sets of at most k points; kept when smaller.
    void offer(int v, int k, int t, std::vector<wheel::Mask> blocks);
    // Applies the three rules until no size falls.
    void combine();
    // The size as the rules compute it (the sets themselves may be fewer: repeated ones are
    // dropped); ~0 when none is known.
    std::uint64_t size(int v, int k, int t) const;
    // The covering itself (sets of at most k points, each once).
    std::vector<wheel::Mask> blocks(int v, int k, int t) const;
    // How the covering is made, e.g. "C(24,6,5) + C(24,5,4)·C(2,1,1) + C(24,4,3)".
    std::string recipe(int v, int k, int t) const;

private:
    enum class Kind { None, Trivial, Given, Combined, Dropped, Padded };
    struct Entry {
        std::uint64_t size = ~std::uint64_t{0};
        Kind kind = Kind::None;
        int split = 0;                    // v1 for Combined
        std::array<int, kMaxSize + 1> sizes{};  // k_i for Combined
        std::vector<wheel::Mask> given;
    };
    Entry& at(int v, int k, int t) { return entries_[(v * (kMaxSize + 1) + k) * (kMaxSize + 1) + t]; }
    const Entry& at(int v, int k, int t) const { return entries_[(v * (kMaxSize + 1) + k) * (kMaxSize + 1) + t]; }
    std::vector<Entry> entries_;
    mutable std::map<std::tuple<int, int, int>, std::vector<wheel::Mask>> made_;
};

// 中t保t tickets for n reds from the library's covering C(n,6,t): sets of fewer than six numbers
// are filled up with the smallest reds they lack, repeated tickets dropped.
std::vector<WheelTicket> combinedTable(const CoveringLibrary& library, int n, int t);

}  // namespace xylp
