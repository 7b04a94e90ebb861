/*
 * Builds coverings as point masks (bit i is point i) from finite geometries, a binary code and
 * group orbits, and turns them into sorted tickets whose numbers start at 1. The free functions
 * return finished tables, and constructionFor() picks among them by parameters. CoveringLibrary
 * works in two stages: its constructor, offer() and combine() settle sizes and remember how an
 * entry arises, while blocks() expands that record recursively and caches the sets in made_.
 * Because the cache depends on the entries, offer() and combine() clear it. A newly offered
 * covering helps other entries once combine() runs after it.
 */
#include "reduction/wheel_constructions.h"

#include "reduction/wheel_orbits.h"
#include "reduction/wheel_subsets.h"

#include <algorithm>
#include <array>
#include <set>

namespace xylp {

using wheel::Mask;

namespace {

// The set has already merged equal blocks; those without exactly six points are skipped, so an
// empty input gives an empty table. Clearing the lowest bit after each read yields ascending
// numbers: points 0, 5 and 10 become 1, 6 and 11.
std::vector<WheelTicket> toTickets(const std::set<Mask>& blocks)
{
    std::vector<WheelTicket> out;
    for (Mask b : blocks) {
        if (wheel::bitCount(b) != 6) continue;
        WheelTicket t{};
        for (int j = 0; j < 6; ++j, b &= b - 1) t[j] = std::countr_zero(b) + 1;
        out.push_back(t);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The field of 25 elements as a + b·t with t² = 2 over the integers mod 5, numbered a + 5b.
struct Field25 {
    static int add(int u, int v) { return (u % 5 + v % 5) % 5 + 5 * ((u / 5 + v / 5) % 5); }
    // Expands (a + bt)(c + dt) and replaces t² by 2: 5 stands for t, so mul(5, 5) is 2. As 2 is no
    // square modulo 5, non-zero elements have inverses, which inv() relies on.
    static int mul(int u, int v)
    {
        const int a = u % 5, b = u / 5, c = v % 5, d = v / 5;
        return (a * c + 2 * b * d) % 5 + 5 * ((a * d + b * c) % 5);
    }
    static int inv(int u)
    {
        for (int v = 1; v < 25; ++v)
            if (mul(u, v) == 1) return v;
        return 0;
    }
};

}  // namespace

std::vector<Mask> ticketMasks(const std::vector<WheelTicket>& tickets)
{
    std::vector<Mask> out;
    out.reserve(tickets.size());
    for (const WheelTicket& t : tickets) {
        Mask m = 0;
        for (int v : t) m |= Mask{1} << (v - 1);
        out.push_back(m);
    }
    return out;
}

std::vector<WheelTicket> projectivePlaneOrder5()
{
    // Points and lines are the normalised non-zero vectors of the 3-space over the integers mod 5.
    std::vector<std::array<int, 3>> points;
    // The first non-zero coordinate is 1, which picks one vector from its four multiples: 25 + 5 +
    // 1 = 31 points, with {1, a, b} at index 5a + b.
    for (int a = 0; a < 5; ++a)
        for (int b = 0; b < 5; ++b) points.push_back({1, a, b});
    for (int a = 0; a < 5; ++a) points.push_back({0, 1, a});
    points.push_back({0, 0, 1});
    std::set<Mask> lines;
    for (const auto& l : points) {
        Mask line = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const auto& p = points[i];
            // The same vectors stand for lines, and a zero product puts the point on the line.
            // Line (0, 0, 1) holds indexes 0, 5, 10, 15, 20 and 25.
            if ((p[0] * l[0] + p[1] * l[1] + p[2] * l[2]) % 5 == 0) line |= Mask{1} << i;
        }
        lines.insert(line);
    }
    return toTickets(lines);
}

std::vector<WheelTicket> inversivePlaneOrder5()
{
    constexpr int kInfinity = 25;
    std::set<Mask> circles;
    for (int a = 0; a < 25; ++a)
        for (int b = 0; b < 25; ++b)
            for (int c = 0; c < 25; ++c)
                for (int d = 0; d < 25; ++d) {
                    // z -> (a z + b) / (c z + d) with a d - b c != 0 (4 is -1).
                    if (Field25::add(Field25::mul(a, d), Field25::mul(Field25::mul(b, c), 4)) == 0) continue;
                    auto image = [&](int z) {
                        // Infinity goes to a / c, or stays when c is 0. A zero denominator sends z
                        // to infinity; the numerator is then non-zero because the determinant is.
                        if (z == kInfinity) return c == 0 ? kInfinity : Field25::mul(a, Field25::inv(c));
                        const int den = Field25::add(Field25::mul(c, z), d);
                        if (den == 0) return kInfinity;
                        return Field25::mul(Field25::add(Field25::mul(a, z), b), Field25::inv(den));
                    };
                    Mask circle = 0;
                    for (int z : {0, 1, 2, 3, 4, kInfinity}) circle |= Mask{1} << image(z);
                    circles.insert(circle);
                }
    return toTickets(circles);
}

std::vector<WheelTicket> steinerSystem22()
{
    // Golay code of length 23 from g(x) = 1 + x^2 + x^4 + x^5 + x^6 + x^10 + x^11, extended by a
    // parity position 23; the octads are its words of weight 8.
    constexpr std::uint32_t g = (1u << 0) | (1u << 2) | (1u << 4) | (1u << 5) | (1u << 6) | (1u << 10) | (1u << 11);
    std::set<Mask> blocks;
    int octads = 0;
    // The 12 bits of m choose shifts of g, and XOR adds them modulo 2; the highest degree is 11 +
    // 11 = 22, which leaves position 23 free for parity.
    for (std::uint32_t m = 0; m < (1u << 12); ++m) {
        std::uint32_t word = 0;
        for (int i = 0; i < 12; ++i)
            if (m & (1u << i)) word ^= g << i;
        Mask w = word;
        if (wheel::bitCount(w) % 2) w |= Mask{1} << 23;
        if (wheel::bitCount(w) != 8) continue;
        ++octads;
        constexpr Mask fixed = (Mask{1} << 22) | (Mask{1} << 23);
        if ((w & fixed) == fixed) blocks.insert(w & ~fixed);
    }
    // The extended Golay code has 759 octads, and 759 · 8 · 7 / (24 · 23) = 77 pass through a
    // given pair. Other counts give an empty table rather than a wrong one.
    if (octads != 759 || blocks.size() != 77) return {};
    return toTickets(blocks);
}

namespace {

// Looks for orbits of 6-sets on the q + 1 points that together hold the 5-subsets exactly once; an
// empty result means the search found no such union.
std::vector<Mask> steinerFromProjectiveLine(int q)
{
    const OrbitCoverProblem p(projectiveLineGroup(q, false), 6, 5, 5);
    const auto orbits = exactOrbitDesign(p);
    return orbits ? p.tickets(*orbits) : std::vector<Mask>{};
}

std::vector<WheelTicket> ticketsOf(const std::vector<Mask>& blocks)
{
    return toTickets(std::set<Mask>(blocks.begin(), blocks.end()));
}

}  // namespace

std::vector<WheelTicket> steinerSystem12() { return ticketsOf(steinerFromProjectiveLine(11)); }

std::vector<WheelTicket> steinerSystem24() { return ticketsOf(steinerFromProjectiveLine(23)); }

std::vector<Mask> derivedDesign(const std::vector<Mask>& blocks, int point)
{
    std::vector<Mask> out;
    // Bits below the point stay and those above move down one: points 1, 2, 4 with point 2 removed
    // become 1 and 3.
    const Mask low = (Mask{1} << point) - 1;
    for (Mask b : blocks)
        if (b >> point & 1) out.push_back((b & low) | ((b >> (point + 1)) << point));
    return out;
}

std::vector<Mask> steinerTripleSystem21()
{
    // Points (x, i) numbered x + 7 i; x ∘ y = 4 (x + y) mod 7 is an idempotent commutative
    // quasigroup (4 halves modulo 7).
    auto point = [](int x, int i) { return Mask{1} << (x % 7 + 7 * (i % 3)); };
    std::vector<Mask> out;
    for (int x = 0; x < 7; ++x) out.push_back(point(x, 0) | point(x, 1) | point(x, 2));
    // Two points of one level get their third point on the next level, with level 2 wrapping to 0:
    // points 1 and 2 join 4 · 3 mod 7 = 5 on level 1, which is point 12.
    for (int i = 0; i < 3; ++i)
        for (int x = 0; x < 7; ++x)
            for (int y = x + 1; y < 7; ++y) out.push_back(point(x, i) | point(y, i) | point(4 * (x + y), i + 1));
    return out;
}

std::vector<Mask> addPoint(const std::vector<Mask>& covering, const std::vector<Mask>& smaller, int v)
{
    std::vector<Mask> out = covering;
    for (Mask b : smaller) out.push_back(b | Mask{1} << (v - 1));
    return out;
}

std::vector<WheelTicket> pointAddedCovering25()
{
    const std::vector<Mask> s24 = ticketMasks(steinerSystem24());
    if (s24.size() != 7084) return {};
    const auto s23 = derivedDesign(s24, 23);  // S(4,5,23) on 0..22
    const auto s22 = derivedDesign(s23, 22);  // S(3,4,22) on 0..21
    // C(22,3,2): the triple system on 0..20 and the pairs with 21 in 11 triples.
    std::vector<Mask> pairs;
    // 21 is odd, so the eleventh pair wraps to {20, 0} and covers point 0 twice.
    for (int i = 0; i < 21; i += 2) pairs.push_back(Mask{1} << i | Mask{1} << ((i + 1) % 21));
    const auto c22 = addPoint(steinerTripleSystem21(), pairs, 22);
    const auto c23 = addPoint(s22, c22, 23);
    const auto c24 = addPoint(s23, c23, 24);
    // The sizes add up as 70 + 11 = 81, 385 + 81 = 466, 1771 + 466 = 2237 and 7084 + 2237 = 9321.
    return ticketsOf(addPoint(s24, c24, 25));
}

std::vector<WheelTicket> constructionFor(int n, int x, int y)
{
    if (x == 5 && y == 5 && n == 12) return steinerSystem12();
    if (x == 5 && y == 5 && n == 24) return steinerSystem24();
    if (x == 5 && y == 5 && n == 25) return pointAddedCovering25();
    if (x == 2 && y == 2 && n >= 31) return projectivePlaneOrder5();
    // The larger design must be tested first: with n = 28 this condition and the next both hold,
    // and the design on 26 points leaves fewer reds to complete.
    if (x == 3 && y == 3 && n >= 26) return inversivePlaneOrder5();
    if (x == 3 && y == 3 && n >= 22) return steinerSystem22();
    return {};
}

namespace {

constexpr std::uint64_t kNone = ~std::uint64_t{0};

std::vector<Mask> distinct(std::vector<Mask> blocks)
{
    std::sort(blocks.begin(), blocks.end());
    blocks.erase(std::unique(blocks.begin(), blocks.end()), blocks.end());
    return blocks;
}

}  // namespace

// The table has one row beyond kMaxPoints because combine() reads v + 1 when dropping a point, and
// row 0 stays unused. Sizes are set for t <= min(k, v); other entries remain unknown.
CoveringLibrary::CoveringLibrary() : entries_((kMaxPoints + 2) * (kMaxSize + 1) * (kMaxSize + 1))
{
    for (int v = 1; v <= kMaxPoints + 1; ++v)
        for (int k = 0; k <= kMaxSize; ++k)
            for (int t = 0; t <= std::min(k, v); ++t) {
                std::uint64_t s = kNone;
                // blocks() repeats these cases in the same order, so a change here needs one
                // there. For t = 1 the size is the rounded-up quotient: v = 33 and k = 6 give 38 /
                // 6 = 6.
                if (t == 0 || k >= v) s = 1;
                else if (t == 1) s = static_cast<std::uint64_t>((v + k - 1) / k);
                else if (t == k) s = wheel::binomial(v, k);
                if (s != kNone) {
                    Entry& e = at(v, k, t);
                    e.size = s;
                    e.kind = Kind::Trivial;
                }
            }
    const auto s24 = ticketMasks(steinerSystem24());
    const auto s12 = ticketMasks(steinerSystem12());
    const auto s22 = ticketMasks(steinerSystem22());
    const auto s26 = ticketMasks(inversivePlaneOrder5());
    // offer() ignores an empty list, so a design that could not be built leaves its trivial or
    // unknown entry in place.
    offer(24, 6, 5, s24);
    offer(23, 5, 4, derivedDesign(s24, 23));
    offer(22, 4, 3, derivedDesign(derivedDesign(s24, 23), 22));
    offer(12, 6, 5, s12);
    offer(11, 5, 4, derivedDesign(s12, 11));
    offer(10, 4, 3, derivedDesign(derivedDesign(s12, 11), 10));
    offer(22, 6, 3, s22);
    offer(21, 5, 2, derivedDesign(s22, 21));
    offer(26, 6, 3, s26);
    offer(25, 5, 2, derivedDesign(s26, 25));
    offer(31, 6, 2, ticketMasks(projectivePlaneOrder5()));
    offer(21, 3, 2, steinerTripleSystem21());
}

// Does not test that the blocks cover; the caller must ensure it. A tie keeps the old entry. The
// cache is cleared since sets built earlier may rest on the replaced entry.
void CoveringLibrary::offer(int v, int k, int t, std::vector<Mask> blocks)
{
    if (v < 1 || v > kMaxPoints + 1 || k < 0 || k > kMaxSize || t < 0 || t > std::min(k, v) || blocks.empty()) return;
    Entry& e = at(v, k, t);
    if (blocks.size() >= e.size) return;
    e.size = blocks.size();
    e.kind = Kind::Given;
    e.given = std::move(blocks);
    made_.clear();
}

void CoveringLibrary::combine()
{
    // A replacement requires a strictly smaller size, so the passes end; they repeat because a
    // gain at one v can help smaller and larger ones.
    for (bool changed = true; changed;) {
        changed = false;
        for (int v = 2; v <= kMaxPoints; ++v)
            for (int k = 1; k <= kMaxSize; ++k)
                for (int t = 1; t <= std::min(k, v); ++t) {
                    Entry& e = at(v, k, t);
                    for (int v1 = 1; v1 < v; ++v1) {
                        const int v2 = v - v1;
                        std::uint64_t total = 0;
                        std::array<int, kMaxSize + 1> ks{};
                        for (int i = 0; i <= t && total != kNone; ++i) {
                            if (i > v1 || t - i > v2) continue;  // no t-subset splits so
                            std::uint64_t best = kNone;
                            for (int ki = i; ki <= k; ++ki) {
                                const std::uint64_t a = at(v1, ki, i).size, b = at(v2, k - ki, t - i).size;
                                // Unknown sizes are skipped before multiplying, since kNone times
                                // another size could wrap to a false value. Entries with t - i > k
                                // - ki are among these.
                                if (a == kNone || b == kNone || a * b >= best) continue;
                                best = a * b;
                                ks[static_cast<std::size_t>(i)] = ki;
                            }
                            total = best == kNone ? kNone : total + best;
                        }
                        if (total < e.size) {
                            e = Entry{total, Kind::Combined, v1, ks, {}};
                            changed = true;
                        }
                    }
                    if (at(v + 1, k, t).size < e.size) {
                        e = Entry{at(v + 1, k, t).size, Kind::Dropped, 0, {}, {}};
                        changed = true;
                    }
                    if (at(v, k - 1, t).size < e.size) {
                        e = Entry{at(v, k - 1, t).size, Kind::Padded, 0, {}, {}};
                        changed = true;
                    }
                }
    }
    made_.clear();
}

std::uint64_t CoveringLibrary::size(int v, int k, int t) const
{
    if (v < 1 || v > kMaxPoints + 1 || k < 0 || k > kMaxSize || t < 0 || t > std::min(k, v)) return kNone;
    return at(v, k, t).size;
}

std::vector<Mask> CoveringLibrary::blocks(int v, int k, int t) const
{
    if (size(v, k, t) == kNone) return {};
    const auto key = std::make_tuple(v, k, t);
    if (const auto it = made_.find(key); it != made_.end()) return it->second;
    const Entry& e = at(v, k, t);
    std::vector<Mask> out;
    switch (e.kind) {
    case Kind::None:
        break;
    case Kind::Trivial:
        // One empty set covers the empty subset. For t = 1 the points fall into consecutive runs:
        // v = 8 and k = 3 give {0, 1, 2}, {3, 4, 5}, {6, 7}.
        if (t == 0) out.push_back(0);
        else if (k >= v) out.push_back(wheel::allPoints(v));
        else if (t == 1)
            for (int p = 0; p < v; p += k) out.push_back(wheel::allPoints(std::min(v, p + k)) & ~wheel::allPoints(p));
        else wheel::forEachSubset(wheel::allPoints(v), k, [&](Mask s) { out.push_back(s); });
        break;
    case Kind::Given:
        out = e.given;
        break;
    case Kind::Combined: {
        const int v1 = e.split, v2 = v - e.split;
        for (int i = 0; i <= t; ++i) {
            if (i > v1 || t - i > v2) continue;
            const int ki = e.sizes[static_cast<std::size_t>(i)];
            const auto first = blocks(v1, ki, i);
            const auto second = blocks(v2, k - ki, t - i);
            // The second part's points are numbered from 0, so the shift by v1 places them after
            // the first part's.
            for (Mask a : first)
                for (Mask b : second) out.push_back(a | b << v1);
        }
        break;
    }
    case Kind::Dropped:
        for (Mask b : blocks(v + 1, k, t)) out.push_back(b & wheel::allPoints(v));
        break;
    case Kind::Padded:
        out = blocks(v, k - 1, t);
        break;
    }
    out = distinct(std::move(out));
    made_[key] = out;
    return out;
}

std::string CoveringLibrary::recipe(int v, int k, int t) const
{
    const auto name = [](int a, int b, int c) {
        return "C(" + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + ")";
    };
    const Entry& e = at(v, k, t);
    switch (e.kind) {
    case Kind::None: return "none";
    case Kind::Trivial: return "trivial " + name(v, k, t);
    case Kind::Given: return "given " + name(v, k, t);
    case Kind::Dropped: return name(v + 1, k, t) + " less its last point";
    case Kind::Padded: return name(v, k - 1, t);
    case Kind::Combined: break;
    }
    std::string out;
    const int v1 = e.split, v2 = v - e.split;
    for (int i = t; i >= 0; --i) {
        if (i > v1 || t - i > v2) continue;
        const int ki = e.sizes[static_cast<std::size_t>(i)];
        if (!out.empty()) out += " + ";
        if (i > 0) out += name(v1, ki, i);
        if (i > 0 && t - i > 0) out += "·";
        if (t - i > 0) out += name(v2, k - ki, t - i);
    }
    return out;
}

std::vector<WheelTicket> combinedTable(const CoveringLibrary& library, int n, int t)
{
    std::vector<Mask> out;
    for (Mask b : library.blocks(n, 6, t)) {
        // Adding points cannot lose a covered subset, and ORing one already present leaves the
        // count alone: {0, 1, 7} becomes {0, 1, 2, 3, 4, 7}. With n < 6 no set reaches six and the
        // table is empty.
        for (int p = 0; wheel::bitCount(b) < 6 && p < n; ++p) b |= Mask{1} << p;
        if (wheel::bitCount(b) == 6) out.push_back(b);
    }
    return ticketsOf(distinct(std::move(out)));
}

}  // namespace xylp
