/*
 * Reduces a search over tickets to one over orbits: a permutation group on the points splits the
 * k-subsets and the x-subsets into orbits, and a cover is a set of ticket orbits that together
 * serve the target orbits. The group builders supply generators, SubsetOrbits numbers the orbits,
 * and OrbitCoverProblem stores who serves whom in both directions. Three solvers read those lists:
 * a greedy start with drop-and-repair rounds, a weighted local search that improves an existing
 * cover, and an exact depth-first search for designs. They check ok() first, since the lists are
 * complete only then.
 */
#include "reduction/wheel_orbits.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <queue>
#include <stdexcept>

namespace xylp {

using namespace wheel;

namespace {

// The field of q = p^e elements: element i stands for the polynomial whose coefficients are the
// base-p digits of i, reduced modulo a fixed irreducible polynomial of degree e.
class Field {
public:
    // Fills full addition and multiplication tables, so later calls are look-ups. A prime q needs
    // no entry in the list below; another size missing from it throws std::invalid_argument.
    explicit Field(int q)
    {
        // Monic irreducible polynomials, lowest coefficient first (the leading 1 left out).
        struct Known {
            int q, p, e;
            std::vector<int> low;
        };
        // The entry for 25 reads t² + 3, so t² = -3 = 2 modulo 5. A new size must also be added to
        // isWheelFieldSize(), which repeats this list.
        static const Known known[] = {{4, 2, 2, {1, 1}},    {8, 2, 3, {1, 1, 0}},       {9, 3, 2, {1, 0}},
                                      {16, 2, 4, {1, 1, 0, 0}}, {25, 5, 2, {3, 0}}, {27, 3, 3, {2, 2, 0}},
                                      {32, 2, 5, {1, 0, 1, 0, 0}}};
        q_ = q;
        p_ = q;
        e_ = 1;
        std::vector<int> low = {0};
        bool prime = q >= 2;
        for (int d = 2; d * d <= q; ++d) prime = prime && q % d != 0;
        if (!prime) {
            const auto it = std::find_if(std::begin(known), std::end(known), [q](const Known& k) { return k.q == q; });
            if (it == std::end(known)) throw std::invalid_argument("no field of this size");
            p_ = it->p;
            e_ = it->e;
            low = it->low;
        }
        add_.assign(q * q, 0);
        mul_.assign(q * q, 0);
        for (int a = 0; a < q; ++a)
            for (int b = 0; b < q; ++b) {
                const auto da = digits(a), db = digits(b);
                std::vector<int> s(e_);
                for (int i = 0; i < e_; ++i) s[i] = (da[i] + db[i]) % p_;
                add_[a * q + b] = number(s);
                std::vector<int> m(2 * e_, 0);
                for (int i = 0; i < e_; ++i)
                    for (int j = 0; j < e_; ++j) m[i + j] = (m[i + j] + da[i] * db[j]) % p_;
                // Works from the top degree down, because reducing t^d can raise terms that are
                // still of degree e or more. For q = 4, t · t leaves m[2] = 1, which turns into 1
                // + t, so mul(2, 2) is 3.
                for (int d = 2 * e_ - 1; d >= e_; --d) {
                    // t^d = t^(d-e) * t^e and t^e = -(low polynomial).
                    const int c = m[d];
                    m[d] = 0;
                    // C++ remainders keep the sign of the dividend, so p is added before the
                    // second remainder to land in 0..p-1.
                    for (int i = 0; i < e_; ++i) m[d - e_ + i] = ((m[d - e_ + i] - c * low[i]) % p_ + p_) % p_;
                }
                m.resize(e_);
                mul_[a * q + b] = number(m);
            }
        // Takes the smallest element whose powers first reach 1 at exponent q - 1. For q = 5, 2
        // runs through 2, 4, 3, 1 and has order 4, so it is chosen.
        for (int g = 2; g < q && primitive_ == 0; ++g) {
            int v = g, order = 1;
            while (v != 1 && order < q) {
                v = mul(v, g);
                ++order;
            }
            if (order == q - 1) primitive_ = g;
        }
        if (q == 2 || q == 3) primitive_ = q - 1;
    }
    int size() const { return q_; }
    int characteristic() const { return p_; }
    int degree() const { return e_; }
    int add(int a, int b) const { return add_[a * q_ + b]; }
    int mul(int a, int b) const { return mul_[a * q_ + b]; }
    int neg(int a) const
    {
        for (int b = 0; b < q_; ++b)
            if (add(a, b) == 0) return b;
        return 0;
    }
    int inv(int a) const
    {
        for (int b = 1; b < q_; ++b)
            if (mul(a, b) == 1) return b;
        return 0;
    }
    int power(int a, int k) const
    {
        int r = 1;
        while (k-- > 0) r = mul(r, a);
        return r;
    }
    int primitive() const { return primitive_; }
    // 1, t, t^2 ...: the translations by these generate all of them.
    std::vector<int> additiveBasis() const
    {
        std::vector<int> b;
        for (int i = 0, v = 1; i < e_; ++i, v *= p_) b.push_back(v);
        return b;
    }

private:
    std::vector<int> digits(int a) const
    {
        std::vector<int> d(e_);
        for (int i = 0; i < e_; ++i, a /= p_) d[i] = a % p_;
        return d;
    }
    int number(const std::vector<int>& d) const
    {
        int v = 0;
        for (int i = e_ - 1; i >= 0; --i) v = v * p_ + d[i];
        return v;
    }
    int q_ = 0, p_ = 0, e_ = 1, primitive_ = 0;
    std::vector<int> add_, mul_;
};

std::vector<int> identity(int n)
{
    std::vector<int> p(n);
    std::iota(p.begin(), p.end(), 0);
    return p;
}

// Applies a permutation to sets quickly: the images of each byte of a mask.
class MaskPermutation {
public:
    // Fills 256 masks per chunk up front, so applying the permutation takes one look-up per byte
    // instead of one step per point. Points beyond the end of `images` set no bit and vanish.
    explicit MaskPermutation(const std::vector<int>& images)
    {
        for (int chunk = 0; chunk < kChunks; ++chunk)
            for (int byte = 0; byte < 256; ++byte) {
                Mask m = 0;
                for (int b = 0; b < 8; ++b) {
                    const int point = chunk * 8 + b;
                    if ((byte >> b & 1) && point < static_cast<int>(images.size())) m |= Mask{1} << images[point];
                }
                table_[chunk][byte] = m;
            }
    }
    Mask operator()(Mask set) const
    {
        Mask m = 0;
        for (int chunk = 0; chunk < kChunks && set; ++chunk, set >>= 8) m |= table_[chunk][set & 0xff];
        return m;
    }

private:
    static constexpr int kChunks = (kMaxPoints + 7) / 8;
    Mask table_[kChunks][256];
};

}  // namespace

bool isWheelFieldSize(int q)
{
    if (q == 4 || q == 8 || q == 9 || q == 16 || q == 25 || q == 27 || q == 32) return true;
    if (q < 2) return false;
    for (int d = 2; d * d <= q; ++d)
        if (q % d == 0) return false;
    return true;
}

// The elements are points 0..q-1, infinity is point q and the fixed points follow. Translations,
// one multiplication and z -> -1/z generate the group. The order is q(q² - 1), halved for PSL with
// odd q: q = 11 gives 11 · 120 / 2 = 660. In characteristic 2 both groups coincide, so `full`
// makes no difference.
WheelGroup projectiveLineGroup(int q, bool full, int fixed)
{
    const Field f(q);
    WheelGroup g;
    const bool even = f.characteristic() == 2;
    g.name = std::string(full && !even ? "PGL(2," : "PSL(2,") + std::to_string(q) + ")";
    if (fixed) g.name += "+" + std::to_string(fixed);
    g.n = q + 1 + fixed;
    g.order = static_cast<std::uint64_t>(q) * (q * q - 1) / (full || even ? 1 : 2);
    const int infinity = q;
    for (int b : f.additiveBasis()) {
        auto p = identity(g.n);
        for (int z = 0; z < q; ++z) p[z] = f.add(z, b);
        g.generators.push_back(p);
    }
    {
        // z -> az has determinant a and lies in PSL when a is a square, so the square of the
        // primitive element is used there.
        const int a = full || even ? f.primitive() : f.mul(f.primitive(), f.primitive());
        auto p = identity(g.n);
        for (int z = 0; z < q; ++z) p[z] = f.mul(a, z);
        g.generators.push_back(p);
    }
    {
        // z -> -1 / z
        auto p = identity(g.n);
        // 0 and infinity are swapped by hand, since 0 has no inverse.
        p[0] = infinity;
        p[infinity] = 0;
        for (int z = 1; z < q; ++z) p[z] = f.neg(f.inv(z));
        g.generators.push_back(p);
    }
    return g;
}

// The maps z -> az + b, where a runs through the powers of g^index for the primitive element g.
// index must divide q - 1, or the order is wrong. For q = 7 and index 2, g = 3 gives a = 2 of
// order 3, hence 7 · 3 = 21 maps.
WheelGroup affineLineGroup(int q, int index, int fixed)
{
    const Field f(q);
    WheelGroup g;
    g.name = "AGL(1," + std::to_string(q) + ")";
    if (index > 1) g.name += "/" + std::to_string(index);
    if (fixed) g.name += "+" + std::to_string(fixed);
    g.n = q + fixed;
    g.order = static_cast<std::uint64_t>(q) * ((q - 1) / index);
    for (int b : f.additiveBasis()) {
        auto p = identity(g.n);
        for (int z = 0; z < q; ++z) p[z] = f.add(z, b);
        g.generators.push_back(p);
    }
    // For index = q - 1 the multiplier would be 1, the identity, so the translations stand alone.
    if (index < q - 1) {
        const int a = f.power(f.primitive(), index);
        auto p = identity(g.n);
        for (int z = 0; z < q; ++z) p[z] = f.mul(a, z);
        g.generators.push_back(p);
    }
    return g;
}

WheelGroup cyclicGroup(int m, int copies, bool turnCopies, int fixed)
{
    WheelGroup g;
    g.name = "Z";
    g.name += std::to_string(m);
    if (copies > 1) g.name += (turnCopies ? "wr" : "x") + std::to_string(copies);
    if (fixed) g.name += "+" + std::to_string(fixed);
    g.n = m * copies + fixed;
    g.order = static_cast<std::uint64_t>(m) * (turnCopies ? copies : 1);
    auto p = identity(g.n);
    // The copies turn together by one step, not independently, so this generator has order m. For
    // m = 4, point 7 in the second copy returns to 4.
    for (int c = 0; c < copies; ++c)
        for (int i = 0; i < m; ++i) p[c * m + i] = c * m + (i + 1) % m;
    g.generators.push_back(p);
    if (copies > 1 && turnCopies) {
        // Sends point i of a copy to point i of the next, the last copy to the first. It commutes
        // with the rotation, which makes the group order m · copies.
        auto t = identity(g.n);
        for (int c = 0; c < copies; ++c)
            for (int i = 0; i < m; ++i) t[c * m + i] = ((c + 1) % copies) * m + i;
        g.generators.push_back(t);
    }
    return g;
}

std::vector<WheelGroup> wheelGroups(int n)
{
    std::vector<WheelGroup> out;
    for (int fixed = 0; fixed <= 3; ++fixed) {
        const int m = n - fixed;
        if (m < 5) continue;
        out.push_back(cyclicGroup(m, 1, false, fixed));
        for (int c : {2, 3})
            if (m % c == 0 && m / c >= 4) {
                out.push_back(cyclicGroup(m / c, c, false, fixed));
                out.push_back(cyclicGroup(m / c, c, true, fixed));
            }
        // index = m - 1 is left out: for prime m the translations alone are the cyclic group added
        // above, and fields of characteristic 2 are handled further down.
        if (isWheelFieldSize(m))
            for (int index = 1; index < m - 1; ++index)
                if ((m - 1) % index == 0) out.push_back(affineLineGroup(m, index, fixed));
        // The projective line has one point more than its field, so the field here has m - 1
        // elements. PGL is added for odd sizes, as it would repeat PSL for even ones.
        if (m >= 2 && isWheelFieldSize(m - 1)) {
            out.push_back(projectiveLineGroup(m - 1, false, fixed));
            if ((m - 1) % 2 == 1) out.push_back(projectiveLineGroup(m - 1, true, fixed));
        }
        if (isWheelFieldSize(m) && m % 2 == 0 && m > 4) {
            // Translations only of a field of characteristic 2 (an elementary abelian group).
            out.push_back(affineLineGroup(m, m - 1, fixed));
        }
    }
    // Larger groups tend to leave fewer orbits and come first; the stable sort keeps equal orders
    // in the sequence built above.
    std::stable_sort(out.begin(), out.end(), [](const WheelGroup& a, const WheelGroup& b) { return a.order > b.order; });
    return out;
}

std::vector<WheelGroup> smallWheelGroups(int n)
{
    std::vector<WheelGroup> out;
    for (int fixed = 0; fixed <= std::min(6, n - 5); ++fixed) {
        const int m = n - fixed;
        // Cycles have at least three points. For n = 12 without fixed points, three cycles of four
        // are skipped as already listed, while four cycles of three are kept.
        for (int copies = 1; copies <= m / 3; ++copies) {
            const int length = m / copies;
            if (m % copies != 0) continue;
            // The cycles wheelGroups() already holds.
            if (fixed <= 3 && (copies == 1 || (copies <= 3 && length >= 4))) continue;
            out.push_back(cyclicGroup(length, copies, false, fixed));
            if (copies > 1) out.push_back(cyclicGroup(length, copies, true, fixed));
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const WheelGroup& a, const WheelGroup& b) { return a.order > b.order; });
    return out;
}

// Joins a set with its image under the generators in a union-find over colex ranks. Generators
// suffice: an orbit is what repeated application of them can reach. Ranks and orbit numbers are
// held in 32 bits, so binomial(n, k) must fit there.
SubsetOrbits::SubsetOrbits(const WheelGroup& group, int k) : n_(group.n), k_(k)
{
    if (n_ > kMaxPoints || k < 1 || k > 8) throw std::invalid_argument("orbit parameters out of range");
    const std::uint64_t total = wheel::binomial(n_, k);
    std::vector<std::uint32_t> parent(total);
    std::iota(parent.begin(), parent.end(), 0u);
    auto find = [&](std::uint32_t a) {
        while (parent[a] != a) {
            parent[a] = parent[parent[a]];
            a = parent[a];
        }
        return a;
    };
    std::vector<MaskPermutation> gens;
    gens.reserve(group.generators.size());
    for (const auto& g : group.generators) gens.emplace_back(g);
    forEachSubset(allPoints(n_), k, [&](Mask s) {
        const std::uint32_t r = static_cast<std::uint32_t>(colexRank(s));
        for (const auto& g : gens) {
            const std::uint32_t a = find(r), b = find(static_cast<std::uint32_t>(colexRank(g(s))));
            if (a != b) parent[std::max(a, b)] = std::min(a, b);
        }
    });
    id_.assign(total, 0);
    std::vector<std::uint32_t> idOfRoot(total, ~0u);
    // A second pass is needed because roots are final only after the joins. Orbits are numbered as
    // they are met, and the first set met becomes the representative; ~0u marks a root without a
    // number.
    forEachSubset(allPoints(n_), k, [&](Mask s) {
        const std::uint32_t r = static_cast<std::uint32_t>(colexRank(s));
        const std::uint32_t root = find(r);
        if (idOfRoot[root] == ~0u) {
            idOfRoot[root] = static_cast<std::uint32_t>(rep_.size());
            rep_.push_back(s);
            size_.push_back(0);
        }
        id_[r] = idOfRoot[root];
        ++size_[id_[r]];
    });
}

std::vector<Mask> SubsetOrbits::members(const std::vector<std::uint32_t>& orbits) const
{
    std::vector<char> want(rep_.size(), 0);
    for (std::uint32_t o : orbits) want[o] = 1;
    std::vector<Mask> out;
    forEachSubset(allPoints(n_), k_, [&](Mask s) {
        if (want[id_[colexRank(s)]]) out.push_back(s);
    });
    return out;
}

// Builds the lists of served target orbits and their transpose, or gives up when they grow past
// maxEntries. The early returns leave before ok_ is set, so callers must test ok() before reading
// a list.
OrbitCoverProblem::OrbitCoverProblem(const WheelGroup& group, int k, int x, int y, std::uint64_t maxEntries)
    : n_(group.n), k_(k), x_(x), y_(y)
{
    if (y < 1 || y > x || y > k || x > n_) throw std::invalid_argument("orbit cover parameters out of range");
    blocks_ = std::make_unique<SubsetOrbits>(group, k);
    if (x != k) targets_ = std::make_unique<SubsetOrbits>(group, x);
    std::uint64_t perBlock = 0;
    // Counts the x-subsets that meet one ticket in at least y points. For n = 33, k = 6, x = 5, y
    // = 4 this is 15 · 27 + 6 = 411. The product with the number of orbits estimates the work
    // before it is done.
    for (int j = y; j <= std::min(x, k); ++j) perBlock += wheel::binomial(k, j) * wheel::binomial(n_ - k, x - j);
    if (perBlock * blocks_->count() > maxEntries * 4) return;  // even after merging repeats: too many
    const SubsetOrbits& t = targets();
    servesAt_.reserve(blocks_->count() + 1);
    servesAt_.push_back(0);
    std::vector<std::uint32_t> list;
    for (std::uint32_t b = 0; b < blocks_->count(); ++b) {
        // One representative stands for its orbit: the group carries its x-subsets to those of the
        // other members without changing their orbits.
        const Mask rep = blocks_->representative(b);
        list.clear();
        for (int j = y; j <= std::min(x, k); ++j)
            forEachSubset(rep, j, [&](Mask in) {
                forEachSubset(allPoints(n_) & ~rep, x - j, [&](Mask out) { list.push_back(t.orbitOf(in | out)); });
            });
        // Repeats are removed so that a target orbit appears once per ticket orbit; the solvers'
        // counts then mean the number of chosen orbits serving it.
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
        serves_.insert(serves_.end(), list.begin(), list.end());
        servesAt_.push_back(serves_.size());
        if (serves_.size() > maxEntries) {
            serves_.clear();
            servesAt_.clear();
            return;
        }
    }
    // The transpose.
    servedByAt_.assign(t.count() + 1, 0);
    for (std::uint32_t v : serves_) ++servedByAt_[v + 1];
    for (std::size_t i = 1; i < servedByAt_.size(); ++i) servedByAt_[i] += servedByAt_[i - 1];
    servedBy_.resize(serves_.size());
    std::vector<std::uint64_t> at(servedByAt_.begin(), servedByAt_.end() - 1);
    for (std::uint32_t b = 0; b < blocks_->count(); ++b)
        for (auto p = servesBegin(b); p != servesEnd(b); ++p) servedBy_[at[*p]++] = b;
    ok_ = true;
    // A target orbit without a server rules out a cover. OrbitState::complete() relies on this: it
    // reads the first server without testing for an empty list.
    for (std::uint32_t v = 0; v < t.count(); ++v) ok_ = ok_ && servedByAt_[v + 1] > servedByAt_[v];
}

std::uint64_t OrbitCoverProblem::weight(const std::vector<std::uint32_t>& chosen) const
{
    std::uint64_t w = 0;
    for (std::uint32_t o : chosen) w += blocks_->size(o);
    return w;
}

namespace {

class SplitMix {
public:
    explicit SplitMix(std::uint64_t seed) : s_(seed) {}
    std::uint64_t next()
    {
        std::uint64_t z = (s_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // Takes the high half of a 128-bit product, giving 0..n-1 without a division: next() = 2^63
    // and n = 10 give 5. For n = 0 the result is 0.
    std::size_t below(std::size_t n) { return static_cast<std::size_t>((static_cast<unsigned __int128>(next()) * n) >> 64); }

private:
    std::uint64_t s_;
};

// A cover under construction: chosen orbits and how often each target orbit is served.
class OrbitState {
public:
    OrbitState(const OrbitCoverProblem& p, std::uint64_t seed)
        : p_(p), rng_(seed), chosen_(p.blockCount(), 0), count_(p.targetCount(), 0), where_(p.targetCount())
    {
        for (std::uint32_t t = 0; t < count_.size(); ++t) {
            where_[t] = t;
            unserved_.push_back(t);
        }
    }

    // b must not be chosen already, or its counts and weight would be added twice. A newly served
    // target leaves unserved_ by swapping with the last entry, and where_ follows the entry that
    // moved.
    void add(std::uint32_t b)
    {
        chosen_[b] = 1;
        list_.push_back(b);
        weight_ += p_.blocks().size(b);
        for (auto q = p_.servesBegin(b); q != p_.servesEnd(b); ++q)
            if (count_[*q]++ == 0) {
                const std::uint32_t at = where_[*q], moved = unserved_.back();
                unserved_[at] = moved;
                where_[moved] = at;
                unserved_.pop_back();
            }
    }

    // Takes a position in list_, not an orbit number, and moves the last orbit into the gap, so
    // positions noted earlier may become stale.
    void remove(std::size_t listIndex)
    {
        const std::uint32_t b = list_[listIndex];
        list_[listIndex] = list_.back();
        list_.pop_back();
        chosen_[b] = 0;
        weight_ -= p_.blocks().size(b);
        for (auto q = p_.servesBegin(b); q != p_.servesEnd(b); ++q)
            if (--count_[*q] == 0) {
                where_[*q] = static_cast<std::uint32_t>(unserved_.size());
                unserved_.push_back(*q);
            }
    }

    // x-subsets a ticket orbit would newly serve.
    std::uint64_t gain(std::uint32_t b) const
    {
        std::uint64_t g = 0;
        for (auto q = p_.servesBegin(b); q != p_.servesEnd(b); ++q)
            if (count_[*q] == 0) g += p_.targets().size(*q);
        return g;
    }

    bool needed(std::uint32_t b) const
    {
        for (auto q = p_.servesBegin(b); q != p_.servesEnd(b); ++q)
            if (count_[*q] == 1) return true;
        return false;
    }

    // Global greedy: the best ratio of newly served x-subsets to tickets first (lazy heap).
    void greedy()
    {
        using Entry = std::pair<double, std::uint32_t>;
        // Orbits are only added here, so a ratio can fall but not rise, and a stored one is an
        // upper bound. A popped orbit is recomputed and taken if it still matches the next entry:
        // 5 falling to 3 is pushed back when the next is 4 but added when it is 2.
        std::priority_queue<Entry> heap;
        for (std::uint32_t b = 0; b < p_.blockCount(); ++b)
            if (!chosen_[b]) heap.emplace(ratio(b), b);
        while (!unserved_.empty() && !heap.empty()) {
            const auto [r, b] = heap.top();
            heap.pop();
            const double now = ratio(b);
            if (now <= 0) continue;
            if (now >= r - 1e-12 || heap.empty() || now >= heap.top().first) add(b);
            else heap.emplace(now, b);
        }
    }

    // Completion from random unserved orbits, each by the best of (a sample of) its servers.
    void complete()
    {
        // Each addition serves t at least, so the loop ends. No server of an unserved target is
        // chosen, so add() gets a new orbit.
        while (!unserved_.empty()) {
            const std::uint32_t t = unserved_[rng_.below(unserved_.size())];
            const auto* begin = p_.servedByBegin(t);
            const std::size_t m = static_cast<std::size_t>(p_.servedByEnd(t) - begin);
            const std::size_t samples = std::min<std::size_t>(m, kSamples);
            std::uint32_t best = begin[0];
            double bestRatio = -1;
            for (std::size_t i = 0; i < samples; ++i) {
                const std::uint32_t b = samples == m ? begin[i] : begin[rng_.below(m)];
                // The factor stays below 1.000001, enough to break ties at random without
                // reversing clear differences.
                const double r = ratio(b) * (1.0 + 1e-9 * static_cast<double>(rng_.below(1000)));
                if (r > bestRatio) {
                    bestRatio = r;
                    best = b;
                }
            }
            add(best);
        }
    }

    // Drops orbits nothing needs, largest first (random order among equals).
    void prune()
    {
        // Orbit numbers are copied before removing because remove() reorders list_. One pass is
        // enough: removals lower the counts, so an orbit found needed stays needed.
        std::vector<std::pair<std::uint64_t, std::uint64_t>> order;
        for (std::uint32_t b : list_) order.emplace_back(p_.blocks().size(b), rng_.next());
        std::vector<std::size_t> idx(list_.size());
        std::iota(idx.begin(), idx.end(), 0);
        std::sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) { return order[a] > order[b]; });
        std::vector<std::uint32_t> candidates;
        for (std::size_t i : idx) candidates.push_back(list_[i]);
        for (std::uint32_t b : candidates)
            if (!needed(b)) remove(static_cast<std::size_t>(std::find(list_.begin(), list_.end(), b) - list_.begin()));
    }

