// `position_range_forecast`: for each red position, the band [low, high] in which the number at
// that place of the next draw should lie, judged from the last ten draws of the analysis window.
#pragma once

#include "core/shared_state.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace xylp {

struct Band {
    int low = 0;
    int high = 0;
    bool operator==(const Band&) const = default;
};

// The band after each of `values` (oldest first) of red position `position` (1..6): the mean is the
// sum divided by 10, rounded half up; a mean of 0 gives no band.
std::vector<std::optional<Band>> forecastBands(int position, std::span<const int> values);

// `position_bands`: the bands of every position for the draws last_draw_index - 9 .. last_draw_index
// (those from draw 1 on when fewer are loaded).
class PositionBands {
public:
    static PositionBands compute(const SharedState& s);
    // The band forecast after draw `draw` at `position`; nothing outside the ten draws.
    std::optional<Band> at(int position, int draw) const;
    int firstDraw() const { return firstDraw_; }

private:
    int firstDraw_ = 1;
    std::array<std::vector<std::optional<Band>>, 7> bands_;
};

}  // namespace xylp
