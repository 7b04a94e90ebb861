/*
 * Tests a number's series at the last draw L and collects the numbers that pass. For a scan tied
 * to a heat class, numbersPassing drops numbers of other classes first, and it builds a series for
 * passesScan only for those left. The heat classes come from the caller, indexed by number.
 */
#include "numbers/number_scans.h"

#include "numbers/moving_average.h"

namespace xylp {

bool passesScan(NumberScan scan, const RedNumberSeries& s, const RedKlineData& k)
{
    const int L = k.last;
    const KSeries& rank = s.curve.kline_values;
    const ThreeAverages& a = s.averages.averages;
    switch (scan) {
    case NumberScan::KdjBullish: return s.kdj.jAt(L) > s.kdj.kAt(L) && s.kdj.kAt(L) > s.kdj.dAt(L);
    case NumberScan::AverageCross:
        // A cross needs strict inequality at both draws: averages that are equal at L − 1 do not
        // count, and with equal periods the test cannot pass.
        return MA(rank, L, a.periods[0]) > MA(rank, L, a.periods[1])
               && MA(rank, L - 1, a.periods[0]) < MA(rank, L - 1, a.periods[1]);
    case NumberScan::RankOnAverage:
    // The comparison is exact, so an average that misses the rank by a fraction fails.
    case NumberScan::Warm: return valueAt(rank, L) == a.latest[0];
    case NumberScan::StrengthBottom: return s.strength.at(1, L) == 0;
    case NumberScan::BiasZero: return s.bias.at(1, L) == 0;
    case NumberScan::Cold: return s.strength.at(1, L) > s.strength.at(3, L);
    case NumberScan::Hot: return k.hits.holds(L, s.number);
    }
    return false;
}

int scanHeat(NumberScan scan)
{
    switch (scan) {
    case NumberScan::Cold: return 0;
    case NumberScan::Warm: return 1;
    case NumberScan::Hot: return 2;
    default: return -1;
    }
}

bool scanMarks(NumberScan scan)
{
    return scan == NumberScan::StrengthBottom || scan == NumberScan::BiasZero || scanHeat(scan) >= 0;
}

QString scanTitle(NumberScan scan)
{
    switch (scan) {
    case NumberScan::Cold: return QStringLiteral("冷码推荐");
    case NumberScan::Warm: return QStringLiteral("温码推荐");
    case NumberScan::Hot: return QStringLiteral("热码推荐");
    default: return {};
    }
}

std::vector<int> numbersPassing(NumberScan scan, const SharedState& s, const RedKlineData& k,
                                const std::vector<int>& heat, int chartWindow)
{
    std::vector<int> passing;
    const int wanted = scanHeat(scan);
    for (int m = s.main_first_number; m <= s.main_last_number; ++m) {
        // A number past the end of heat is skipped like one of the wrong class, which also keeps
        // the index in range.
        if (wanted >= 0 && (m >= int(heat.size()) || heat[size_t(m)] != wanted)) continue;
        if (passesScan(scan, redNumberSeries(s, k, m, chartWindow), k)) passing.push_back(m);
    }
    return passing;
}

}  // namespace xylp
