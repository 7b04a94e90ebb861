// Opening the AC value window's computation over the whole shipped history (program/data, 3,674
// draws): the AC series, the data list's texts, the frequency and next-draw tables, the
// distribution table, the chart's bounds and plan, and the first query with its shares.
#include "charts/attributes1/ac_value.h"
#include "charts/attributes2/omission_stats.h"
#include "charts/attributes2/remainder_series.h"
#include "charts/attributes2/link_statistics.h"
#include "charts/attributes2/road.h"
#include "charts/attributes2/sum_series.h"
#include "charts/attributes2/sum_tail_chart.h"
#include "charts/template/chart_query.h"
#include "charts/template/data_list.h"
#include "charts/template/distribution_table.h"
#include "charts/template/line_chart.h"
#include "charts/template/next_draw_table.h"
#include "core/current_omission.h"
#include "support/shipped_history.h"

#include <benchmark/benchmark.h>

namespace {

// False, with the benchmark skipped, when no history was loaded.
bool haveDraws(benchmark::State& st, const xylp::SharedState& s)
{
    if (s.draw_count == 0) st.SkipWithError("no shipped history");
    return s.draw_count != 0;
}

void BM_OpenAcValueWindow(benchmark::State& st)
{
    using namespace xylp;
    SharedState s = xylp::test::shippedHistory();
    if (!haveDraws(st, s)) return;
    for (auto _ : st) {
        const AcValueSeries ac = acvalue(s);
        fillDrawNumberStrings(s);
        QStringList counts;
        for (int d = 1; d <= s.last_draw_index; ++d) counts << occurrenceText(ac.counts[size_t(ac.values[size_t(d)])]);
        const TextTable frequency = valueFrequencyTable(ac.values, 1, s.last_draw_index, 10, QStringLiteral("AC值"));
        const TextTable next = nextDrawTable(nextDrawCounts(ac.values, 1, s.last_draw_index), QStringLiteral("AC值种类"));
        const DistributionTable dist = distributionTable(ac.values, 1, s.last_draw_index, 0, 10);
        const ChartBounds b = chartBounds(ac.values, s.last_draw_index, 40, 2);
        const LineChartPlan plan = planLineChart(ac.values, s.last_draw_index, 40, b, txxsStyle());
        const QueryResult q = runQuery(ac.values, queryRange(s, drawNumberLabel(s, 1), drawNumberLabel(s, s.last_draw_index)),
                                       ac.values[size_t(s.last_draw_index)]);
        const TextTable shares = shareTable(nextValueShares(q.nextValues), {}, {});
        benchmark::DoNotOptimize(counts);
        benchmark::DoNotOptimize(frequency);
        benchmark::DoNotOptimize(next);
        benchmark::DoNotOptimize(dist);
        benchmark::DoNotOptimize(plan);
        benchmark::DoNotOptimize(shares);
    }
    st.counters["draws"] = s.draw_count;
}
BENCHMARK(BM_OpenAcValueWindow)->Unit(benchmark::kMillisecond);

void BM_AcValueSeries(benchmark::State& st)
{
    xylp::SharedState s = xylp::test::shippedHistory();
    for (auto _ : st) benchmark::DoNotOptimize(xylp::acvalue(s));
    st.counters["draws"] = s.draw_count;
}
BENCHMARK(BM_AcValueSeries)->Unit(benchmark::kMicrosecond);

// form4's opening computation: current omission, statistics with distinct classes, mixed count,
// data-list texts, number grid and side-grid class lists.
void BM_OpenOmissionWindow(benchmark::State& st)
{
    using namespace xylp;
    SharedState s = xylp::test::shippedHistory();
    if (!haveDraws(st, s)) return;
    for (auto _ : st) {
        computeCurrentOmission(s);
        const OmissionStats stats = omissionStats(s);
        const auto mixed = mixedCount(stats, 0, 1);
        fillDrawNumberStrings(s);
        QStringList rows;
        for (int d = 1; d <= s.last_draw_index; ++d) rows << omissionRowTexts(stats, d);
        const DistributionTable grid = numberGrid(s);
        const auto lists = numbersByClass(s);
        benchmark::DoNotOptimize(mixed);
        benchmark::DoNotOptimize(rows);
        benchmark::DoNotOptimize(grid);
        benchmark::DoNotOptimize(lists);
    }
    st.counters["draws"] = s.draw_count;
}
BENCHMARK(BM_OpenOmissionWindow)->Unit(benchmark::kMillisecond);

// Form17's opening computation: the remainder series of 3 and 0, the data list's texts, the
// remainder table and the seven distribution grids.
void BM_OpenRemainderWindow(benchmark::State& st)
{
    using namespace xylp;
    SharedState s = xylp::test::shippedHistory();
    if (!haveDraws(st, s)) return;
    for (auto _ : st) {
        const RemainderSeries series = remainderSeries(s, 3, 0);
        fillDrawNumberStrings(s);
        const QStringList table = remainderTable(3, s.number_space_size);
        std::vector<RemainderGrid> grids;
        for (int n = kFirstDivisor; n <= kLastDivisor; ++n) grids.push_back(remainderGrid(s, n));
        benchmark::DoNotOptimize(series);
        benchmark::DoNotOptimize(table);
        benchmark::DoNotOptimize(grids);
    }
    st.counters["draws"] = s.draw_count;
}
BENCHMARK(BM_OpenRemainderWindow)->Unit(benchmark::kMillisecond);

// The road window's opening computation: roads, compositions, the data list's letter columns and
// texts, the road distribution table's marks and the composition-kind table.
void BM_OpenRoadWindow(benchmark::State& st)
{
    using namespace xylp;
    SharedState s = xylp::test::shippedHistory();
    if (!haveDraws(st, s)) return;
    for (auto _ : st) {
        const RoadSeries r = roadSeries(s);
        fillDrawNumberStrings(s);
        const LetterColumns letters = letterColumns(r.composition_codes, 1, s.last_draw_index);
        QStringList texts;
        for (int d = 1; d <= s.last_draw_index; ++d)
            for (int k = 0; k < 18; ++k) texts << letters.text(d, k);
        std::vector<int> marks;
        const auto& columns = roadColumns();
        for (int d = 1; d <= s.last_draw_index; ++d)
            for (int p = 1; p <= 6; ++p)
                for (size_t c = 0; c < columns.size(); ++c)
                    if (columns[c].number == s.red(d, p)) marks.push_back(int(c));
        const TextTable kinds = combinationTable(r.composition_table);
        benchmark::DoNotOptimize(texts);
        benchmark::DoNotOptimize(marks);
        benchmark::DoNotOptimize(kinds);
    }
    st.counters["draws"] = s.draw_count;
}
BENCHMARK(BM_OpenRoadWindow)->Unit(benchmark::kMillisecond);

// The consecutive-number window's opening computation: the link statistics of every draw for the
// differences 1 and 2, the data list's texts and the number grid's marks.
void BM_OpenLinkWindow(benchmark::State& st)
{
    using namespace xylp;
    SharedState s = xylp::test::shippedHistory();
    if (!haveDraws(st, s)) return;
    for (auto _ : st) {
        for (int difference : {1, 2}) {
            const LinkSeries links = linkSeries(s, difference);
            fillDrawNumberStrings(s);
            QStringList texts;
            std::vector<int> marks;
            for (int d = 1; d <= s.last_draw_index; ++d) {
                const LinkStatistics& l = links.draws[size_t(d)];
                for (int k = 2; k <= 5; ++k) texts << runText(l, k);
                texts << l.linkedNumbers << QString::number(l.linkedTotal) << QString::number(l.linkCount);
                for (int n : linkGridMarks(s, d, difference)) marks.push_back(n);
            }
            benchmark::DoNotOptimize(texts);
            benchmark::DoNotOptimize(marks);
        }
    }
    st.counters["draws"] = s.draw_count;
}
BENCHMARK(BM_OpenLinkWindow)->Unit(benchmark::kMillisecond);

}  // namespace

