#include "reduction/wheel_builder.h"

#include "reduction/wheel_subsets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace xylp {

using namespace wheel;

namespace {

constexpr Mask pointBit(int p) { return Mask{1} << p; }

// xoshiro256** seeded through splitmix64: fast, and the same sequence on every platform.
class Rng {
public:
    explicit Rng(std::uint64_t seed)
    {
        for (auto& s : s_) {
            seed += 0x9e3779b97f4a7c15ULL;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
            s = z ^ (z >> 31);
        }
    }
    std::uint64_t next()
    {
        const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }
    // Uniform in 0..n-1 (n >= 1).
    std::size_t below(std::size_t n)
    {
        return static_cast<std::size_t>((static_cast<unsigned __int128>(next()) * n) >> 64);
    }
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

private:
    static std::uint64_t rotl(std::uint64_t v, int k) { return (v << k) | (v >> (64 - k)); }
    std::uint64_t s_[4]{};
};

// Colex rank by table look-up for sets of at most 6 numbers below 34: the numbers 0..16 give a
// part that depends on them alone, the numbers 17..33 one that depends on them and on how many
// smaller numbers come first.
class FastRank {
public:
    static constexpr int kSplit = 17;
    static constexpr int kMaxSize = 6;
    FastRank() : low_(std::size_t{1} << kSplit), high_((kMaxSize + 1) << kSplit)
    {
        for (Mask m = 0; m < (Mask{1} << kSplit); ++m) {
            low_[m] = static_cast<std::uint32_t>(colexRank(m)) | static_cast<std::uint32_t>(bitCount(m)) << 24;
            for (int k = 0; k <= kMaxSize; ++k) {
                std::uint64_t r = 0;
                int i = k + 1;
                for (Mask h = m; h; h &= h - 1, ++i) r += wheel::binomial(kSplit + std::countr_zero(h), i);
                high_[(static_cast<std::size_t>(k) << kSplit) | m] = static_cast<std::uint32_t>(r);
            }
        }
    }
    std::uint32_t operator()(Mask set) const
    {
        const std::uint32_t low = low_[set & ((Mask{1} << kSplit) - 1)];
        return (low & 0xffffff) + high_[(static_cast<std::size_t>(low >> 24) << kSplit) | (set >> kSplit)];
    }

private:
    std::vector<std::uint32_t> low_, high_;
};

const FastRank& fastRank()
{
    static const FastRank table;
    return table;
}

// The k-th (0-based) element of the set.
int nthElement(Mask set, int k)
{
    while (k-- > 0) set &= set - 1;
    return std::countr_zero(set);
}

Mask randomSubset(Mask from, int k, Rng& rng)
{
    Mask chosen = 0;
    for (int i = 0; i < k; ++i) {
        const int e = nthElement(from, static_cast<int>(rng.below(bitCount(from))));
        chosen |= pointBit(e);
        from &= ~pointBit(e);
    }
    return chosen;
}

Mask colexUnrank(std::uint64_t r, int k, int n)
{
    Mask m = 0;
    int e = n - 1;
    for (int i = k; i >= 1; --i) {
        while (wheel::binomial(e, i) > r) --e;
        m |= pointBit(e);
        r -= wheel::binomial(e, i);
        --e;
    }
    return m;
}

WheelTicket toTicket(Mask block)
{
    WheelTicket t{};
    for (int j = 0; j < 6; ++j, block &= block - 1) t[j] = std::countr_zero(block) + 1;
    return t;
}

Mask toMask(const WheelTicket& t)
{
    Mask m = 0;
    for (int v : t) m |= pointBit(v - 1);
    return m;
}

std::vector<WheelTicket> builtTickets(std::vector<Mask> blocks)
{
    std::sort(blocks.begin(), blocks.end(), [](Mask a, Mask b) { return toTicket(a) < toTicket(b); });
    std::vector<WheelTicket> out;
    out.reserve(blocks.size());
    for (Mask b : blocks) out.push_back(toTicket(b));
    return out;
}

// A table under construction: the tickets, how many tickets serve each x-subset, the x-subsets no
// ticket serves, and for each (y-1)-subset the tickets holding it (the tickets one move away from
// serving an x-subset that holds it).
class CoverState {
public:
    CoverState(int n, int x, int y, std::uint64_t seed)
        : n_(n), x_(x), y_(y), all_(allPoints(n)), rng_(seed),
          count_(wheel::binomial(n, x), 0), where_(wheel::binomial(n, x)), holders_(wheel::binomial(n, y - 1))
    {
        uncovered_.reserve(count_.size());
        for (std::uint32_t r = 0; r < count_.size(); ++r) {
            where_[r] = r;
            uncovered_.push_back(r);
        }
        swapCost_ = 2 * wheel::binomial(5, y - 1) * wheel::binomial(n - 7, x - y);
    }

