#include "reduction/wheel_constructions.h"

#include "reduction/wheel_orbits.h"
#include "reduction/wheel_subsets.h"

#include <algorithm>
#include <array>
#include <set>

namespace xylp {

using wheel::Mask;

namespace {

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

std::vector<WheelTicket> projectivePlaneOrder5()
{
    // Points and lines are the normalised non-zero vectors of the 3-space over the integers mod 5.
    std::vector<std::array<int, 3>> points;
    for (int a = 0; a < 5; ++a)
        for (int b = 0; b < 5; ++b) points.push_back({1, a, b});
    for (int a = 0; a < 5; ++a) points.push_back({0, 1, a});
    points.push_back({0, 0, 1});
    std::set<Mask> lines;
    for (const auto& l : points) {
        Mask line = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const auto& p = points[i];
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
    if (octads != 759 || blocks.size() != 77) return {};
    return toTickets(blocks);
}

namespace {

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
    std::vector<Mask> s24;
    for (const WheelTicket& t : steinerSystem24()) {
        Mask m = 0;
        for (int v : t) m |= Mask{1} << (v - 1);
        s24.push_back(m);
    }
    if (s24.size() != 7084) return {};
    const auto s23 = derivedDesign(s24, 23);  // S(4,5,23) on 0..22
    const auto s22 = derivedDesign(s23, 22);  // S(3,4,22) on 0..21
    // C(22,3,2): the triple system on 0..20 and the pairs with 21 in 11 triples.
    std::vector<Mask> pairs;
    for (int i = 0; i < 21; i += 2) pairs.push_back(Mask{1} << i | Mask{1} << ((i + 1) % 21));
    const auto c22 = addPoint(steinerTripleSystem21(), pairs, 22);
    const auto c23 = addPoint(s22, c22, 23);
    const auto c24 = addPoint(s23, c23, 24);
    return ticketsOf(addPoint(s24, c24, 25));
}

std::vector<WheelTicket> constructionFor(int n, int x, int y)
{
    if (x == 5 && y == 5 && n == 12) return steinerSystem12();
    if (x == 5 && y == 5 && n == 24) return steinerSystem24();
    if (x == 5 && y == 5 && n == 25) return pointAddedCovering25();
    if (x == 2 && y == 2 && n >= 31) return projectivePlaneOrder5();
    if (x == 3 && y == 3 && n >= 26) return inversivePlaneOrder5();
    if (x == 3 && y == 3 && n >= 22) return steinerSystem22();
    return {};
}

}  // namespace xylp
