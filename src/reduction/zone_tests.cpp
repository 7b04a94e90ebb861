/*
 * Counts a ticket's reds per zone and compares each count with that zone's range. The constructors
 * turn the conditions into ranges once, so passes only counts and compares. Both tests share
 * zoneCounts, which differs between them only by zone count and mapping function.
 */
#include "reduction/zone_tests.h"

#include "reduction/prepared_test.h"
#include "reduction/red_table.h"

namespace xylp {

namespace {

// 11 falls in zone 0, 12 in zone 1 and 33 in zone 2.
int zoneOf(int v) { return v >= 1 && v <= 33 ? (v - 1) / 11 : -1; }
// 1, 12 and 23 share zone 0; 33 falls in zone 10.
int elevenZoneOf(int v) { return v >= 1 && v <= 33 ? (v - 1) % 11 : -1; }

// The zones' counts of a ticket.
template <size_t Zones, int (*zoneOf)(int)>
std::array<int, Zones> zoneCounts(const std::array<int, 6>& reds)
{
    // Each template instantiation has its own table, built on the first call.
    static const RedTable table = countTable(zoneOf);
    std::array<int, Zones> counts{};
    if (inRedTable(reds)) {
        const std::uint64_t shares = addShares(table, reds);
        for (size_t k = 0; k < Zones; ++k) counts[k] = countField(shares, int(k));
    } else {
        // Reds the table does not take are counted one by one, skipping those mapped to -1.
        for (int v : reds)
            if (const int k = zoneOf(v); k >= 0) ++counts[size_t(k)];
    }
    return counts;
}

}  // namespace

ZoneTest::ZoneTest(const ZoneConditions& c)
{
    // Unticked zones keep the default INT_MIN..INT_MAX range, so passes needs no ticked flag.
    for (size_t k = 0; k < 3; ++k)
        if (c.zones[k].ticked) ranges_[k] = wholeRange(c.zones[k].lower, c.zones[k].upper);
}

bool ZoneTest::passes(const std::array<int, 6>& reds) const
{
    const std::array<int, 3> counts = zoneCounts<3, zoneOf>(reds);
    for (size_t k = 0; k < 3; ++k)
        if (!ranges_[k].contains(counts[k])) return false;
    return true;
}

ElevenZoneTest::ElevenZoneTest(const ElevenZoneConditions& c)
{
    // A range text without "-" sets no condition for its zone.
    for (size_t z = 0; z < 11; ++z)
        if (c.zones[z].ticked) dashRange(c.zones[z].text, &ranges_[z]);
}

bool ElevenZoneTest::passes(const std::array<int, 6>& reds) const
{
    const std::array<int, 11> counts = zoneCounts<11, elevenZoneOf>(reds);
    for (size_t z = 0; z < 11; ++z)
        if (!ranges_[z].contains(counts[z])) return false;
    return true;
}

std::unique_ptr<PreparedFilterTest> prepareZoneTest(const ConditionSet& c, const SharedState&)
{
    // A disabled condition yields a null pointer instead of a test.
    return c.zones.enabled ? prepareRedTest<ZoneTest>(c.zones) : nullptr;
}

std::unique_ptr<PreparedFilterTest> prepareElevenZoneTest(const ConditionSet& c, const SharedState&)
{
    return c.elevenZones.enabled ? prepareRedTest<ElevenZoneTest>(c.elevenZones) : nullptr;
}

}  // namespace xylp