    std::size_t size() const { return blocks_.size(); }
    std::size_t uncovered() const { return uncovered_.size(); }
    const std::vector<Mask>& blocks() const { return blocks_; }
    std::uint64_t effort() const { return effort_; }
    Rng& rng() { return rng_; }

    void add(Mask b)
    {
        forEachServed(b, [&](std::uint64_t r) { increment(r); });
        const std::uint32_t id = static_cast<std::uint32_t>(blocks_.size());
        blocks_.push_back(b);
        forEachSubset(b, y_ - 1, [&](Mask s) { holders_[colexRank(s)].push_back(id); });
    }

    void removeAt(std::size_t i)
    {
        const Mask b = blocks_[i];
        forEachServed(b, [&](std::uint64_t r) { decrement(r); });
        forEachSubset(b, y_ - 1, [&](Mask s) { eraseHolder(colexRank(s), i); });
        const std::size_t last = blocks_.size() - 1;
        if (i != last) {
            forEachSubset(blocks_[last], y_ - 1, [&](Mask s) {
                for (auto& h : holders_[colexRank(s)])
                    if (h == last) h = static_cast<std::uint32_t>(i);
            });
            blocks_[i] = blocks_[last];
        }
        blocks_.pop_back();
    }

    // x-subsets that only this ticket serves.
    std::uint64_t uniqueCount(Mask b)
    {
        std::uint64_t u = 0;
        forEachServed(b, [&](std::uint64_t r) { u += count_[r] == 1; });
        return u;
    }

    // x-subsets that this ticket would newly serve.
    std::uint64_t gain(Mask b)
    {
        std::uint64_t g = 0;
        forEachServed(b, [&](std::uint64_t r) { g += count_[r] == 0; });
        return g;
    }

    // Greedy completion: serve a random unserved x-subset with the best of its candidate tickets.
    // Greedy completion. When every ticket can be weighed, the ticket serving the most unserved
    // x-subsets is taken each time (gains only fall, so a stale gain at the top of the heap is
    // re-counted and pushed back until the top is current); otherwise completeSampled().
    void complete()
    {
        std::uint64_t served = 0;
        for (int j = y_; j <= std::min(x_, 6); ++j) served += wheel::binomial(6, j) * wheel::binomial(n_ - 6, x_ - j);
        if (wheel::binomial(n_, 6) * served > kGreedyWork) {
            completeSampled();
            return;
        }
        // Heap entries: gain in the high bits, a random tie-breaker, the ticket's index in the low.
        std::vector<Mask> tickets;
        tickets.reserve(wheel::binomial(n_, 6));
        forEachSubset(all_, 6, [&](Mask b) { tickets.push_back(b); });
        std::vector<std::uint64_t> heap;
        heap.reserve(tickets.size());
        auto entry = [&](std::uint64_t g, std::size_t i) { return g << 40 | (rng_.next() & 0xff) << 32 | i; };
        for (std::size_t i = 0; i < tickets.size(); ++i) heap.push_back(entry(gain(tickets[i]), i));
        std::make_heap(heap.begin(), heap.end());
        while (!uncovered_.empty() && !heap.empty()) {
            std::pop_heap(heap.begin(), heap.end());
            const std::size_t i = heap.back() & 0xffffffff;
            const std::uint64_t old = heap.back() >> 40;
            const std::uint64_t g = gain(tickets[i]);
            heap.pop_back();
            if (g == 0) continue;
            if (g == old || heap.empty() || g >= (heap.front() >> 40)) {
                add(tickets[i]);
            } else {
                heap.push_back(entry(g, i));
                std::push_heap(heap.begin(), heap.end());
            }
        }
        completeSampled();
    }