    void dropRandom(std::size_t count)
    {
        for (std::size_t i = 0; i < count && !list_.empty(); ++i) remove(rng_.below(list_.size()));
    }

    void reset(const std::vector<std::uint32_t>& orbits)
    {
        while (!list_.empty()) remove(list_.size() - 1);
        for (std::uint32_t b : orbits) add(b);
    }

    std::uint64_t weight() const { return weight_; }
    bool complete_() const { return unserved_.empty(); }
    std::vector<std::uint32_t> chosen() const
    {
        auto c = list_;
        std::sort(c.begin(), c.end());
        return c;
    }
    SplitMix& rng() { return rng_; }
    std::size_t chosenCount() const { return list_.size(); }

private:
    static constexpr std::size_t kSamples = 64;
    double ratio(std::uint32_t b) const
    {
        return static_cast<double>(gain(b)) / static_cast<double>(p_.blocks().size(b));
    }
    const OrbitCoverProblem& p_;
    SplitMix rng_;
    std::vector<char> chosen_;
    std::vector<std::uint32_t> count_, where_, unserved_, list_;
    std::uint64_t weight_ = 0;
};

}  // namespace

// Aims at few tickets rather than few orbits, as orbits differ in size. A start must list distinct
// orbits; complete() fills what it misses. Covers are recorded after complete() and prune(), so
// cancelling still returns a full cover.
OrbitCoverSolution solveOrbitCover(const OrbitCoverProblem& problem, std::uint64_t seed, std::uint64_t rounds,
                                   const std::atomic<bool>* cancel, const std::vector<std::uint32_t>* start)
{
    OrbitCoverSolution best;
    if (!problem.ok()) return best;
    OrbitState state(problem, seed);
    if (start) {
        for (std::uint32_t b : *start) state.add(b);
        state.complete();
    } else {
        state.greedy();
    }
    state.prune();
    best.orbits = state.chosen();
    best.tickets = state.weight();
    std::uint64_t maxBlock = 1;
    for (std::uint32_t b = 0; b < problem.blockCount(); ++b) maxBlock = std::max(maxBlock, problem.blocks().size(b));
    for (std::uint64_t round = 0; round < rounds; ++round) {
        if (cancel && cancel->load(std::memory_order_relaxed)) break;
        const std::size_t drop = 1 + state.rng().below(std::max<std::size_t>(1, std::min<std::size_t>(4, state.chosenCount() / 8 + 1)));
        state.dropRandom(drop);
        state.complete();
        state.prune();
        if (state.weight() < best.tickets) {
            best.orbits = state.chosen();
            best.tickets = state.weight();
        } else if (state.weight() > best.tickets + 2 * maxBlock) {
            // Moderately worse covers are kept as the next starting point; beyond two of the
            // largest orbits above the best, the walk goes back to it.
            state.reset(best.orbits);
        }
    }
    return best;
}

namespace {

// Row-weighting local search over the orbit cover (after Gao, Weise and Li 2015): the chosen
// orbits always number one fewer than in the best cover found; a step drops the chosen orbit whose
// loss is least, then serves a random unserved target orbit with the orbit whose gain is most, and
// the target orbits still unserved weigh one more. Gains and losses count the weights, so the
// target orbits that keep resisting are served first. Configuration checking (an orbit may come
// back only after one of its target orbits changed) and a one-step tabu keep it from cycling.
class WeightingSearch {
public:
    WeightingSearch(const OrbitCoverProblem& p, std::uint64_t seed)
        : p_(p), rng_(seed)
    {
        // (Sized here rather than in the initialiser list, where the MinGW build of GCC 12 warns
        // falsely of freeing a pointer that is not the allocation's in the unwinding path.)
        in_.assign(p.blockCount(), 0);
        score_.assign(p.blockCount(), 0);
        stamp_.assign(p.blockCount(), 0);
        free_.assign(p.blockCount(), 1);
        weight_.assign(p.targetCount(), 1);
        count_.assign(p.targetCount(), 0);
        where_.assign(p.targetCount(), 0);
        for (std::uint32_t t = 0; t < count_.size(); ++t) {
            where_[t] = t;
            unserved_.push_back(t);
            for (auto q = p_.servedByBegin(t); q != p_.servedByEnd(t); ++q) ++score_[*q];
        }
    }

