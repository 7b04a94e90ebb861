/*
 * Produces number suggestions, either from a random source or by scaling recent draws with 0.618.
 * Each pick ticks entries in a vector of flags indexed by number, and ticked() turns the flags
 * into an ascending list. Repeated hits therefore collapse, and a pick can hold fewer numbers than
 * it had attempts.
 */
#include "reduction/number_picks.h"

#include <cmath>

namespace xylp {

namespace {
constexpr double kRatio = 0.618;

// Rounds towards minus infinity, so -0.5 gives -1 where a plain cast would give 0.
int intPart(double v) { return int(std::floor(v)); }

// The ticked numbers low..high, ascending.
std::vector<int> ticked(const std::vector<bool>& boxes)
{
    std::vector<int> out;
    for (size_t n = 1; n < boxes.size(); ++n)
        if (boxes[n]) out.push_back(int(n));
    return out;
}

std::vector<int> randomPick(ProgramRandom& random, int draws, int last)
{
    // One flag more than last, so a number is its own index; entry 0 is never ticked.
    std::vector<bool> boxes(size_t(last) + 1, false);
    for (int i = 0; i < draws; ++i) {
        // With last = 33 and a random value of 0.5, 16.5 becomes 16 and the pick is 17. The min
        // keeps a random value of 1 from indexing past the end.
        const int n = std::min(intPart(last * random.next()) + 1, last);
        boxes[size_t(n)] = true;
    }
    return ticked(boxes);
}

// Is draw index d one of the loaded draws?
bool drawExists(const SharedState& state, int d) { return d >= 1 && d <= state.draw_count; }
}  // namespace

std::vector<int> randomRedPick(ProgramRandom& random) { return randomPick(random, 33, 33); }

std::vector<int> randomBluePick(ProgramRandom& random) { return randomPick(random, 4, 16); }

std::vector<int> smartRedPick(const SharedState& state)
{
    std::vector<bool> boxes(34, false);
    const int L = state.last_draw_index;
    for (int k = 1; k <= state.numbers_per_draw; ++k) {
        std::vector<double> bases;
        for (int back = 0; back < 3; ++back)
            if (drawExists(state, L - back)) bases.push_back(kRatio * state.red(L - back, k));
        // A newest red of 10 gives the base 12.36 here, which ticks 12, 13 and 11, besides 6, 7
        // and 5 from its single base 6.18.
        if (drawExists(state, L)) bases.push_back(kRatio * (2 * state.red(L, k)));
        for (double v : bases)
            for (int offset : {0, 1, -1}) {
                const int c = intPart(v) + offset;
                if (c >= 1 && c <= 33) boxes[size_t(c)] = true;
            }
    }
    return ticked(boxes);
}

std::vector<int> smartBluePick(const SharedState& state)
{
    std::vector<bool> boxes(17, false);
    const int L = state.last_draw_index;
    const bool has0 = drawExists(state, L), has1 = drawExists(state, L - 1), has2 = drawExists(state, L - 2);
    const double y0 = state.blue(L), y1 = state.blue(L - 1), y2 = state.blue(L - 2);
    // The vector has 17 entries while within() accepts up to 33, so this bound is what keeps the
    // index valid. A value of 20 passes within() but ticks nothing.
    auto tick = [&boxes](int box) {
        if (box >= 1 && box <= 16) boxes[size_t(box)] = true;
    };
    auto within = [](int v) { return v >= 1 && v <= 33; };
    // The four steps as they stand: each tests one value and ticks another.
    if (has0 && within(intPart(kRatio * y0))) tick(intPart(kRatio * y0));
    // Blues y0 = 10, y1 = 5, y2 = 8 show the four steps: 6 is ticked first, then this step tests 7
    // and ticks 4, the next ticks 7, and the last tests 13 and ticks 10.
    if (has0 && has1 && within(intPart(kRatio * y0) + 1)) tick(intPart(kRatio * y1) + 1);
    if (has1 && within(intPart(kRatio * (2 * y1)) + 1)) tick(intPart(kRatio * (2 * y1)) + 1);
    if (has0 && has2 && within(intPart(kRatio * (2 * y0)) + 1)) tick(intPart(kRatio * (2 * y2)) + 1);
    return ticked(boxes);
}

}  // namespace xylp