    // Greedy completion by sampling: a random unserved x-subset is served by the best of its
    // candidate tickets (all of them when few).
    void completeSampled()
    {
        const Mask none = 0;
        std::uint64_t candidates = 0;
        for (int j = y_; j <= std::min(x_, 6); ++j) candidates += wheel::binomial(x_, j) * wheel::binomial(n_ - x_, 6 - j);
        while (!uncovered_.empty()) {
            const Mask s = colexUnrank(uncovered_[rng_.below(uncovered_.size())], x_, n_);
            Mask best = none;
            std::uint64_t bestGain = 0;
            auto consider = [&](Mask c) {
                const std::uint64_t g = gain(c);
                if (best == none || g > bestGain) {
                    best = c;
                    bestGain = g;
                }
            };
            if (candidates <= kAllCandidates) {
                for (int j = y_; j <= std::min(x_, 6); ++j)
                    forEachSubset(s, j, [&](Mask in) {
                        forEachSubset(all_ & ~s, 6 - j, [&](Mask out) { consider(in | out); });
                    });
            } else {
                for (int k = 0; k < kSampledCandidates; ++k) {
                    const Mask in = randomSubset(s, y_, rng_);
                    consider(in | randomSubset(all_ & ~in, 6 - y_, rng_));
                }
            }
            add(best);
        }
    }

    // Drops tickets that serve no x-subset alone, weakest first.
    void prune()
    {
        std::vector<std::pair<std::uint64_t, Mask>> order;
        for (Mask b : blocks_) order.emplace_back(uniqueCount(b), b);
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [u, b] : order) {
            if (uniqueCount(b) != 0) continue;
            removeAt(static_cast<std::size_t>(std::find(blocks_.begin(), blocks_.end(), b) - blocks_.begin()));
        }
    }

    // Removes the ticket serving the fewest x-subsets alone among a sample, and starts a new
    // cooling round for the repair.
    void removeWeakest()
    {
        const std::size_t samples = std::min<std::size_t>(blocks_.size(), kRemovalSample);
        std::size_t weakest = 0;
        std::uint64_t least = ~std::uint64_t{0};
        for (std::size_t k = 0; k < samples; ++k) {
            const std::size_t i = samples == blocks_.size() ? k : rng_.below(blocks_.size());
            const std::uint64_t u = uniqueCount(blocks_[i]);
            if (u < least) {
                least = u;
                weakest = i;
            }
        }
        removeAt(weakest);
        cooling_ = 1.0;
    }

    // One annealing step: take a random unserved x-subset S, a random ticket holding y-1 of its
    // numbers (any ticket when none does), and trade one of the ticket's other numbers for one of
    // S, so the ticket then serves S. Taken when it leaves no more x-subsets unserved, otherwise
    // with the probability exp(-worsening / temperature). The temperature is a share of the mean
    // worsening seen so far (so it suits small and large tables alike) that cools over each round
    // and starts again when cold.
    void step()
    {
        cooling_ *= kCoolingPerStep;
        if (cooling_ < kColdest) cooling_ = 1.0;
        const Mask s = colexUnrank(uncovered_[rng_.below(uncovered_.size())], x_, n_);
        const auto& list = holders_[rank_(randomSubset(s, y_ - 1, rng_))];
        const std::size_t id = list.empty() ? rng_.below(blocks_.size()) : list[rng_.below(list.size())];
        const Mask b = blocks_[id];
        const int p = nthElement(b & ~s, static_cast<int>(rng_.below(bitCount(b & ~s))));
        const int q = nthElement(s & ~b, static_cast<int>(rng_.below(bitCount(s & ~b))));
        const std::int64_t d = swapDelta(b, p, q);
        bool take = d <= 0;
        if (!take) {
            worseSum_ += static_cast<double>(d);
            ++worseCount_;
            const double temperature = kHeat * cooling_ * worseSum_ / static_cast<double>(worseCount_);
            take = rng_.unit() < std::exp(-static_cast<double>(d) / temperature);
        }
        if (take) applySwap(id, p, q);
    }

