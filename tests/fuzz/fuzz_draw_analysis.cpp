// Fuzz target: any bytes as the draw file, loaded as the program loads it, then every computation
// the chart and per-number windows run on the draws: the attribute series (AC value, odd/even,
// big/small, prime, zones, sums, links, repeats, roads, extremes, neighbour distances, categories),
// the remainders, the tails, the omissions, the number distribution and its pictures, the red and
// blue K-line series with their reports and scans, the rankings, the scores and the fractal shapes.
// A hand-edited file holds any ball value (negative, 0, 34, 99, a blue of 17, a red twice, five
// reds, "+07"): none of them may crash a computation or make it read or write outside its tables.
#include "charts/attributes1/ac_value.h"
#include "charts/attributes1/big_small.h"
#include "charts/attributes1/cold_warm_hot.h"
#include "charts/attributes1/neighbour_distance.h"
#include "charts/attributes1/odd_even.h"
#include "charts/attributes1/prime_composite.h"
#include "charts/attributes1/red_classes.h"
#include "charts/attributes1/zone_counts.h"
#include "charts/attributes1/zone_trends.h"
#include "charts/attributes2/blue_residue.h"
#include "charts/attributes2/category.h"
#include "charts/attributes2/extremes.h"
#include "charts/attributes2/link_statistics.h"
#include "charts/attributes2/omission_stats.h"
#include "charts/attributes2/remainder_series.h"
#include "charts/attributes2/repeat_numbers.h"
#include "charts/attributes2/road.h"
#include "charts/attributes2/sum_series.h"
#include "charts/distribution/blue_distribution.h"
#include "charts/distribution/number_distribution.h"
#include "charts/distribution/position_charts.h"
#include "charts/distribution/tail_charts.h"
#include "charts/distribution/tail_data.h"
#include "charts/distribution/tail_tables.h"
#include "charts/distribution/tail_tools.h"
#include "charts/template/data_list.h"
#include "charts/template/line_chart.h"
#include "charts/template/three_zones.h"
#include "core/current_omission.h"
#include "core/draw_loader.h"
#include "core/shared_state.h"
#include "numbers/blue_kline.h"
#include "numbers/blue_views.h"
#include "numbers/draw_hits.h"
#include "numbers/fractal_shapes.h"
#include "numbers/generate_restrain.h"
#include "numbers/kline_geometry.h"
#include "numbers/kline_report.h"
#include "numbers/number_ranking.h"
#include "numbers/number_scans.h"
#include "numbers/omission_series.h"
#include "numbers/rank_curve.h"
#include "numbers/red_kline.h"
#include "numbers/red_number_series.h"
#include "numbers/scoring_rules.h"
#include "platform/text_file.h"

#include <cstdint>