// Form21's opening computation: the sums of every kind, the data list's texts, the side tables,
// the band table, the line chart's plan and the sum-tail chart's plan.
void BM_OpenSumWindow(benchmark::State& st)
{
    using namespace xylp;
    SharedState s = xylp::test::shippedHistory();
    if (!haveDraws(st, s)) return;
    const auto label = [&s](int d) { return drawNumberLabel(s, d); };
    for (auto _ : st) {
        std::vector<SumSeries> kinds;
        for (int kind : kSumKinds) kinds.push_back(sumSeries(s, kind));
        const SumSeries& six = kinds.front();
        const auto counts = sumCounts(six.sums, 1, s.last_draw_index);
        QStringList rows;
        for (int d = 1; d <= s.last_draw_index; ++d) rows << sumRowTexts(s, six, counts, d);
        const TextTable side = sumCountTable(counts);
        const TextTable tails = tailNextTable(six.tails, 1, s.last_draw_index);
        const DistributionTable bands = sumBandTable(six.sums, 1, s.last_draw_index);
        const ChartBounds b = chartBounds(six.sums, s.last_draw_index, 40, 1);
        const LineChartPlan plan = planLineChart(six.sums, s.last_draw_index, 40, b, txxsStyle());
        const PicturePlan tail = discTablePlan(sumTailTable(six.sums, six.tails, s.last_draw_index, 21, label));
        benchmark::DoNotOptimize(rows);
        benchmark::DoNotOptimize(side);
        benchmark::DoNotOptimize(tails);
        benchmark::DoNotOptimize(bands);
        benchmark::DoNotOptimize(plan);
        benchmark::DoNotOptimize(tail);
    }
    st.counters["draws"] = s.draw_count;
}
BENCHMARK(BM_OpenSumWindow)->Unit(benchmark::kMillisecond);
