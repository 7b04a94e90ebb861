// Generating every ticket of 33 reds (C(33, 6) = 1,107,568 records of 128 bytes) into TEMP.RND,
// with 1 and with 16 blues, against a plain sequential write of the same number of bytes to a
// file in the same folder, in the same run.
#include "core/shared_state.h"
#include "reduction/candidate_generation.h"
#include "reduction/ticket_file.h"
#include "bench_smoke.h"

#include <QFile>
#include <QTemporaryDir>
#include <unistd.h>
#include <benchmark/benchmark.h>

namespace {

// Every ticket of 33 reds (of 8 in the smoke run).
const int kReds = benchSize(33, 8);
const long long kAllTickets = benchSize(1107568LL, 28LL);

std::vector<int> numbers(int last)
{
    std::vector<int> v;
    for (int n = 1; n <= last; ++n) v.push_back(n);
    return v;
}

void BM_PadGenerationAllReds(benchmark::State& st)
{
    QTemporaryDir dir;
    xylp::SharedState s;
    s.program_folder = dir.path();
    const auto reds = numbers(kReds);
    const auto blues = numbers(int(st.range(0)));
    for (auto _ : st) {
        const auto r = xylp::generateFromPads(s, reds, blues, QString());
        if (r.count != kAllTickets) st.SkipWithError("wrong count");
    }
    st.SetBytesProcessed(st.iterations() * kAllTickets * xylp::kTicketRecordLength);
    st.counters["tickets"] = double(s.ticket_count);
}
BENCHMARK(BM_PadGenerationAllReds)->Arg(1)->Arg(16)->ArgName("blues")->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The floor: the same bytes written in 1 MiB blocks to a plain file (no rename), with and
// without flushing to disk at the end as the replacement does before its rename.
void BM_PlainSequentialWrite(benchmark::State& st)
{
    QTemporaryDir dir;
    const bool synced = st.range(0) != 0;
    const QByteArray block(8192 * xylp::kTicketRecordLength, 'x');
    const long long total = kAllTickets * xylp::kTicketRecordLength;
    for (auto _ : st) {
        QFile f(dir.path() + QStringLiteral("/plain.bin"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) st.SkipWithError("open");
        for (long long done = 0; done < total;) {
            const long long n = std::min<long long>(block.size(), total - done);
            f.write(block.constData(), n);
            done += n;
        }
        f.flush();
        if (synced) ::fsync(f.handle());
        f.close();
    }
    st.SetBytesProcessed(st.iterations() * total);
}
BENCHMARK(BM_PlainSequentialWrite)->Arg(0)->Arg(1)->ArgName("synced")->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