    // Expects a freshly built search and a full cover to start from. The best cover begins as
    // `start` and is replaced by smaller ones, so the result holds no more tickets than it.
    OrbitCoverSolution run(const OrbitCoverSolution& start, std::uint64_t work, const std::atomic<bool>* cancel)
    {
        OrbitCoverSolution best = start;
        for (std::uint32_t b : start.orbits) add(b);
        std::uint32_t lastAdded = ~0u;
        work_ = 0;
        for (std::uint64_t step = 0; work_ < work; ++step) {
            if (cancel && (step & 1023) == 0 && cancel->load(std::memory_order_relaxed)) break;
            // Repeats because removing an orbit with no loss leaves the cover complete, and
            // perhaps smaller than the last one recorded.
            while (unserved_.empty()) {
                if (tickets_ < best.tickets) {
                    best.orbits = chosen();
                    best.tickets = tickets_;
                }
                if (chosen_.empty()) return best;
                remove(leastLoss(~0u));
            }
            if (chosen_.size() > 1) remove(leastLoss(lastAdded));
            const std::uint32_t t = unserved_[rng_.below(unserved_.size())];
            std::uint32_t pick = ~0u;
            for (auto q = p_.servedByBegin(t); q != p_.servedByEnd(t); ++q) {
                const std::uint32_t b = *q;
                // The first server is accepted even when it is not free, so there is a pick in
                // each step; a free one then replaces it, and among free ones the higher score
                // wins, then the older stamp.
                if (!free_[b] && pick != ~0u) continue;
                if (pick == ~0u || (free_[b] && !free_[pick]) || score_[b] > score_[pick]
                    || (score_[b] == score_[pick] && stamp_[b] < stamp_[pick]))
                    pick = b;
            }
            add(pick);
            lastAdded = pick;
            stamp_[pick] = ++clock_;
            // Servers of an unserved target are not chosen, so raising its weight by one raises
            // their possible gain by one. Scores stay exact without recomputation.
            for (std::uint32_t u : unserved_) {
                ++weight_[u];
                for (auto q = p_.servedByBegin(u); q != p_.servedByEnd(u); ++q) ++score_[*q];
                work_ += p_.servedByEnd(u) - p_.servedByBegin(u);
            }
        }
        return best;
    }

private:
    std::vector<std::uint32_t> chosen() const
    {
        std::vector<std::uint32_t> out(chosen_.begin(), chosen_.end());
        std::sort(out.begin(), out.end());
        return out;
    }

