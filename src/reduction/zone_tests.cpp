#include "reduction/zone_tests.h"

#include "reduction/prepared_test.h"

namespace xylp {

ZoneTest::ZoneTest(const ZoneConditions& c)
{
    for (size_t k = 0; k < 3; ++k)
        if (c.zones[k].ticked) ranges_[k] = wholeRange(c.zones[k].lower, c.zones[k].upper);
}

bool ZoneTest::passes(const std::array<int, 6>& reds) const
{
    std::array<int, 3> counts{};
    for (int v : reds)
        if (v >= 1 && v <= 33) ++counts[size_t((v - 1) / 11)];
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
    std::array<int, 11> counts{};
    for (int v : reds)
        if (v >= 1 && v <= 33) ++counts[size_t((v - 1) % 11)];
    for (size_t z = 0; z < 11; ++z)
        if (!ranges_[z].contains(counts[z])) return false;
    return true;
}

std::unique_ptr<PreparedFilterTest> prepareZoneTest(const ConditionSet& c, const SharedState&)
{
    return c.zones.enabled ? prepareRedTest<ZoneTest>(c.zones) : nullptr;
}

std::unique_ptr<PreparedFilterTest> prepareElevenZoneTest(const ConditionSet& c, const SharedState&)
{
    return c.elevenZones.enabled ? prepareRedTest<ElevenZoneTest>(c.elevenZones) : nullptr;
}

}  // namespace xylp
