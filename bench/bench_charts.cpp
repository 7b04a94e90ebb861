// Opening the AC value window's computation over the whole shipped history (program/data, 3,674
// draws): the AC series, the data list's texts, the frequency and next-draw tables, the
// distribution table, the chart's bounds and plan, and the first query with its shares.
#include "charts/attributes1/ac_value.h"
#include "charts/attributes2/link_statistics.h"
#include "charts/attributes2/road.h"
#include "charts/template/chart_query.h"
#include "charts/template/data_list.h"
#include "charts/template/distribution_table.h"
#include "charts/template/line_chart.h"
#include "charts/template/next_draw_table.h"
#include "shipped_history.h"

#include <benchmark/benchmark.h>

namespace {

bool haveDraws(const xylp::SharedState& s, benchmark::State& st)
{
    if (s.draw_count == 0) st.SkipWithError("no shipped history");
    return s.draw_count > 0;
}

void BM_OpenAcValueWindow(benchmark::State& st)
{
    using namespace xylp;
    SharedState s = shippedHistory();
    if (!haveDraws(s, st)) return;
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
    xylp::SharedState s = shippedHistory();
    for (auto _ : st) benchmark::DoNotOptimize(xylp::acvalue(s));
    st.counters["draws"] = s.draw_count;
}
BENCHMARK(BM_AcValueSeries)->Unit(benchmark::kMicrosecond);

// The road window's opening computation: roads, compositions, the data list's letter columns and
// texts, the road distribution table's marks and the composition-kind table.
void BM_OpenRoadWindow(benchmark::State& st)
{
    using namespace xylp;
    SharedState s = shippedHistory();
    if (!haveDraws(s, st)) return;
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
    SharedState s = shippedHistory();
    if (!haveDraws(s, st)) return;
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

BENCHMARK_MAIN();