    // The chosen orbit (other than `keep`) whose removal leaves the least weight unserved; the
    // oldest on a tie.
    std::size_t leastLoss(std::uint32_t keep) const
    {
        std::size_t at = 0;
        bool found = false;
        for (std::size_t i = 0; i < chosen_.size(); ++i) {
            const std::uint32_t b = chosen_[i];
            if (b == keep && chosen_.size() > 1) continue;
            // Scores of chosen orbits are zero or negative, so the highest score means the least
            // loss.
            if (!found || score_[b] > score_[chosen_[at]] || (score_[b] == score_[chosen_[at]] && stamp_[b] < stamp_[chosen_[at]])) {
                at = i;
                found = true;
            }
        }
        return at;
    }

    // The one chosen orbit serving t (when exactly one does).
    std::uint32_t soleServer(std::uint32_t t)
    {
        // Depends on in_, so callers must have the orbit being added or removed marked as not
        // chosen.
        work_ += p_.servedByEnd(t) - p_.servedByBegin(t);
        for (auto q = p_.servedByBegin(t); q != p_.servedByEnd(t); ++q)
            if (in_[*q]) return *q;
        return ~0u;
    }

    void touched(std::uint32_t t)
    {
        for (auto q = p_.servedByBegin(t); q != p_.servedByEnd(t); ++q) free_[*q] = 1;
        work_ += p_.servedByEnd(t) - p_.servedByBegin(t);
    }