    // One tabu step: take a random unserved x-subset S and weigh every move that makes a ticket
    // serve it (a ticket holding y-1 numbers of S trades one other number for one of S), each by
    // its exact change in unserved x-subsets from the counters. The best move is taken unless it
    // puts a number back into a ticket it recently left (tabu), except when it leaves fewer
    // unserved than ever since the last removal.
    void stepTabu()
    {
        ++iteration_;
        if (tabu_.size() < blocks_.size() * static_cast<std::size_t>(n_)) tabu_.resize(blocks_.size() * n_ + 64 * n_, 0);
        const Mask s = colexUnrank(uncovered_[rng_.below(uncovered_.size())], x_, n_);
        std::int64_t bestDelta = std::numeric_limits<std::int64_t>::max();
        std::size_t bestId = 0;
        int bestP = -1, bestQ = -1, ties = 0;
        forEachSubset(s, y_ - 1, [&](Mask a) {
            for (std::uint32_t id : holders_[rank_(a)]) {
                const Mask b = blocks_[id];
                if (bitCount(b & s) != y_ - 1) continue;
                for (Mask ps = b & ~s; ps; ps &= ps - 1)
                    for (Mask qs = s & ~b; qs; qs &= qs - 1) {
                        const int p = std::countr_zero(ps), q = std::countr_zero(qs);
                        const std::int64_t d = swapDelta(b, p, q);
                        const bool tabu = tabu_[id * n_ + q] > iteration_;
                        const bool aspire = static_cast<std::int64_t>(uncovered_.size()) + d < static_cast<std::int64_t>(fewest_);
                        if (tabu && !aspire) continue;
                        if (d < bestDelta || (d == bestDelta && rng_.below(++ties) == 0)) {
                            if (d < bestDelta) ties = 1;
                            bestDelta = d;
                            bestId = id;
                            bestP = p;
                            bestQ = q;
                        }
                    }
            }
        });
        if (bestP < 0) {
            // Every move is tabu (or no ticket is one number away): a random move.
            step();
            return;
        }
        applySwap(bestId, bestP, bestQ);
        tabu_[bestId * n_ + bestP] = iteration_ + kTabuBase + rng_.below(kTabuSpread);
        fewest_ = std::min(fewest_, uncovered_.size());
    }

    // Starts counting the fewest unserved afresh (after a ticket was removed).
    void resetTabu()
    {
        fewest_ = uncovered_.size();
        std::fill(tabu_.begin(), tabu_.end(), 0);
    }

private:
    static constexpr std::uint64_t kTabuBase = 10;
    static constexpr std::uint64_t kTabuSpread = 10;
    std::vector<std::uint64_t> tabu_;  // per ticket and number: iteration until which it may not return
    std::uint64_t iteration_ = 0;
    std::size_t fewest_ = ~std::size_t{0};

    static constexpr std::uint64_t kAllCandidates = 512;
    static constexpr std::uint64_t kGreedyWork = 1'500'000'000;
    static constexpr int kSampledCandidates = 96;
    static constexpr std::size_t kRemovalSample = 48;
    static constexpr double kCoolingPerStep = 0.999999;
    static constexpr double kColdest = 0.05;
    static constexpr double kHeat = 0.3;

