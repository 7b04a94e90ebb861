// The filter pass over every ticket of 33 reds (C(33, 6) = 1,107,568 records of 128 bytes) through
// the common filters with every row ticked at its design defaults, with every built test ticked
// (bounds no ticket fails, or the design defaults), and with no condition (a parse-and-copy
// pass), against a plain read plus write of the same bytes in the same run. The
// pass also runs over the first 100,000 records: its peak memory above the resident size before
// the pass (counter peak_rss_growth_kB) stays the same from 100,000 to 1,107,568 records.
#include "core/shared_state.h"
#include "reduction/candidate_generation.h"
#include "reduction/common_filter.h"
#include "reduction/condition_text.h"
#include "reduction/filter_pass.h"
#include "reduction/ticket_file.h"
#include "bench_smoke.h"
#include "peak_memory.h"

#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <string>
#include <unistd.h>
#include <benchmark/benchmark.h>

namespace {

// Tickets of all 33 reds, and the part file's share (a few in the smoke run).
const int kReds = benchSize(33, 8);
const long long kAllTickets = benchSize(1107568LL, 28LL);
const long long kPartTickets = benchSize(100000LL, 10LL);

// Ticket files made once per run: every ticket with blue 01, and its first 100,000 records.
struct Tickets {
    QTemporaryDir dir;
    xylp::SharedState state;
    QString all, part;
    Tickets()
    {
        state.program_folder = dir.path();
        std::vector<int> reds;
        for (int n = 1; n <= kReds; ++n) reds.push_back(n);
        xylp::generateFromPads(state, reds, {1}, QString());
        all = dir.path() + QStringLiteral("/ALL.RND");
        part = dir.path() + QStringLiteral("/PART.RND");
        QFile::rename(xylp::tempTicketFilePath(state), all);
        QFile in(all), out(part);
        in.open(QIODevice::ReadOnly);
        out.open(QIODevice::WriteOnly);
        out.write(in.read(kPartTickets * xylp::kTicketRecordLength));
    }
    static Tickets& get()
    {
        static Tickets t;
        return t;
    }
};

xylp::ConditionSet defaultCommonFilters()
{
    xylp::ConditionSet c;
    c.common = xylp::defaultCommonFilterConditions();
    c.common.enabled = true;
    for (auto& row : c.common.rows) row.ticked = true;
    const int draw[6] = {5, 9, 14, 21, 27, 33};
    for (int i = 0; i < 6; ++i) c.common.newestDraw[size_t(i)] = draw[i];
    return c;
}

// The dialog-fed tests 13-20 added to the two settings of every built test: (a) items no ticket
// fails; (b) the items the dialogs build from their opening settings.
void addDialogConditionsPassingAll(xylp::ConditionSet& c)
{
    QStringList all;
    for (int n = 1; n <= 33; ++n) all << QString::asprintf("%02d", n);
    c.group = {true, all.join(u' ') + QStringLiteral(":0-6;")};
    c.generateRestrain = {true, QStringLiteral("K|01 02 03 04 05 06 07;")};
    c.lastDigit = {true, QStringLiteral("0 1 2 3 4 5 6 7 8 9:0-6;")};
    c.sumFeature = {true, QStringLiteral("C>和值尾数|YYYYYYn:10;B>12位和值|YYnnnnn:") +
                              xylp::numberRun(0, 66, u',', false) + u';'};
    c.positional = {true, QStringLiteral("C>16位定位号码|0/*/*/*/*/0/;")};
    c.distance = {true, QStringLiteral("B>YnnnnY|") + xylp::numberRun(0, 32, u',', true) + u';'};
    c.formula = {true, QStringLiteral("R1+R2+R3=") + xylp::numberRun(0, 99, u',', false), false, nullptr};
}

void addDialogConditionsAtOpening(xylp::ConditionSet& c)
{
    c.group = {true, QStringLiteral("01 02 03 04 05:1-4;")};
    c.generateRestrain = {true, QStringLiteral("S|01 02;")};
    c.lastDigit = {true, QStringLiteral("0 3 7:0-1;")};
    c.sumFeature = {true, QStringLiteral("B>12位和值|YYnnnnn:") + xylp::numberRun(3, 40, u',', false) + u';'};
    c.positional = {true, QStringLiteral("B>12345位定位号码|1,2,3/2,3,4/10,11,12/14,15,16/17,18,19;")};
    c.distance = {true, QStringLiteral("B>YYnnnn|") + xylp::numberRun(1, 17, u',', true) + u';'};
    c.formula = {true, QStringLiteral("R1+R2+R3=20,21"), false, nullptr};
}

// Every box of every built test ticked with bounds and lists that no ticket fails, option pairs
// with neither button selected: every test runs on every record and every record is written.
xylp::ConditionSet everyBuiltTestPassing()
{
    using namespace xylp;
    ConditionSet c = defaultCommonFilters();
    for (auto& row : c.common.rows) row = {true, QStringLiteral("-999"), QStringLiteral("999")};
    c.common.row(CommonRow::Ac).lower = QStringLiteral("C|");
    const RangeCondition wide{true, QStringLiteral("-999"), QStringLiteral("999")};
    auto widen = [&](auto& ranges) {
        for (auto& r : ranges) r = wide;
    };
    c.zones.enabled = true;
    widen(c.zones.zones);
    c.elevenZones.enabled = true;
    for (auto& z : c.elevenZones.zones) z = {true, QStringLiteral("0-6")};
    c.lastDigits.enabled = true;
    c.lastDigits.digitSum = wide;
    widen(c.lastDigits.digits);
    c.lastDigits.sameDigitGroups = wide;
    c.omission.enabled = true;
    c.omission.sum = wide;
    widen(c.omission.classes);
    c.positions.rangeEnabled = c.positions.oddEvenEnabled = c.positions.primeEnabled = true;
    widen(c.positions.ranges);
    for (auto* pairs : {&c.positions.oddEven, &c.positions.prime})
        for (auto& p : *pairs) p = {true, false, false};
    c.neighbours.enabled = true;
    QStringList every;
    for (int d = 0; d <= 32; ++d) every << QString::number(d);
    for (auto& p : c.neighbours.pairs) p = {true, every.join(u',')};
    c.neighbours.sum = wide;
    c.remainders.enabled = true;
    for (int m = kFirstDivisor; m <= kLastDivisor; ++m)
        for (int r = 0; r < m; ++r) c.remainders.boxes[size_t(m - kFirstDivisor)][size_t(r)] = wide;
    c.roads.enabled = true;
    widen(c.roads.counts);
    for (auto& s : c.roads.sums) s = {true, QStringLiteral("0-999")};
    c.heat.enabled = true;
    widen(c.heat.counts);
    for (auto* p : {&c.roads.patterns, &c.heat.patterns}) {
        p->ticked.fill(true);
        p->all = p->any = false;
    }
    for (int n = 1; n <= 33; ++n) c.heat.classes[size_t(n)] = n % 3;
    addDialogConditionsPassingAll(c);
    return c;
}

// Every box of every built test ticked at its design texts, option pairs as the window opens
// (奇数, 质数, "与"); the pattern boxes stay unticked (with "与" any two of them reject every ticket);
// the dialog-fed conditions with their opening items.
xylp::ConditionSet everyBuiltTestAtDesign()
{
    using namespace xylp;
    ConditionSet c = defaultCommonFilters();
    auto tickAll = [](auto& boxes) {
        for (auto& b : boxes) b.ticked = true;
    };
    c.zones.enabled = c.elevenZones.enabled = c.lastDigits.enabled = c.omission.enabled = true;
    tickAll(c.zones.zones);
    tickAll(c.elevenZones.zones);
    tickAll(c.lastDigits.digits);
    c.lastDigits.digitSum.ticked = c.lastDigits.sameDigitGroups.ticked = true;
    c.omission.sum.ticked = true;
    tickAll(c.omission.classes);
    c.positions.rangeEnabled = c.positions.oddEvenEnabled = c.positions.primeEnabled = true;
    tickAll(c.positions.ranges);
    tickAll(c.positions.oddEven);
    tickAll(c.positions.prime);
    c.neighbours.enabled = true;
    tickAll(c.neighbours.pairs);
    c.neighbours.sum.ticked = true;
    c.remainders.enabled = true;
    for (int m = kFirstDivisor; m <= kLastDivisor; ++m)
        for (int r = 0; r < m; ++r) c.remainders.boxes[size_t(m - kFirstDivisor)][size_t(r)].ticked = true;
    c.roads.enabled = c.heat.enabled = true;
    tickAll(c.roads.counts);
    tickAll(c.roads.sums);
    tickAll(c.heat.counts);
    for (int n = 1; n <= 33; ++n) c.heat.classes[size_t(n)] = n % 3;
    addDialogConditionsAtOpening(c);
    return c;
}

// The omissions the omission test reads: red n last drawn n mod 15 draws ago.
void setOmissions(xylp::SharedState& state)
{
    for (int n = 1; n <= 33; ++n) state.current_omission[size_t(n)] = n % 15;
}

void runPass(benchmark::State& st, const xylp::ConditionSet& conditions, int threads = 0)
{
    Tickets& t = Tickets::get();
    const long long records = st.range(0);
    const QString input = records == kAllTickets ? t.all : t.part;
    long long survivors = 0, growth = 0, peak = 0;
    for (auto _ : st) {
        xylp::setCurrentTicketFile(t.state, input, records);
        setOmissions(t.state);
        resetPeakMemory();
        const long long before = statusKb("VmRSS");
        const auto r = xylp::runFilterPass(t.state, conditions, {}, xylp::filterTests(), threads);
        peak = statusKb("VmHWM");
        growth = std::max(growth, peak - before);
        if (!r.replaced) st.SkipWithError("pass failed");
        survivors = r.count;
    }
    st.SetBytesProcessed(st.iterations() * records * xylp::kTicketRecordLength);
    st.SetItemsProcessed(st.iterations() * records);
    st.counters["survivors"] = double(survivors);
    st.counters["peak_rss_growth_kB"] = double(growth);
    st.counters["peak_rss_kB"] = double(peak);
}

void BM_FilterPassDefaultCommonFilters(benchmark::State& st) { runPass(st, defaultCommonFilters()); }
BENCHMARK(BM_FilterPassDefaultCommonFilters)->Arg(kPartTickets)->Arg(kAllTickets)->ArgName("records")
    ->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FilterPassEveryBuiltTestPassing(benchmark::State& st) { runPass(st, everyBuiltTestPassing()); }
BENCHMARK(BM_FilterPassEveryBuiltTestPassing)->Arg(kAllTickets)->ArgName("records")->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_FilterPassEveryBuiltTestAtDesign(benchmark::State& st) { runPass(st, everyBuiltTestAtDesign()); }
BENCHMARK(BM_FilterPassEveryBuiltTestAtDesign)->Arg(kAllTickets)->ArgName("records")->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_FilterPassNoCondition(benchmark::State& st) { runPass(st, xylp::ConditionSet{}, int(st.range(1))); }
BENCHMARK(BM_FilterPassNoCondition)->Args({kAllTickets, 1})->Args({kAllTickets, 0})->ArgNames({"records", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same with a given number of threads (1: the pass's own thread alone).
void BM_FilterPassEveryBuiltTestPassingThreads(benchmark::State& st)
{
    runPass(st, everyBuiltTestPassing(), int(st.range(1)));
}
BENCHMARK(BM_FilterPassEveryBuiltTestPassingThreads)->Args({kAllTickets, 1})->Args({kAllTickets, 2})
    ->Args({kAllTickets, 4})->ArgNames({"records", "threads"})->Unit(benchmark::kMillisecond)->UseRealTime();

// The formula condition alone: the design text, and a longer formula with functions.
xylp::ConditionSet formulaOnly(const QString& text)
{
    xylp::ConditionSet c;
    c.formula = {true, text, false, nullptr};
    return c;
}

void BM_FilterPassFormulaSum(benchmark::State& st) { runPass(st, formulaOnly(QStringLiteral("R1+R2+R3=20,21"))); }
BENCHMARK(BM_FilterPassFormulaSum)->Arg(kAllTickets)->ArgName("records")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FilterPassFormulaWithFunctions(benchmark::State& st)
{
    runPass(st, formulaOnly(QStringLiteral("Int((R1+R2)*R3/7)%5+ISODD(R4)+abs(R6-R5)-MOD(HZ,3)+CFH(1,0)=1,2,3,4,5,6,7,8")));
}
BENCHMARK(BM_FilterPassFormulaWithFunctions)->Arg(kAllTickets)->ArgName("records")->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// 8,192 records spread evenly over the file, each preceded by its length byte.
const QByteArray& sampleRecords()
{
    static const QByteArray sample = [] {
        Tickets& t = Tickets::get();
        constexpr int kSample = 8192;
        QByteArray bytes;
        xylp::TicketFileReader reader;
        reader.open(t.all);
        for (int i = 0; i < kSample; ++i) {
            const QByteArray text = reader.recordBytes(1 + (long long)i * (kAllTickets / kSample));
            bytes += char(text.size());
            bytes += text;
        }
        return bytes;
    }();
    return sample;
}

// Splits 1,107,568 sampled records and asks `passes` of each.
template <class Passes>
void overSample(benchmark::State& st, Passes passes)
{
    const QByteArray& sample = sampleRecords();
    long long kept = 0;
    for (auto _ : st) {
        kept = 0;
        xylp::FilterTicket ticket;
        for (long long done = 0; done < kAllTickets;) {
            for (qsizetype at = 0; at < sample.size() && done < kAllTickets; ++done) {
                const int n = int(quint8(sample[at]));
                const QByteArrayView text(sample.constData() + at + 1, n);
                at += n + 1;
                kept += xylp::splitFilterTicket(text, &ticket) && passes(ticket);
            }
        }
        benchmark::DoNotOptimize(kept);
    }
    st.SetItemsProcessed(st.iterations() * kAllTickets);
    st.counters["kept"] = double(kept);
}

// The work per ticket without the files: splitting the record and the common filters, over 8,192
// records spread evenly over the file, 1,107,568 tickets per iteration.
void BM_SplitAndCommonFilters(benchmark::State& st)
{
    const xylp::CommonFilter filter(defaultCommonFilters().common);
    overSample(st, [&](const xylp::FilterTicket& t) { return filter.passes(t.reds); });
}
BENCHMARK(BM_SplitAndCommonFilters)->Unit(benchmark::kMillisecond);

// The same with every built test of setting (a) on one thread: what the tests cost per ticket.
void BM_SplitAndEveryBuiltTest(benchmark::State& st)
{
    Tickets& t = Tickets::get();
    const xylp::ConditionSet c = everyBuiltTestPassing();
    std::vector<std::unique_ptr<xylp::PreparedFilterTest>> tests;
    for (const auto& row : xylp::filterTests())
        if (row.prepare)
            if (auto test = row.prepare(c, t.state)) tests.push_back(std::move(test));
    overSample(st, [&](const xylp::FilterTicket& ticket) {
        for (const auto& test : tests)
            if (!test->passes(ticket)) return false;
        return true;
    });
}
BENCHMARK(BM_SplitAndEveryBuiltTest)->Unit(benchmark::kMillisecond);

// The floor: the same file read in 1 MiB blocks and written to a plain file, flushed to disk at
// the end as the pass's replacement is before its rename.
void BM_PlainReadWrite(benchmark::State& st)
{
    Tickets& t = Tickets::get();
    QByteArray block(8192 * xylp::kTicketRecordLength, Qt::Uninitialized);
    for (auto _ : st) {
        QFile in(t.all), out(t.dir.path() + QStringLiteral("/plain.bin"));
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            st.SkipWithError("open");
        for (qint64 n; (n = in.read(block.data(), block.size())) > 0;) out.write(block.constData(), n);
        out.flush();
        ::fsync(out.handle());
    }
    st.SetBytesProcessed(st.iterations() * kAllTickets * xylp::kTicketRecordLength);
    st.SetItemsProcessed(st.iterations() * kAllTickets);
}
BENCHMARK(BM_PlainReadWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
