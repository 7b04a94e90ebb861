// The common filters (test 1 of the filter pass, "sh"): sixteen range conditions on simple
// attributes of a ticket's six reds, evaluated in order; the first ticked row whose value falls
// outside its bounds rejects the ticket. The conditions are read from their boxes once per pass
// and turned into whole-number bounds and masks, so testing a ticket is integer arithmetic.
#pragma once

#include "reduction/condition_set.h"
#include "reduction/red_table.h"

#include <array>
#include <cstdint>

namespace xylp {

// How one row looks in the window: its check box (object name and caption), its bound boxes and
// their design defaults. The AC row has one box, its list, and no upper box.
struct CommonRowDesign {
    const char* box;
    const char* caption;
    const char* lowerBox;
    const char* lowerDefault;
    const char* upperBox;  // nullptr for the AC row
    const char* upperDefault;
};
const std::array<CommonRowDesign, kCommonRows>& commonRowDesigns();

// The boxes as the window shows them at first: the design defaults, nothing ticked.
CommonFilterConditions defaultCommonFilterConditions();

class CommonFilter {
public:
    explicit CommonFilter(const CommonFilterConditions& conditions);

    // Whether the master box is ticked (the pass runs the test only then).
    bool applies() const { return applies_; }
    // The six reds in ticket order, as whole numbers.
    bool passes(const std::array<int, 6>& reds) const;

private:
    // Every row's value for the ticket, by row: one walk over the reds and one over their pairs.
    void values(const std::array<int, 6>& reds, std::array<int, kCommonRows>& out) const;
    bool repeatsDraw(int red) const;
    bool acPasses(int ac) const;

    bool applies_ = false;
    bool anyRow_ = false;
    // Inclusive bounds per row: an unticked row (and the AC row) spans every value, a lower bound
    // above the upper one rejects every ticket. The rows hold no state, so checking them all
    // rejects exactly the tickets that the first failing row in order rejects.
    std::array<int, kCommonRows> low_{}, high_{};
    bool acTicked_ = false;

    // Repeat row: bit v is set when a ticket red v (0..63) counts as a repeat of the draw.
    std::uint64_t repeatMask_ = 0;
    bool hasDraw_ = false;
    std::array<double, 6> draw_{};

    // Per red 0..63: four-bit counts (repeat, odd, big, prime at bits 0, 4, 8, 12) and nine-bit
    // sums (odd, big, prime, composite at bits 16, 25, 34, 43: six reds add up to 378 at most).
    RedTable shares_{};

    // AC row: bit (ac + 5) set for the listed values (AC runs from -5 to 10); keep or drop them.
    enum class AcMode { Keep, Drop } acMode_ = AcMode::Keep;
    std::uint32_t acValues_ = 0;
};

}  // namespace xylp