    template <typename F>
    void forEachServed(Mask b, F&& f)
    {
        const Mask out = all_ & ~b;
        for (int j = y_; j <= std::min(x_, 6); ++j)
            forEachSubset(b, j, [&](Mask in) {
                forEachSubset(out, x_ - j, [&](Mask o) {
                    ++effort_;
                    f(rank_(in | o));
                });
            });
    }

    // Change in the number of unserved x-subsets if ticket b swapped number p for q: the x-subsets
    // holding p but not q that b serves with exactly y numbers are lost when b was their only
    // server; those holding q but not p and y-1 other numbers of b are gained when unserved.
    std::int64_t swapDelta(Mask b, int p, int q)
    {
        std::int64_t d = 0;
        forEachSubset(b & ~pointBit(p), y_ - 1, [&](Mask a) {
            forEachSubset(all_ & ~b & ~pointBit(q), x_ - y_, [&](Mask o) {
                d += count_[rank_(a | o | pointBit(p))] == 1;
                d -= count_[rank_(a | o | pointBit(q))] == 0;
            });
        });
        effort_ += swapCost_;
        return d;
    }

    void applySwap(std::size_t i, int p, int q)
    {
        const Mask b = blocks_[i];
        forEachSubset(b & ~pointBit(p), y_ - 1, [&](Mask a) {
            forEachSubset(all_ & ~b & ~pointBit(q), x_ - y_, [&](Mask o) {
                decrement(rank_(a | o | pointBit(p)));
                increment(rank_(a | o | pointBit(q)));
            });
        });
        const std::uint32_t id = static_cast<std::uint32_t>(i);
        forEachSubset(b & ~pointBit(p), y_ - 2, [&](Mask a) {
            eraseHolder(colexRank(a | pointBit(p)), i);
            holders_[colexRank(a | pointBit(q))].push_back(id);
        });
        blocks_[i] = (b & ~pointBit(p)) | pointBit(q);
        effort_ += swapCost_;
    }

    void increment(std::uint64_t r)
    {
        if (count_[r]++ == 0) {
            const std::uint32_t at = where_[r];
            const std::uint32_t moved = uncovered_.back();
            uncovered_[at] = moved;
            where_[moved] = at;
            uncovered_.pop_back();
        }
    }

    void decrement(std::uint64_t r)
    {
        if (--count_[r] == 0) {
            where_[r] = static_cast<std::uint32_t>(uncovered_.size());
            uncovered_.push_back(static_cast<std::uint32_t>(r));
        }
    }

    void eraseHolder(std::uint64_t subset, std::size_t id)
    {
        auto& list = holders_[subset];
        const auto it = std::find(list.begin(), list.end(), static_cast<std::uint32_t>(id));
        *it = list.back();
        list.pop_back();
    }

    const FastRank& rank_ = fastRank();
    int n_, x_, y_;
    Mask all_;
    Rng rng_;
    std::vector<std::uint32_t> count_;     // per x-subset (colex rank): tickets serving it
    std::vector<std::uint32_t> where_;     // position in uncovered_ while unserved
    std::vector<std::uint32_t> uncovered_;
    std::vector<std::vector<std::uint32_t>> holders_;
    std::vector<Mask> blocks_;
    std::uint64_t effort_ = 0;
    std::uint64_t swapCost_ = 0;
    double cooling_ = 1.0;
    double worseSum_ = 0;
    std::uint64_t worseCount_ = 0;
};

constexpr std::size_t kRestartLimit = 1500;

void checkParameters(int n, int x, int y)
{
    if (n < 6 || n > 2 * FastRank::kSplit || y < 2 || y > 5 || x < y || x > 6 || x > n)
        throw std::invalid_argument("wheel parameters out of range");
}

}  // namespace

