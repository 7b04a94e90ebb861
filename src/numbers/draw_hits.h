// Which numbers each draw holds, as one bit set per draw: the six reds or the blue number. The
// per-number series (counts, strength lines, omissions, reports) ask it whether a draw holds a
// number, so the same computation runs on the red or on the blue field.
#pragma once

#include "core/shared_state.h"

#include <cstdint>
#include <vector>

namespace xylp {

class DrawHits {
public:
    DrawHits() = default;
    // Draws 0..last; a draw outside 1..last holds nothing.
    static DrawHits reds(const SharedState& s, int last);
    static DrawHits blue(const SharedState& s, int last);

    int last() const { return int(masks_.size()) - 1; }
    bool holds(int draw, int number) const
    {
        if (draw < 0 || draw >= int(masks_.size()) || number < 0 || number > 63) return false;
        return (masks_[size_t(draw)] >> number) & 1u;
    }
    // How many draws among from..to hold the number (draws outside 0..last count nothing).
    int countIn(int from, int to, int number) const;

private:
    std::vector<std::uint64_t> masks_;
};

}  // namespace xylp
