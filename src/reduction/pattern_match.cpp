/*
 * Compares a ticket's three class counts with the ticked patterns. The constructor turns captions
 * into bit keys, and passes looks up the ticket's key according to the mode.
 */
#include "reduction/pattern_match.h"

namespace xylp {

int PatternMatch::key(int a, int b, int c)
{
    if (a < 0 || b < 0 || c < 0 || a > 7 || b > 7 || c > 7) return -1;
    // Base 8 digits: 2, 3, 1 gives 128 + 24 + 1 = 153, and 7, 7, 7 gives 511, the last bit.
    return a * 64 + b * 8 + c;
}

PatternMatch::PatternMatch(const PatternConditions& c, const PatternDesign& design)
{
    mode_ = c.all ? Mode::All : c.any ? Mode::Any : Mode::None;
    for (size_t i = 0; i < 16; ++i) {
        std::array<int, 3> counts{};
        if (!c.ticked[i] || !patternCounts(QString::fromUtf8(design.captions[i]), &counts)) continue;
        const int k = key(counts[0], counts[1], counts[2]);
        // Boxes with the same triple count once, because under All two distinct patterns can never
        // both match.
        if (!ticked_[size_t(k)]) ++tickedKinds_;
        ticked_[size_t(k)] = true;
    }
}

bool PatternMatch::passes(int a, int b, int c) const
{
    if (mode_ == Mode::None) return true;
    const int k = key(a, b, c);
    const bool listed = k >= 0 && ticked_[size_t(k)];
    if (mode_ == Mode::Any) return listed;
    return tickedKinds_ == 0 || (tickedKinds_ == 1 && listed);
}

}  // namespace xylp