std::uint64_t wheelLowerBound(int n, int x, int y)
{
    if (n <= 6 + x - y) return 1;
    if (x == y) {
        // Schönheim: L(v, k, t) = ceil(v / k * L(v - 1, k - 1, t - 1)), L(., ., 0) = 1.
        std::uint64_t b = 1;
        for (int i = x - 1; i >= 0; --i) {
            const std::uint64_t v = n - i, k = 6 - i;
            b = (v * b + k - 1) / k;
        }
        return b;
    }
    std::uint64_t served = 0;
    for (int j = y; j <= std::min(x, 6); ++j) served += wheel::binomial(6, j) * wheel::binomial(n - 6, x - j);
    return std::max<std::uint64_t>(1, (wheel::binomial(n, x) + served - 1) / served);
}

namespace {

// Shrinks the table of `state` while the effort lasts: each time it is complete and smaller than
// `best`, it becomes the best, loses its weakest ticket and is repaired by annealing steps.
// Returns the effort spent.
std::uint64_t descend(CoverState& state, std::uint64_t effort, std::uint64_t bound,
                      const WheelBuildOptions& options, std::vector<Mask>& best)
{
    const std::uint64_t begin = state.effort();
    std::uint64_t lastImprovement = 0;
    std::uint64_t steps = 0;
    while (best.size() > bound) {
        const std::uint64_t spent = state.effort() - begin;
        if (spent >= effort) break;
        if (spent - lastImprovement > std::max(options.stallEffort, lastImprovement)) break;
        if (options.cancel && ++steps % 1024 == 0 && options.cancel->load(std::memory_order_relaxed)) break;
        if (state.uncovered() == 0) {
            if (state.size() < best.size()) {
                best = state.blocks();
                lastImprovement = spent;
            }
            state.removeWeakest();
            if (options.tabu) state.resetTabu();
            continue;
        }
        if (options.tabu) state.stepTabu();
        else state.step();
    }
    return state.effort() - begin;
}

}  // namespace

WheelBuildResult buildWheel(int n, int x, int y, const WheelBuildOptions& options)
{
    checkParameters(n, x, y);
    const std::uint64_t bound = wheelLowerBound(n, x, y);
    WheelBuildResult result;
    std::vector<Mask> best;
    {
        CoverState state(n, x, y, options.seed);
        for (const WheelTicket& t : options.start) state.add(toMask(t));
        state.complete();
        state.prune();
        best = state.blocks();
        result.startSize = best.size();
        const bool restart = best.size() <= kRestartLimit;
        result.effortUsed = descend(state, restart ? options.effort / 5 * 3 : options.effort, bound, options, best);
    }
    // Small tables: a second search from as many random tickets as one fewer than the best, which
    // leaves the shape of the greedy table behind.
    if (best.size() <= kRestartLimit && best.size() > bound && result.effortUsed < options.effort) {
        CoverState state(n, x, y, options.seed ^ 0x5eed);
        for (std::size_t k = 0; k + 1 < best.size(); ++k) state.add(randomSubset(allPoints(n), 6, state.rng()));
        result.effortUsed += descend(state, options.effort - result.effortUsed, bound, options, best);
    }
    result.tickets = builtTickets(std::move(best));
    return result;
}

std::vector<WheelTicket> pruneWheel(int n, int x, int y, std::vector<WheelTicket> tickets)
{
    checkParameters(n, x, y);
    CoverState state(n, x, y, 1);
    for (const WheelTicket& t : tickets) state.add(toMask(t));
    if (state.uncovered() != 0) return tickets;
    state.prune();
    return builtTickets(state.blocks());
}

std::vector<WheelTicket> dropLastRed(int n, const std::vector<WheelTicket>& tickets)
{
    std::vector<Mask> blocks;
    for (const WheelTicket& t : tickets) {
        Mask m = toMask(t);
        if (m & pointBit(n - 1)) m = (m & ~pointBit(n - 1)) | pointBit(std::countr_one(m));
        blocks.push_back(m);
    }
    std::sort(blocks.begin(), blocks.end());
    blocks.erase(std::unique(blocks.begin(), blocks.end()), blocks.end());
    return builtTickets(std::move(blocks));
}

}  // namespace xylp