namespace {

using namespace xylp;

// Results are cast to void throughout: the target compares no values, so a computation fails here
// only by crashing or by an access that a sanitizer reports. The state is const, so this group and
// the row group after it leave nothing changed for the later groups.
void attributeSeries(const SharedState& s)
{
    (void)acvalue(s);
    // Kept in a variable because the parity details and the ratio codes are both derived from a
    // finished split instead of making their own.
    const RedClassSeries oddEven = splitReds(s, isOdd);
    (void)parityDetails(s, oddEven);
    (void)ratioCodes(oddEven);
    // Wrapping each predicate in RedClass gives the braced list a single element type, which the
    // loop needs to deduce it.
    for (RedClass inFirst : {RedClass(isOdd), RedClass(isBig), RedClass(isPrime), RedClass(isPrimeMark)}) {
        (void)splitReds(s, inFirst);
        (void)positionMarks(s, inFirst);
    }
    (void)calculateColdWarmHot(s, ColdWarmHotSettings{});
    (void)neighbourDistances(s);
    // Starting q at p gives 21 pairs out of positions 1 to 6: the 15 with p below q, and the six
    // where both positions are the same, such as 4 and 4.
    for (int p = 1; p <= 6; ++p)
        for (int q = p; q <= 6; ++q) (void)chosenDistances(s, p, q);
    (void)zoneCountSeries(s);
    (void)planZoneCombinedChart(s);
    for (const ZoneLayout& layout : {blueEightZones(), redElevenZones()}) {
        (void)zoneHits(s, layout);
        (void)columnHits(s, layout);
    }
    (void)recentBlues(s, s.last_draw_index);
    for (BlueGrid kind : {BlueGrid::Road201, BlueGrid::Mod3, BlueGrid::Mod5}) (void)blueGrid(s, kind);
    // The flag that picks the default texts is also passed on with each text, so red categories
    // are matched as red and blue ones as blue.
    for (bool blue : {false, true})
        for (const QString& text : defaultCategories(blue)) (void)categoryHits(s, text, blue);
    (void)extremeSeries(s);
    for (int difference = 1; difference <= 3; ++difference) (void)linkSeries(s, difference);
    (void)pairQuery(s, s.first_draw_index, s.last_draw_index, 1, 2);
    (void)repeatSeries(s);
    (void)roadSeries(s);
    for (int kind = 0; kind <= 8; ++kind) (void)sumSeries(s, kind);
    (void)rangeCountPerDraw(s, 1, 11);
    (void)tailQuery(s, s.first_draw_index, s.last_draw_index);
}

// What the windows compute for one draw row of their grids.
void drawRows(const SharedState& s)
{
    // The sums and their counts are computed once, ahead of the loop, because sumRowTexts takes
    // both for each row and neither depends on d.
    const SumSeries six = sumSeries(s, 0);
    const std::vector<int> counts = sumCounts(six.sums, s.first_draw_index, s.last_draw_index);
    // Draws occupy rows 1 to draw_count, so the loop also visits the row before the first and the
    // row after the last. With 3 draws d runs from 0 to 4, and with an empty file it still takes 0
    // and 1; the row functions have to cope with a row that holds no draw.
    for (int d = 0; d <= s.draw_count + 1; ++d) {
        (void)drawBallsText(s, d, BallsText::Reds);
        (void)threeZoneCounts(s.draw_table, d);
        (void)zonePattern(s, d);
        for (const ZoneLayout& layout : {blueEightZones(), redElevenZones()}) (void)gridMarks(s, layout, d);
        for (int difference = 1; difference <= 3; ++difference) {
            (void)linkStatistics(s, d, difference);
            (void)linkGridMarks(s, d, difference);
        }
        (void)repeatGridMarks(s, d, s.first_draw_index, s.last_draw_index);
        (void)drawBallsText(s, d, BallsText::RedsPlusBlue);
        (void)sumRowTexts(s, six, counts, d);
        (void)drawAttributes(s, d);
        (void)blueHeat(s, d);
        (void)drawReds(s, d);
        for (int k = 1; k <= 6; ++k) (void)neighbourDistance(s, d, k);
        for (int tail = 0; tail <= 9; ++tail) (void)tailNumbers(s, d, tail);
        (void)tailCombinationValue(s, d, QStringLiteral("1,3,5,"));
    }
}

void remaindersTailsOmissions(SharedState& s)
{
    // Remainders stop at divisor - 1, the largest a division can leave: divisor 3 gives 0, 1 and
    // 2. Over the seven divisors that makes 3 + 4 + ... + 9 = 42 series.
    for (int divisor = 3; divisor <= 9; ++divisor) {
        for (int remainder = 0; remainder < divisor; ++remainder) (void)remainderSeries(s, divisor, remainder);
        (void)remainderBandCounts(s, divisor);
        (void)remainderGrid(s, divisor);
    }
    // One set of tail data serves the distribution, the combined plan and the ten pattern tables
    // below.
    const TailData tails = jsgc(s);
    (void)tailDistribution(s, tails);
    (void)combinedTailPlan(s, tails);
    for (int tail = 0; tail <= 9; ++tail) (void)tailPatternTable(s, tails, tail, s.first_draw_index, s.last_draw_index);
    (void)tailCombinationSeries(s, QStringLiteral("0,2,4,6,8,"));
    for (TailTableKind kind : {TailTableKind::Tail, TailTableKind::DigitSum})
        for (int position = 1; position <= 7; ++position) (void)tailTable(s, kind, position, lastTableSpanOffset(s));

    // Runs ahead of the omission statistics and the number grids, so that these receive the state
    // after the current omissions have been computed on it.
    computeCurrentOmission(s);
    (void)omissionStats(s);
    (void)numbersByClass(s);
    (void)numberGrid(s);
}

void distribution(SharedState& s)
{
    (void)blueDistributionGrid(s);
    (void)blueLineChart(s);
    (void)blueTailTable(s);
    (void)blueTailForecast(s);
    // Set before the lists and the distribution are built, since those calls get the state but no
    // window argument. numberSeries later replaces this value with its own.
    s.chart_window = distributionChartWindow(s);
    const DistributionLists lists = distributionLists(s);
    // Held for its number_omission, which the omission plan of each position takes in the loop
    // below.
    const NumberDistribution d = numberDistribution(s, lists.span);
    (void)slantNumbers(s, lists.span);
    (void)frequencyCounts(s, lists.span);
    (void)overallTrendPlan(s);
    // Computed once for all six positions; only the position changes from one omission plan to the
    // next.
    const PositionGaps gaps = PositionGaps::compute(s);
    for (int position = 1; position <= 6; ++position) {
        (void)positionTrendPlan(s, position);
        (void)omissionPlan(s, gaps, position, d.number_omission);
        (void)spacingPlan(s, position);
    }
}

void numberSeries(SharedState& s)
{
    const int L = s.last_draw_index;
    const RedKlineData k = loadRedKline(s);
    const int chartWindow = loadSpan(L).chart_window;
    // The window goes into the state as well as into the arguments below, so a function that is
    // given only the state and one that is given the window work with the same value.
    s.chart_window = chartWindow;
    const std::vector<int> heat = heatClasses(k.hits, L, s.number_space_size);
    // The bounds come from the state, not from the ball values in the file, so a stray ball such
    // as 99 does not add a number to this loop; it reaches the computations only through the hits
    // and ranks.
    for (int n = s.main_first_number; n <= s.main_last_number; ++n) {
        const RankCurve curve = rankCurve(k, n, chartWindow, kAveragesFrom);
        (void)rankAverages(k, curve);
        (void)rankScale(curve.extremes, s.number_space_size);
        // Built once per number and then read by all eight scans, so the scans add no further
        // series computation of their own here.
        const RedNumberSeries series = redNumberSeries(s, k, n, chartWindow);
        // The scans of the pick lists, each of which reads this series of every number.
        for (NumberScan scan : {NumberScan::KdjBullish, NumberScan::AverageCross, NumberScan::RankOnAverage,
                                NumberScan::StrengthBottom, NumberScan::BiasZero, NumberScan::Cold,
                                NumberScan::Warm, NumberScan::Hot})
            (void)passesScan(scan, series, k);
        (void)klineReport(s, k.hits, k.ranks, n, chartWindow);
        (void)redOmissions(k.hits, n, s.first_draw_index, L, chartWindow);
    }
    (void)numbersPassing(NumberScan::Hot, s, k, heat, chartWindow);

    // The blue hits cover draws up to L and are shared by the per-number loop, the omission calls
    // and the four views.
    const DrawHits blue = DrawHits::blue(s, L);
    for (int n = s.special_first_number; n <= s.special_last_number; ++n) {
        (void)blueNumberSeries(s, blue, n, chartWindow);
        (void)blueOmissions(blue, n, s.first_draw_index, L, chartWindow);
    }
    (void)drawnOmissions(blue, s, L);
    (void)currentBlueOmissions(blue, s);
    for (BlueView view : {BlueView::Omissions, BlueView::Numbers, BlueView::LastDigits, BlueView::Differences})
        (void)blueViewPlan(view, s, blue, chartWindow);

    (void)rankNumbers(s, L, 12);
    (void)historyStatistics(s, 30, 12);
    (void)nextDrawCounts(s, s.first_draw_index, L);
    (void)sameDrawPairs(s, s.first_draw_index, L);
    // Comes before the score curve, so that the curve, and GlFx which takes it, work on a state
    // that has already been rescored.
    rescoreNumbers(s);
    (void)GlFx(s, scoreCurve(s));
    (void)computeFractal(s);
}

}  // namespace

// libFuzzer calls this many times in one process, so the state is a local variable and no input
// can affect the next. Loading must come first, as each later group reads the draws from the
// state. The groups that take a modifiable state follow the two that take it const.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The input has no terminating zero, so its length is passed explicitly. QByteArray makes its
    // own copy, and the fuzzer's buffer is not modified.
    const QStringList lines =
        TextFile::splitLines(TextFile::decode(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))));
    SharedState s;
    // The count is passed as text, and the loader keeps at most one draw fewer than it says: a
    // file of 600 draw lines leaves no more than 499 in the table.
    loadDrawLines(s, lines, QStringLiteral("500"));
    fillDrawNumberStrings(s);
    attributeSeries(s);
    drawRows(s);
    remaindersTailsOmissions(s);
    distribution(s);
    numberSeries(s);
    return 0;
}
