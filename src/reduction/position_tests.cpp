/*
 * Judges each of a ticket's six positions on its own, by a range or by membership in a number
 * class. The classes are 64-bit masks with bit v standing for the number v, so a check is one
 * shift. PositionSetTest serves both odd/even and prime/composite; its constructor picks the pair
 * of masks, and passes works from the chosen mask alone. Red order matters, since position p is
 * index p of the ticket.
 */
#include "reduction/position_tests.h"

#include "reduction/prepared_test.h"

namespace xylp {

namespace {

// v must lie in 0..63, the valid shift counts.
constexpr std::uint64_t positionBit(int v) { return 1ull << v; }
// Primes of these tests, 1 included; composites 4..33.
constexpr std::uint64_t kPrimeMask = positionBit(1) | positionBit(2) | positionBit(3) | positionBit(5) | positionBit(7) | positionBit(11) | positionBit(13) | positionBit(17) |
                                  positionBit(19) | positionBit(23) | positionBit(29) | positionBit(31);
// Bits 1..33; bit 0 is cleared because 0 is not a red.
constexpr std::uint64_t kAllRedsMask = ((1ull << 34) - 1) & ~1ull;
// Derived from the primes, so each red 1..33 is in exactly one of the two masks. As 1 sits with
// the primes, 12 numbers are prime and 21 composite.
constexpr std::uint64_t kCompositeMask = kAllRedsMask & ~kPrimeMask;
// The hex digit A is binary 1010, which sets bits 1 and 3 of each group of four.
constexpr std::uint64_t kOdd = 0xAAAAAAAAAAAAAAAAull;  // odd values 0..63
constexpr std::uint64_t kEven = ~kOdd;

}  // namespace

PositionRangeTest::PositionRangeTest(const PositionConditions& c)
{
    for (size_t p = 0; p < 6; ++p)
        if (c.ranges[p].ticked) ranges_[p] = wholeRange(c.ranges[p].lower, c.ranges[p].upper);
}

bool PositionRangeTest::passes(const std::array<int, 6>& reds) const
{
    // Unticked positions keep the default WholeRange and are still checked here.
    for (size_t p = 0; p < 6; ++p)
        if (!ranges_[p].contains(reds[p])) return false;
    return true;
}

PositionSetTest::PositionSetTest(const PositionConditions& c, Kind kind)
{
    const auto& choices = kind == OddEven ? c.oddEven : c.prime;
    const std::uint64_t first = kind == OddEven ? kOdd : kPrimeMask;
    const std::uint64_t second = kind == OddEven ? kEven : kCompositeMask;
    for (size_t p = 0; p < 6; ++p) {
        const PositionChoice& ch = choices[p];
        // A ticked position with neither class chosen sets no condition.
        if (!ch.ticked || (!ch.first && !ch.second)) continue;
        applies_[p] = true;
        // When both classes are chosen, the first one decides.
        allowed_[p] = ch.first ? first : second;
    }
}

bool PositionSetTest::passes(const std::array<int, 6>& reds) const
{
    for (size_t p = 0; p < 6; ++p) {
        if (!applies_[p]) continue;
        const int v = reds[p];
        if (v >= 0 && v < 64) {
            // With primes allowed, a red of 9 finds bit 9 clear and fails, while 11 passes.
            if (!((allowed_[p] >> v) & 1u)) return false;
        } else if (allowed_[p] == kOdd || allowed_[p] == kEven) {
            // Beyond the positionBit set only odd and even are decided; no such red is prime or composite here.
            if ((v % 2 != 0) != (allowed_[p] == kOdd)) return false;
        } else {
            return false;
        }
    }
    return true;
}

std::unique_ptr<PreparedFilterTest> preparePositionRangeTest(const ConditionSet& c, const SharedState&)
{
    return c.positions.rangeEnabled ? prepareRedTest<PositionRangeTest>(c.positions) : nullptr;
}

std::unique_ptr<PreparedFilterTest> prepareOddEvenTest(const ConditionSet& c, const SharedState&)
{
    return c.positions.oddEvenEnabled ? prepareRedTest<PositionSetTest>(c.positions, PositionSetTest::OddEven)
                                      : nullptr;
}

std::unique_ptr<PreparedFilterTest> preparePrimeTest(const ConditionSet& c, const SharedState&)
{
    return c.positions.primeEnabled ? prepareRedTest<PositionSetTest>(c.positions, PositionSetTest::PrimeComposite)
                                    : nullptr;
}

}  // namespace xylp