    // Rebuilds the score of b from zero, since its meaning switches from gain to loss. A target of
    // weight 3 served for the first time takes 3 from its other servers and from b; when a second
    // orbit joins, the first gets 3 back because it is no longer the sole server.
    void add(std::uint32_t b)
    {
        chosen_.push_back(b);
        tickets_ += p_.blocks().size(b);
        score_[b] = 0;
        for (auto q = p_.servesBegin(b); q != p_.servesEnd(b); ++q) {
            const std::uint32_t t = *q;
            const std::int64_t w = weight_[t];
            if (count_[t] == 0) {
                for (auto r = p_.servedByBegin(t); r != p_.servedByEnd(t); ++r)
                    if (*r != b) score_[*r] -= w;
                score_[b] -= w;
                const std::uint32_t at = where_[t], moved = unserved_.back();
                unserved_[at] = moved;
                where_[moved] = at;
                unserved_.pop_back();
                touched(t);
            } else if (count_[t] == 1) {
                score_[soleServer(t)] += w;
            }
            ++count_[t];
        }
        in_[b] = 1;  // after the loop: soleServer() looks for the other orbit
    }

    // Mirrors add(). For a target left unserved, the loop over its servers includes b, so b ends
    // with exactly the weight it would gain by coming back.
    void remove(std::size_t index)
    {
        const std::uint32_t b = chosen_[index];
        chosen_[index] = chosen_.back();
        chosen_.pop_back();
        // Cleared before the loop so that soleServer() finds the remaining orbit, not b.
        in_[b] = 0;
        tickets_ -= p_.blocks().size(b);
        score_[b] = 0;
        for (auto q = p_.servesBegin(b); q != p_.servesEnd(b); ++q) {
            const std::uint32_t t = *q;
            const std::int64_t w = weight_[t];
            --count_[t];
            if (count_[t] == 0) {
                for (auto r = p_.servedByBegin(t); r != p_.servedByEnd(t); ++r) score_[*r] += w;
                where_[t] = static_cast<std::uint32_t>(unserved_.size());
                unserved_.push_back(t);
                touched(t);
            } else if (count_[t] == 1) {
                score_[soleServer(t)] -= w;
            }
        }
        // Must follow the loop, because touched() marks b free along with the other servers.
        free_[b] = 0;  // back only after one of its target orbits changed
        stamp_[b] = ++clock_;
    }

    const OrbitCoverProblem& p_;
    SplitMix rng_;
    std::vector<char> in_;
    std::vector<std::int64_t> score_;   // not chosen: weight it would serve; chosen: minus weight only it serves
    std::vector<std::uint64_t> stamp_;  // step of the last change
    std::vector<char> free_;            // configuration checking: may be added
    std::vector<std::int64_t> weight_;
    std::vector<std::uint32_t> count_, where_, unserved_, chosen_;
    std::uint64_t tickets_ = 0, clock_ = 0;
    std::uint64_t work_ = 0;  // list entries visited
};

}  // namespace

OrbitCoverSolution improveOrbitCover(const OrbitCoverProblem& problem, const OrbitCoverSolution& start,
                                     std::uint64_t seed, std::uint64_t work, const std::atomic<bool>* cancel)
{
    // Without a usable problem or a start there is nothing to improve, so the start comes back
    // unchanged.
    if (!problem.ok() || start.orbits.empty()) return start;
    WeightingSearch search(problem, seed);
    return search.run(start, work, cancel);
}

// Finds block orbits in which an x-subset lies in exactly one ticket. No result means that x
// differs from y, that the problem is not ok, or that the search ran out, which proves that no
// union of orbits of this group works.
std::optional<std::vector<std::uint32_t>> exactOrbitDesign(const OrbitCoverProblem& problem)
{
    if (!problem.ok() || problem.x() != problem.y()) return std::nullopt;
    const SubsetOrbits& blocks = problem.blocks();
    const SubsetOrbits& targets = problem.targets();
    const int t = problem.x();
    // How many tickets of orbit b hold a given x-subset of orbit v: |b| * (x-subsets of the
    // representative in v) / |v|.
    std::vector<std::vector<std::pair<std::uint32_t, std::uint64_t>>> mult(blocks.count());
    std::vector<char> usable(blocks.count(), 1);
    for (std::uint32_t b = 0; b < blocks.count(); ++b) {
        std::vector<std::uint32_t> in;
        forEachSubset(blocks.representative(b), t, [&](Mask s) { in.push_back(targets.orbitOf(s)); });
        std::sort(in.begin(), in.end());
        // Equal orbit numbers are adjacent after sorting, so j - i counts the subsets in one
        // target orbit. If 110 tickets have two subsets each in an orbit of 220, its members are
        // held 110 · 2 / 220 = 1 time; a result of 2 makes the block orbit unusable.
        for (std::size_t i = 0; i < in.size();) {
            std::size_t j = i;
            while (j < in.size() && in[j] == in[i]) ++j;
            const std::uint64_t num = blocks.size(b) * (j - i);
            if (num % targets.size(in[i]) != 0 || num / targets.size(in[i]) != 1) usable[b] = 0;
            mult[b].emplace_back(in[i], num / std::max<std::uint64_t>(1, targets.size(in[i])));
            i = j;
        }
    }
    std::vector<std::uint64_t> have(targets.count(), 0);
    std::vector<std::uint32_t> chosen;
    std::vector<char> taken(blocks.count(), 0);
    // Depth first: serve the unserved target orbit with the fewest fitting block orbits.
    std::function<bool()> search = [&]() -> bool {
        // Choosing the target with the fewest options keeps the tree narrow, and a count of 0 ends
        // the branch at once. bestTarget stays -1 when nothing is unserved, which means success.
        std::int64_t bestTarget = -1;
        std::size_t fewest = ~std::size_t{0};
        for (std::uint32_t v = 0; v < targets.count(); ++v) {
            if (have[v]) continue;
            std::size_t options = 0;
            for (auto q = problem.servedByBegin(v); q != problem.servedByEnd(v); ++q) {
                const std::uint32_t b = *q;
                if (!usable[b] || taken[b]) continue;
                // An orbit fits when none of its targets is served yet; one overlap would put an
                // x-subset in two tickets.
                bool fits = true;
                for (const auto& [w, m] : mult[b]) fits = fits && have[w] == 0;
                options += fits;
            }
            if (options < fewest) {
                fewest = options;
                bestTarget = v;
            }
            if (options == 0) return false;
        }
        if (bestTarget < 0) return true;
        // A design must serve this target by one of these orbits, so trying them is exhaustive and
        // other targets need no branching here.
        for (auto q = problem.servedByBegin(static_cast<std::uint32_t>(bestTarget));
             q != problem.servedByEnd(static_cast<std::uint32_t>(bestTarget)); ++q) {
            const std::uint32_t b = *q;
            if (!usable[b] || taken[b]) continue;
            bool fits = true;
            for (const auto& [w, m] : mult[b]) fits = fits && have[w] == 0;
            if (!fits) continue;
            taken[b] = 1;
            chosen.push_back(b);
            for (const auto& [w, m] : mult[b]) have[w] += m;
            if (search()) return true;
            for (const auto& [w, m] : mult[b]) have[w] -= m;
            chosen.pop_back();
            taken[b] = 0;
        }
        return false;
    };
    if (!search()) return std::nullopt;
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

}  // namespace xylp
